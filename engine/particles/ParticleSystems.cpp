/*
 * Keeps one process-wide list of enabled particle systems and steps them once per frame. Systems
 * add and remove themselves through Track and Untrack, and the list stores pointers without owning
 * them.
 */
#include "engine/particles/ParticleSystems.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

std::vector<ParticleSystem*>& ParticleSystems::List()
{
    static std::vector<ParticleSystem*> list = [] {
        std::vector<ParticleSystem*> v;
        v.reserve(64);
        return v;
    }();
    return list;
}

void ParticleSystems::Install(Runtime& runtime)
{
    // The times are read inside the callback, so each frame uses its own values.
    runtime.AddSystem(FramePhase::Particles, [] { Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

void ParticleSystems::Step(float scaledDelta, float unscaledDelta)
{
    // Simulation runs no game code, so the list cannot change while it is walked.
    for (ParticleSystem* system : List()) {
        // Idle systems are skipped, but particles from Emit on a system that is not playing still
        // age and die.
        if (!system->IsPlaying() && system->ParticleCount() == 0) continue;
        system->Simulate(system->useUnscaledTime ? unscaledDelta : scaledDelta);
    }
}

std::span<ParticleSystem* const> ParticleSystems::Active() { return List(); }

std::size_t ParticleSystems::TotalParticleCount()
{
    std::size_t total = 0;
    for (const ParticleSystem* system : List()) total += system->ParticleCount();
    return total;
}

void ParticleSystems::Track(ParticleSystem& system) { List().push_back(&system); }

void ParticleSystems::Untrack(ParticleSystem& system)
{
    auto& list = List();
    auto it = std::find(list.begin(), list.end(), &system);
    // Erasing keeps the remaining order, and a system that is not listed is ignored.
    if (it != list.end()) list.erase(it);
}

void RegisterParticleTypes(TypeRegistry& registry)
{
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
}

} // namespace Engine
