#pragma once
#include "game/generation/GenerationElement.h"

namespace Vellox::Application::Entities {

// A test element with its own template and pool; no behaviour of its own.
class DynamicTestElement final : public Generation::GenerationElement {};

} // namespace Vellox::Application::Entities
