#include "game/racers/RunParticle.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Vellox::Application::Entities {

void RunParticle::OnCreate()
{
    Particle::OnCreate();
    if (!particleSystem) return;
    particleSystem->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
    particleSystem->Clear(true);
    particleSystem->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    particleSystem->Play(true);
}

void RunParticle::Stop()
{
    if (particleSystem) particleSystem->Stop(true, Engine::ParticleStopBehavior::StopEmitting);
    // Off the racer, so the fading dust outlives a racer that goes back to its pool.
    SetParent(nullptr, true);
    Delay(1.0f, [this] { Destroy(); });
    Sequence();
}

} // namespace Vellox::Application::Entities
