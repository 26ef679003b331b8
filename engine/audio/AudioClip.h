#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// Decoded sound: interleaved signed 16-bit samples (what the device plays, converted once when
/// the clip is made) with their rate and channel count.
class AudioClip {
public:
    /// Decodes WAV or OGG bytes; throws std::runtime_error naming `name` when they are not a sound.
    static AudioClip Decode(std::span<const std::byte> bytes, std::string name);
    static AudioClip FromFile(const std::string& path);
    /// Checks WAV or OGG bytes as Decode does for their container and header, and decodes them only when
    /// their samples are first asked for: a run with no audio device never needs them. Throws like Decode.
    static AudioClip Measure(std::span<const std::byte> bytes, std::string name);
    /// A clip made from float samples in [-1, 1] (tests, generated sounds); converted to 16 bits here.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    /// A clip made from 16-bit samples.
    AudioClip(std::string name, std::vector<std::int16_t> pcm, int sampleRate, int channels);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t Frames() const { return frames_; }
    /// False for a measured clip whose samples have not been asked for yet.
    bool HasSamples() const { return !encoded_; }
    /// Length in seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    /// The samples as stored; a measured clip decodes them now, and throws like Decode if it cannot.
    std::span<const std::int16_t> Pcm() const;
    /// A float copy of the samples in [-1, 1] (tools and tests; it allocates).
    std::vector<float> Samples() const;
    /// Identifies the clip's sound to output devices; copies share it.
    std::uint64_t Serial() const { return serial_; }

private:
    std::string name_;
    AudioClip(std::string name, std::size_t frames, int sampleRate, int channels);

    mutable std::vector<std::int16_t> pcm_;
    // A measured clip's file, until it is decoded.
    mutable std::shared_ptr<const std::vector<std::byte>> encoded_;
    std::size_t frames_ = 0;
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::uint64_t serial_ = 0;
};

} // namespace Engine
