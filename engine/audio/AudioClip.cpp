#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {

namespace {
// libsndfile reads through these callbacks so clips can come from any byte source.
struct MemoryReader {
    std::span<const std::byte> bytes;
    sf_count_t offset = 0;
};

sf_count_t FileLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* r = static_cast<MemoryReader*>(user);
    const sf_count_t size = static_cast<sf_count_t>(r->bytes.size());
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? r->offset + offset : size + offset;
    r->offset = to < 0 ? 0 : (to > size ? size : to);
    return r->offset;
}
sf_count_t Read(void* out, sf_count_t count, void* user)
{
    auto* r = static_cast<MemoryReader*>(user);
    const sf_count_t left = static_cast<sf_count_t>(r->bytes.size()) - r->offset;
    const sf_count_t n = count < left ? count : left;
    if (n > 0) std::memcpy(out, r->bytes.data() + r->offset, static_cast<std::size_t>(n));
    r->offset += n;
    return n;
}
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryReader*>(user)->offset; }

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples)
{
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); });
    return pcm;
}

std::atomic<std::uint64_t> nextSerial{1};

std::uint32_t LittleU32(std::span<const std::byte> bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::to_integer<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

bool HasTag(std::span<const std::byte> bytes, std::size_t at, const char* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The decoder plays whatever part of a cut WAV is there; a sound shorter than its header says is damaged.
void CheckWavLength(std::span<const std::byte> bytes, const std::string& name)
{
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return;
    std::uint64_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t size = LittleU32(bytes, static_cast<std::size_t>(at + 4));
        if (HasTag(bytes, static_cast<std::size_t>(at), "data")) {
            const std::uint64_t have = bytes.size() - (at + 8);
            if (size > have)
                throw std::runtime_error("sound '" + name + "' is truncated: its data holds " + std::to_string(have) +
                                         " of " + std::to_string(size) + " bytes");
            return;
        }
        at += 8 + size + (size & 1);
    }
}
} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : AudioClip(std::move(name), ToPcm(samples), sampleRate, channels)
{
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int sampleRate, int channels)
    : name_(std::move(name)), pcm_(std::move(pcm)), sampleRate_(sampleRate), channels_(channels),
      serial_(nextSerial.fetch_add(1, std::memory_order_relaxed))
{
    if (sampleRate_ <= 0 || channels_ <= 0 || channels_ > 2)
        throw std::invalid_argument("sound '" + name_ + "': unsupported format (" + std::to_string(channels_) +
                                    " channels at " + std::to_string(sampleRate_) + " Hz)");
}

std::vector<float> AudioClip::Samples() const
{
    std::vector<float> samples(pcm_.size());
    std::transform(pcm_.begin(), pcm_.end(), samples.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32767.0f; });
    return samples;
}

AudioClip AudioClip::Decode(std::span<const std::byte> bytes, std::string name)
{
    CheckWavLength(bytes, name);
    MemoryReader reader{bytes};
    SF_VIRTUAL_IO io{FileLength, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) throw std::runtime_error("sound '" + name + "' cannot be decoded: " + sf_strerror(nullptr));
    if (info.frames < 0 || info.channels <= 0 || info.channels > 2 ||
        static_cast<std::uint64_t>(info.frames) > (std::uint64_t{1} << 31) / static_cast<std::uint64_t>(info.channels)) {
        sf_close(file);
        throw std::runtime_error("sound '" + name + "' has an unsupported size or channel count");
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (got != info.frames)
        throw std::runtime_error("sound '" + name + "' is truncated: " + std::to_string(got) + " of " +
                                 std::to_string(info.frames) + " frames");
    return AudioClip(std::move(name), std::move(samples), info.samplerate, info.channels);
}

AudioClip AudioClip::FromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("sound file '" + path + "' cannot be opened");
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(std::as_bytes(std::span<const char>(data)), path);
}

} // namespace Engine
