#pragma once
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace Engine {

class Mesh;
class SceneObject;

/// Draws a skinned mesh whose vertices follow bones (scene objects): vertex v lands at
/// Σ weight_k × boneWorld[joint_k] × inverseBind[joint_k] × v. A stretchable body skinned to "Tail" and "Head"
/// spans from one to the other whatever their distance. A joint without a bone follows this renderer's object;
/// a mesh without a skin is drawn rigidly at this renderer's object.
class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* SharedMesh() const { return mesh_; }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

    /// One bone object per joint of the mesh's skin, in joint order.
    std::span<SceneObject* const> Bones() const { return bones_; }
    void SetBones(std::span<SceneObject* const> bones) { bones_.assign(bones.begin(), bones.end()); }
    /// Binds each joint of the mesh's skin to the object of that name: `root` itself or its nearest descendant.
    /// Throws std::runtime_error naming a joint that is not found.
    void BindBones(SceneObject& root);
    SceneObject* RootBone() const { return rootBone_; }
    void SetRootBone(SceneObject* bone) { rootBone_ = bone; }

    /// The joint matrices of the current pose (one per joint; empty without a skinned mesh).
    void ComputeJointMatrices(std::vector<glm::mat4>& out) const;
    /// World positions of the mesh's vertices in the current pose (what is drawn).
    void BakePositions(std::vector<glm::vec3>& out) const;

    void CollectDraws(DrawCollector& out) const override;

    /// Template fields: the renderer's, then mesh, bones, rootBone.
    void Fields(FieldVisitor& v) override;

private:
    Mesh* mesh_ = nullptr;
    std::vector<SceneObject*> bones_;
    SceneObject* rootBone_ = nullptr;
    mutable std::vector<glm::mat4> joints_;
};

} // namespace Engine
