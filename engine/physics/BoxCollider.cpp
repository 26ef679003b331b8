/*
 * Keeps a box in local terms and derives its world placement on demand. GetWorldBox feeds both the
 * Bullet shape and the closest point query, so the two agree on the same centre, rotation and half
 * extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/FieldVisitor.h"

namespace Engine {

using namespace PhysicsInternal;

void BoxCollider::SetCenter(const glm::vec3& center)
{
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size)
{
    // The magnitude is taken before comparing, so setting -2 over a stored 2 counts as no change.
    const glm::vec3 s = glm::abs(size);
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("size", size_);
    size_ = glm::abs(size_);
    ShapeChanged(); // the visitor may have written the fields directly
}

BoxCollider::WorldBox BoxCollider::GetWorldBox() const
{
    const Transform& t = Object().GetTransform();
    // Size 2 under scale -3 gives a half extent of 3; mirroring never makes it negative.
    return {t.TransformPoint(center_), t.Rotation(), glm::abs(t.LossyScale()) * size_ * 0.5f};
}

void BoxCollider::SyncBody(ColliderBody& body)
{
    if (!body.box) body.box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    // The box is made once with placeholder extents and resized on each sync.
    const WorldBox box = GetWorldBox();
    SetBoxHalfExtents(*body.box, box.halfExtents);
    body.object.setWorldTransform(ToBt(box.center, box.rotation));
    body.wanted = body.box.get();
}

glm::vec3 BoxCollider::ComputeClosestPoint(const glm::vec3& position)
{
    const WorldBox box = GetWorldBox();
    // Clamping works in the box's own axes; a point inside passes through unchanged.
    const glm::vec3 local = glm::inverse(box.rotation) * (position - box.center);
    return box.center + box.rotation * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

} // namespace Engine
