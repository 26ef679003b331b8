/*
 * Turns elapsed seconds into written values, for single tweens and for sequences of steps. Step
 * adds time to a runner, takes off its delay and maps the rest to a progress number, which Write
 * turns into a value using the start and end that Capture prepared. A sequence first has its steps
 * placed by Layout; SequenceGoto then folds time into a loop and a play head, and MoveSteps visits
 * the steps that the head crosses. User code run on the way may kill the runner, so its state is
 * checked again before it is used further. JumpToEnd leaves finishing to its caller, while Step
 * calls Finish itself.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/math/Euler.h"
#include "engine/platform/Log.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::TweenDetail {

namespace {

// None has no components, so loops over this count copy nothing for it.
int Components(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Float: return 1;
    case ValueKind::Vec2: return 2;
    case ValueKind::Vec3: return 3;
    case ValueKind::Vec4:
    case ValueKind::Quat: return 4;
    case ValueKind::None: break;
    }
    return 0;
}

bool IsBlended(const TweenSlot& t) { return t.mode == ValueMode::BlendBy || t.mode == ValueMode::RotateBy; }

// Progress that keeps growing from loop to loop instead of starting over.
bool Cumulative(LoopType type, bool blended)
{
    return type == LoopType::Incremental || (type == LoopType::Restart && blended);
}

// A time this far inside a loop (as a part of it) is in that loop by any rounding of time / duration
// (for fewer loops than kFewLoops): the division and floor can be left out.
constexpr double kSafelyInside = 1.0 - 1e-7;
// The same margin at the start of a loop. Close to a boundary time / duration may round to either
// side, so SequenceGoto falls back to the floor there.
constexpr double kSafelyPast = 1e-7;
// Near 2^20 loops the quotient is off by about 2^20 * 2^-53, or 1.2e-10 loops, far below the 1e-7
// margins. The error grows with the number of loops.
constexpr int kFewLoops = 1 << 20;

// Asked after callbacks, getters and setters have run, since they may kill the very runner that is
// being moved.
bool Gone(const Runner& r) { return r.state == RunState::Killed || r.state == RunState::Free; }

// Values are packed as x, y, z, w, while this glm constructor takes w first.
glm::quat ToQuat(const float* v) { return glm::quat(v[3], v[0], v[1], v[2]); }

// Spherical interpolation that also extrapolates (overshooting eases, incremental loops).
glm::quat Slerp(const glm::quat& a, glm::quat b, float t)
{
    float d = glm::dot(a, b);
    // q and -q are the same rotation; flipping one end takes the shorter arc.
    if (d < 0.0f) {
        b = -b;
        d = -d;
    }
    // Near-equal ends bring sin(theta) close to zero, and the division below would lose its
    // precision. A dot of 0.9995 is an angle of about 0.032 rad, where a normalized straight line
    // between the ends hardly differs from the arc.
    if (d > 0.9995f) return glm::normalize(a + (b - a) * t);
    const float theta = std::acos(std::min(d, 1.0f));
    const float s = std::sin(theta);
    return (a * std::sin((1.0f - t) * theta) + b * std::sin(t * theta)) / s;
}

// EulerToQuaternion of a turn about one axis (a spinning coin) without the two identity factors.
glm::quat TurnToQuaternion(const glm::vec3& degrees)
{
    // A turn of zero on all axes also lands here and gives the identity.
    if (degrees.x == 0.0f && degrees.z == 0.0f) return glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    if (degrees.y == 0.0f && degrees.z == 0.0f) return glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    if (degrees.x == 0.0f && degrees.y == 0.0f) return glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return EulerToQuaternion(degrees);
}

// A curve that is not empty takes precedence over the ease.
float EaseAt(const TweenSlot& t, float f)
{
    if (t.curve && !t.curve->IsEmpty()) return t.curve->Evaluate(f);
    return Easing::Evaluate(t.ease, f);
}

// Inside a sequence an infinite tween (-1) counts as one loop, which keeps the length of its step
// finite.
int NestedLoops(const TweenSlot& t) { return std::max(1, t.loops); }

// Progress of a finite tween at its end, before any offset of its sequence's loops.
float EndProgress(const TweenSlot& t)
{
    if (t.duration <= 0.0f) return 1.0f;
    const int loops = NestedLoops(t);
    // With 3 loops this gives 3 for Incremental and for blended Restart, 1 for plain Restart and 1
    // for Yoyo. With 2 loops Yoyo is back at 0.
    switch (t.loopType) {
    case LoopType::Restart: return IsBlended(t) ? static_cast<float>(loops) : 1.0f;
    case LoopType::Yoyo: return (loops % 2) ? 1.0f : 0.0f;
    case LoopType::Incremental: return static_cast<float>(loops);
    }
    return 1.0f;
}

// Progress `s` seconds into loop `loop` (s in [0, duration]).
float ProgressOf(const TweenSlot& t, long long loop, double s)
{
    float f = t.duration > 0.0f ? static_cast<float>(s / t.duration) : 1.0f;
    if (t.loopType == LoopType::Yoyo && (loop & 1)) f = 1.0f - f;
    const float e = EaseAt(t, f);
    // With a linear ease and a duration of 2, 1 s into loop 2 gives 0.5 for a plain Restart but
    // 2.5 for a cumulative one, which goes on from where the loop before it ended.
    return Cumulative(t.loopType, IsBlended(t)) ? static_cast<float>(loop) + e : e;
}

// Progress `time` seconds after the tween's delay, clamped to its loops.
float ProgressAt(const TweenSlot& t, double time)
{
    if (t.duration <= 0.0f) return EndProgress(t);
    const double d = t.duration;
    // Well inside the first loop the floor below is 0: no division.
    if (t.loops != 0 && time >= 0.0 && time < d * kSafelyInside) return ProgressOf(t, 0, time);
    long long loop = static_cast<long long>(std::floor(time / d));
    double s = time - static_cast<double>(loop) * d;
    // At the very end the floor names a loop that does not exist. For 2 loops of 1.5 s, time 3
    // gives loop 2; this turns it into the end of loop 1 (s = 1.5) instead of the start of
    // another.
    if (t.loops >= 0 && loop >= t.loops) {
        loop = t.loops - 1;
        s = d;
    }
    return ProgressOf(t, loop, std::clamp(s, 0.0, d));
}

// Must run once per tween, which callers ensure by testing `captured`: in By mode a second run
// would add the start to `b` again. It is put off until the first write, so the start is the value
// the target has after the delay.
void Capture(TweenSlot& t)
{
    const int n = Components(t.kind);
    switch (t.mode) {
    case ValueMode::To:
    case ValueMode::RotateTo:
        if (t.get) t.get(t.a);
        break;
    case ValueMode::By:
        if (t.get) t.get(t.a);
        // The offset becomes an absolute end: start 10 and offset 5 give 15. From here on Write
        // treats By like FromTo.
        for (int i = 0; i < n; ++i) t.b[i] += t.a[i];
        break;
    case ValueMode::FromTo: break;
    case ValueMode::BlendBy: t.lastProgress = 0.0f; break;
    case ValueMode::RotateBy:
        t.lastProgress = 0.0f;
        Pack(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), t.a); // the turn applied so far
        break;
    }
    if (t.kind == ValueKind::Quat && t.mode != ValueMode::RotateBy) {
        // Fix the arc once, so extrapolated loops stay on it.
        if (glm::dot(ToQuat(t.a), ToQuat(t.b)) < 0.0f)
            for (float& c : t.b) c = -c;
    }
    t.captured = true;
}

// To, FromTo, By and RotateTo overwrite the target from `a` and `b`. BlendBy and RotateBy read the
// target and change it by the difference to their last write, so they need a getter as well, and
// what others add to the value is kept.
void Write(TweenSlot& t, float progress)
{
    if (!t.set) return;
    float v[4] = {0, 0, 0, 0};
    const int n = Components(t.kind);
    switch (t.mode) {
    case ValueMode::To:
    case ValueMode::FromTo:
    case ValueMode::By:
    case ValueMode::RotateTo:
        if (t.kind == ValueKind::Quat) {
            Pack(Slerp(ToQuat(t.a), ToQuat(t.b), progress), v);
        } else {
            for (int i = 0; i < n; ++i) v[i] = t.a[i] + (t.b[i] - t.a[i]) * progress;
        }
        break;
    case ValueMode::BlendBy: {
        if (!t.get) return;
        t.get(v);
        // With an offset of 10, going from progress 0.2 to 0.5 adds 3, and going back to 0.2 takes
        // the 3 away again.
        const float delta = progress - t.lastProgress;
        for (int i = 0; i < n; ++i) v[i] += t.b[i] * delta;
        t.lastProgress = progress;
        break;
    }
    case ValueMode::RotateBy: {
        if (!t.get) return;
        t.get(v);
        // The whole turn is rebuilt from degrees scaled by progress, so turns beyond 360 work: 720
        // degrees at progress 0.25 is a turn of 180, while interpolating between the two end
        // rotations would not move at all.
        const glm::quat now = TurnToQuaternion(glm::vec3(t.b[0], t.b[1], t.b[2]) * progress);
        // The conjugate undoes the turn applied so far before the new one goes on. Both multiply
        // on the right, so the turn is about the target's local axes. Normalizing keeps rounding
        // from piling up over many frames.
        Pack(glm::normalize(ToQuat(v) * glm::conjugate(ToQuat(t.a)) * now), v);
        Pack(now, t.a);
        t.lastProgress = progress;
        break;
    }
    }
    t.set(v);
}

// Writes the tween's value `time` seconds after its delay, plus `offset` whole runs.
void Apply(TweenSlot& t, double time, long long offset)
{
    if (t.silenced || t.node != NodeKind::Value) return;
    if (!t.captured) Capture(t);
    // Each earlier run is worth the step's end progress. A blended Restart step with 3 loops, in
    // loop 2 of its sequence, goes on from 2 * 3 = 6; a Yoyo step with 2 loops ends at 0, so the
    // offset adds nothing.
    Write(t, ProgressAt(t, time) + static_cast<float>(offset) * EndProgress(t));
}

bool Backward(const SequenceSlot& s, int loop) { return s.loopType == LoopType::Yoyo && (loop & 1); }

// Whole runs of a step that earlier loops of its sequence have added.
long long StepOffset(const SequenceSlot& s, const TweenSlot& t)
{
    // A Restart sequence puts plain steps back to their start, but blended ones keep what the
    // earlier loops added.
    if (s.loopType == LoopType::Incremental || (s.loopType == LoopType::Restart && IsBlended(t))) return s.loop;
    return 0;
}

bool IsInstant(const TweenSlot& t)
{
    return t.node == NodeKind::Callback || (t.node == NodeKind::Value && t.duration <= 0.0f);
}

void FireInstant(TweenStore& store, SequenceSlot& s, TweenSlot& t, bool forward, bool silent)
{
    if (t.silenced) return;
    if (t.node == NodeKind::Callback) {
        // Callback steps fire in both directions, so also on the way back of a yoyo.
        if (!silent) store.Fire(t.onComplete);
        return;
    }
    if (!t.captured) {
        // The step has not written anything yet, so going back over it has nothing to undo.
        if (!forward) return;
        Capture(t);
    }
    const float end = EndProgress(t);
    Write(t, (forward ? end : 0.0f) + static_cast<float>(StepOffset(s, t)) * end);
    if (forward && !silent) {
        store.Fire(t.onUpdate);
        if (!Gone(s)) store.Fire(t.onComplete);
    }
}

// Puts a timed step at `local` seconds from its start within the sequence.
void DriveStep(TweenStore& store, SequenceSlot& s, TweenSlot& t, double local, bool forward, bool silent)
{
    if (t.silenced || t.node != NodeKind::Value) return;
    double time = local - t.delay;
    if (time < 0.0) {
        // While the delay lasts, a step that has not begun is left alone. One that has written
        // before is held at its start, as when the play head runs back past it.
        if (!t.captured) return;
        time = 0.0;
    }
    const double content = static_cast<double>(t.duration) * NestedLoops(t);
    time = std::min(time, content);
    Apply(t, time, StepOffset(s, t));
    if (!silent) store.Fire(t.onUpdate);
    if (Gone(s)) return;
    const bool reached = time >= content;
    // Keeps onComplete to once per pass: a move that starts exactly at the step's end drives it
    // again, and the flag stops a second call. Going back inside the step clears it.
    if (reached && forward && !t.reachedEnd) {
        t.reachedEnd = true;
        if (!silent) store.Fire(t.onComplete);
    } else if (!reached) {
        t.reachedEnd = false;
    }
}

// Moves the play head of a sequence's steps from `from` to `to` within one loop. Forward,
// steps at `from` count only when `inclusive` (the start of a pass); silent moves (rewinds)
// fire nothing and include both ends.
void MoveSteps(TweenStore& store, SequenceSlot& s, double from, double to, bool inclusive, bool silent)
{
    s.quiet = false;
    if (to >= from) {
        // Whether this move touched nothing, and the first time after `to` at which a step is due.
        bool touched = silent;
        double due = std::numeric_limits<double>::infinity();
        for (std::uint32_t c = s.firstByStart; c != kNone;) {
            TweenSlot& t = store.TweenAt(c);
            // Steps are in order of start: none from here on begins by `to`.
            if (t.start > to) {
                // This start limits the quiet time: with a pause of 2 s and then a step, a move
                // from 0 to 0.5 touches nothing and leaves `due` at 2.
                due = std::min(due, t.start);
                break;
            }
            c = t.nextByStart;
            if (t.node == NodeKind::Interval) continue;
            if (IsInstant(t)) {
                const double at = t.start + t.delay;
                // Without `inclusive`, `from` is left out because the move before ended there: a
                // callback at 1.0 fires in the move from 0.9 to 1.0 and not again in the one from
                // 1.0 to 1.1.
                const bool hit = (inclusive || silent) ? (from <= at && at <= to) : (from < at && at <= to);
                if (hit) {
                    touched = true;
                    FireInstant(store, s, t, true, silent);
                } else if (at > to) {
                    // The step has been reached but its delay has not passed, so its moment limits
                    // the quiet time too.
                    due = std::min(due, at);
                }
            } else {
                if (from > t.end) continue;
                touched = true;
                DriveStep(store, s, t, to - t.start, true, silent);
            }
            if (Gone(s)) return;
        }
        s.quiet = !touched;
        s.quietUntil = due;
    } else {
        // Latest start first, so where several steps write the same value, the earliest one writes
        // last and its value stands.
        for (std::uint32_t c = s.lastByStart; c != kNone;) {
            TweenSlot& t = store.TweenAt(c);
            c = t.prevByStart;
            if (t.node == NodeKind::Interval) continue;
            if (IsInstant(t)) {
                const double at = t.start + t.delay;
                // Mirrors the forward rule: `to` counts and `from` does not. A callback at the
                // very end of a yoyo fires on the way there and is not repeated at the turn.
                const bool hit = silent ? (to <= at && at <= from) : (to <= at && at < from);
                if (hit) FireInstant(store, s, t, false, silent);
            } else {
                if (from < t.start || to > t.end) continue;
                DriveStep(store, s, t, to - t.start, false, silent);
            }
            if (Gone(s)) return;
        }
    }
}

void Move(TweenStore& store, SequenceSlot& s, double to)
{
    const double from = s.contentPos;
    const bool inclusive = s.fresh;
    // Used up by the first move of a pass, so that later moves leave out their starting point.
    s.fresh = false;
    s.contentPos = to;
    MoveSteps(store, s, from, to, inclusive, false);
}

void ResetReached(TweenStore& store, SequenceSlot& s)
{
    for (std::uint32_t c = s.first; c != kNone; c = store.TweenAt(c).next) store.TweenAt(c).reachedEnd = false;
}

// Entering loop s.loop (already incremented).
void BeginLoop(TweenStore& store, SequenceSlot& s)
{
    switch (s.loopType) {
    case LoopType::Restart:
        // Takes plain steps back to their start. As s.loop is already one higher, a blended step
        // with an ease from 0 to 1 is asked for the total it has already reached, so it changes by
        // 0 and keeps it.
        MoveSteps(store, s, s.duration, 0.0, false, true);
        s.contentPos = 0.0;
        s.fresh = true;
        ResetReached(store, s);
        break;
    case LoopType::Incremental:
        s.contentPos = 0.0;
        s.fresh = true;
        // quietUntil is a time in the loop just left and must not carry over. The steps are not
        // moved back here, because StepOffset lifts their next run.
        s.quiet = false;
        ResetReached(store, s);
        break;
    // The play head already stands where the reversed pass begins. `fresh` stays false, so instant
    // steps at the turning point are not hit twice.
    case LoopType::Yoyo: break;
    }
}

// Puts a sequence at `time` seconds after its delay; true when that is its end.
bool SequenceGoto(TweenStore& store, SequenceSlot& s, double time)
{
    const double d = s.duration;
    if (d <= 0.0) {
        // A sequence without length plays in a single move; `fresh` keeps a later call from
        // playing it again.
        if (s.fresh) Move(store, s, 0.0);
        if (s.loops < 0 && !s.warnedZeroLoop) {
            Log::Warn("Tweens: sequence \"{}\" has no duration; its infinite loops play once", store.Ids().Name(s.id));
            s.warnedZeroLoop = true;
        }
        return true;
    }
    const double total = s.loops < 0 ? std::numeric_limits<double>::infinity() : d * s.loops;
    time = std::min(time, total);
    // Mostly still in the loop it was in last frame, which saves the division and the floor.
    const double intoCurrent = time - static_cast<double>(s.loop) * d;
    long long loop = s.loop;
    if (s.loop < 0 || s.loop >= kFewLoops || !(intoCurrent > d * kSafelyPast && intoCurrent < d * kSafelyInside))
        loop = static_cast<long long>(std::floor(time / d));
    if (s.loops >= 0 && loop >= s.loops) loop = s.loops - 1;
    const double within = std::clamp(time - static_cast<double>(loop) * d, 0.0, d);
    // A long frame plays out each loop it crosses, so no step callbacks are lost. With d = 1,
    // going from 0.5 to 2.3 moves to the end of loop 0, through all of loop 1, and then to 0.3 in
    // loop 2.
    while (s.loop < loop) {
        Move(store, s, Backward(s, s.loop) ? 0.0 : d);
        if (Gone(s)) return false;
        ++s.loop;
        BeginLoop(store, s);
        if (Gone(s)) return false;
    }
    const double to = Backward(s, s.loop) ? d - within : within;
    if (s.quiet && !s.fresh && to >= s.contentPos && to < s.quietUntil)
        s.contentPos = to; // nothing is due before quietUntil: the move would touch nothing
    else
        Move(store, s, to);
    return s.loops >= 0 && time >= total;
}

// Append starts at the latest end so far, Join with the step added before it. Steps of 2 s, 3 s
// (Join) and 1 s (Append) start at 0, 0 and 3. A Join after an Insert at 5 also starts at 5.
double Placed(const TweenSlot& t, double end, double lastStart)
{
    switch (t.placement) {
    case Placement::Append: return end;
    case Placement::Join: return lastStart;
    case Placement::Insert: return std::max(0.0, static_cast<double>(t.insertAt));
    }
    return end;
}

void StepTween(TweenStore& store, std::uint32_t index, float delta)
{
    TweenSlot& t = store.TweenAt(index);
    t.started = true;
    t.elapsed += delta;
    const double time = t.elapsed - t.delay;
    if (time < 0.0) return;
    bool done = true;
    if (t.duration <= 0.0f) {
        Apply(t, 0.0, 0);
    } else {
        const double total =
            t.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(t.duration) * t.loops;
        done = time >= total;
        Apply(t, std::min(time, total), 0);
    }
    if (Gone(t)) return;
    store.Fire(t.onUpdate);
    // onUpdate may have killed the tween, and then it must not be finished as well.
    if (done && t.state == RunState::Alive) store.Finish({RunnerKind::Tween, index});
}

void StepSequence(TweenStore& store, std::uint32_t index, float delta)
{
    SequenceSlot& s = store.SequenceAt(index);
    s.started = true;
    // Must come before time is applied: the move needs the order by start and the duration that
    // Layout works out.
    if (s.layoutDirty) TweenPlayer::Layout(store, s);
    s.elapsed += delta;
    const double time = s.elapsed - s.delay;
    if (time < 0.0) return;
    const bool done = SequenceGoto(store, s, time);
    if (Gone(s)) return;
    store.Fire(s.onUpdate);
    if (done && s.state == RunState::Alive) store.Finish({RunnerKind::Sequence, index});
}

} // namespace

// Delay counts once and not per loop: delay 0.5, duration 2 and 3 loops take 6.5 s. A callback
// step takes no time, whatever its delay.
double TweenPlayer::FullDuration(const TweenSlot& t)
{
    switch (t.node) {
    case NodeKind::Callback: return 0.0;
    case NodeKind::Interval: return std::max(0.0f, t.duration);
    case NodeKind::Value: break;
    }
    return std::max(0.0f, t.delay) + static_cast<double>(std::max(0.0f, t.duration)) * NestedLoops(t);
}

void TweenPlayer::Step(TweenStore& store, Ref ref, float delta)
{
    if (ref.kind == RunnerKind::Sequence)
        StepSequence(store, ref.index, delta);
    else
        StepTween(store, ref.index, delta);
}

void TweenPlayer::JumpToEnd(TweenStore& store, Ref ref)
{
    if (ref.kind == RunnerKind::Tween) {
        TweenSlot& t = store.TweenAt(ref.index);
        t.started = true;
        if (t.duration <= 0.0f) {
            Apply(t, 0.0, 0);
        } else if (t.loops >= 0) {
            const double total = static_cast<double>(t.duration) * t.loops;
            Apply(t, total, 0);
            t.elapsed = t.delay + total;
        } else {
            const double time = std::max(0.0, t.elapsed - t.delay);
            const auto loop = static_cast<long long>(std::floor(time / t.duration));
            if (!t.silenced) {
                if (!t.captured) Capture(t);
                // Apply would floor the end of this loop into the start of the next one, so the
                // loop is passed explicitly.
                Write(t, ProgressOf(t, loop, t.duration));
            }
            // Delay 1, duration 2 and elapsed 6 are 5 s of play, in loop 2; elapsed becomes 1 + 3
            // * 2 = 7.
            t.elapsed = t.delay + static_cast<double>(loop + 1) * t.duration;
        }
        if (!Gone(t)) store.Fire(t.onUpdate);
        return;
    }
    SequenceSlot& s = store.SequenceAt(ref.index);
    s.started = true;
    if (s.layoutDirty) Layout(store, s);
    // A sequence without length ends at once even when its loops are infinite.
    if (s.duration <= 0.0 || s.loops >= 0) {
        const double total = s.duration * std::max(1, s.loops);
        SequenceGoto(store, s, total);
        s.elapsed = s.delay + total;
    } else {
        Move(store, s, Backward(s, s.loop) ? 0.0 : s.duration);
        s.elapsed = s.delay + (s.loop + 1) * s.duration;
    }
    if (!Gone(s)) store.Fire(s.onUpdate);
}

void TweenPlayer::Rewind(TweenStore& store, Ref ref)
{
    if (ref.kind == RunnerKind::Tween) {
        TweenSlot& t = store.TweenAt(ref.index);
        if (t.captured && !t.silenced) Write(t, ProgressOf(t, 0, 0.0));
        return;
    }
    SequenceSlot& s = store.SequenceAt(ref.index);
    if (s.started) {
        if (s.layoutDirty) Layout(store, s);
        // Comes before the move because StepOffset reads it: blended steps then give back what all
        // the loops added, not just the current one.
        s.loop = 0;
        // A new layout may have made the sequence shorter than the play head's position. Starting
        // from the larger of the two keeps steps up to there from being skipped.
        MoveSteps(store, s, std::max(s.duration, s.contentPos), 0.0, false, true);
    }
    s.loop = 0;
    s.contentPos = 0.0;
    s.fresh = true;
    s.quiet = false;
    ResetReached(store, s);
}

// A step that has not begun is captured first, so a relative one ends at an offset from the value
// its target has now.
void TweenPlayer::WriteEnd(TweenStore&, TweenSlot& t)
{
    if (t.silenced || t.node != NodeKind::Value) return;
    if (!t.captured) Capture(t);
    Write(t, EndProgress(t));
}

// Must follow the same placement steps as Layout, or the two durations would drift apart.
double TweenPlayer::Measure(TweenStore& store, const SequenceSlot& s)
{
    double end = 0.0;
    double lastStart = 0.0;
    for (std::uint32_t c = s.first; c != kNone; c = store.TweenAt(c).next) {
        const TweenSlot& t = store.TweenAt(c);
        lastStart = Placed(t, end, lastStart);
        end = std::max(end, lastStart + FullDuration(t));
    }
    return end;
}

void TweenPlayer::Layout(TweenStore& store, SequenceSlot& s)
{
    double end = 0.0;
    double lastStart = 0.0;
    for (std::uint32_t c = s.first; c != kNone; c = store.TweenAt(c).next) {
        TweenSlot& t = store.TweenAt(c);
        t.start = Placed(t, end, lastStart);
        t.end = t.start + FullDuration(t);
        lastStart = t.start;
        end = std::max(end, t.end);
    }
    s.duration = end;
    s.quiet = false;
    // Stable order by start: equal starts keep the order they were added in.
    s.firstByStart = s.lastByStart = kNone;
    for (std::uint32_t c = s.first; c != kNone; c = store.TweenAt(c).next) {
        TweenSlot& t = store.TweenAt(c);
        // Insertion sort from the tail: a step that starts last needs no walk, and the strict
        // comparison keeps equal starts in order. Starts 0, 2, 1 are linked as 0, 1, 2.
        std::uint32_t after = s.lastByStart;
        while (after != kNone && store.TweenAt(after).start > t.start) after = store.TweenAt(after).prevByStart;
        t.prevByStart = after;
        t.nextByStart = after == kNone ? s.firstByStart : store.TweenAt(after).nextByStart;
        if (t.nextByStart != kNone)
            store.TweenAt(t.nextByStart).prevByStart = c;
        else
            s.lastByStart = c;
        if (after != kNone)
            store.TweenAt(after).nextByStart = c;
        else
            s.firstByStart = c;
    }
    s.layoutDirty = false;
}

} // namespace Engine::TweenDetail
