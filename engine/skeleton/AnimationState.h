#pragma once
#include "engine/skeleton/HandlerList.h"
#include "engine/skeleton/TrackEntry.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class Skeleton;
class SkeletonData;

/// Plays animations of one SkeletonData on numbered tracks. Each track has a current entry and a queue; tracks
/// apply in ascending order, so a higher track overrides what a lower one keys (no cross-fading).
///
/// Timing rules:
/// - A looping entry plays pass after pass; a non-looping one holds its last pose after it completes, until it
///   is replaced or cleared.
/// - Events fire once per pass, when the track time reaches them: an event at 0 fires on the first advance of
///   a pass, an event at the animation's end in the advance that reaches the end. One large delta that spans
///   several passes fires every pass's events and completions in time order (at most 1000 passes per update).
/// - Complete fires each time a loop pass ends and once at the end of a non-looping entry.
/// - A queued entry (AddAnimation) takes over when the previous entry reaches its start point: with delay > 0,
///   that many seconds after the previous one started; with delay <= 0, when it completes its pass (the pass in
///   progress when it is queued behind the current entry, the first pass when queued behind a queued one). The
///   time left over in that update goes to the new entry. On an empty track it becomes current at once and starts
///   after `delay` seconds (delay <= 0: at once).
/// - A time scale of 0 (the entry's or the state's) pauses: no time passes, no event, no hand-over.
///
/// Notifications (start, event, complete, end) are collected during a change and delivered after it, entry
/// handlers first, then the state's. Handlers may call any operation of the state. End fires for entries that
/// had started, when replaced (SetAnimation), handed over (queue) or cleared; queued entries that never started
/// are dropped silently.
class AnimationState {
public:
    static constexpr int kMaxTracks = 64;

    explicit AnimationState(const SkeletonData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *data_; }

    /// Replaces the track's current entry and queue with `name`. Unknown names throw std::invalid_argument;
    /// a track outside 0..kMaxTracks-1 throws std::out_of_range.
    TrackEntry& SetAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` after the last entry of the track (see the timing rules for `delay`).
    TrackEntry& AddAnimation(int track, std::string_view name, bool loop, float delay);
    /// Ends the track's entry and drops its queue; the skeleton keeps its current pose.
    void ClearTrack(int track);
    void ClearTracks();

    /// The track's current entry, or nullptr.
    TrackEntry* GetCurrent(int track) const;
    /// Current entries by track index (nullptr for empty tracks).
    std::span<TrackEntry* const> Tracks() const { return tracks_; }

    /// Multiplies every delta given to Update; 0 pauses every track. Negative values count as 0.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    /// Advances every track by `delta` seconds, then delivers the notifications.
    void Update(float delta);
    /// Poses the skeleton from every track's current entry (call Skeleton::UpdateWorldTransform afterwards).
    void Apply(Skeleton& skeleton) const;

    HandlerList<TrackEntry&>& OnStart() { return onStart_; }
    HandlerList<TrackEntry&>& OnEnd() { return onEnd_; }
    HandlerList<TrackEntry&>& OnComplete() { return onComplete_; }
    HandlerList<TrackEntry&, const AnimationEvent&>& OnEvent() { return onEvent_; }

private:
    enum class NoteKind { Start, Event, Complete, End };
    struct Note {
        NoteKind kind;
        TrackEntry* entry;
        const AnimationEvent* event;
    };

    const SkeletonClip& FindClip(std::string_view name) const;
    std::size_t TrackSlot(int track);
    TrackEntry* NewEntry(int track, const SkeletonClip& clip, bool loop);
    void Start(TrackEntry& entry);
    void End(TrackEntry& entry);
    void DropQueue(TrackEntry& entry);
    void ClearTrackNoDrain(std::size_t track);
    float PassEnd(const TrackEntry& entry) const;
    void UpdateTrack(std::size_t track, float delta);
    void Advance(TrackEntry& entry, float from, float to, bool handingOver);
    void Deliver();

    const SkeletonData* data_;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<TrackEntry*> free_;
    std::vector<TrackEntry*> finished_;
    std::vector<Note> notes_;
    bool delivering_ = false;
    float timeScale_ = 1.0f;

    HandlerList<TrackEntry&> onStart_;
    HandlerList<TrackEntry&> onEnd_;
    HandlerList<TrackEntry&> onComplete_;
    HandlerList<TrackEntry&, const AnimationEvent&> onEvent_;
};

} // namespace Engine
