#pragma once

namespace Engine {
class ParticleSystem;
}

namespace Vellox::Extensions {

// The emission of a particle system: on or off (particles alive stay), and its constant rate.
class ParticleSystem_Emission {
public:
    static void SetEmission(Engine::ParticleSystem& system, bool enable);
    static bool GetEmission(const Engine::ParticleSystem& system);
    // Particles per second, constant over time.
    static void SetEmissionRate(Engine::ParticleSystem& system, float rate);
};

} // namespace Vellox::Extensions
