/*
 * Gives mesh colliders access to render meshes by installing two hooks, one for asset references
 * and one that builds triangles from positions and indices.
 */
#include "engine/meshphysics/MeshColliderMeshes.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/serialize/FieldVisitor.h"

namespace Engine {

void InstallMeshColliderMeshes()
{
    MeshColliderMeshes meshes;
    meshes.reference = &FieldDetail::kAssetRefOps<const Mesh>;
    meshes.triangles = [](const Mesh& mesh) { return MeshTriangles{mesh.Positions(), mesh.Indices()}; };
    MeshCollider::InstallMeshes(meshes);
}

} // namespace Engine
