/*
 * Turns the mesh of the MeshFilter on the same object into draws for the collector; without a
 * filter or mesh it adds none.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void MeshRenderer::CollectDraws(DrawCollector& out) const
{
    const MeshFilter* filter = Object().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return;
    const auto materials = SharedMaterials();
    const auto& subMeshes = mesh->SubMeshes();
    const glm::mat4& model = Object().GetTransform().LocalToWorld();
    // Sub-mesh i uses material i: three sub-meshes with two materials give at most two draws, and
    // null materials are skipped.
    for (std::size_t i = 0; i < subMeshes.size() && i < materials.size(); ++i)
        if (materials[i]) out.AddMesh(*this, *mesh, static_cast<std::uint32_t>(i), *materials[i], model);
}

} // namespace Engine
