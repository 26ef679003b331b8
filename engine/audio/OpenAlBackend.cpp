/*
 * Plays audio sources through OpenAL by bringing, on each Sync, the OpenAL voice a source holds in
 * line with the source's state. A voice is taken when playback begins, kept through a pause and
 * put on a free list by Release for reuse. Each clip is converted to 16-bit samples once, and its
 * buffer is shared by the sources that play it. Open must succeed before the other calls, and
 * sources must be released before destruction, since the destructor deletes only the voices on the
 * free list.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {
class OpenAlBackend final : public AudioBackend {
public:
    bool Open()
    {
        device_ = alcOpenDevice(nullptr);
        if (!device_) return false;
        context_ = alcCreateContext(device_, nullptr);
        // On failure the device and context obtained so far stay in the members, and the
        // destructor disposes of them.
        if (!context_ || !alcMakeContextCurrent(context_)) return false;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        Log::Info("Audio: {}", alcGetString(device_, ALC_DEVICE_SPECIFIER));
        return true;
    }

    ~OpenAlBackend() override
    {
        // OpenAL refuses to delete a buffer still attached to a source, so voices go first. Both
        // deletions need the context to be current, and it must stop being current before it is
        // destroyed.
        for (ALuint s : free_) alDeleteSources(1, &s);
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
    }

    void Sync(AudioSource& s, const glm::vec3& position) override
    {
        const bool wantPlaying = s.GetState() == AudioSource::State::Playing && s.clip;
        const bool paused = s.GetState() == AudioSource::State::Paused;
        if (!wantPlaying && !paused) {
            if (s.backendSource) Release(s);
            return;
        }
        if (!s.backendSource) {
            // A source paused before it got a voice takes none until it resumes.
            if (!wantPlaying) return;
            s.backendSource = Acquire();
            if (!s.backendSource) return;
            alSourcei(s.backendSource, AL_BUFFER, static_cast<ALint>(BufferOf(*s.clip)));
            // Starting from the source's own clock keeps a late voice in step: a clip already 1.5
            // seconds in begins there.
            alSourcef(s.backendSource, AL_SEC_OFFSET, s.PlaybackTime());
            s.backendPlaying = false;
        }
        const ALuint id = s.backendSource;
        alSourcef(id, AL_GAIN, s.EffectiveVolume());
        alSourcef(id, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));
        alSourcei(id, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
        // The blend acts as a switch: 0.4 pins the sound to the listener, at a relative position
        // of zero, while 0.5 places it in the world.
        const bool spatial = s.spatialBlend >= 0.5f;
        alSourcei(id, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        const glm::vec3 p = spatial ? position : glm::vec3(0.0f);
        alSource3f(id, AL_POSITION, p.x, p.y, p.z);
        alSourcef(id, AL_REFERENCE_DISTANCE, s.minDistance);
        alSourcef(id, AL_MAX_DISTANCE, s.maxDistance);
        // backendPlaying records the last command sent, so each is issued only on a change;
        // alSourcePlay on a voice already playing would restart it.
        if (wantPlaying && !s.backendPlaying) {
            alSourcePlay(id);
            s.backendPlaying = true;
        } else if (paused && s.backendPlaying) {
            alSourcePause(id);
            s.backendPlaying = false;
        }
    }

    void Release(AudioSource& s) override
    {
        if (!s.backendSource) return;
        alSourceStop(s.backendSource);
        alSourcei(s.backendSource, AL_BUFFER, 0);
        free_.push_back(s.backendSource);
        s.backendSource = 0;
        s.backendPlaying = false;
    }

    void SetListener(const glm::vec3& position, const glm::quat& rotation) override
    {
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
        const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListener3f(AL_POSITION, position.x, position.y, position.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

private:
    ALuint Acquire()
    {
        if (!free_.empty()) {
            const ALuint id = free_.back();
            free_.pop_back();
            return id;
        }
        ALuint id = 0;
        // Clears any earlier error, which would otherwise be taken for a failure of alGenSources.
        alGetError();
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warn("Audio: out of voices; a sound is skipped");
            return 0;
        }
        return id;
    }

    ALuint BufferOf(const AudioClip& clip)
    {
        // Clips live as long as the resource store that owns them, so their address is their identity.
        if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
        std::vector<std::int16_t> pcm(clip.Samples().size());
        // A sample of 0.5 becomes 16383 after truncation; clamping first keeps louder samples from
        // overflowing 16 bits.
        std::transform(clip.Samples().begin(), clip.Samples().end(), pcm.begin(),
                       [](float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); });
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
        buffers_.emplace(&clip, buffer);
        return buffer;
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> free_;
    std::unordered_map<const AudioClip*, ALuint> buffers_;
};
} // namespace

std::unique_ptr<AudioBackend> MakeOpenAlBackend()
{
    auto backend = std::make_unique<OpenAlBackend>();
    if (!backend->Open()) return nullptr;
    return backend;
}

} // namespace Engine
