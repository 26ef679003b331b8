/*
 * Owns the pooled slots of tweens and sequences and the list of runners that Update steps, first
 * the scaled and then the unscaled ones. A Restart, a Complete or a completing Kill that a
 * runner's own callback asks for during its step is kept as a pending flag, which RunPending
 * carries out afterwards. Kill marks a runner and queues it in the graveyard; Collect releases
 * slots only when nothing is busy, so references held further up the call stack stay usable.
 * Leaving the run list makes a hole that Compact closes later. A callback that throws while its
 * runner is updated ends that runner through Fail, and the others go on.
 */
#include "engine/tween/TweenStore.h"

#include "engine/platform/Log.h"
#include "engine/tween/TweenPlayer.h"

#include <cmath>
#include <exception>
#include <string>

namespace Engine::TweenDetail {

namespace {
// Rethrowing is the way to get at the message inside an exception_ptr. Whatever is not a
// std::exception gets a fixed text.
std::string Describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}
} // namespace

TweenStore& TweenStore::Get()
{
    static TweenStore store;
    return store;
}

void TweenStore::Initialize(const TweensSettings& settings)
{
    if (busy_ > 0) {
        Log::Warn("Tweens::Initialize called from a tween callback; ignored");
        return;
    }
    // Drops all present runners and also resets the default ease, so the settings have to be
    // applied after it.
    Shutdown();
    tweens_.Reserve(settings.tweenCapacity);
    sequences_.Reserve(settings.sequenceCapacity);
    active_.reserve(tweens_.Capacity() + sequences_.Capacity());
    graveyard_.reserve(tweens_.Capacity() + sequences_.Capacity());
    SetDefaultEase(settings.defaultEase);
    initialized_ = true;
}

void TweenStore::Shutdown()
{
    if (busy_ > 0) {
        Log::Warn("Tweens::Shutdown called from a tween callback; ignored");
        return;
    }
    tweens_.Clear();
    sequences_.Clear();
    active_.clear();
    active_.shrink_to_fit();
    graveyard_.clear();
    graveyard_.shrink_to_fit();
    ids_.Clear();
    tombstones_ = 0;
    defaultEase_ = Ease::Linear;
    initialized_ = false;
}

Runner& TweenStore::At(Ref ref)
{
    if (ref.kind == RunnerKind::Sequence) return sequences_[ref.index];
    return tweens_[ref.index];
}

// A handle finds its slot while the generations match; generation 0 matches none. A killed slot is
// still found until it is released, so a result that is not null may belong to a tween that no
// longer runs.
TweenSlot* TweenStore::FindTween(std::uint32_t index, std::uint32_t generation)
{
    if (generation == 0 || !tweens_.Contains(index)) return nullptr;
    TweenSlot& t = tweens_[index];
    if (t.generation != generation || t.state == RunState::Free) return nullptr;
    return &t;
}

SequenceSlot* TweenStore::FindSequence(std::uint32_t index, std::uint32_t generation)
{
    if (generation == 0 || !sequences_.Contains(index)) return nullptr;
    SequenceSlot& s = sequences_[index];
    if (s.generation != generation || s.state == RunState::Free) return nullptr;
    return &s;
}

Runner* TweenStore::Find(RunnerKind kind, std::uint32_t index, std::uint32_t generation)
{
    if (kind == RunnerKind::Sequence) return FindSequence(index, generation);
    return FindTween(index, generation);
}

std::uint32_t TweenStore::NewTween(bool standalone)
{
    EnsureInitialized();
    const std::uint32_t index = tweens_.Acquire();
    TweenSlot& t = tweens_[index];
    t.state = RunState::Alive;
    t.ease = defaultEase_;
    // A nested tween stays out of the run list: its sequence drives it, and Update must not step
    // it a second time.
    if (standalone) Register({RunnerKind::Tween, index});
    return index;
}

std::uint32_t TweenStore::NewSequence()
{
    EnsureInitialized();
    const std::uint32_t index = sequences_.Acquire();
    sequences_[index].state = RunState::Alive;
    Register({RunnerKind::Sequence, index});
    return index;
}

void TweenStore::Register(Ref ref)
{
    if (active_.size() == active_.capacity()) {
        // Compacting moves entries, which would upset an Update that is walking the list by index,
        // so it has to wait until nothing is busy.
        if (busy_ == 0 && tombstones_ > 0) Compact();
        if (active_.size() == active_.capacity()) Log::Info("Tweens: run list full at {}; growing", active_.capacity());
    }
    At(ref).activePos = static_cast<std::uint32_t>(active_.size());
    active_.push_back(ref.Pack());
}

void TweenStore::Unregister(Ref ref)
{
    Runner& r = At(ref);
    if (r.activePos == kNone) return;
    // Leaves a hole instead of erasing, so the positions of the other runners stay valid, also in
    // the middle of an Update.
    active_[r.activePos] = kNone;
    r.activePos = kNone;
    ++tombstones_;
}

