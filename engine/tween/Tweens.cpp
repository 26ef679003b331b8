#include "engine/tween/Tweens.h"

#include "engine/math/Euler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenStore.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace TweenDetail;

void Tweens::Initialize(const TweensSettings& settings) { TweenStore::Get().Initialize(settings); }

void Tweens::Shutdown() { TweenStore::Get().Shutdown(); }

void Tweens::Update(float scaledDelta, float unscaledDelta) { TweenStore::Get().Update(scaledDelta, unscaledDelta); }

void Tweens::Update() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

Tween Tweens::Create(ValueKind kind, ValueMode mode, RawGetter getter, RawSetter setter, const float* a, const float* b,
                     float duration, const void* target)
{
    TweenStore& store = TweenStore::Get();
    const std::uint32_t index = store.NewTween(true);
    TweenSlot& t = store.TweenAt(index);
    t.node = NodeKind::Value;
    t.kind = kind;
    t.mode = mode;
    t.get = std::move(getter);
    t.set = std::move(setter);
    // All four floats are copied whatever the kind, so both arrays must hold at least four.
    std::copy(a, a + 4, t.a);
    std::copy(b, b + 4, t.b);
    // A negative, infinite or NaN duration becomes 0: -2 gives 0, 0.5 stays 0.5.
    t.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    t.target = target;
    return Tween(index, t.generation);
}

// RotateTo stores its end as a quaternion in x, y, z, w order. RotateBy keeps the raw degrees,
// because a quaternion cannot tell a 720 degree spin from no turn at all.
Tween Tweens::MakeRotation(ValueMode mode, RawGetter getter, RawSetter setter, const glm::vec3& degrees, float duration)
{
    const float none[4] = {0, 0, 0, 1};
    float b[4] = {degrees.x, degrees.y, degrees.z, 0};
    if (mode == ValueMode::RotateTo) Pack(EulerToQuaternion(degrees), b);
    return Create(ValueKind::Quat, mode, std::move(getter), std::move(setter), none, b, duration, nullptr);
}

Sequence Tweens::CreateSequence()
{
    TweenStore& store = TweenStore::Get();
    const std::uint32_t index = store.NewSequence();
    return Sequence(index, store.SequenceAt(index).generation);
}

void Tweens::ReserveId(std::string_view id)
{
    TweenStore& store = TweenStore::Get();
    store.EnsureInitialized();
    store.Ids().Intern(id);
}

Sequence Tweens::DelayedCall(float delay, TweenCallback callback)
{
    return CreateSequence().AppendInterval(delay).AppendCallback(std::move(callback));
}

namespace {

// Runs op on every standalone runner whose identifier is `id`.
template <class Op> int ById(std::string_view id, Op&& op)
{
    TweenStore& store = TweenStore::Get();
    store.EnsureInitialized();
    const std::uint32_t wanted = store.Ids().Find(id);
    // Without this exit an unknown identifier would select the runners whose id is 0.
    if (wanted == 0) return 0;
    return store.ForEachRunner([&](Ref ref, Runner& r) { return r.id == wanted && op(ref, r); });
}

template <class Op> int ByTarget(const void* target, Op&& op)
{
    // Null means "no target" here; comparing it would match every runner created without one, such
    // as fresh rotations.
    if (!target) return 0;
    return TweenStore::Get().ForEachRunner([&](Ref ref, Runner& r) { return r.target == target && op(ref, r); });
}

template <class Op> int All(Op&& op)
{
    return TweenStore::Get().ForEachRunner([&](Ref ref, Runner& r) { return op(ref, r); });
}

// Needs no state check: ForEachRunner has already skipped free and killed runners, so each call
// counts.
bool DoKill(Ref ref, bool complete)
{
    TweenStore::Get().Kill(ref, complete);
    return true;
}

bool DoComplete(Ref ref, Runner& r)
{
    if (r.state != RunState::Alive) return false;
    TweenStore::Get().Complete(ref);
    return true;
}

// Counts only a real change, so pausing a paused runner adds nothing to the result.
bool DoPause(Runner& r)
{
    if (r.state != RunState::Alive || r.paused) return false;
    r.paused = true;
    return true;
}

bool DoPlay(Runner& r)
{
    if (r.state != RunState::Alive || !r.paused) return false;
    r.paused = false;
    return true;
}

// Unlike pause and play, accepts a runner that is no longer Alive, so a finished one that was kept
// can run again.
bool DoRestart(Ref ref)
{
    TweenStore::Get().Restart(ref);
    return true;
}

bool Playing(const Runner& r) { return r.state == RunState::Alive && !r.paused; }

} // namespace

