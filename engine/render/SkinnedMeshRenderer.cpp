/*
 * Poses a skinned mesh from its bone objects and submits it for drawing. BindBones resolves joint
 * names to objects, ComputeJointMatrices turns their current transforms into one matrix per joint,
 * and both CollectDraws and BakePositions build on that result. These two share the mutable
 * scratch vector joints_, so they must not run at the same time on one renderer, although both are
 * const. Without a skin they fall back to this object's own transform.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"

#include <stdexcept>

namespace Engine {

void SkinnedMeshRenderer::BindBones(SceneObject& root)
{
    if (!mesh_ || !mesh_->HasSkin())
        throw std::runtime_error("Renderer on '" + Object().Name() + "' has no skinned mesh to bind");
    // Filled locally and moved in at the end, so a missing joint throws with the previous binding
    // intact.
    std::vector<SceneObject*> bones;
    for (const std::string& joint : mesh_->Skin().jointNames) {
        SceneObject* bone = root.Name() == joint ? &root : root.FindDescendant(joint);
        if (!bone)
            throw std::runtime_error("Bone '" + joint + "' of mesh '" + mesh_->Name() + "' not found under '" + root.Name() +
                                     "'");
        bones.push_back(bone);
    }
    bones_ = std::move(bones);
}

void SkinnedMeshRenderer::ComputeJointMatrices(std::vector<glm::mat4>& out) const
{
    out.clear();
    if (!mesh_ || !mesh_->HasSkin()) return;
    const MeshSkin& skin = mesh_->Skin();
    const glm::mat4& self = Object().GetTransform().LocalToWorld();
    for (std::size_t j = 0; j < skin.jointNames.size(); ++j) {
        // The bone list may be shorter than the joint list or hold nullptr: with 3 joints and 2
        // bones, the third joint uses this object's matrix, without an inverse bind matrix.
        const SceneObject* bone = j < bones_.size() ? bones_[j] : nullptr;
        out.push_back(bone ? bone->GetTransform().LocalToWorld() * skin.inverseBindMatrices[j] : self);
    }
}

void SkinnedMeshRenderer::BakePositions(std::vector<glm::vec3>& out) const
{
    out.clear();
    if (!mesh_) return;
    const auto& positions = mesh_->Positions();
    if (!mesh_->HasSkin()) {
        const glm::mat4& m = Object().GetTransform().LocalToWorld();
        for (const auto& p : positions) out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
        return;
    }
    ComputeJointMatrices(joints_);
    const MeshSkin& skin = mesh_->Skin();
    for (std::size_t v = 0; v < positions.size(); ++v) {
        glm::mat4 m(0.0f);
        // Blends up to four joint matrices per vertex. With weights 0.75 on an identity matrix and
        // 0.25 on a shift of 4 along x, the vertex moves by 1. Zero weights are skipped, so their
        // joint indices are not looked up.
        for (int k = 0; k < 4; ++k)
            if (skin.weights[v][k] != 0.0f) m += joints_[skin.joints[v][k]] * skin.weights[v][k];
        out.push_back(glm::vec3(m * glm::vec4(positions[v], 1.0f)));
    }
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v)
{
    Renderer::Fields(v);
    v.Field("mesh", mesh_);
    v.Field("bones", bones_);
    v.Field("rootBone", rootBone_);
}

void SkinnedMeshRenderer::CollectDraws(DrawCollector& out) const
{
    if (!mesh_) return;
    const auto materials = SharedMaterials();
    const auto& subMeshes = mesh_->SubMeshes();
    if (!mesh_->HasSkin()) {
        const glm::mat4& model = Object().GetTransform().LocalToWorld();
        // Sub-mesh i pairs with material i; three sub-meshes with two materials draw only the
        // first two, and a null slot skips its sub-mesh.
        for (std::size_t i = 0; i < subMeshes.size() && i < materials.size(); ++i)
            if (materials[i]) out.AddMesh(*this, *mesh_, static_cast<std::uint32_t>(i), *materials[i], model);
        return;
    }
    ComputeJointMatrices(joints_);
    // The collector receives a view of joints_, whose contents last only until the matrices are
    // next computed.
    for (std::size_t i = 0; i < subMeshes.size() && i < materials.size(); ++i)
        if (materials[i]) out.AddSkinnedMesh(*this, *mesh_, static_cast<std::uint32_t>(i), *materials[i], joints_);
}

} // namespace Engine
