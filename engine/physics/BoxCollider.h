#pragma once
#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// A box of `size` around `center`, both in the object's local axes (scaled by its lossy scale).
class BoxCollider final : public Collider {
public:
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& Size() const { return size_; }
    /// Negative components are taken by their magnitude.
    void SetSize(const glm::vec3& size);

    /// World placement of the box: centre, rotation and half extents.
    struct WorldBox {
        glm::vec3 center;
        glm::quat rotation;
        glm::vec3 halfExtents;
    };
    WorldBox GetWorldBox() const;

    /// "isTrigger", "center", "size".
    void Fields(FieldVisitor& v) override;

private:
    void SyncBody(PhysicsInternal::ColliderBody& body) override;
    glm::vec3 ComputeClosestPoint(const glm::vec3& position) override;

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace Engine
