#pragma once
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class AudioClip;
class AudioMixerGroup;

/// Plays one clip at a time. Playback runs on real (unscaled) time; a clip advances by
/// `pitch` seconds per second, so a one-shot at pitch 2 ends after half its length.
/// Disabling the component or its object stops it.
class AudioSource : public Component {
public:
    enum class State { Stopped, Delayed, Playing, Paused };

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// 0: a 2D sound; 1: fully positioned in 3D.
    float spatialBlend = 0.0f;
    AudioMixerGroup* output = nullptr;
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

    void Play();
    /// Starts after `seconds` of real time.
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    /// Playing or waiting for its delay (not paused, not stopped).
    bool IsPlaying() const { return state_ == State::Playing || state_ == State::Delayed; }
    State GetState() const { return state_; }
    /// Playback position in the clip, in seconds.
    float PlaybackTime() const { return position_; }
    /// Volume with the output group's volume applied.
    float EffectiveVolume() const;

    /// Advances the clock by `seconds` of real time (the audio system calls this each frame).
    void Advance(float seconds);
    /// Counts Play and PlayDelayed calls; a backend restarts its voice from the source's clock
    /// when this changes (Play on a playing source starts the sound again).
    std::uint32_t StartCount() const { return starts_; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

    /// Backend bookkeeping.
    unsigned backendSource = 0;
    bool backendPlaying = false;
    std::uint32_t backendVoice = 0; ///< the backend's own slot for the voice, 0 for none

private:
    friend class AudioSystem;
    State state_ = State::Stopped;
    State stateBeforePause_ = State::Stopped;
    float delay_ = 0.0f;
    float position_ = 0.0f;
    std::uint32_t starts_ = 0;
    std::size_t systemIndex_ = ~std::size_t{0};
};

/// The ears of the scene; put one on the camera. The first live one counts.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
