#pragma once
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Engine {

class Collider;
class Runtime;

/// Queries on the installed physics world. Each throws std::logic_error when no world exists.
class Physics {
public:
    /// The current world (see InstallPhysics).
    static PhysicsWorld& World();

    static std::size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                  unsigned layerMask, std::vector<Collider*>& results,
                                  QueryTriggers triggers = QueryTriggers::Ignore)
    {
        return World().OverlapBox(center, halfExtents, rotation, layerMask, results, triggers);
    }
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction, float maxDistance,
                        unsigned layerMask, RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Ignore)
    {
        return World().BoxCast(center, halfExtents, direction, maxDistance, layerMask, hit, triggers);
    }
    /// Needs no world: the collider's own shape at its current transform.
    static glm::vec3 ClosestPoint(Collider& collider, const glm::vec3& position);
};

/// Creates the physics world (replacing one installed before), adopts the live colliders of the
/// runtime's scene and registers the world's step in FramePhase::Physics, run each frame with
/// the scaled frame time. The world lives until ShutdownPhysics or the end of the process.
PhysicsWorld& InstallPhysics(Runtime& runtime, const CollisionMatrix& matrix = CollisionMatrix());
/// Destroys the installed world; the registered step then does nothing.
void ShutdownPhysics();

} // namespace Engine
