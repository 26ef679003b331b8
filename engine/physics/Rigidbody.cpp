/*
 * Moves an object by its own velocity, with no solver behind it. AddForce and AddTorque either
 * change a velocity at once or add to a pending acceleration, which Integrate turns into velocity
 * and then into a new transform. Enabling adds the body to the current physics world if there is
 * one; disabling or destroying it removes it while world_ is set.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/EnumTable.h"
#include "engine/serialize/FieldVisitor.h"

#include <stdexcept>

namespace Engine {

const EnumTable& EnumTableOf(RigidbodyType)
{
    static const EnumTable table{
        {"Dynamic", RigidbodyType::Dynamic}, {"Kinematic", RigidbodyType::Kinematic}, {"Static", RigidbodyType::Static}};
    return table;
}

void Rigidbody::Fields(FieldVisitor& v)
{
    v.Field("bodyType", type_);
    v.Field("simulate", simulate_);
    v.Field("useGravity", useGravity_);
    v.Field("gravityScale", gravityScale_);
    // The visitor may overwrite mass_ directly, so the old value is kept and put back before
    // throwing. The fields visited earlier keep their new values.
    const float before = mass_;
    v.Field("mass", mass_);
    // Written as a negation so that NaN is rejected along with zero and negatives; the force code
    // divides by mass_.
    if (!(mass_ > 0.0f)) {
        const float bad = mass_;
        mass_ = before;
        throw std::invalid_argument("mass must be positive, got " + std::to_string(bad));
    }
}

Rigidbody::~Rigidbody()
{
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable()
{
    if (world_) world_->Remove(*this);
}

void Rigidbody::ResetVelocity()
{
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
    pendingAcceleration_ = glm::vec3(0.0f);
    pendingAngularAcceleration_ = glm::vec3(0.0f);
}

void Rigidbody::SetKinematic(bool kinematic)
{
    // Clearing the flag affects a Kinematic body only, so a Static one stays Static.
    if (kinematic)
        type_ = RigidbodyType::Kinematic;
    else if (type_ == RigidbodyType::Kinematic)
        type_ = RigidbodyType::Dynamic;
}

void Rigidbody::SetMass(float mass)
{
    if (!(mass > 0.0f)) throw std::invalid_argument("rigid body mass must be positive, got " + std::to_string(mass));
    mass_ = mass;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (type_ != RigidbodyType::Dynamic || !simulate_) return;
    // With mass 2 and a force of 10, Force adds 5 to the pending acceleration, worth 2.5 of
    // velocity over a 0.5 second step, while Impulse adds 5 to the velocity immediately.
    switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += force / mass_; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: velocity_ += force / mass_; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode)
{
    if (type_ != RigidbodyType::Dynamic || !simulate_) return;
    switch (mode) {
    case ForceMode::Force: pendingAngularAcceleration_ += torque / mass_; break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: angularVelocity_ += torque / mass_; break;
    case ForceMode::VelocityChange: angularVelocity_ += torque; break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (type_ != RigidbodyType::Dynamic || radius <= 0.0f) return;
    const glm::vec3 here = GetTransform().Position();
    const float distance = glm::length(here - position);
    if (distance > radius) return;
    // Only the direction uses the lowered centre; range and falloff use the real distance. A force
    // of 100 with radius 10 at distance 4 pushes with 60.
    glm::vec3 direction = here - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(direction);
    // A body sitting on the lowered centre has no direction to normalize, so it is pushed straight
    // up.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * (1.0f - distance / radius)), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

void Rigidbody::MoveRotation(const glm::quat& rotation) { GetTransform().SetRotation(rotation); }

void Rigidbody::Integrate(float deltaTime, const glm::vec3& gravity)
{
    if (!simulate_ || type_ == RigidbodyType::Static || deltaTime <= 0.0f) return;
    if (type_ == RigidbodyType::Dynamic) {
        glm::vec3 acceleration = pendingAcceleration_;
        if (useGravity_) acceleration += gravity * gravityScale_;
        velocity_ += acceleration * deltaTime;
        angularVelocity_ += pendingAngularAcceleration_ * deltaTime;
    }
    // Cleared for kinematic bodies too, so acceleration gathered while Dynamic can't resurface
    // after a later switch back.
    pendingAcceleration_ = glm::vec3(0.0f);
    pendingAngularAcceleration_ = glm::vec3(0.0f);

    Transform& t = GetTransform();
    // Uses the velocity just updated: from rest, an acceleration of -10 over 0.1 seconds gives
    // velocity -1 and a move of -0.1.
    if (velocity_ != glm::vec3(0.0f)) t.SetPosition(t.Position() + velocity_ * deltaTime);
    const float rate = glm::length(angularVelocity_);
    // The turn multiplies from the left because the axis is in world space, and normalizing stops
    // rounding from building up over many steps.
    if (rate > 0.0f) t.SetRotation(glm::normalize(glm::angleAxis(rate * deltaTime, angularVelocity_ / rate) * t.Rotation()));
}

} // namespace Engine