int Tweens::KillById(std::string_view id, bool complete)
{
    return ById(id, [&](Ref ref, Runner&) { return DoKill(ref, complete); });
}

int Tweens::KillByTarget(const void* target, bool complete)
{
    int count = ByTarget(target, [&](Ref ref, Runner&) { return DoKill(ref, complete); });
    if (!target) return count;
    // Steps of other sequences that animate the target must not write to it again either.
    TweenStore& store = TweenStore::Get();
    count += store.ForEachRunner([&](Ref ref, Runner& r) {
        if (ref.kind != RunnerKind::Sequence || r.state == RunState::Killed) return false;
        if (!store.SequenceAt(ref.index).MayHaveStepTarget(target)) return false;
        bool hit = false;
        for (std::uint32_t c = store.SequenceAt(ref.index).first; c != kNone; c = store.TweenAt(c).next) {
            TweenSlot& t = store.TweenAt(c);
            if (t.target != target || t.silenced) continue;
            store.Silence(c, complete);
            hit = true;
        }
        return hit;
    });
    return count;
}

int Tweens::KillAll(bool complete)
{
    return All([&](Ref ref, Runner&) { return DoKill(ref, complete); });
}

int Tweens::CompleteById(std::string_view id) { return ById(id, DoComplete); }
int Tweens::CompleteByTarget(const void* target) { return ByTarget(target, DoComplete); }
int Tweens::CompleteAll() { return All(DoComplete); }

int Tweens::PauseById(std::string_view id)
{
    return ById(id, [](Ref, Runner& r) { return DoPause(r); });
}
int Tweens::PauseByTarget(const void* target)
{
    return ByTarget(target, [](Ref, Runner& r) { return DoPause(r); });
}
int Tweens::PauseAll()
{
    return All([](Ref, Runner& r) { return DoPause(r); });
}

int Tweens::PlayById(std::string_view id)
{
    return ById(id, [](Ref, Runner& r) { return DoPlay(r); });
}
int Tweens::PlayByTarget(const void* target)
{
    return ByTarget(target, [](Ref, Runner& r) { return DoPlay(r); });
}
int Tweens::PlayAll()
{
    return All([](Ref, Runner& r) { return DoPlay(r); });
}

int Tweens::RestartById(std::string_view id)
{
    return ById(id, [](Ref ref, Runner&) { return DoRestart(ref); });
}
int Tweens::RestartByTarget(const void* target)
{
    return ByTarget(target, [](Ref ref, Runner&) { return DoRestart(ref); });
}
int Tweens::RestartAll()
{
    return All([](Ref ref, Runner&) { return DoRestart(ref); });
}

bool Tweens::IsPlayingById(std::string_view id)
{
    // Uses the same walk as the controls, so it visits every runner instead of stopping at the
    // first match, and may recycle killed ones at the end.
    return ById(id, [](Ref, Runner& r) { return Playing(r); }) > 0;
}

bool Tweens::IsPlayingByTarget(const void* target)
{
    return ByTarget(target, [](Ref, Runner& r) { return Playing(r); }) > 0;
}

void Tweens::SetDefaultEase(Ease ease)
{
    TweenStore& store = TweenStore::Get();
    // Must come first: a later first use would initialise with default settings and replace the
    // ease chosen here.
    store.EnsureInitialized();
    store.SetDefaultEase(ease);
}

// Does not initialise the store; before any initialisation it reports Linear.
Ease Tweens::DefaultEase() { return TweenStore::Get().DefaultEase(); }

TweensStats Tweens::Stats() { return TweenStore::Get().Stats(); }

} // namespace Engine
