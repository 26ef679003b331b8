#pragma once
// Internal to engine/audio: what the audio system needs from an output device.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Engine {

class AudioClip;
class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Brings the device's voice for `source` in line with the source's state.
    virtual void Sync(AudioSource& source, const glm::vec3& position) = 0;
    /// The source is going away: stop and free its voice.
    virtual void Release(AudioSource& source) = 0;
    virtual void SetListener(const glm::vec3& position, const glm::quat& rotation) = 0;
    /// Makes the clip ready to play at once (uploads it), so its first play costs nothing.
    virtual void Prepare(const AudioClip& clip) = 0;
};

/// An OpenAL Soft device, or nullptr when none can be opened.
std::unique_ptr<AudioBackend> MakeOpenAlBackend();

} // namespace Engine
