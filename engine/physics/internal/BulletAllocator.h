#pragma once
// Private to engine/physics.

namespace Engine::PhysicsInternal {

/// Routes Bullet's allocations through size-class free lists fed by ::operator new, so the
/// broadphase's node churn (objects that stop and start moving, per-query traversal stacks)
/// reuses memory instead of allocating each frame. Runs once; must precede any Bullet allocation,
/// so everything here that creates Bullet objects calls it first.
void InstallBulletAllocator();

} // namespace Engine::PhysicsInternal
