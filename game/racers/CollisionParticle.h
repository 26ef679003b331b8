#pragma once
#include "game/racers/Particle.h"

namespace Vellox::Application::Entities {

// The burst when a stretching racer hits an obstacle; the obstacle spawns it.
class CollisionParticle : public Particle {
public:
    float GetLifeTime() override { return 2.0f; }
};

} // namespace Vellox::Application::Entities
