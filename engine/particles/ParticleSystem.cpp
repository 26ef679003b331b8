/*
 * Ages, moves, retires and spawns the particles of one system on the CPU. Each Simulate first
 * advances the live particles, then runs emission, which cuts the step into windows of the cycle
 * and turns each window's bursts and rate share into EmitNow calls. Live particles fill the front
 * of buffer_, slots 0 to count_ - 1, and every method here relies on that. Play spawns nothing
 * itself: it arms a cycle whose first particles come with the next Simulate. Sizes and colours are
 * only marked stale here and computed when read.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/particles/ParticleSystems.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/EnumTable.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr std::int32_t kCapacityLimit = 1'000'000;
// Caps the cycles one step may run through, so a tiny duration cannot stall a frame.
constexpr int kMaxCyclesPerStep = 64;
constexpr float kMinDuration = 1e-3f;
constexpr float kMinLifetime = 1e-4f;

// Equal ends return without a draw, so a constant range takes nothing from the random sequence;
// drawing here would shift all later values of a seeded run.
float RangeValue(const glm::vec2& range) { return range.x == range.y ? range.x : Random::Range(range.x, range.y); }
} // namespace

const EnumTable& EnumTableOf(ParticleSimulationSpace)
{
    static const EnumTable table{{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
    return table;
}

void ParticleBurst::Fields(FieldVisitor& v)
{
    v.Field("time", time);
    v.Field("count", count);
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem()
{
    // The list holds raw pointers, so a system still on it must leave before its memory goes.
    if (tracked_) ParticleSystems::Untrack(*this);
}

void ParticleSystem::Fields(FieldVisitor& v)
{
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Color("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("simulationSpace", simulationSpace);
    v.Field("maxParticles", maxParticles);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("shape", shape);
    v.Field("sizeOverLifetime", sizeOverLifetime);
    v.Field("colorOverLifetime", colorOverLifetime);
    // Sized when made (a clone gets its fields here), so its first play mid-race does not allocate.
    EnsureCapacity();
}

void ParticleSystem::OnEnable()
{
    if (!tracked_) {
        ParticleSystems::Track(*this);
        tracked_ = true;
    }
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable()
{
    if (tracked_) {
        ParticleSystems::Untrack(*this);
        tracked_ = false;
    }
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnDestroyed()
{
    if (tracked_) {
        ParticleSystems::Untrack(*this);
        tracked_ = false;
    }
}

template <class F> void ParticleSystem::ForEachInTree(F&& f)
{
    // Recursion instead of a gathered list: Play/Stop/Clear stay allocation-free.
    struct Walker {
        static void Visit(SceneObject& object, F& fn)
        {
            for (const auto& component : object.Components())
                if (!component->IsDestroyed())
                    if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) fn(*system);
            for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), fn);
        }
    };
    Walker::Visit(Object(), f);
}

void ParticleSystem::Play(bool withChildren)
{
    if (withChildren)
        ForEachInTree([](ParticleSystem& s) { s.PlaySelf(); });
    else
        PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior)
{
    if (withChildren)
        ForEachInTree([behavior](ParticleSystem& s) { s.StopSelf(behavior); });
    else
        StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren)
{
    if (withChildren)
        ForEachInTree([](ParticleSystem& s) { s.ClearSelf(); });
    else
        ClearSelf();
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (!withChildren) return emitting_ || count_ > 0;
    bool alive = false;
    // The cast only lets this const query share the walk with Play and Stop; the callback just
    // reads.
    const_cast<ParticleSystem*>(this)->ForEachInTree(
        [&alive](ParticleSystem& s) { alive = alive || s.emitting_ || s.count_ > 0; });
    return alive;
}

void ParticleSystem::PlaySelf()
{
    // Both flags count: a system whose cycle ended while particles remain is playing but not
    // emitting, and may start anew.
    if (playing_ && emitting_) return;
    EnsureCapacity();
    shape.Prepare();
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    // Windows leave out their start time, so without this flag a burst at time 0 would never fire.
    cycleStartPending_ = true;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior)
{
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) count_ = 0;
}

void ParticleSystem::EnsureCapacity()
{
    // A negative maxParticles becomes 0, which makes a system that emits nothing.
    const auto capacity = static_cast<std::size_t>(std::clamp(maxParticles, 0, kCapacityLimit));
    if (buffer_.size() == capacity) return;
    buffer_.resize(capacity);
    // Shrinking cuts off the tail, so count_ has to follow or the loops would run past the buffer.
    count_ = std::min(count_, capacity);
}

void ParticleSystem::Emit(int count)
{
    if (count > 0) EmitNow(count);
}

glm::mat4 ParticleSystem::SimulationToWorld() const
{
    if (simulationSpace == ParticleSimulationSpace::World) return glm::mat4(1.0f);
    return GetTransform().LocalToWorld();
}

void ParticleSystem::Simulate(float deltaTime)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    // Ageing comes before emission, so particles born in this step keep age 0 and their start
    // position until the next one.
    UpdateParticles(deltaTime);
    RunEmission(deltaTime);
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::UpdateParticles(float dt)
{
    if (count_ == 0) return;
    glm::vec3 gravityStep(0.0f, -kGravity * gravityModifier * dt, 0.0f);
    // Local velocities are in the object's axes, so the world's downward pull is turned back by
    // the inverse rotation.
    if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0.0f)
        gravityStep = glm::inverse(GetTransform().Rotation()) * gravityStep;
    looksStale_ = true;
    for (std::size_t i = 0; i < count_;) {
        Particle& p = buffer_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap-remove keeps the buffer dense; particle order carries no meaning.
            p = buffer_[--count_];
            // The index stays put, so the particle just swapped in is aged in this pass too.
            continue;
        }
        // Velocity changes before position: from rest with gravityModifier 1 and dt 0.1, the speed
        // becomes 0.981 down and the particle drops 0.0981.
        p.velocity += gravityStep;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::RefreshLooks() const
{
    looksStale_ = false;
    const bool sizeCurve = !sizeOverLifetime.IsEmpty();
    const bool colorCurve = !colorOverLifetime.IsEmpty();
    for (std::size_t i = 0; i < count_; ++i) {
        Particle& p = buffer_[i];
        // Survivors have age below lifetime, and lifetime is at least kMinLifetime, so t stays in
        // 0..1 and the division is never by zero.
        const float t = p.age / p.lifetime;
        p.size = sizeCurve ? p.startSize * sizeOverLifetime.Evaluate(t) : p.startSize;
        p.color = colorCurve ? p.startColor * colorOverLifetime.Evaluate(t) : p.startColor;
    }
}

void ParticleSystem::RunEmission(float dt)
{
    if (!emitting_) return;
    const float cycle = std::max(duration, kMinDuration);
    float remaining = dt;
    // With duration 5, time_ 4.75 and dt 0.5, the first pass covers 4.75 to 5; a looping system
    // then restarts and covers 0 to 0.25. Time left after the last permitted pass is dropped.
    for (int pass = 0; pass < kMaxCyclesPerStep && emitting_ && remaining > 0.0f; ++pass) {
        const float from = time_;
        const float left = cycle - time_;
        const float span = std::min(remaining, left);
        // Landing on the end exactly: a sum could fall an ulp short and never end the cycle.
        time_ = remaining >= left ? cycle : time_ + span;
        remaining -= span;
        EmitWindow(from, time_, cycleStartPending_);
        cycleStartPending_ = false;
        if (time_ >= cycle) {
            if (looping) {
                time_ = 0.0f;
                cycleStartPending_ = true;
            } else {
                time_ = cycle;
                // playing_ stays set here; Simulate clears it once the last particle has died.
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::EmitWindow(float from, float to, bool includeFrom)
{
    for (const ParticleBurst& burst : bursts) {
        // The window excludes its start and includes its end, so a burst on the border of two
        // steps fires once, in the earlier one. includeFrom closes the start for the first window
        // of a cycle.
        const bool after = includeFrom ? burst.time >= from : burst.time > from;
        if (after && burst.time <= to && burst.count > 0) EmitNow(burst.count);
    }
    if (rateOverTime > 0.0f) {
        // The carry keeps fractions between steps: at rate 10 and steps of 0.0625 it reaches 0.625
        // and emits nothing, then 1.25, which emits one and keeps 0.25.
        emitCarry_ += rateOverTime * (to - from);
        if (emitCarry_ >= 1.0f) {
            const float whole = std::floor(emitCarry_);
            emitCarry_ -= whole;
            // Capped before the cast, because converting a float beyond the range of int is
            // undefined.
            EmitNow(static_cast<int>(std::min(whole, static_cast<float>(kCapacityLimit))));
        }
    }
}

void ParticleSystem::EmitNow(int count)
{
    EnsureCapacity();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    glm::mat4 toWorld(1.0f);
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    if (world) {
        toWorld = GetTransform().LocalToWorld();
        turn = GetTransform().Rotation();
    }
    looksStale_ = true; // sizes and colours at age 0, when read
    // A full buffer ends the loop before sampling, so dropped particles use up no random draws.
    for (int n = 0; n < count && count_ < buffer_.size(); ++n) {
        Particle& p = buffer_[count_++];
        glm::vec3 position;
        glm::vec3 direction;
        // The order of draws (shape, lifetime, speed, size) is part of what a seed reproduces;
        // reordering them changes seeded runs.
        shape.Sample(position, direction);
        p.lifetime = std::max(RangeValue(startLifetime), kMinLifetime);
        const float speed = RangeValue(startSpeed);
        p.startSize = RangeValue(startSize);
        p.startColor = startColor;
        p.age = 0.0f;
        if (world) {
            p.position = glm::vec3(toWorld * glm::vec4(position, 1.0f));
            // The direction takes the rotation alone, so the object's scale does not alter the
            // speed.
            p.velocity = turn * direction * speed;
        } else {
            p.position = position;
            p.velocity = direction * speed;
        }
    }
}

} // namespace Engine
