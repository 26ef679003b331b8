#pragma once
#include "game/racers/Particle.h"

namespace Vellox::Application::Entities {

// Dust under a moving body; stays until its racer stops it.
class RunParticle : public Particle {
public:
    float GetLifeTime() override { return 0.0f; }
    // Every racer may leave a few fading ones behind on a quick run of stretches: made at start,
    // so a busy race never instantiates one.
    int GetPoolStartElementsCount() const override { return 32; }
    // Stops emitting and goes back to the pool once the last particles had a second to fade.
    void Stop();

protected:
    void OnCreate() override;
};

} // namespace Vellox::Application::Entities
