#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

class ParticleSystem;
class Runtime;
class TypeRegistry;

/// The particle frame step and the list of systems it advances (every enabled system whose object is active,
/// in the order they were enabled).
class ParticleSystems {
public:
    /// Registers the step in the Particles phase of `runtime`; call it once per runtime.
    static void Install(Runtime& runtime);
    /// Advances every active system: by `scaledDelta`, or `unscaledDelta` for those with useUnscaledTime.
    static void Step(float scaledDelta, float unscaledDelta);

    /// Active systems, for the renderer: each one's Particles() through its SimulationToWorld().
    static std::span<ParticleSystem* const> Active();
    /// Live particles over every active system.
    static std::size_t TotalParticleCount();

private:
    friend class ParticleSystem;
    static void Track(ParticleSystem& system);
    static void Untrack(ParticleSystem& system);
    static std::vector<ParticleSystem*>& List();
};

/// Registers ParticleSystem and ParticleSystemRenderer (under those names) for templates.
void RegisterParticleTypes(TypeRegistry& registry);

} // namespace Engine
