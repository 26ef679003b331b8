#pragma once
#include "game/generation/RandomRotationEnvironment.h"

namespace Vellox::Application::Generation {

// A scenery kind with its own template and pool.
class Fern1Forest final : public RandomRotationEnvironment {};

} // namespace Vellox::Application::Generation
