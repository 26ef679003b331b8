#pragma once
#include "game/racers/Entity.h"

namespace Vellox::Application::Entities {

// The base of pooled scene pieces: road elements, particles, the boost boot.
class Element : public Entity {};

} // namespace Vellox::Application::Entities
