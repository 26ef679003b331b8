#pragma once
#include "engine/tween/SmallFunction.h"

#include <cstdint>
#include <string_view>

namespace Engine {

/// What a tween or sequence does at the end of each loop.
enum class LoopType : std::uint8_t {
    Restart,     ///< jump back to the start (relative blended moves keep adding instead)
    Yoyo,        ///< play backwards, then forwards again
    Incremental, ///< continue from where the loop ended by the loop's total change
};

/// Which delta of Tweens::Update drives a tween or sequence.
enum class UpdateType : std::uint8_t {
    Scaled,   ///< game time: stops while the time scale is 0
    Unscaled, ///< real time: runs while the game's time scale is 0 (interface, camera)
};

/// Callbacks of tweens and sequences; stored inline, never on the heap.
using TweenCallback = SmallFunction<void()>;

namespace TweenDetail {
enum class RunnerKind : std::uint8_t { Tween, Sequence };
}

/// Controls shared by Tween and Sequence handles. A handle is an index plus a generation:
/// once its tween or sequence is gone (killed, finished, recycled) the handle is stale,
/// answers "not active / not playing" and every call on it does nothing.
/// Setters return the handle so calls chain: seq.SetId("x").SetLoops(-1).
template <class Derived> class TweenControls {
public:
    /// Identifier used by the Tweens::...ById calls; "" clears it.
    Derived SetId(std::string_view id) const;
    /// The identifier ("" when none or stale).
    std::string_view Id() const;
    /// The object this animates (an opaque identity), for the Tweens::...ByTarget calls.
    Derived SetTarget(const void* target) const;
    const void* Target() const;
    /// Seconds to wait before starting (for a nested tween: within its sequence).
    Derived SetDelay(float seconds) const;
    /// Number of loops, -1 for infinite (0 counts as 1). Nested tweens cannot loop forever.
    Derived SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Speed multiplier of this tween or sequence (negative values count as 0).
    Derived SetTimeScale(float scale) const;
    Derived SetUpdate(UpdateType type) const;
    /// When false a finished tween or sequence stays alive (not playing) until killed,
    /// so it can be restarted. Default true.
    Derived SetAutoKill(bool autoKill) const;
    /// Called once when it reaches its end (naturally or through Complete).
    Derived OnComplete(TweenCallback callback) const;
    /// Called once when it is removed: after it completed, or when killed.
    Derived OnKill(TweenCallback callback) const;
    /// Called after every update that moved it.
    Derived OnUpdate(TweenCallback callback) const;

    /// True until it is killed or recycled (a finished one with auto-kill off stays active).
    bool IsActive() const;
    /// Active, started or waiting to start, not paused and not finished.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played since it started, delay and earlier loops included.
    float Elapsed() const;
    /// Loops finished so far.
    int CompletedLoops() const;

    void Pause() const;
    void Play() const;
    /// Back to the beginning (values rewound, callbacks not fired) and playing.
    void Restart() const;
    /// Jumps to the end firing every callback on the way, then finishes. With infinite
    /// loops it ends at the end of the current loop.
    void Complete() const;
    /// Removes it; with `complete` it first completes. A nested tween cannot be killed
    /// alone: this stops it from writing its value while its sequence keeps time.
    void Kill(bool complete = false) const;

    bool operator==(const TweenControls&) const = default;
    explicit operator bool() const { return IsActive(); }

    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }

protected:
    TweenControls() = default;
    TweenControls(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0; // 0: a null handle
};

} // namespace Engine