void TweenStore::Compact()
{
    std::size_t j = 0;
    // Closes the holes in place and keeps the order: A, hole, B becomes A, B, and B's activePos
    // goes from 2 to 1.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t packed = active_[i];
        if (packed == kNone) continue;
        At(Ref::Unpack(packed)).activePos = static_cast<std::uint32_t>(j);
        active_[j++] = packed;
    }
    active_.resize(j);
    tombstones_ = 0;
}

void TweenStore::Kill(Ref ref, bool complete)
{
    Runner& r = At(ref);
    if (r.state == RunState::Free || r.state == RunState::Killed) return;
    // A step is linked into its sequence, which still walks over it. It is only silenced here, and
    // its slot is released together with the sequence.
    if (ref.kind == RunnerKind::Tween && tweens_[ref.index].parent != kNone) {
        Silence(ref.index, complete);
        return;
    }
    if (complete && r.state == RunState::Alive) {
        // Jumping to the end in the middle of the runner's own step would move it twice at once,
        // so both requests wait for RunPending.
        if (r.inStep) {
            r.pendingComplete = true;
            r.pendingKill = true;
            return;
        }
        Complete(ref);
        // Auto-kill may have ended the runner already, and Collect may even have released it. One
        // that is kept after completing goes on to be killed here.
        if (r.state == RunState::Killed || r.state == RunState::Free) return;
    }
    // Set before the callback, so a Kill from inside it returns at once and onKill fires a single
    // time.
    r.state = RunState::Killed;
    try {
        Fire(ref.kind == RunnerKind::Sequence ? sequences_[ref.index].onKill : tweens_[ref.index].onKill);
    } catch (...) {
        Fail(ref, "its kill callback");
    }
    if (graveyard_.size() == graveyard_.capacity())
        Log::Info("Tweens: recycle list full at {}; growing", graveyard_.capacity());
    // Queued after the callback, so that no Collect can recycle the slot while its kill callback
    // is still running.
    graveyard_.push_back(ref.Pack());
    Collect();
}

void TweenStore::Complete(Ref ref)
{
    Runner& r = At(ref);
    if (r.state != RunState::Alive) return;
    if (ref.kind == RunnerKind::Tween && tweens_[ref.index].parent != kNone) return;
    if (r.inStep) {
        r.pendingComplete = true;
        return;
    }
    {
        BusyScope busy(*this);
        r.inStep = true;
        try {
            TweenPlayer::JumpToEnd(*this, ref);
            // Cleared before Finish, so a Restart from onComplete acts at once. A Complete asked
            // for during the jump is dropped, as it is being done already, while a pending kill is
            // kept for RunPending.
            r.inStep = false;
            r.pendingComplete = false;
            if (r.state == RunState::Alive) Finish(ref);
        } catch (...) {
            Fail(ref, "completing");
        }
    }
    RunPending(ref);
    Collect();
}

void TweenStore::Restart(Ref ref)
{
    Runner& r = At(ref);
    if (r.state != RunState::Alive && r.state != RunState::Completed) return;
    if (ref.kind == RunnerKind::Tween && tweens_[ref.index].parent != kNone) return;
    if (r.inStep) {
        r.pendingRestart = true;
        return;
    }
    {
        BusyScope busy(*this);
        r.inStep = true;
        try {
            TweenPlayer::Rewind(*this, ref);
            r.inStep = false;
        } catch (...) {
            Fail(ref, "restarting");
        }
    }
    // A setter may have killed the runner during the rewind, and it must stay killed. With elapsed
    // at 0 the delay is waited for again, but the start value captured earlier is kept.
    if (r.state == RunState::Alive || r.state == RunState::Completed) {
        r.state = RunState::Alive;
        r.elapsed = 0.0;
        r.paused = false;
    }
    RunPending(ref);
    Collect();
}

void TweenStore::Finish(Ref ref)
{
    Runner& r = At(ref);
    r.state = RunState::Completed;
    Fire(ref.kind == RunnerKind::Sequence ? sequences_[ref.index].onComplete : tweens_[ref.index].onComplete);
    // The state is read again because the callback may have changed it: a runner that was
    // restarted at once is Alive and must not be killed.
    if (r.state == RunState::Completed && r.autoKill) Kill(ref, false);
}

void TweenStore::Silence(std::uint32_t tweenIndex, bool complete)
{
    TweenSlot& t = tweens_[tweenIndex];
    if (t.silenced) return;
    // Has to come before `silenced` is set, because WriteEnd writes nothing for a silenced tween.
    if (complete && t.node == NodeKind::Value) TweenPlayer::WriteEnd(*this, t);
    t.silenced = true;
    try {
        Fire(t.onKill);
    } catch (...) {
        // The nested tween is silenced already; its sequence goes on.
        Log::Error("Tweens: the kill callback of a tween in a sequence (target {}) failed: {}", t.target,
                   Describe(std::current_exception()));
    }
}

void TweenStore::RunPending(Ref ref)
{
    Runner& r = At(ref);
    // Copied and cleared first, since Restart and Complete call RunPending themselves and would
    // find the same requests again. Kill comes last, so that a completing Kill jumps to the end
    // before the runner goes.
    const bool restart = r.pendingRestart;
    const bool complete = r.pendingComplete;
    const bool kill = r.pendingKill;
    r.pendingRestart = r.pendingComplete = r.pendingKill = false;
    if (r.state == RunState::Free || r.state == RunState::Killed) return;
    if (restart) Restart(ref);
    if (complete) Complete(ref);
    if (kill) Kill(ref, false);
}

