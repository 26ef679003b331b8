/*
 * Plays AudioSource clocks through OpenAL, giving a voice to a source only while it is playing or
 * paused. Sync compares what a source wants with what its voice was last told and sends the
 * differences; Release stops the voice and returns its slot for reuse. Sample data lives in
 * buffers shared by clip serial, filled by Prepare or at first play and kept until the backend is
 * destroyed. Sources hold the link to their voice in their own backend fields, so those fields and
 * the slot list must change together.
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
        // On failure whatever was opened stays in the members, and the destructor closes it when
        // MakeOpenAlBackend drops the object.
        if (!context_ || !alcMakeContextCurrent(context_)) return false;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        Log::Info("Audio: {}", alcGetString(device_, ALC_DEVICE_SPECIFIER));
        return true;
    }

    ~OpenAlBackend() override
    {
        // Voices go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source. The context must stay current for both and is detached before it is destroyed.
        for (Voice& v : voices_) {
            alSourceStop(v.id);
            alDeleteSources(1, &v.id);
        }
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
    }

    void Sync(AudioSource& s, const glm::vec3& position) override
    {
        const bool wantPlaying = s.GetState() == AudioSource::State::Playing && s.clip;
        const bool paused = s.GetState() == AudioSource::State::Paused;
        // Stopped and Delayed sources hold no voice, so a long delay does not occupy one.
        if (!wantPlaying && !paused) {
            if (s.backendSource) Release(s);
            return;
        }
        bool fresh = false;
        if (!s.backendSource) {
            // A source paused before it ever had a voice waits for its resume to get one.
            if (!wantPlaying) return;
            s.backendVoice = Acquire();
            // With no voice to be had, the source's clock runs on and the next Sync tries again.
            if (!s.backendVoice) return;
            Voice& v = voices_[s.backendVoice - 1];
            s.backendSource = v.id;
            alSourcei(v.id, AL_BUFFER, static_cast<ALint>(BufferOf(*s.clip)));
            // Starts at the source's clock rather than at zero, as the sound may already be under
            // way, for example when a voice was not free earlier.
            alSourcef(v.id, AL_SEC_OFFSET, s.PlaybackTime());
            // Matching the count here keeps the restart branch below from firing for a new voice;
            // backendPlaying being false starts it instead.
            v.starts = s.StartCount();
            s.backendPlaying = false;
            // A reused slot still remembers its former source's settings, so fresh forces every
            // property to be sent once.
            fresh = true;
        }
        Voice& v = voices_[s.backendVoice - 1];
        const ALuint id = v.id;
        // Only what changed goes to the device: each property set is a locked update there.
        const float gain = s.EffectiveVolume();
        if (fresh || gain != v.gain) alSourcef(id, AL_GAIN, v.gain = gain);
        // OpenAL accepts only positive pitch values, hence the lower bound.
        const float pitch = std::clamp(s.pitch, 0.01f, 4.0f);
        if (fresh || pitch != v.pitch) alSourcef(id, AL_PITCH, v.pitch = pitch);
        if (fresh || s.loop != v.loop) alSourcei(id, AL_LOOPING, (v.loop = s.loop) ? AL_TRUE : AL_FALSE);
        // The blend acts as a switch here: 0.4 plays as 2D, 0.5 as fully positioned.
        const bool spatial = s.spatialBlend >= 0.5f;
        // A 2D sound is placed relative to the listener at the origin, so it stays at the ears
        // wherever the listener goes.
        if (fresh || spatial != v.spatial) alSourcei(id, AL_SOURCE_RELATIVE, (v.spatial = spatial) ? AL_FALSE : AL_TRUE);
        const glm::vec3 p = spatial ? position : glm::vec3(0.0f);
        if (fresh || p != v.position) {
            v.position = p;
            alSource3f(id, AL_POSITION, p.x, p.y, p.z);
        }
        if (fresh || s.minDistance != v.minDistance) alSourcef(id, AL_REFERENCE_DISTANCE, v.minDistance = s.minDistance);
        if (fresh || s.maxDistance != v.maxDistance) alSourcef(id, AL_MAX_DISTANCE, v.maxDistance = s.maxDistance);
        if (wantPlaying && v.starts != s.StartCount()) {
            // Played again: the voice starts over from the source's clock, not where it was.
            alSourceStop(id);
            alSourcef(id, AL_SEC_OFFSET, s.PlaybackTime());
            alSourcePlay(id);
            v.starts = s.StartCount();
            s.backendPlaying = true;
        } else if (wantPlaying && !s.backendPlaying) {
            alSourcePlay(id);
            s.backendPlaying = true;
        } else if (paused && s.backendPlaying) {
            alSourcePause(id);
            s.backendPlaying = false;
        }
    }

    void Release(AudioSource& s) override
    {
        // Makes a second call harmless: disabling and then destroying a source, or closing the
        // system, can all end up here.
        if (!s.backendSource) return;
        alSourceStop(s.backendSource);
        // Detaches the buffer so that the idle voice no longer refers to the clip's data.
        alSourcei(s.backendSource, AL_BUFFER, 0);
        free_.push_back(s.backendVoice);
        s.backendSource = 0;
        s.backendVoice = 0;
        s.backendPlaying = false;
    }

    void Prepare(const AudioClip& clip) override { BufferOf(clip); }

    void SetListener(const glm::vec3& position, const glm::quat& rotation) override
    {
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
        // OpenAL wants the facing direction first and the up direction second, in one array of
        // six.
        const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListener3f(AL_POSITION, position.x, position.y, position.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

private:
    // A voice slot (1-based), reusing a released one first.
    std::uint32_t Acquire()
    {
        if (!free_.empty()) {
            const std::uint32_t slot = free_.back();
            free_.pop_back();
            return slot;
        }
        ALuint id = 0;
        // Clears any earlier error, so that the check below speaks only of alGenSources.
        alGetError();
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warn("Audio: out of voices; a sound is skipped");
            return 0;
        }
        voices_.push_back(Voice{id});
        // The free list can hold at most every slot, so reserving here lets Release push without
        // allocating.
        free_.reserve(voices_.size());
        // The size after the push is the 1-based slot: the first voice is slot 1 at index 0, which
        // leaves 0 free to mean none.
        return static_cast<std::uint32_t>(voices_.size());
    }

    ALuint BufferOf(const AudioClip& clip)
    {
        // Copies of a clip share a serial and therefore one buffer.
        if (auto it = buffers_.find(clip.Serial()); it != buffers_.end()) return it->second;
        std::span<const std::int16_t> pcm;
        try {
            pcm = clip.Pcm();
        } catch (const std::exception& e) {
            // A clip measured before the device opened is decoded now; if it cannot be, its voice stays quiet.
            Log::Error("Audio: {}", e.what());
            // Buffer 0 is OpenAL's "no buffer". Nothing is stored for the clip, so a later request
            // tries to decode it again.
            return 0;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400
        // bytes.
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
        buffers_.emplace(clip.Serial(), buffer);
        return buffer;
    }

    // What the device was last told about a voice.
    struct Voice {
        ALuint id = 0;
        std::uint32_t starts = 0;
        float gain = 0.0f, pitch = 0.0f, minDistance = 0.0f, maxDistance = 0.0f;
        bool loop = false, spatial = false;
        glm::vec3 position{0.0f};
    };

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<std::uint32_t> free_;                   // voice slots not in use
    std::unordered_map<std::uint64_t, ALuint> buffers_; // by clip serial
};
} // namespace

std::unique_ptr<AudioBackend> MakeOpenAlBackend()
{
    auto backend = std::make_unique<OpenAlBackend>();
    if (!backend->Open()) return nullptr;
    return backend;
}

} // namespace Engine
