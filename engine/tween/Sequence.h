#pragma once
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace Engine {

/// Handle to a sequence: a timeline of tweens, intervals and callbacks, made by
/// Tweens::CreateSequence(). It plays from the next Tweens::Update; steps may still be
/// added while it plays (they go after what is there). The layout is worked out when the
/// sequence starts, so a nested tween's delay or loops may be set after appending it.
///
///     Tweens::CreateSequence()
///         .Append(Tweens::To(getX, setX, 5.0f, 1.0f))
///         .Join(Tweens::To(getAlpha, setAlpha, 0.0f, 1.0f))
///         .AppendInterval(0.5f)
///         .AppendCallback([this] { OnDone(); })
///         .SetLoops(3, LoopType::Yoyo)
///         .SetId("x");
///
/// A nested tween becomes active (and reads its start value) when the sequence reaches it.
/// Nested callbacks fire when the play head crosses them, in both directions (yoyo).
class Sequence : public TweenControls<Sequence> {
public:
    /// A null handle.
    Sequence() = default;

    /// Adds `tween` after everything already in the sequence.
    Sequence Append(Tween tween) const;
    /// Adds `tween` at the same start as the step added last (in parallel with it).
    Sequence Join(Tween tween) const;
    /// Adds `tween` at `time` seconds from the sequence's start.
    Sequence Insert(float time, Tween tween) const;
    /// Adds a pause of `seconds` after everything already in the sequence.
    Sequence AppendInterval(float seconds) const;
    /// Adds a pause drawn once, now, uniformly from [min, max] with Engine::Random.
    Sequence AppendInterval(float min, float max) const;
    /// Adds a callback after everything already in the sequence.
    Sequence AppendCallback(TweenCallback callback) const;
    /// Adds a callback at the same start as the step added last.
    Sequence JoinCallback(TweenCallback callback) const;
    /// Adds a callback at `time` seconds from the sequence's start.
    Sequence InsertCallback(float time, TweenCallback callback) const;

    /// Seconds of one loop (the end of its last step).
    float Duration() const;

private:
    friend class Tweens;
    template <class> friend class TweenControls;
    Sequence(std::uint32_t index, std::uint32_t generation) : TweenControls(index, generation) {}
};

} // namespace Engine
