/*
 * Checks how a rigidbody moves its object for each body type, and how forces turn into velocity.
 * Body sets up one object at the origin and steps the physics world directly with 0.1 second
 * frames, so expected values can be worked out by hand. The last test drives a whole Runtime
 * instead, to show that installed physics follows the scaled frame time and stops after shutdown.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace PhysicsTest;
using Engine::ForceMode;
using Engine::Rigidbody;
using Engine::RigidbodyType;

namespace {
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Body : World {
    // Initialised before rb, which is added to this object; swapping the two members would use the
    // reference too early.
    Engine::SceneObject& object = Object("body", {0, 0, 0}, kDefault);
    Rigidbody& rb = object.AddComponent<Rigidbody>();
    void Run(int frames, float dt = 0.1f)
    {
        for (int i = 0; i < frames; ++i) physics.Step(dt);
    }
    glm::vec3 Position() const { return object.GetTransform().Position(); }
};
} // namespace

TEST(Rigidbody, KinematicMovesByItsVelocitiesAndIgnoresForcesAndGravity)
{
    Body b;
    // A newly added body is kinematic, so tests that want forces to act must switch it to Dynamic
    // first.
    EXPECT_TRUE(b.rb.IsKinematic());
    b.rb.SetVelocity({0, 0, 2});
    b.rb.SetAngularVelocity({0, glm::radians(90.0f), 0});
    b.rb.AddForce({100, 0, 0});
    b.rb.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    b.Run(10);
    // Ten steps of 0.1 s at 2 units per second; neither the two forces along x nor gravity leave a
    // trace.
    ExpectNear(b.Position(), {0, 0, 2});
    ExpectNear(b.object.GetTransform().Forward(), {1, 0, 0}); // a quarter turn in one second
    ExpectNear(b.rb.Velocity(), {0, 0, 2});
}

TEST(Rigidbody, SimulateOffAndStaticStayPut)
{
    Body b;
    b.rb.SetVelocity({1, 0, 0});
    b.rb.SetSimulate(false);
    b.Run(5);
    ExpectNear(b.Position(), {0, 0, 0});
    b.rb.SetSimulate(true);
    b.rb.SetBodyType(RigidbodyType::Static);
    b.Run(5);
    ExpectNear(b.Position(), {0, 0, 0});
    b.rb.SetBodyType(RigidbodyType::Kinematic);
    b.Run(5);
    // Half a unit is five steps at speed 1, so just the last run counted: the velocity was kept
    // throughout, but no travel was made up for the time spent switched off or static.
    ExpectNear(b.Position(), {0.5f, 0, 0});
}

TEST(Rigidbody, KinematicFlagAndBodyTypeAgree)
{
    Body b;
    b.rb.SetKinematic(false);
    EXPECT_EQ(b.rb.BodyType(), RigidbodyType::Dynamic);
    b.rb.SetBodyType(RigidbodyType::Static);
    b.rb.SetKinematic(false); // not kinematic already: stays static
    EXPECT_EQ(b.rb.BodyType(), RigidbodyType::Static);
    b.rb.SetKinematic(true);
    EXPECT_EQ(b.rb.BodyType(), RigidbodyType::Kinematic);
    EXPECT_THROW(b.rb.SetMass(0), std::invalid_argument);
}

TEST(Rigidbody, DynamicIntegratesGravityScaleAndForces)
{
    Body b;
    b.rb.SetBodyType(RigidbodyType::Dynamic);
    b.physics.SetGravity({0, -10, 0});
    b.rb.SetGravityScale(0.5f);
    b.rb.SetMass(2);
    b.rb.AddForce({4, 0, 0}); // 2 units/s² for one step
    b.Run(1);
    // x gains 4 / 2 * 0.1 = 0.2, and y gains -10 * 0.5 * 0.1 = -0.5.
    ExpectNear(b.rb.Velocity(), {0.2f, -0.5f, 0});
    b.rb.SetUseGravity(false);
    b.rb.AddForce({2, 0, 0}, ForceMode::Impulse);
    // An impulse acts at once, without a step: 2 / 2 = 1 on top of the 0.2 already there.
    EXPECT_NEAR(b.rb.Velocity().x, 1.2f, 1e-5f);
    b.rb.ResetVelocity();
    b.Run(1);
    // Still zero after a step, so the force from the first step was used up and gravity is really
    // off.
    ExpectNear(b.rb.Velocity(), {0, 0, 0});
}

TEST(Rigidbody, ExplosionPushesAwayWithLinearFalloff)
{
    Body b;
    b.rb.SetBodyType(RigidbodyType::Dynamic);
    b.rb.SetUseGravity(false);
    b.object.GetTransform().SetPosition({3, 0, 0});
    b.rb.AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
    // At distance 3 of radius 4 a quarter of the strength is left: 10 * (1 - 3 / 4) = 2.5,
    // pointing from the centre to the body.
    ExpectNear(b.rb.Velocity(), {2.5f, 0, 0});
    // The body is 5 units from this centre, beyond the radius of 4, so its velocity must not
    // change.
    b.rb.AddExplosionForce(10, {-2, 0, 0}, 4, 0, ForceMode::VelocityChange); // out of reach
    ExpectNear(b.rb.Velocity(), {2.5f, 0, 0});
}

TEST(Rigidbody, InstalledStepUsesTheScaledFrameTime)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    Engine::SceneObject& o = runtime.GetScene().CreateObject("mover");
    o.AddComponent<Rigidbody>().SetVelocity({0, 0, 6});
    Engine::InstallPhysics(runtime); // adopts the body created before it
    runtime.Step(0.25f);
    Engine::Time::SetTimeScale(0.5f);
    runtime.Step(0.25f);
    // The first frame moves 1.5 at full speed; at half time scale the second counts as 0.125 s and
    // adds 0.75.
    EXPECT_NEAR(o.GetTransform().Position().z, 6 * 0.25f + 6 * 0.125f, 1e-4f);
    Engine::ShutdownPhysics();
    // The runtime goes on stepping after the shutdown, but the body must stay at 2.25.
    runtime.Step(0.25f);
    EXPECT_NEAR(o.GetTransform().Position().z, 2.25f, 1e-4f);
}
