#pragma once
#include "engine/skeleton/HandlerList.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>

namespace Engine {

class AnimationState;

/// One animation playing (or queued) on a track of an AnimationState.
///
/// The entry is owned by its state and recycled after its end notification: keep a pointer only until then.
class TrackEntry {
public:
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const SkeletonClip& Animation() const { return *clip_; }
    const std::string& AnimationName() const { return clip_->name; }
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// The delay it was queued with.
    float Delay() const { return delay_; }

    /// Seconds since it started (negative while it waits for its delay on an empty track), scaled by its
    /// time scale and the state's.
    float TrackTime() const { return trackTime_; }
    /// Time within the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    /// Multiplies the time this entry advances by; 0 pauses it (no time, no events). Negative values count as 0.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    /// The entry queued after this one, or nullptr.
    TrackEntry* Next() const { return next_; }
    bool IsStarted() const { return started_; }
    /// Completed at least once (each loop pass of a looping one completes).
    bool IsComplete() const { return completions_ > 0; }
    int Completions() const { return completions_; }

    /// This entry's own notifications; they run before the state's handlers of the same kind.
    HandlerList<TrackEntry&>& OnStart() { return onStart_; }
    HandlerList<TrackEntry&>& OnEnd() { return onEnd_; }
    HandlerList<TrackEntry&>& OnComplete() { return onComplete_; }
    HandlerList<TrackEntry&, const AnimationEvent&>& OnEvent() { return onEvent_; }

private:
    friend class AnimationState;
    TrackEntry() = default;

    const SkeletonClip* clip_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float delay_ = 0.0f;
    /// Where this queued entry takes over, in the previous entry's track time.
    float startAt_ = 0.0f;
    float trackTime_ = 0.0f;
    float timeScale_ = 1.0f;
    TrackEntry* next_ = nullptr;
    bool started_ = false;
    /// Occurrences at time 0 are still due (the first advance of an entry includes its start).
    bool fromStart_ = false;
    int completions_ = 0;

    HandlerList<TrackEntry&> onStart_;
    HandlerList<TrackEntry&> onEnd_;
    HandlerList<TrackEntry&> onComplete_;
    HandlerList<TrackEntry&, const AnimationEvent&> onEvent_;
};

} // namespace Engine
