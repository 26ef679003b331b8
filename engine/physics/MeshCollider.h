#pragma once
#include "engine/physics/Collider.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct AssetRefOps;
class Mesh; // a render mesh: physics never looks inside one, the installed MeshColliderMeshes does

/// The triangles of a mesh as a mesh collider copies them.
struct MeshTriangles {
    std::span<const glm::vec3> positions;
    std::span<const std::uint32_t> indices;
};

/// How mesh colliders reach meshes without physics depending on the renderer: `reference` declares
/// the "mesh" field (the reference of the mesh asset type, so a template names a mesh as before),
/// `triangles` reads a mesh. Installed once at start-up by engine/meshphysics.
struct MeshColliderMeshes {
    const AssetRefOps* reference = nullptr;
    MeshTriangles (*triangles)(const Mesh& mesh) = nullptr;
};

/// A collider made of triangles in the object's local space, scaled by its lossy scale.
///
/// Non-convex: the triangles themselves (two non-convex meshes never touch each other).
/// Convex: the convex hull of the positions; a negative scale is taken by its magnitude.
/// Without triangles the collider takes part in nothing.
///
/// ClosestPoint: for a convex mesh, the closest point of the hull (the position itself when
/// inside); for a non-convex mesh, the closest point on its triangles (there is no inside).
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    /// Replaces the triangles: local positions and three indices per triangle (copied).
    /// Throws std::invalid_argument when the index count is not a multiple of 3 or an index is
    /// out of range; the previous triangles are then kept.
    void SetTriangles(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices);
    void ClearTriangles();
    std::span<const glm::vec3> Positions() const { return positions_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }

    /// Takes the triangles of a mesh (all sub-meshes) through the installed MeshColliderMeshes;
    /// nullptr clears them. Throws std::logic_error for a mesh when none are installed.
    void SetSharedMesh(const Mesh* mesh);
    const Mesh* SharedMesh() const { return sharedMesh_; }

    /// "isTrigger", "convex" and "mesh" (a mesh asset by name or path; its triangles are copied).
    /// Without installed MeshColliderMeshes a named mesh is refused when read.
    void Fields(FieldVisitor& v) override;

    static void InstallMeshes(const MeshColliderMeshes& meshes);
    static const MeshColliderMeshes& Meshes();

private:
    void SyncBody(PhysicsInternal::ColliderBody& body) override;
    glm::vec3 ComputeClosestPoint(const glm::vec3& position) override;
    void DropShapes();
    glm::vec3 SafeScale() const;

    std::vector<glm::vec3> positions_;
    std::vector<int> indices_;
    const Mesh* sharedMesh_ = nullptr;
    bool convex_ = false;
    glm::vec3 appliedScale_{0.0f};
};

} // namespace Engine
