/*
 * Copies triangles in local space and builds Bullet shapes from them on demand: a hull when
 * convex, otherwise a bounding volume tree inside a scaling wrapper. Changing the triangles or the
 * convex flag drops the shapes, and the next SyncBody builds the missing one, scales and places
 * it. Meshes are read through one process-wide set of function pointers, which has to be installed
 * before a mesh is given.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {

using namespace PhysicsInternal;

namespace {

// Closest point of triangle abc to p, by the Voronoi region p falls in.
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Edge ab: with a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is
    // -128, so the result is a + ab * 4/16 = (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Past every corner and edge test, va, vb and vc are the unnormalised weights of a, b and c.
    // For the same triangle and p (1,1,5) they are 128, 64 and 64, giving (1,1,0).
    const float denom = va + vb + vc;
    if (denom <= 0.0f) return a; // degenerate triangle: its first corner stands for it
    return a + ab * (vb / denom) + ac * (vc / denom);
}

MeshColliderMeshes installedMeshes;

} // namespace

void MeshCollider::InstallMeshes(const MeshColliderMeshes& meshes) { installedMeshes = meshes; }
const MeshColliderMeshes& MeshCollider::Meshes() { return installedMeshes; }

MeshCollider::MeshCollider() = default;
// The shapes read the triangle arrays in place: let go of them while the arrays still exist.
MeshCollider::~MeshCollider() { DropShapes(); }

void MeshCollider::SetConvex(bool convex)
{
    if (convex == convex_) return;
    DropShapes();
    convex_ = convex;
}

void MeshCollider::SetSharedMesh(const Mesh* mesh)
{
    if (!mesh) {
        sharedMesh_ = nullptr;
        ClearTriangles();
        return;
    }
    if (!installedMeshes.triangles)
        throw std::logic_error("mesh collider on '" + Object().Name() +
                               "': given a mesh, but nothing reads meshes (InstallMeshColliderMeshes)");
    const MeshTriangles triangles = installedMeshes.triangles(*mesh);
    // SetTriangles can throw, so the pointer is stored only afterwards and a refused mesh leaves
    // both the old pointer and the old triangles.
    SetTriangles(triangles.positions, triangles.indices);
    sharedMesh_ = mesh;
}

void MeshCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    const Mesh* meshBefore = sharedMesh_;
    if (installedMeshes.reference) {
        v.VisitAssetRef("mesh", AssetRefAccess{&sharedMesh_, installedMeshes.reference}, FieldFlags::None);
    } else if (v.GetMode() == FieldVisitor::Mode::Read) {
        // Read the name only to refuse it: dropping a named mesh would leave a collider that meets nothing.
        std::string named;
        v.Field("mesh", named);
        if (!named.empty())
            throw std::logic_error("mesh collider on '" + Object().Name() + "': 'mesh' names '" + named +
                                   "', but nothing reads meshes (InstallMeshColliderMeshes)");
    }
    if (sharedMesh_ != meshBefore) {
        // Loaded or cloned: take the new mesh's triangles.
        const Mesh* now = sharedMesh_;
        // The visitor has already overwritten the pointer. Putting the old one back first keeps it
        // matched to the triangles still held if SetSharedMesh throws.
        sharedMesh_ = meshBefore;
        SetSharedMesh(now);
    }
    const bool before = convex_;
    v.Field("convex", convex_);
    if (convex_ != before) {
        // Written behind our back: switch shapes the proper way.
        const bool now = convex_;
        // SetConvex returns early when the value is unchanged, so without restoring the old one it
        // would not drop the shapes.
        convex_ = before;
        SetConvex(now);
    }
}

void MeshCollider::SetTriangles(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices)
{
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh collider on '" + Object().Name() + "': " + std::to_string(indices.size()) +
                                    " indices is not a whole number of triangles");
    // Bullet takes counts as int and indices_ stores int. With this bound, and each index below
    // the position count, the narrowing loses nothing.
    if (positions.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("mesh collider on '" + Object().Name() + "': too many positions");
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positions.size())
            throw std::invalid_argument("mesh collider on '" + Object().Name() + "': index " + std::to_string(i) + " is " +
                                        std::to_string(indices[i]) + ", but there are only " +
                                        std::to_string(positions.size()) + " positions");
    // All checks are done by now, so a throw above changes nothing. The shapes must go before the
    // assignments, which may move or overwrite the arrays the tree reads.
    DropShapes();
    positions_.assign(positions.begin(), positions.end());
    indices_.assign(indices.begin(), indices.end());
}

void MeshCollider::ClearTriangles()
{
    DropShapes();
    positions_.clear();
    indices_.clear();
}

void MeshCollider::DropShapes()
{
    PrepareShapeRebuild();
    ColliderBody& body = Body();
    body.wanted = nullptr;
    // Released from the outside in: the scaled wrapper points at the tree, and the tree points at
    // the triangle array.
    body.scaledTree.reset();
    body.tree.reset();
    body.triangles.reset();
    body.hull.reset();
}

glm::vec3 MeshCollider::SafeScale() const
{
    // Keeps each axis at least kMinExtent in size so that a flattened object still has a usable
    // shape, and keeps the sign. An axis of exactly 0 becomes +kMinExtent.
    const glm::vec3 s = GetTransform().LossyScale();
    const glm::vec3 magnitude = glm::max(glm::abs(s), glm::vec3(kMinExtent));
    return glm::vec3(s.x < 0 ? -magnitude.x : magnitude.x, s.y < 0 ? -magnitude.y : magnitude.y,
                     s.z < 0 ? -magnitude.z : magnitude.z);
}

void MeshCollider::SyncBody(ColliderBody& body)
{
    body.wanted = nullptr;
    // Non-empty indices also guarantee a first position, since SetTriangles checks each index
    // against the position count; the &positions_[0] below relies on that.
    if (indices_.empty()) return;
    const Transform& t = GetTransform();
    const glm::vec3 scale = SafeScale();
    if (convex_) {
        if (!body.hull) {
            body.hull = std::make_unique<btConvexHullShape>(&positions_[0].x, static_cast<int>(positions_.size()),
                                                            static_cast<int>(sizeof(glm::vec3)));
            body.hull->setMargin(kHullMargin);
            // A new hull is unscaled, so recording 1 makes the next line apply any other scale.
            appliedScale_ = glm::vec3(1.0f);
        }
        if (scale != appliedScale_) body.hull->setLocalScaling(ToBt(scale));
        body.wanted = body.hull.get();
    } else {
        if (!body.tree) {
            // Only pointers and strides are handed over, so positions_ and indices_ must stay put
            // while this object lives.
            body.triangles = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(positions_.size()), &positions_[0].x, static_cast<int>(sizeof(glm::vec3)));
            // The tree is built over unscaled triangles; a later scale change updates only the
            // wrapper and needs no rebuild.
            body.tree = std::make_unique<btBvhTriangleMeshShape>(body.triangles.get(), true);
            body.scaledTree = std::make_unique<btScaledBvhTriangleMeshShape>(body.tree.get(), ToBt(scale));
        } else if (scale != appliedScale_) {
            body.scaledTree->setLocalScaling(ToBt(scale));
        }
        body.wanted = body.scaledTree.get();
    }
    appliedScale_ = scale;
    body.object.setWorldTransform(ToBt(t.Position(), t.Rotation()));
}

glm::vec3 MeshCollider::ComputeClosestPoint(const glm::vec3& position)
{
    if (indices_.empty()) return position;
    const Transform& t = GetTransform();
    if (convex_) {
        ColliderBody& body = Body();
        // A query can come before any step has built the hull or after the object moved, so shape
        // and transform are brought up to date here.
        SyncBody(body);
        btGjkEpaSolver2::sResults result;
        // A radius of zero makes Bullet's query sphere a point; a distance of zero or less means
        // it is on or inside the hull.
        const btScalar distance =
            btGjkEpaSolver2::SignedDistance(ToBt(position), 0.0f, body.hull.get(), body.object.getWorldTransform(), result);
        if (distance <= 0.0f) return position;
        return ToGlm(result.witnesses[0]);
    }
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    const glm::vec3 scale = SafeScale();
    // Scale, then rotation, then translation, matching how SyncBody sets up the Bullet body.
    auto world = [&](int index) { return origin + rotation * (scale * positions_[static_cast<std::size_t>(index)]); };
    glm::vec3 best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const glm::vec3 q = ClosestOnTriangle(position, world(indices_[i]), world(indices_[i + 1]), world(indices_[i + 2]));
        const glm::vec3 d = q - position;
        const float d2 = glm::dot(d, d);
        // Squared distances order the same as distances and save a root. The strict comparison
        // lets the earlier triangle win a tie.
        if (d2 < bestDistance) {
            bestDistance = d2;
            best = q;
        }
    }
    return best;
}

} // namespace Engine
