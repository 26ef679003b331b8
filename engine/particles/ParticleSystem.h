#pragma once
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleShape.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class EnumTable;
class FieldVisitor;

/// Where live particles are kept: Local moves them with the object, World leaves them where they were emitted.
enum class ParticleSimulationSpace : std::int32_t { Local, World };
const EnumTable& EnumTableOf(ParticleSimulationSpace);

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// One live particle. Positions and velocities are in the system's simulation space (see SimulationToWorld).
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    /// Current colour: the start colour times the colour over lifetime.
    glm::vec4 color{1.0f};
    glm::vec4 startColor{1.0f};
    /// Current size (edge of the quad in world units): the start size times the size over lifetime.
    float size = 1.0f;
    float startSize = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// A number of particles emitted at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;
    std::int32_t count = 0;

    void Fields(FieldVisitor& v);
};

/// A CPU particle system. Playing, it emits for `duration` seconds (again and again when `looping`) at
/// `rateOverTime` per second plus its bursts; each particle lives its start lifetime, moves with its start speed
/// and gravity, and takes its size and colour from the start values times the over-lifetime curves.
///
/// States: playing (emitting until the cycle ends or Stop), then alive while particles remain; IsPlaying stays
/// true after a non-looping cycle ended until the last particle died, and turns false at once on Stop (the
/// particles already emitted live on). The buffer holds at most `maxParticles`; emission beyond it is dropped.
///
/// Systems advance in the Particles frame phase (ParticleSystems::Install) while their object is active and the
/// component enabled, on the scaled frame time (or the unscaled one with `useUnscaledTime`). Random draws come
/// from Engine::Random, so a seeded run repeats exactly. Disabling the component (or deactivating its object)
/// stops it and clears its particles; enabling it plays it again when `playOnAwake` is set.
///
/// The `withChildren` operations act on this system and on every ParticleSystem of its object's descendants
/// (inactive ones included), depth-first.
///
/// Field names are the keys of templates. Ranges are [min, max] (equal for a constant); an empty
/// `sizeOverLifetime` curve means 1, an empty `colorOverLifetime` gradient means white. Changes to fields take
/// effect on the next emission; `maxParticles` reallocates the buffer (dropping particles beyond it) when next
/// emitting or playing.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    glm::vec2 startLifetime{5.0f, 5.0f};
    glm::vec2 startSpeed{5.0f, 5.0f};
    glm::vec2 startSize{1.0f, 1.0f};
    glm::vec4 startColor{1.0f};
    /// Multiplies the world gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    std::int32_t maxParticles = 1000;
    bool useUnscaledTime = false;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    /// Size factor over normalised age (0..1).
    Curve sizeOverLifetime;
    /// Colour factor over normalised age (0..1).
    ColorGradient colorOverLifetime;

    /// Starts a new cycle (time 0, bursts again) unless it is emitting already; particles still alive stay.
    void Play(bool withChildren = true);
    /// Stops emitting; with StopEmittingAndClear the particles go too.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle at once; the playing state is unchanged.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// Advances this system alone by `deltaTime` seconds (the frame step calls it).
    void Simulate(float deltaTime);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    /// Not playing and no particle left.
    bool IsStopped() const { return !playing_ && count_ == 0; }
    /// Emitting or with live particles (with children: any of them).
    bool IsAlive(bool withChildren = true) const;
    std::size_t ParticleCount() const { return count_; }
    /// The live particles, valid until the next change to the system.
    /// Sizes and colours are worked out here, from each particle's age, when asked for: a frame that draws no
    /// particle (headless, or the system out of view) never evaluates the curves.
    std::span<const Particle> Particles() const
    {
        if (looksStale_) RefreshLooks();
        return {buffer_.data(), count_};
    }
    /// Seconds into the current cycle.
    float CycleTime() const { return time_; }

    /// Turns particle positions into world positions: the object's local-to-world matrix in local space,
    /// identity in world space. Sizes are world units in both.
    glm::mat4 SimulationToWorld() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void ClearSelf() { count_ = 0; }
    void RefreshLooks() const;
    void EnsureCapacity();
    void UpdateParticles(float dt);
    void RunEmission(float dt);
    void EmitWindow(float from, float to, bool includeFrom);
    void EmitNow(int count);
    template <class F> void ForEachInTree(F&& f);

    mutable std::vector<Particle> buffer_; // sizes and colours refreshed on reading
    mutable bool looksStale_ = false;
    std::size_t count_ = 0;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    /// Bursts at the very start of a cycle still have to fire.
    bool cycleStartPending_ = false;
    bool tracked_ = false;
};

} // namespace Engine
