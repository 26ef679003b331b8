#pragma once
#include "game/core/Director.h"

#include <vector>

namespace Vellox::Application {

// The bootstrap's registry: every manager class of the game that exists, in the fixed order
// (framework top namespace, then Vellox::Managers, then Vellox::Application::Managers).
std::vector<Directors::Director::InitializationType> InitializationTypes();

} // namespace Vellox::Application
