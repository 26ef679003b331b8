/*
 * Builds a sequence's timeline. Each public call resolves the handle to its slot, then adds either
 * an existing tween or a new tween slot acting as an interval or callback, so every step ends up
 * as a tween in one linked list. Linking only records how a step is placed and marks the layout
 * dirty; no start times are computed here. Calls return the same handle, so they chain even when
 * nothing was added.
 */
#include "engine/tween/Sequence.h"

#include "engine/platform/Log.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenStore.h"

#include <cmath>

namespace Engine {

using namespace TweenDetail;

namespace {

void Link(TweenStore& store, std::uint32_t sequenceIndex, std::uint32_t tweenIndex, Placement placement, float at)
{
    SequenceSlot& s = store.SequenceAt(sequenceIndex);
    TweenSlot& t = store.TweenAt(tweenIndex);
    t.parent = sequenceIndex;
    s.NoteStepTarget(t.target);
    t.placement = placement;
    t.insertAt = std::isfinite(at) ? at : 0.0f;
    t.next = kNone;
    // The list keeps call order, which Join relies on: it refers to the step added just before it.
    if (s.last == kNone)
        s.first = tweenIndex;
    else
        store.TweenAt(s.last).next = tweenIndex;
    s.last = tweenIndex;
    s.layoutDirty = true;
}

Sequence AddTween(const Sequence& self, SequenceSlot* s, Tween tween, Placement placement, float at)
{
    TweenStore& store = TweenStore::Get();
    TweenSlot* t = store.FindTween(tween.Index(), tween.Generation());
    if (!t) return self;
    // Checked before the sequence itself, so a tween that already plays or has a parent is left
    // untouched even when the sequence is gone.
    if (t->parent != kNone || t->started || t->state != RunState::Alive) {
        Log::Warn("Tweens: a tween that already plays or belongs to a sequence cannot be added to one");
        return self;
    }
    if (!s) {
        // Meant for a sequence that is gone: it must not play on its own.
        store.Kill({RunnerKind::Tween, tween.Index()}, false);
        return self;
    }
    store.Unregister({RunnerKind::Tween, tween.Index()});
    // SetLoops refuses endless loops only once a tween has a parent; this catches a -1 set while
    // it was still standalone.
    if (t->loops < 0) {
        Log::Warn("Tweens: a tween inside a sequence cannot loop forever; it plays once");
        t->loops = 1;
    }
    Link(store, self.Index(), tween.Index(), placement, at);
    return self;
}

Sequence AddStep(const Sequence& self, SequenceSlot* s, NodeKind node, float seconds, TweenCallback callback,
                 Placement placement, float at)
{
    if (!s) return self;
    TweenStore& store = TweenStore::Get();
    const std::uint32_t index = store.NewTween(false);
    TweenSlot& t = store.TweenAt(index);
    t.node = node;
    // Negative, infinite and NaN lengths all become 0, so -2 gives a step that takes no time.
    t.duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    t.onComplete = std::move(callback);
    Link(store, self.Index(), index, placement, at);
    return self;
}

SequenceSlot* Find(const Sequence& s) { return TweenStore::Get().FindSequence(s.Index(), s.Generation()); }

} // namespace

Sequence Sequence::Append(Tween tween) const { return AddTween(*this, Find(*this), tween, Placement::Append, 0.0f); }

Sequence Sequence::Join(Tween tween) const { return AddTween(*this, Find(*this), tween, Placement::Join, 0.0f); }

Sequence Sequence::Insert(float time, Tween tween) const
{
    return AddTween(*this, Find(*this), tween, Placement::Insert, time);
}

Sequence Sequence::AppendInterval(float seconds) const
{
    return AddStep(*this, Find(*this), NodeKind::Interval, seconds, {}, Placement::Append, 0.0f);
}

Sequence Sequence::AppendInterval(float min, float max) const
{
    SequenceSlot* s = Find(*this);
    // Returns before drawing, so a stale handle doesn't use up a random number.
    if (!s) return *this;
    return AddStep(*this, s, NodeKind::Interval, Random::Range(min, max), {}, Placement::Append, 0.0f);
}

Sequence Sequence::AppendCallback(TweenCallback callback) const
{
    return AddStep(*this, Find(*this), NodeKind::Callback, 0.0f, std::move(callback), Placement::Append, 0.0f);
}

Sequence Sequence::JoinCallback(TweenCallback callback) const
{
    return AddStep(*this, Find(*this), NodeKind::Callback, 0.0f, std::move(callback), Placement::Join, 0.0f);
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const
{
    return AddStep(*this, Find(*this), NodeKind::Callback, 0.0f, std::move(callback), Placement::Insert, time);
}

float Sequence::Duration() const
{
    const SequenceSlot* s = Find(*this);
    if (!s) return 0.0f;
    TweenStore& store = TweenStore::Get();
    // Steps added since the last layout make the stored duration outdated, so it is measured
    // afresh; the dirty flag is left set.
    return static_cast<float>(s->layoutDirty ? TweenPlayer::Measure(store, *s) : s->duration);
}

} // namespace Engine
