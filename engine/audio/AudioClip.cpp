#include "engine/audio/AudioClip.h"

#include <sndfile.h>
#ifdef __EMSCRIPTEN__
// Declarations only: the decoder is compiled once for the browser (web/WebLibraries.cpp).
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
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
// A clip never holds more than this many samples (about 6 hours of stereo at 48 kHz): a hostile stream
// cannot make the decoder grow without end.
constexpr std::size_t kMaxSamples = std::size_t{1} << 31;

bool IsOgg(std::span<const std::byte> bytes) { return bytes.size() >= 4 && HasTag(bytes, 0, "OggS"); }

// The decoder stops quietly where a cut stream ends; the container says whether it is whole: pages back to
// back, the last one complete and marked as the end of the stream. Returns where the last page starts.
std::size_t CheckOggComplete(std::span<const std::byte> bytes, const std::string& name)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error("sound '" + name + "' is too large");
    std::size_t at = 0, last = 0;
    bool ended = false;
    while (at < bytes.size()) {
        if (bytes.size() - at < 27 || !HasTag(bytes, at, "OggS"))
            throw std::runtime_error("sound '" + name + "' is damaged: no Ogg page at byte " + std::to_string(at));
        const auto flags = std::to_integer<unsigned>(bytes[at + 5]);
        const std::size_t segments = std::to_integer<std::size_t>(bytes[at + 26]);
        std::size_t size = 27 + segments;
        if (bytes.size() - at >= size)
            for (std::size_t i = 0; i < segments; ++i) size += std::to_integer<std::size_t>(bytes[at + 27 + i]);
        if (bytes.size() - at < size)
            throw std::runtime_error("sound '" + name + "' is truncated: its last Ogg page is cut at byte " +
                                     std::to_string(bytes.size()));
        ended = (flags & 4u) != 0;
        last = at;
        at += size;
    }
    if (!ended) throw std::runtime_error("sound '" + name + "' is truncated: its stream has no end");
    return last;
}

// A Vorbis stream's shape from its container alone: channels and rate from the identification header that
// opens the first page, the length from the last page's sample position. False when the stream is not
// plainly that (another codec, a header of another form): the library is asked then.
bool VorbisShape(std::span<const std::byte> bytes, std::size_t lastPage, int& channels, int& rate, std::size_t& frames)
{
    const std::size_t packet = 27 + std::to_integer<std::size_t>(bytes[26]);
    if (bytes.size() < packet + 16 || std::to_integer<unsigned>(bytes[packet]) != 1 ||
        std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0 || LittleU32(bytes, packet + 7) != 0)
        return false;
    channels = std::to_integer<int>(bytes[packet + 11]);
    const std::uint32_t hz = LittleU32(bytes, packet + 12);
    std::uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | std::to_integer<std::uint64_t>(bytes[lastPage + 6 + i]);
    if (channels < 1 || channels > 2 || hz == 0 || hz > 192000 || granule > (std::uint64_t{1} << 31) / 2) return false;
    rate = static_cast<int>(hz);
    frames = static_cast<std::size_t>(granule);
    return true;
}

// Opens the stream and checks its header; the caller closes the file.
SNDFILE* OpenSound(MemoryReader& reader, SF_INFO& info, const std::string& name)
{
    SF_VIRTUAL_IO io{FileLength, Seek, Read, Write, Tell};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) throw std::runtime_error("sound '" + name + "' cannot be decoded: " + sf_strerror(nullptr));
    if (info.frames < 0 || info.channels <= 0 || info.channels > 2 ||
        static_cast<std::uint64_t>(info.frames) > (std::uint64_t{1} << 31) / static_cast<std::uint64_t>(info.channels)) {
        sf_close(file);
        throw std::runtime_error("sound '" + name + "' has an unsupported size or channel count");
    }
    return file;
}

