#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace Engine {

class PhysicsWorld;
namespace PhysicsInternal {
struct ColliderBody;
}

/// Base of the box, sphere and mesh colliders: a shape that follows its object's transform
/// (world position, rotation and lossy scale) in the physics world.
///
/// A collider takes part in contacts and queries while it is enabled and its object is active in
/// the hierarchy; its layer is its object's layer. A trigger reports OnTriggerEnter to both
/// objects of a new pair; two solid colliders report OnCollisionEnter. Queries skip triggers
/// unless asked. Colliders on the same object never pair with each other.
class Collider : public Component, private TransformWatcher {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    /// Creation order of colliders; queries and contact events are ordered by it.
    std::uint64_t CreationIndex() const { return creationIndex_; }

    /// The point of this collider closest to `position` (world space); `position` itself when it
    /// is inside. Exact for boxes and spheres; see MeshCollider for meshes.
    glm::vec3 ClosestPoint(const glm::vec3& position);

    /// Declares "isTrigger" ("enabled" is the component's own flag).
    void Fields(FieldVisitor& v) override;

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// Called by setters whose change alters the shape (size, centre, radius, triangles).
    void ShapeChanged();
    unsigned ShapeVersion() const { return shapeVersion_; }
    /// Takes the body out of the physics world before its shapes are replaced; the next sync
    /// puts it back with the new ones.
    void PrepareShapeRebuild();
    /// The Bullet side, created on first use.
    PhysicsInternal::ColliderBody& Body();

private:
    friend class PhysicsWorld;

    /// Places the body from the object's current transform: its world transform, the shape's
    /// dimensions, and the shape it should use (none when there is nothing to collide with).
    virtual void SyncBody(PhysicsInternal::ColliderBody& body) = 0;
    virtual glm::vec3 ComputeClosestPoint(const glm::vec3& position) = 0;
    // Its world lists it to be synced at the next step.
    void TransformChanged() final;

    std::unique_ptr<PhysicsInternal::ColliderBody> body_;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    std::uint64_t creationIndex_;
    unsigned shapeVersion_ = 0;
    bool isTrigger_ = false;
};

} // namespace Engine
