/*
 * Implements the controls shared by both handle types. Each call first resolves index and
 * generation to a live slot, and a stale handle falls through to a neutral answer or no effect.
 * Setters write straight into the slot; for a nested tween, those that affect timing also mark the
 * parent's layout dirty. Restart, Complete and Kill are passed on to the store, while the queries
 * combine the slot's state with its parent's.
 */
#include "engine/tween/TweenControls.h"

#include "engine/platform/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStore.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Engine {

using namespace TweenDetail;

namespace {

template <class D> constexpr RunnerKind kKind = std::is_same_v<D, Sequence> ? RunnerKind::Sequence : RunnerKind::Tween;

template <class D> Runner* Resolve(std::uint32_t index, std::uint32_t generation)
{
    return TweenStore::Get().Find(kKind<D>, index, generation);
}

// The slot itself, for what only the slot types hold (the callbacks).
template <class D> auto* ResolveSlot(std::uint32_t index, std::uint32_t generation)
{
    // The two lookups return different pointer types, so the branch must be chosen at compile time
    // for the deduced return type to work.
    if constexpr (kKind<D> == RunnerKind::Sequence)
        return TweenStore::Get().FindSequence(index, generation);
    else
        return TweenStore::Get().FindTween(index, generation);
}

// The sequence a tween runs in, or null for a standalone tween or a sequence.
template <class D> SequenceSlot* ParentOf(Runner* r)
{
    // Only tween slots have a parent field, and the cast is valid because the runner was looked up
    // under the tween kind.
    if constexpr (kKind<D> == RunnerKind::Tween) {
        auto* t = static_cast<TweenSlot*>(r);
        if (t->parent != kNone) return &TweenStore::Get().SequenceAt(t->parent);
    }
    (void)r;
    return nullptr;
}

// Completed counts as alive because a finished runner with auto-kill off keeps its slot and can be
// restarted.
bool Alive(const Runner* r) { return r && (r->state == RunState::Alive || r->state == RunState::Completed); }

} // namespace

template <class D> D TweenControls<D>::SetId(std::string_view id) const
{
    if (Runner* r = Resolve<D>(index_, generation_)) r->id = TweenStore::Get().Ids().Intern(id);
    return static_cast<const D&>(*this);
}

template <class D> std::string_view TweenControls<D>::Id() const
{
    const Runner* r = Resolve<D>(index_, generation_);
    return r ? TweenStore::Get().Ids().Name(r->id) : std::string_view{};
}

template <class D> D TweenControls<D>::SetTarget(const void* target) const
{
    if (Runner* r = Resolve<D>(index_, generation_)) {
        r->target = target;
        // Link reports the target when a tween is added; this covers a target set after that.
        if (SequenceSlot* parent = ParentOf<D>(r)) parent->NoteStepTarget(target);
    }
    return static_cast<const D&>(*this);
}

template <class D> const void* TweenControls<D>::Target() const
{
    const Runner* r = Resolve<D>(index_, generation_);
    return r ? r->target : nullptr;
}

template <class D> D TweenControls<D>::SetDelay(float seconds) const
{
    if (Runner* r = Resolve<D>(index_, generation_)) {
        r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
        // A nested delay shifts where things fall in the sequence, so its layout has to be worked
        // out again.
        if (SequenceSlot* parent = ParentOf<D>(r)) parent->layoutDirty = true;
    }
    return static_cast<const D&>(*this);
}

template <class D> D TweenControls<D>::SetLoops(int count, LoopType type) const
{
    if (Runner* r = Resolve<D>(index_, generation_)) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 gives -1 and 3 stays 3.
        int loops = count < 0 ? -1 : std::max(1, count);
        if (SequenceSlot* parent = ParentOf<D>(r)) {
            if (loops < 0) {
                Log::Warn("Tweens: a tween inside a sequence cannot loop forever; it plays once");
                loops = 1;
            }
            parent->layoutDirty = true;
        }
        r->loops = loops;
        r->loopType = type;
    }
    return static_cast<const D&>(*this);
}

template <class D> D TweenControls<D>::SetTimeScale(float scale) const
{
    // NaN fails the comparison and infinity fails the finite test, so both give 0, as negative
    // values do.
    if (Runner* r = Resolve<D>(index_, generation_)) r->timeScale = scale > 0.0f && std::isfinite(scale) ? scale : 0.0f;
    return static_cast<const D&>(*this);
}

template <class D> D TweenControls<D>::SetUpdate(UpdateType type) const
{
    if (Runner* r = Resolve<D>(index_, generation_)) {
        r->update = type;
        TweenStore::Get().NoteUpdateTypeChanged();
    }
    return static_cast<const D&>(*this);
}

