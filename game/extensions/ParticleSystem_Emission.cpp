/*
 * Switches a particle system's emission through its own play and stop calls. No flag is kept here:
 * GetEmission asks the system, so it also reflects changes made elsewhere.
 */
#include "game/extensions/ParticleSystem_Emission.h"

#include "engine/particles/ParticleSystem.h"

namespace Vellox::Extensions {

void ParticleSystem_Emission::SetEmission(Engine::ParticleSystem& system, bool enable)
{
    if (enable)
        system.Play(false);
    else
        system.Stop(false, Engine::ParticleStopBehavior::StopEmitting);
}

bool ParticleSystem_Emission::GetEmission(const Engine::ParticleSystem& system) { return system.IsEmitting(); }

void ParticleSystem_Emission::SetEmissionRate(Engine::ParticleSystem& system, float rate) { system.rateOverTime = rate; }

} // namespace Vellox::Extensions
