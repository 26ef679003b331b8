#pragma once
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class EnumTable;
class PhysicsWorld;

/// How a rigid body moves. None of them is simulated dynamics: there is no solver.
enum class RigidbodyType {
    /// Kinematic with simple forces: moved by its velocity, which forces and gravity change.
    /// Nothing pushes it out of colliders, bounces or stacks it.
    Dynamic,
    /// Moved by its velocity only; forces and gravity are ignored.
    Kinematic,
    /// Never moved by the physics step.
    Static,
};

/// "Dynamic", "Kinematic", "Static".
const EnumTable& EnumTableOf(RigidbodyType);

/// How AddForce / AddTorque apply their vector.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// A kinematic body with simple forces, not a simulated one: the physics step moves it by its
/// velocity and angular velocity each frame while it simulates, forces and gravity only change
/// that velocity, and there is no dynamics solver (no collision response, friction or
/// restitution): bodies move through colliders and contacts only notify (swept, so a fast body
/// still reports what it went through). The default is a kinematic body of mass 1 with gravity on
/// and a gravity scale of 1.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    /// World-space velocity in units per second.
    const glm::vec3& Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity) { velocity_ = velocity; }
    /// World-space angular velocity in radians per second (axis times rate).
    const glm::vec3& AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& angularVelocity) { angularVelocity_ = angularVelocity; }
    /// Both velocities to zero (and pending forces dropped).
    void ResetVelocity();

    RigidbodyType BodyType() const { return type_; }
    void SetBodyType(RigidbodyType type) { type_ = type; }
    /// True when the body type is Kinematic; clearing it makes a kinematic body Dynamic.
    bool IsKinematic() const { return type_ == RigidbodyType::Kinematic; }
    void SetKinematic(bool kinematic);
    /// While off, the step leaves the body where it is (its colliders still collide).
    bool Simulate() const { return simulate_; }
    void SetSimulate(bool simulate) { simulate_ = simulate; }
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    float Mass() const { return mass_; }
    /// Mass must be positive (std::invalid_argument otherwise).
    void SetMass(float mass);

    /// Simulated dynamic bodies only; others ignore forces. Force and Acceleration act over the next step,
    /// Impulse and VelocityChange at once. Torque uses a unit inertia per unit of mass.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position` that falls off linearly to zero at `radius` (nothing beyond),
    /// its direction raised by `upwardsModifier` units as if the explosion were that much lower.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Moves the object to a world position or rotation now.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    /// One step of `deltaTime` seconds under `gravity` (the physics world calls this).
    void Integrate(float deltaTime, const glm::vec3& gravity);

    /// "bodyType", "simulate", "useGravity", "gravityScale", "mass".
    void Fields(FieldVisitor& v) override;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingAcceleration_{0.0f};
    glm::vec3 pendingAngularAcceleration_{0.0f};
    RigidbodyType type_ = RigidbodyType::Kinematic;
    bool simulate_ = true;
    bool useGravity_ = true;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    PhysicsWorld* world_ = nullptr;
};

} // namespace Engine
