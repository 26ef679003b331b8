/*
 * Looks up the effect's particle system at creation and, for a non-zero life time, schedules the
 * effect's own Destroy.
 */
#include "game/racers/Particle.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Vellox::Application::Entities {

void Particle::OnCreate()
{
    Element::OnCreate();
    particleSystem = Object().GetComponentInChildren<Engine::ParticleSystem>(true);
    const float lifeTime = GetLifeTime();
    // With zero no timer is set, and the effect stays until something else destroys it.
    if (lifeTime != 0.0f) {
        Delay(lifeTime, [this] { Destroy(); });
        Sequence();
    }
}

} // namespace Vellox::Application::Entities
