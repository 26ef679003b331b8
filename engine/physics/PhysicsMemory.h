#pragma once
#include <cstdint>

namespace Engine {

/// Memory requests of Bullet that the physics pool served from its free lists, since the process
/// started, on every thread. Requests the pool cannot serve go to ::operator new instead, so these
/// plus the global allocator's count give every request Bullet made once.
std::uint64_t PhysicsPoolReuses();

} // namespace Engine
