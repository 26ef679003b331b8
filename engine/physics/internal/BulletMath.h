#pragma once
// Private to engine/physics: conversions between glm and Bullet's single-precision types.
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::PhysicsInternal {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

inline btTransform ToBt(const glm::vec3& origin, const glm::quat& rotation)
{
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(origin));
}

/// Largest collision margin a box gets; kept well below the 0.02 that tells a near miss from a touch.
constexpr float kBoxMargin = 0.01f;
/// Margin of convex hulls, which Bullet adds outside their points.
constexpr float kHullMargin = 0.001f;
/// Smallest half extent or radius a shape is given, so a zero size stays a valid shape.
constexpr float kMinExtent = 1e-5f;

/// Gives a box shape these exact half extents (margin included) without accumulating rounding.
inline void SetBoxHalfExtents(btBoxShape& box, const glm::vec3& halfExtents)
{
    const glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(kMinExtent));
    const float margin = glm::min(kBoxMargin, 0.1f * glm::min(h.x, glm::min(h.y, h.z)));
    box.setMargin(margin);
    box.setImplicitShapeDimensions(ToBt(h - glm::vec3(margin)));
}

} // namespace Engine::PhysicsInternal
