#pragma once
#include "game/racers/Element.h"

namespace Engine {
class ParticleSystem;
}

namespace Vellox::Application::Entities {

// A pooled particle effect; one-shot kinds go back to their pool after their life time.
class Particle : public Element, public Pools::IPoolable {
public:
    virtual float GetLifeTime() = 0;
    int GetPoolStartElementsCount() const override { return 10; }

    Engine::ParticleSystem* GetParticleSystem() const { return particleSystem; }

protected:
    void OnCreate() override;

    Engine::ParticleSystem* particleSystem = nullptr;
};

} // namespace Vellox::Application::Entities
