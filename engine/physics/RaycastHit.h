#pragma once
#include <glm/glm.hpp>

namespace Engine {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// The first thing a sweep ran into.
struct RaycastHit {
    Collider* collider = nullptr;
    /// Where the swept shape first touches the collider (world space).
    glm::vec3 point{0.0f};
    /// Surface normal of the collider at `point`, facing the swept shape (zero when the sweep
    /// started inside the collider).
    glm::vec3 normal{0.0f};
    /// How far the shape travelled before touching; 0 when it started overlapping.
    float distance = 0.0f;
};

} // namespace Engine
