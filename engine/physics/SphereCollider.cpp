/*
 * Keeps a sphere's local centre and radius and derives the world-space sphere from the object's
 * transform. Setters report a shape change only when a value really differs. SyncBody copies the
 * world sphere into the Bullet object, while ComputeClosestPoint works from the same world values
 * without Bullet.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/FieldVisitor.h"

#include <cmath>

namespace Engine {

using namespace PhysicsInternal;

void SphereCollider::SetCenter(const glm::vec3& center)
{
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    radius = std::fabs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
    radius_ = std::fabs(radius_);
    ShapeChanged(); // the visitor may have written the fields directly
}

glm::vec3 SphereCollider::WorldCenter() const { return Object().GetTransform().TransformPoint(center_); }

float SphereCollider::WorldRadius() const
{
    const glm::vec3 s = glm::abs(Object().GetTransform().LossyScale());
    // Absolute values let a mirrored scale work: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return radius_ * glm::max(s.x, glm::max(s.y, s.z));
}

void SphereCollider::SyncBody(ColliderBody& body)
{
    // The shape is created once and then resized; the initial radius is replaced on the next line.
    if (!body.sphere) body.sphere = std::make_unique<btSphereShape>(0.5f);
    body.sphere->setUnscaledRadius(glm::max(WorldRadius(), kMinExtent));
    body.object.setWorldTransform(ToBt(WorldCenter(), Object().GetTransform().Rotation()));
    body.wanted = body.sphere.get();
}

glm::vec3 SphereCollider::ComputeClosestPoint(const glm::vec3& position)
{
    const glm::vec3 c = WorldCenter();
    const float r = WorldRadius();
    const glm::vec3 d = position - c;
    const float len = glm::length(d);
    // Points inside are their own answer, and this also keeps a zero length out of the division
    // below.
    if (len <= r) return position;
    return c + d * (r / len);
}

} // namespace Engine
