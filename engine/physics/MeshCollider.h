#pragma once
#include "engine/physics/Collider.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Mesh;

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

    /// Takes the triangles of a mesh (all sub-meshes); nullptr clears them.
    void SetSharedMesh(const Mesh* mesh);
    const Mesh* SharedMesh() const { return sharedMesh_; }

    /// "isTrigger", "convex" and "mesh" (a mesh asset by name or path; its triangles are copied).
    void Fields(FieldVisitor& v) override;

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
