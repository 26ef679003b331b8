/*
 * Plays clips on numbered tracks and reports what happened to handlers. Operations that change a
 * track append to notes_ and finished_ while they work; Deliver then runs the handlers and moves
 * finished entries to free_ for reuse. entries_ owns the entries for the life of the state, and
 * the other lists and links are plain pointers into it, so a pointer kept after an entry has ended
 * may later describe another animation. Update moves time and collects events without touching a
 * skeleton, and Apply poses one from the times Update left behind.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// Caps the loop passes one advance may run through, so a huge delta cannot stall a frame.
constexpr int kMaxPassesPerAdvance = 1000;
// Caps hand-overs in one update (a queue of zero-length entries).
constexpr int kMaxHandOversPerUpdate = 64;
} // namespace

float TrackEntry::AnimationTime() const
{
    // A negative track time means the entry is still waiting for its delay and shows time 0. With
    // a duration of 2 and a track time of 5, a looping entry is at 1 and a non-looping one holds
    // at 2.
    const float duration = clip_->duration;
    const float t = std::max(trackTime_, 0.0f);
    if (duration <= 0.0f) return 0.0f;
    if (loop_) return std::fmod(t, duration);
    return std::min(t, duration);
}

AnimationState::AnimationState(const SkeletonData& data) : data_(&data)
{
    notes_.reserve(16);
    finished_.reserve(8);
}

AnimationState::~AnimationState() = default;

const SkeletonClip& AnimationState::FindClip(std::string_view name) const
{
    const SkeletonClip* clip = data_->FindAnimation(name);
    if (!clip)
        throw std::invalid_argument("skeleton '" + data_->Source() + "': no animation named '" + std::string(name) + "'");
    return *clip;
}

std::size_t AnimationState::TrackSlot(int track)
{
    if (track < 0 || track >= kMaxTracks)
        throw std::out_of_range("animation track " + std::to_string(track) + " is out of range (0.." +
                                std::to_string(kMaxTracks - 1) + ")");
    const auto index = static_cast<std::size_t>(track);
    // Slots are added on first use and start empty. Growing may move the storage, so a span from
    // Tracks() must not be kept across the first use of a higher track.
    if (tracks_.size() <= index) tracks_.resize(index + 1, nullptr);
    return index;
}

TrackEntry* AnimationState::NewEntry(int track, const SkeletonClip& clip, bool loop)
{
    TrackEntry* entry;
    if (free_.empty()) {
        entries_.push_back(std::unique_ptr<TrackEntry>(new TrackEntry()));
        entry = entries_.back().get();
    } else {
        entry = free_.back();
        free_.pop_back();
    }
    // A reused entry still carries the values of its last run, so a new playback field needs its
    // reset here. Its handlers were already cleared in Deliver.
    entry->clip_ = &clip;
    entry->track_ = track;
    entry->loop_ = loop;
    entry->delay_ = 0.0f;
    entry->startAt_ = 0.0f;
    entry->trackTime_ = 0.0f;
    entry->timeScale_ = 1.0f;
    entry->next_ = nullptr;
    entry->started_ = false;
    entry->fromStart_ = false;
    entry->completions_ = 0;
    return entry;
}

void AnimationState::Start(TrackEntry& entry)
{
    entry.started_ = true;
    // Lets the first Advance include time 0 itself, so events at 0 are not lost.
    entry.fromStart_ = true;
    entry.trackTime_ = 0.0f;
    notes_.push_back({NoteKind::Start, &entry, nullptr});
}

void AnimationState::End(TrackEntry& entry)
{
    if (entry.started_) notes_.push_back({NoteKind::End, &entry, nullptr});
    entry.next_ = nullptr;
    // The entry is not put into free_ yet, because notes still waiting for delivery point at it.
    finished_.push_back(&entry);
}

void AnimationState::DropQueue(TrackEntry& entry)
{
    for (TrackEntry* queued = entry.next_; queued;) {
        // The link is read before it is cut. Queued entries get no end note, as they never
        // started.
        TrackEntry* after = queued->next_;
        queued->next_ = nullptr;
        finished_.push_back(queued);
        queued = after;
    }
    entry.next_ = nullptr;
}

TrackEntry& AnimationState::SetAnimation(int track, std::string_view name, bool loop)
{
    // Both lookups can throw, so they come before any change: a bad name or track number leaves
    // the current entry playing.
    const SkeletonClip& clip = FindClip(name);
    const std::size_t index = TrackSlot(track);
    if (TrackEntry* current = tracks_[index]) {
        DropQueue(*current);
        End(*current);
    }
    TrackEntry* entry = NewEntry(track, clip, loop);
    tracks_[index] = entry;
    Start(*entry);
    // Outside a handler the start note is delivered before the entry is returned, so a start
    // handler added to the result comes too late for it. Inside a handler the delivery waits.
    Deliver();
    return *entry;
}

float AnimationState::PassEnd(const TrackEntry& entry) const
{
    const float duration = entry.clip_->duration;
    if (duration <= 0.0f) return 0.0f;
    if (!entry.loop_ || !entry.started_ || entry.trackTime_ <= 0.0f) return duration;
    // The end of the loop pass in progress, in track time. With a duration of 2 and a track time
    // of 5 this is (floor(2.5) + 1) * 2 = 6; exactly on a boundary, at 4, it is also 6.
    return static_cast<float>((std::floor(static_cast<double>(entry.trackTime_) / duration) + 1.0) * duration);
}

TrackEntry& AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay)
{
    const SkeletonClip& clip = FindClip(name);
    const std::size_t index = TrackSlot(track);
    TrackEntry* last = tracks_[index];
    while (last && last->next_) last = last->next_;
    TrackEntry* entry = NewEntry(track, clip, loop);
    entry->delay_ = delay;
    if (!last) {
        tracks_[index] = entry;
        // On an empty track the delay is stored as negative track time: a delay of 0.5 starts at
        // -0.5, and Advance starts the entry once the time reaches 0.
        if (delay > 0.0f)
            entry->trackTime_ = -delay;
        else
            Start(*entry);
        Deliver();
        return *entry;
    }
    // startAt_ is measured in the previous entry's track time, not in this entry's own.
    entry->startAt_ = delay > 0.0f ? delay : PassEnd(*last);
    last->next_ = entry;
    return *entry;
}

// Leaves the notes undelivered, so that ClearTracks can empty every track before the first handler
// runs.
void AnimationState::ClearTrackNoDrain(std::size_t track)
{
    TrackEntry* current = tracks_[track];
    if (!current) return;
    tracks_[track] = nullptr;
    DropQueue(*current);
    End(*current);
}

void AnimationState::ClearTrack(int track)
{
    // A track that does not exist has nothing to clear and is ignored, whereas SetAnimation throws
    // for a number out of range.
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    ClearTrackNoDrain(static_cast<std::size_t>(track));
    Deliver();
}

void AnimationState::ClearTracks()
{
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrackNoDrain(i);
    Deliver();
}

TrackEntry* AnimationState::GetCurrent(int track) const
{
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Update(float delta)
{
    const float scaled = delta * timeScale_;
    // A zero, negative, infinite or NaN delta moves no track.
    if (scaled > 0.0f && std::isfinite(scaled))
        for (std::size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(i, scaled);
    Deliver();
}

void AnimationState::UpdateTrack(std::size_t track, float delta)
{
    float remaining = delta;
    // Each round plays one entry up to its hand-over and passes the leftover time on. When the cap
    // is reached, the rest of the delta is dropped.
    for (int handOvers = 0; handOvers <= kMaxHandOversPerUpdate; ++handOvers) {
        TrackEntry* entry = tracks_[track];
        if (!entry) return;
        const float step = remaining * entry->timeScale_;
        // Written as a negation so that NaN stops here too. It also guarantees a time scale above
        // zero for the division below.
        if (!(step > 0.0f)) return;
        const float from = entry->trackTime_;
        const float to = from + step;
        TrackEntry* next = entry->next_;
        if (!next || to < next->startAt_) {
            Advance(*entry, from, to, false);
            entry->trackTime_ = to;
            return;
        }
        // Hand over at the start point (or now, when it was queued after that point had passed).
        const float at = std::max(next->startAt_, from);
        Advance(*entry, from, at, true);
        // Turns leftover track time back into seconds before the next entry applies its own scale.
        // With scale 2, track time 1, a hand-over at 2 and a delta of 1, the step reaches 3 and
        // leaves (3 - 2) / 2 = 0.5.
        remaining = (to - at) / entry->timeScale_;
        tracks_[track] = next;
        entry->next_ = nullptr;
        // End comes before Start so that handlers hear of the old entry's end first.
        End(*entry);
        Start(*next);
        if (!(remaining > 0.0f)) return;
    }
}

void AnimationState::Advance(TrackEntry& entry, float from, float to, bool handingOver)
{
    if (!entry.started_) {
        // Waiting for its delay on an empty track.
        if (to < 0.0f) return;
        Start(entry);
        from = 0.0f;
    }
    from = std::max(from, 0.0f);
    if (to < from) return;
    const bool includeFrom = entry.fromStart_;
    entry.fromStart_ = false;
    const SkeletonClip& clip = *entry.clip_;
    const double duration = clip.duration;
    // The window leaves out its lower end except on the first advance. An event at 1.0 fires in
    // the step from 0.5 to 1.0 and not again in the step from 1.0 to 1.5.
    auto inWindow = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };

    if (duration <= 0.0) {
        // A zero-length animation plays its one instant once.
        if (!includeFrom) return;
        for (const AnimationEvent& e : clip.events) notes_.push_back({NoteKind::Event, &entry, &e});
        ++entry.completions_;
        notes_.push_back({NoteKind::Complete, &entry, nullptr});
        return;
    }

    if (!entry.loop_) {
        for (const AnimationEvent& e : clip.events)
            if (inWindow(e.time)) notes_.push_back({NoteKind::Event, &entry, &e});
        // Track time keeps growing while the last pose is held, so the count keeps Complete from
        // firing again.
        if (entry.completions_ == 0 && to >= duration) {
            ++entry.completions_;
            notes_.push_back({NoteKind::Complete, &entry, nullptr});
        }
        return;
    }

    // Start one pass early: rounding may put `from` just below the pass it belongs to.
    double pass = std::max(0.0, std::floor(from / duration) - 1.0);
    // With a duration of 2 and a step from 3.5 to 4.5, the passes starting at 0, 2 and 4 are
    // examined. The window drops what has already played, Complete fires for the pass ending at 4,
    // and then an event at 0 fires for the pass that begins there.
    for (int passes = 0; passes < kMaxPassesPerAdvance; ++passes, pass += 1.0) {
        const double passStart = pass * duration;
        if (passStart > to) break;
        for (const AnimationEvent& e : clip.events) {
            const double at = passStart + e.time;
            if (!inWindow(at)) continue;
            // A pass that begins exactly where the entry hands over never plays.
            if (handingOver && pass > 0.0 && e.time == 0.0f && at >= to) continue;
            notes_.push_back({NoteKind::Event, &entry, &e});
        }
        const double passEnd = passStart + duration;
        // Uses the same window as the events, and comes after them so that an event at the clip's
        // end precedes Complete.
        if (passEnd > from && passEnd <= to) {
            ++entry.completions_;
            notes_.push_back({NoteKind::Complete, &entry, nullptr});
        }
    }
}

void AnimationState::Deliver()
{
    // A call from inside a handler returns at once; the loop already running picks up the notes it
    // added.
    if (delivering_) return;
    delivering_ = true;
    // Handlers may change the state: new notes are appended and delivered in this same pass.
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        // Copied, because a handler may append notes and make the vector move its storage. The
        // loop uses an index for the same reason.
        const Note note = notes_[i];
        TrackEntry& entry = *note.entry;
        // Passed as a callable, so the text is formatted only if InvokeFor asks for it.
        const auto describe = [&] {
            const char* kind = note.kind == NoteKind::Start ? "start" : note.kind == NoteKind::Complete ? "complete" : "end";
            if (note.kind == NoteKind::Event)
                return fmt::format("The handler of event \"{}\" of animation \"{}\" on track {}", note.event->name,
                                   entry.AnimationName(), entry.TrackIndex());
            return fmt::format("The {} handler of animation \"{}\" on track {}", kind, entry.AnimationName(),
                               entry.TrackIndex());
        };
        switch (note.kind) {
        case NoteKind::Start:
            entry.onStart_.InvokeFor(describe, entry);
            onStart_.InvokeFor(describe, entry);
            break;
        case NoteKind::Event:
            entry.onEvent_.InvokeFor(describe, entry, *note.event);
            onEvent_.InvokeFor(describe, entry, *note.event);
            break;
        case NoteKind::Complete:
            entry.onComplete_.InvokeFor(describe, entry);
            onComplete_.InvokeFor(describe, entry);
            break;
        case NoteKind::End:
            entry.onEnd_.InvokeFor(describe, entry);
            onEnd_.InvokeFor(describe, entry);
            break;
        }
    }
    notes_.clear();
    // Finished entries are recycled only now, so no note ever points at a reused entry.
    for (TrackEntry* entry : finished_) {
        // Handlers belong to one playback. If they stayed, the next animation given this entry
        // would call them.
        entry->onStart_.Clear();
        entry->onEnd_.Clear();
        entry->onComplete_.Clear();
        entry->onEvent_.Clear();
        free_.push_back(entry);
    }
    finished_.clear();
    delivering_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) const
{
    // An entry still waiting for its delay does not touch the skeleton, so the pose from lower
    // tracks stays visible.
    for (const TrackEntry* entry : tracks_)
        if (entry && entry->started_) entry->clip_->Apply(skeleton, entry->AnimationTime());
}

} // namespace Engine
