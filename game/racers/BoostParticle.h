#pragma once
#include "game/racers/Particle.h"

namespace Vellox::Application::Entities {

// The burst when a boost starts.
class BoostParticle : public Particle {
public:
    float GetLifeTime() override { return 2.0f; }
};

} // namespace Vellox::Application::Entities
