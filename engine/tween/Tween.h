#pragma once
#include "engine/tween/Easing.h"
#include "engine/tween/TweenControls.h"

namespace Engine {

class Curve;

/// Handle to one tween: a value animated over a duration, made by the Tweens factories.
/// A new tween plays on its own from the next Tweens::Update unless it is put into a
/// sequence first (Sequence::Append and friends), which then owns and drives it.
class Tween : public TweenControls<Tween> {
public:
    /// A null handle.
    Tween() = default;

    /// Easing curve; Ease::Unset means the facility's default ease at this moment.
    Tween SetEase(Ease ease) const;
    /// Easing by a stored code (0-35); other codes log a warning and use the default ease.
    Tween SetEase(int code) const;
    /// Easing by a keyframed curve (normalised time -> fraction). The tween keeps a pointer:
    /// the curve must outlive it (settings objects do). An empty curve means the default ease.
    Tween SetEase(const Curve& curve) const;
    Tween SetEase(const Curve&& curve) const = delete; // the curve must outlive the tween
    /// Seconds of one loop.
    float Duration() const;
    /// True while it belongs to a sequence.
    bool IsNested() const;

private:
    friend class Tweens;
    friend class Sequence;
    template <class> friend class TweenControls;
    Tween(std::uint32_t index, std::uint32_t generation) : TweenControls(index, generation) {}
};

} // namespace Engine
