#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere of `radius` around `center` (local axes). The radius scales with the largest
/// component of the object's lossy scale.
class SphereCollider final : public Collider {
public:
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return radius_; }
    /// A negative radius is taken by its magnitude.
    void SetRadius(float radius);

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;

    /// "isTrigger", "center", "radius".
    void Fields(FieldVisitor& v) override;

private:
    void SyncBody(PhysicsInternal::ColliderBody& body) override;
    glm::vec3 ComputeClosestPoint(const glm::vec3& position) override;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace Engine
