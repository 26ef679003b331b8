/*
 * Keeps a playback clock for each source, separate from any device, so sounds start, loop and end
 * on time even when nothing is heard. Play, Pause and their siblings only change state and clock;
 * AudioSystem moves the clock through Advance and then lets the backend copy the result. Enabling
 * a source puts it on AudioSystem's list, and disabling or destroying it takes it off.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/serialize/FieldVisitor.h"

#include <cmath>

namespace Engine {

void AudioSource::Play()
{
    position_ = 0.0f;
    delay_ = 0.0f;
    // Counted even without a clip, where the source ends up Stopped.
    ++starts_;
    state_ = clip ? State::Playing : State::Stopped;
}

void AudioSource::PlayDelayed(float seconds)
{
    if (seconds <= 0.0f) return Play();
    position_ = 0.0f;
    delay_ = seconds;
    ++starts_;
    state_ = clip ? State::Delayed : State::Stopped;
}

void AudioSource::Stop()
{
    state_ = State::Stopped;
    position_ = 0.0f;
    delay_ = 0.0f;
}

void AudioSource::Pause()
{
    if (state_ == State::Playing || state_ == State::Delayed) {
        // Remembers which of the two states was interrupted, so a paused delay resumes as a delay
        // with its remaining time.
        stateBeforePause_ = state_;
        state_ = State::Paused;
    }
}

void AudioSource::UnPause()
{
    if (state_ == State::Paused) state_ = stateBeforePause_;
}

float AudioSource::EffectiveVolume() const { return volume * (output ? output->EffectiveVolume() : 1.0f); }

void AudioSource::Advance(float seconds)
{
    if (state_ == State::Delayed) {
        delay_ -= seconds;
        // With 0.010 s of delay left and a 0.016 s frame, delay_ becomes -0.006 and 0.006 s goes
        // on as playback.
        if (delay_ > 0.0f) return;
        // The part of the frame after the delay ran out is already playback.
        seconds = -delay_;
        delay_ = 0.0f;
        state_ = State::Playing;
    }
    if (state_ != State::Playing || !clip) return;
    position_ += seconds * pitch;
    const float length = clip->Length();
    if (position_ < length) return;
    // The length test keeps fmod from dividing by zero on an empty clip, which stops instead. A 2
    // s loop at 2.3 s wraps to 0.3 s, so the overshoot is kept.
    if (loop && length > 0.0f) {
        position_ = std::fmod(position_, length);
    } else {
        state_ = State::Stopped;
        position_ = 0.0f;
    }
}

void AudioSource::Fields(FieldVisitor& v)
{
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
    v.Field("spatialBlend", spatialBlend);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
}

void AudioSource::OnEnable() { AudioSystem::Track(*this); }

void AudioSource::OnDisable()
{
    // Stopping first means that enabling the source again does not resume the old sound.
    Stop();
    AudioSystem::Untrack(*this);
}

void AudioSource::OnDestroyed() { AudioSystem::Untrack(*this); }

} // namespace Engine

namespace Engine {
void AudioListener::OnEnable() { AudioSystem::SetListener(this, true); }
void AudioListener::OnDisable() { AudioSystem::SetListener(this, false); }
} // namespace Engine
