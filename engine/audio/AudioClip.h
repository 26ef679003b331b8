#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// Decoded sound: interleaved float samples in [-1, 1] with their rate and channel count.
class AudioClip {
public:
    /// Decodes WAV or OGG bytes; throws std::runtime_error naming `name` when they are not a sound.
    static AudioClip Decode(std::span<const std::byte> bytes, std::string name);
    static AudioClip FromFile(const std::string& path);
    /// A clip made from samples (tests, generated sounds).
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    std::span<const float> Samples() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = 44100;
    int channels_ = 1;
};

} // namespace Engine