void TweenStore::Collect()
{
    if (busy_ > 0) return;
    BusyScope busy(*this); // destructors of captured state may call back into the facility
    // Runners killed while slots are released only join the queue, as their own Collect returns at
    // the busy check; this loop picks them up.
    while (!graveyard_.empty()) {
        const Ref ref = Ref::Unpack(graveyard_.back());
        graveyard_.pop_back();
        Release(ref);
    }
}

// To be called from inside a catch block, as it describes the current exception. Pending controls
// are dropped, so nothing is carried out on the failed runner after its kill.
void TweenStore::Fail(Ref ref, const char* during)
{
    Runner& r = At(ref);
    r.inStep = false;
    r.pendingComplete = r.pendingKill = r.pendingRestart = false;
    const char* kind = ref.kind == RunnerKind::Sequence ? "sequence" : "tween";
    Log::Error("Tweens: a callback of {} \"{}\" (target {}) failed while {}: {}; it is killed", kind, ids_.Name(r.id),
               r.target, during, Describe(std::current_exception()));
    Kill(ref, false);
}

void TweenStore::Release(Ref ref)
{
    Runner& r = At(ref);
    if (r.activePos != kNone) {
        active_[r.activePos] = kNone;
        ++tombstones_;
    }
    if (ref.kind == RunnerKind::Sequence) {
        std::uint32_t child = sequences_[ref.index].first;
        while (child != kNone) {
            // Read before the release, which gives the slot and its link back to the pool.
            const std::uint32_t next = tweens_[child].next;
            ReleaseTween(child);
            child = next;
        }
        sequences_.Release(ref.index);
    } else {
        ReleaseTween(ref.index);
    }
}

void TweenStore::ReleaseTween(std::uint32_t index) { tweens_.Release(index); }

void TweenStore::Update(float scaledDelta, float unscaledDelta)
{
    EnsureInitialized();
    if (updating_ || busy_ > 0) {
        Log::Warn("Tweens::Update called from a tween callback; ignored");
        return;
    }
    {
        struct Updating {
            bool& flag;
            explicit Updating(bool& f) : flag(f) { flag = true; }
            ~Updating() { flag = false; }
        } updating(updating_);
        BusyScope busy(*this);
        // Runners created by callbacks are added behind this point, so they take their first step
        // in the next Update.
        const std::size_t n = active_.size();
        // The unscaled pass looks only where the scaled one met unscaled runners (most runners
        // are scaled), unless a callback changed some runner's update type in between.
        std::size_t first = 0;
        std::size_t end = n;
        std::size_t unscaledFirst = n;
        std::size_t unscaledEnd = 0;
        updateTypeChanged_ = false;
        for (int pass = 0; pass < 2; ++pass) {
            const UpdateType type = pass == 0 ? UpdateType::Scaled : UpdateType::Unscaled;
            float delta = pass == 0 ? scaledDelta : unscaledDelta;
            // The negated test also catches NaN. Runners are still stepped with 0, so a tween
            // without delay or duration finishes even in a frame without time.
            if (!(delta > 0.0f) || !std::isfinite(delta)) delta = 0.0f;
            if (pass == 1 && !updateTypeChanged_) {
                first = unscaledFirst;
                end = unscaledEnd;
            }
            for (std::size_t i = first; i < end; ++i) {
                const std::uint32_t packed = active_[i];
                if (packed == kNone) continue;
                const Ref ref = Ref::Unpack(packed);
                Runner& r = At(ref);
                if (r.update != type) {
                    if (pass == 0) {
                        // Recorded before the state is looked at, so paused runners are covered in
                        // case a callback resumes them. Unscaled runners at 3 and 7 give the range
                        // 3 to 8; with none it is n to 0, and the second pass does nothing.
                        if (unscaledFirst == n) unscaledFirst = i;
                        unscaledEnd = i + 1;
                    }
                    continue;
                }
                if (r.state != RunState::Alive || r.paused) continue;
                r.inStep = true;
                try {
                    TweenPlayer::Step(*this, ref, delta * r.timeScale);
                } catch (...) {
                    Fail(ref, "updating");
                    continue;
                }
                r.inStep = false;
                if (r.pendingRestart || r.pendingComplete || r.pendingKill) RunPending(ref);
            }
        }
    }
    // The busy scope has closed by now, so the slots can be released. Releasing leaves new holes
    // in the run list, which is why Compact comes second.
    Collect();
    if (tombstones_ > 0) Compact();
}

TweensStats TweenStore::Stats() const
{
    TweensStats s;
    s.tweens = tweens_.InUse();
    s.sequences = sequences_.InUse();
    s.tweenCapacity = tweens_.Capacity();
    s.sequenceCapacity = sequences_.Capacity();
    // Takes off the holes but still counts paused runners and completed ones that were kept.
    s.running = active_.size() - tombstones_;
    return s;
}

} // namespace Engine::TweenDetail
