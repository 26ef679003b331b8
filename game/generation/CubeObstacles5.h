#pragma once
#include "game/generation/Obstacle.h"

namespace Vellox::Application::Generation {

// An obstacle kind with its own template and pool.
class CubeObstacles5 final : public Obstacle {};

} // namespace Vellox::Application::Generation