template <class D> D TweenControls<D>::SetAutoKill(bool autoKill) const
{
    Runner* r = Resolve<D>(index_, generation_);
    if (!Alive(r)) return static_cast<const D&>(*this);
    r->autoKill = autoKill;
    // A finished one kept only for its auto-kill being off goes now.
    if (autoKill && r->state == RunState::Completed) TweenStore::Get().Kill({kKind<D>, index_}, false);
    return static_cast<const D&>(*this);
}

// Replaces an earlier callback instead of adding a second one. With a stale handle the new
// callback is simply destroyed, along with its captures.
template <class D> D TweenControls<D>::OnComplete(TweenCallback callback) const
{
    if (auto* r = ResolveSlot<D>(index_, generation_)) r->onComplete = std::move(callback);
    return static_cast<const D&>(*this);
}

template <class D> D TweenControls<D>::OnKill(TweenCallback callback) const
{
    if (auto* r = ResolveSlot<D>(index_, generation_)) r->onKill = std::move(callback);
    return static_cast<const D&>(*this);
}

template <class D> D TweenControls<D>::OnUpdate(TweenCallback callback) const
{
    if (auto* r = ResolveSlot<D>(index_, generation_)) r->onUpdate = std::move(callback);
    return static_cast<const D&>(*this);
}

template <class D> bool TweenControls<D>::IsActive() const { return Alive(Resolve<D>(index_, generation_)); }

template <class D> bool TweenControls<D>::IsPlaying() const
{
    Runner* r = Resolve<D>(index_, generation_);
    if (!r || r->state != RunState::Alive) return false;
    if (SequenceSlot* parent = ParentOf<D>(r)) {
        // A nested tween's own paused flag plays no part: its sequence must be alive and unpaused,
        // and the tween itself not silenced.
        return !static_cast<TweenSlot*>(r)->silenced && parent->state == RunState::Alive && !parent->paused;
    }
    return !r->paused;
}

template <class D> bool TweenControls<D>::IsComplete() const
{
    const Runner* r = Resolve<D>(index_, generation_);
    return r && r->state == RunState::Completed;
}

template <class D> float TweenControls<D>::Elapsed() const
{
    const Runner* r = Resolve<D>(index_, generation_);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

template <class D> int TweenControls<D>::CompletedLoops() const
{
    const Runner* r = Resolve<D>(index_, generation_);
    if (!r) return 0;
    if constexpr (kKind<D> == RunnerKind::Sequence) {
        const auto* s = static_cast<const SequenceSlot*>(r);
        // While running, the loop index equals the number of loops finished; completion adds the
        // last one, so index 2 reports 3.
        return s->loop + (s->state == RunState::Completed ? 1 : 0);
    } else {
        const auto* t = static_cast<const TweenSlot*>(r);
        // Completing an endless tween leaves loops at -1, which the maximum turns into 1.
        if (t->state == RunState::Completed) return std::max(1, t->loops);
        // Also keeps the division below from dividing by zero.
        if (t->duration <= 0.0f) return 0;
        // Elapsed time includes the delay, so it comes off first. With elapsed 5, delay 0.5 and
        // duration 2, 4.5 / 2 = 2.25 gives 2 loops. A finite loop count caps the result; -1 leaves
        // it uncapped.
        const double time = std::max(0.0, t->elapsed - t->delay);
        int loops = static_cast<int>(std::floor(time / t->duration));
        if (t->loops >= 0) loops = std::min(loops, t->loops);
        return loops;
    }
}

template <class D> void TweenControls<D>::Pause() const
{
    Runner* r = Resolve<D>(index_, generation_);
    // Ignored for a nested tween, whose sequence decides when it runs; pause the sequence instead.
    if (r && r->state == RunState::Alive && !ParentOf<D>(r)) r->paused = true;
}

template <class D> void TweenControls<D>::Play() const
{
    Runner* r = Resolve<D>(index_, generation_);
    if (r && r->state == RunState::Alive && !ParentOf<D>(r)) r->paused = false;
}

template <class D> void TweenControls<D>::Restart() const
{
    // The store is given just kind and index, without the generation. Resolving first is what
    // keeps a stale handle from restarting whatever now occupies a recycled slot; Complete and
    // Kill depend on the same check.
    if (Resolve<D>(index_, generation_)) TweenStore::Get().Restart({kKind<D>, index_});
}

template <class D> void TweenControls<D>::Complete() const
{
    if (Resolve<D>(index_, generation_)) TweenStore::Get().Complete({kKind<D>, index_});
}

template <class D> void TweenControls<D>::Kill(bool complete) const
{
    if (Resolve<D>(index_, generation_)) TweenStore::Get().Kill({kKind<D>, index_}, complete);
}

// The member bodies live in this source file, so other files can link only against the handle
// types instantiated here. A further handle type would need its own line, and kKind would treat it
// as a tween unless extended.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

} // namespace Engine
