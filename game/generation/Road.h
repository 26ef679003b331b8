#pragma once
#include "game/generation/GenerationElement.h"

namespace Vellox::Application::Entities {

// A piece of the road surface with its stripes, tinted by the colour scheme.
class Road final : public Generation::GenerationElement {};

} // namespace Vellox::Application::Entities