#ifdef __EMSCRIPTEN__
// In the browser Ogg Vorbis goes through stb_vorbis: the browser's libsndfile has no codecs. The desktop
// reads it with libsndfile's own codec, which stands up to hostile streams (stb_vorbis crashed under the
// fuzzer); the browser only ever plays the files packed with its own build.
AudioClip DecodeVorbis(std::span<const std::byte> bytes, std::string name)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error("sound '" + name + "' is too large");
    // The decoder works in memory of ours: it never calls malloc, so a stream it gives up on halfway
    // cannot leave an allocation behind. Grown only for a stream that asks for more.
    std::vector<char> arena(std::size_t{256} << 10);
    int error = 0;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> vorbis(nullptr, stb_vorbis_close);
    for (;;) {
        const stb_vorbis_alloc memory{arena.data(), static_cast<int>(arena.size())};
        vorbis.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &error, &memory));
        if (vorbis || error != VORBIS_outofmem || arena.size() >= (std::size_t{16} << 20)) break;
        arena.resize(arena.size() * 4);
    }
    if (!vorbis)
        throw std::runtime_error("sound '" + name + "' cannot be decoded: not a readable Ogg Vorbis stream (error " +
                                 std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels <= 0 || info.channels > 2 || info.sample_rate == 0 || info.sample_rate > 192000)
        throw std::runtime_error("sound '" + name + "' has an unsupported size or channel count");
    const int channels = info.channels;
    // The last page's position says how long the stream is; a cut file decodes to fewer frames.
    const std::size_t expected = stb_vorbis_stream_length_in_samples(vorbis.get());
    std::vector<std::int16_t> pcm;
    pcm.reserve(std::min(expected, kMaxSamples / 2 / static_cast<std::size_t>(channels)) *
                static_cast<std::size_t>(channels));
    std::int16_t block[4096];
    for (;;) {
        const int frames =
            stb_vorbis_get_samples_short_interleaved(vorbis.get(), channels, block, static_cast<int>(std::size(block)));
        if (frames <= 0) break;
        const std::size_t n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
        if (pcm.size() + n > kMaxSamples)
            throw std::runtime_error("sound '" + name + "' has an unsupported size or channel count");
        pcm.insert(pcm.end(), block, block + n);
    }
    const std::size_t got = pcm.size() / static_cast<std::size_t>(channels);
    if (got < expected)
        throw std::runtime_error("sound '" + name + "' is truncated: " + std::to_string(got) + " of " +
                                 std::to_string(expected) + " frames");
    return AudioClip(std::move(name), std::move(pcm), static_cast<int>(info.sample_rate), channels);
}
#endif
} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : AudioClip(std::move(name), ToPcm(samples), sampleRate, channels)
{
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int sampleRate, int channels)
    : AudioClip(std::move(name), std::size_t{0}, sampleRate, channels)
{
    pcm_ = std::move(pcm);
    frames_ = pcm_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, std::size_t frames, int sampleRate, int channels)
    : name_(std::move(name)), frames_(frames), sampleRate_(sampleRate), channels_(channels),
      serial_(nextSerial.fetch_add(1, std::memory_order_relaxed))
{
    if (sampleRate_ <= 0 || channels_ <= 0 || channels_ > 2)
        throw std::invalid_argument("sound '" + name_ + "': unsupported format (" + std::to_string(channels_) +
                                    " channels at " + std::to_string(sampleRate_) + " Hz)");
}

std::vector<float> AudioClip::Samples() const
{
    const auto pcm = Pcm();
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32767.0f; });
    return samples;
}

AudioClip AudioClip::Decode(std::span<const std::byte> bytes, std::string name)
{
    if (IsOgg(bytes)) {
        CheckOggComplete(bytes, name);
#ifdef __EMSCRIPTEN__
        return DecodeVorbis(bytes, std::move(name));
#endif
    }
    CheckWavLength(bytes, name);
    MemoryReader reader{bytes};
    SF_INFO info{};
    SNDFILE* file = OpenSound(reader, info, name);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (got != info.frames)
        throw std::runtime_error("sound '" + name + "' is truncated: " + std::to_string(got) + " of " +
                                 std::to_string(info.frames) + " frames");
    return AudioClip(std::move(name), std::move(samples), info.samplerate, info.channels);
}

AudioClip AudioClip::Measure(std::span<const std::byte> bytes, std::string name)
{
#ifdef __EMSCRIPTEN__
    // The browser's library reads no Ogg header; it always has a device anyway.
    return Decode(bytes, std::move(name));
#else
    auto measured = [&](std::size_t frames, int rate, int channels) {
        AudioClip clip(std::move(name), frames, rate, channels);
        clip.encoded_ = std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
        return clip;
    };
    if (IsOgg(bytes)) {
        const std::size_t lastPage = CheckOggComplete(bytes, name);
        int channels = 0, rate = 0;
        std::size_t frames = 0;
        // Opening the stream with the library would build all of its codebooks just to read three numbers.
        if (VorbisShape(bytes, lastPage, channels, rate, frames)) return measured(frames, rate, channels);
    }
    CheckWavLength(bytes, name);
    MemoryReader reader{bytes};
    SF_INFO info{};
    sf_close(OpenSound(reader, info, name));
    return measured(static_cast<std::size_t>(info.frames), info.samplerate, info.channels);
#endif
}

std::span<const std::int16_t> AudioClip::Pcm() const
{
    if (encoded_) {
        AudioClip decoded = Decode(*encoded_, name_);
        if (decoded.Frames() != frames_ || decoded.Channels() != channels_ || decoded.SampleRate() != sampleRate_)
            throw std::runtime_error("sound '" + name_ + "' decodes to another length or format than its header says");
        pcm_ = std::move(decoded.pcm_);
        encoded_.reset();
    }
    return pcm_;
}

AudioClip AudioClip::FromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("sound file '" + path + "' cannot be opened");
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(std::as_bytes(std::span<const char>(data)), path);
}

} // namespace Engine
