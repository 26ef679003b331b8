/*
 * Holds the one installed physics world and runs its step from the runtime's physics phase.
 * Queries reach the world through PhysicsWorld::Current.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <memory>
#include <stdexcept>

namespace Engine {

namespace {
std::unique_ptr<PhysicsWorld>& Installed()
{
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}
// Bumped by every install and shutdown, so a step registered for an older world stays idle.
unsigned installation = 0;
} // namespace

PhysicsWorld& Physics::World()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) throw std::logic_error("no physics world: call InstallPhysics first");
    return *world;
}

glm::vec3 Physics::ClosestPoint(Collider& collider, const glm::vec3& position) { return collider.ClosestPoint(position); }

PhysicsWorld& InstallPhysics(Runtime& runtime, const CollisionMatrix& matrix)
{
    ShutdownPhysics();
    Installed() = std::make_unique<PhysicsWorld>(&runtime.GetScene(), matrix);
    PhysicsWorld* world = Installed().get();
    // ShutdownPhysics has just raised the number, so it is unique to this world. After a second
    // install an older step holds 1 against 2 and never touches its dead pointer.
    const unsigned mine = installation;
    runtime.AddSystem(FramePhase::Physics, [world, mine] {
        if (installation == mine) world->Step(Time::DeltaTime());
    });
    return *world;
}

void ShutdownPhysics()
{
    Installed().reset();
    ++installation;
}

} // namespace Engine
