#pragma once
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Scene;
class SceneObject;

/// The collision world: every enabled collider of active objects, kept in step with its
/// transform, the contacts between them and the queries over them.
///
/// Colliders and rigid bodies join the current world when they become active and enabled, and
/// leave it when they stop being so (or are destroyed). A frame's Step moves rigid bodies, brings
/// colliders up to date, finds pairs that began touching since the previous step and delivers
/// OnTriggerEnter (when either collider is a trigger) or OnCollisionEnter to the components of
/// both objects: pairs in creation order of their colliders, the older collider's object first.
/// A pair that separates and touches again, or whose collider is disabled and enabled again,
/// is new again. Touching means a contact at a distance <= 0: a gap, however small, is not a touch.
///
/// Contacts do not depend on the frame time: a box or sphere collider (or a convex mesh) that
/// moved since the previous step, by its transform or its rigid body, is swept from where that
/// step left it to where it is now, and every collider on the way that its layer collides with
/// becomes a new pair of this step, even when the end positions no longer touch (a racer's head
/// through a thin obstacle on a slow frame). The sweep sees the others at their current places.
/// A move longer than MaxSweepDistance is a teleport: only its end position counts.
///
/// Queries see every collider at its current transform (a collider whose transform or shape
/// changed since the last sync is synced first). Once its buffers are warm, a step or a query
/// allocates nothing.
class PhysicsWorld {
public:
    /// Creates the world and makes it the current one. The live colliders and rigid bodies of
    /// `adopt` (if given) join it at once.
    explicit PhysicsWorld(Scene* adopt = nullptr, const CollisionMatrix& matrix = CollisionMatrix());
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world new colliders join (the most recently created one still alive), or nullptr.
    static PhysicsWorld* Current() { return current_; }

    const CollisionMatrix& Matrix() const;
    /// Takes effect at the next sync; pairs the new matrix forbids end without an event.
    void SetCollisionMatrix(const CollisionMatrix& matrix);
    /// Longest move per step that is swept for contacts on the way (default 10 units, a racer at
    /// 20 units per second on a half-second frame); longer moves are teleports.
    float MaxSweepDistance() const;
    void SetMaxSweepDistance(float distance);
    /// Gravity acting on dynamic rigid bodies (default (0, -9.81, 0)).
    const glm::vec3& Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    /// One physics frame of `deltaTime` seconds: rigid bodies move, colliders sync, new pairs
    /// are delivered. Not re-entrant (calling it from a contact hook is an error).
    void Step(float deltaTime);

    /// The colliders on `layerMask` that overlap the box (exact shapes; touching counts, a gap
    /// does not), in creation order, into `results` (cleared first). Returns their number.
    std::size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                           unsigned layerMask, std::vector<Collider*>& results,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    /// Sweeps an axis-aligned box from `center` along `direction` for `maxDistance`. True when it
    /// hits a collider on `layerMask`; `hit` (if given) receives the first one (ties: the older
    /// collider). A box that starts overlapping a collider hits it at distance 0; a sweep of
    /// zero (or negative) length or direction only finds what it starts overlapping. An infinite
    /// distance sweeps past every collider; NaN is an error (std::invalid_argument).
    bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction, float maxDistance,
                 unsigned layerMask, RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Ignore);
    /// Collider::ClosestPoint.
    glm::vec3 ClosestPoint(Collider& collider, const glm::vec3& position);

    /// Brings every collider up to date with its transform and shape (Step and queries do it).
    void SyncColliders();

    /// Makes the Bullet bodies of the colliders under `root` (inactive ones too) that are in no
    /// world yet and keeps them parked, so enabling them later, mid-race, asks for no memory.
    void Preload(SceneObject& root);

    /// Colliders in the world (enabled, active), with or without a shape.
    std::size_t ColliderCount() const;
    /// Pairs touching at the last step.
    std::size_t TouchingPairCount() const;
    /// Pairs whose broadphase boxes overlap (touching or not), each measured while either body moves.
    std::size_t BroadphasePairCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // A disabled collider keeps its body in Bullet's world, out of every pair and query.
    void Park(Collider& collider);
    void TakeOut(Collider& collider);
    /// The collider's transform, layer or shape changed: the next sync looks at it.
    void Changed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    static inline PhysicsWorld* current_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
