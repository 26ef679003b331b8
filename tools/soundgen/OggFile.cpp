/*
 * Encodes float samples to Ogg Vorbis with libsndfile, entirely in memory, and then writes the
 * result to disk in one go. WriteOgg clamps the samples and hands libsndfile five callbacks that
 * treat a MemoryFile as the output file. Once the encoder is closed, FixSerial walks the finished
 * pages, replaces the serial number and recomputes each checksum. Only then is the file on disk
 * opened, so a failed encode leaves an existing file as it was.
 */
#include "OggFile.h"

#include "Synth.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace SoundGen {

namespace {

// Quality 0.4 keeps the synthesised effects clean at about a tenth of their PCM size.
constexpr double kQuality = 0.4;
// Every stream gets this serial number: the encoder picks a random one, and the build must be reproducible.
constexpr std::uint32_t kSerial = 0x45535031;

// A growing file in memory. The position never goes below 0 but may lie past the end.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    sf_count_t at = 0;
};

// The user pointer in these callbacks is the MemoryFile passed to sf_open_virtual.
sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t to = whence == SEEK_SET   ? offset
                          : whence == SEEK_CUR ? f->at + offset
                                               : static_cast<sf_count_t>(f->bytes.size()) + offset;
    // Only the lower bound is clamped. Past the end, Read returns 0 and Write fills the gap with
    // zeros.
    f->at = std::max<sf_count_t>(0, to);
    return f->at;
}
sf_count_t Read(void* out, sf_count_t count, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t left = std::max<sf_count_t>(0, static_cast<sf_count_t>(f->bytes.size()) - f->at);
    // Reads stop at the end: with 100 bytes and position 90, a request for 20 returns 10.
    const sf_count_t n = std::min(count, left);
    if (n > 0) std::memcpy(out, f->bytes.data() + f->at, static_cast<std::size_t>(n));
    f->at += n;
    return n;
}
sf_count_t Write(const void* in, sf_count_t count, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    const auto end = static_cast<std::size_t>(f->at + count);
    // Overwrites in place and grows only when needed, since an encoder may seek back to earlier
    // bytes.
    if (end > f->bytes.size()) f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->at, in, static_cast<std::size_t>(count));
    f->at += count;
    return count;
}
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// The page checksum of the Ogg container: CRC-32 with polynomial 0x04C11DB7, not reflected, starting at 0.
std::uint32_t PageCrc(const unsigned char* data, std::size_t size)
{
    // Built once, on the first call. Entry i is what byte i leaves after eight single-bit steps,
    // so the loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Stores the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void Put32(unsigned char* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Gives every page the fixed serial number and a checksum to match.
void FixSerial(std::vector<unsigned char>& bytes, const std::string& path)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        // The fixed part of a page header is 27 bytes; checking this first keeps the read of the
        // segment count inside the buffer.
        if (bytes.size() - at < 27 || std::memcmp(bytes.data() + at, "OggS", 4) != 0)
            throw std::runtime_error("the encoder wrote a damaged Ogg page in " + path);
        const std::size_t segments = bytes[at + 26];
        if (bytes.size() - at < 27 + segments) throw std::runtime_error("the encoder wrote a cut Ogg page in " + path);
        // The body length is the sum of the segment table. Three segments of 255, 255 and 10 give
        // 520, so the page is 27 + 3 + 520 = 550 bytes.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        const std::size_t size = 27 + segments + body;
        if (bytes.size() - at < size) throw std::runtime_error("the encoder wrote a cut Ogg page in " + path);
        Put32(bytes.data() + at + 14, kSerial);
        // The checksum is defined over the page with its own field zeroed, so the serial goes in
        // first, then the zeros, then the result.
        Put32(bytes.data() + at + 22, 0);
        Put32(bytes.data() + at + 22, PageCrc(bytes.data() + at, size));
        at += size;
    }
}

} // namespace

void WriteOgg(const std::string& path, const std::vector<float>& samples)
{
    std::vector<float> clamped(samples.size());
    std::transform(samples.begin(), samples.end(), clamped.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    // Has to outlive sf, because closing still writes through the callbacks.
    MemoryFile file;
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf) throw std::runtime_error("cannot encode " + path + ": " + sf_strerror(nullptr));
    double quality = kQuality;
    sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    const auto written = sf_write_float(sf, clamped.data(), static_cast<sf_count_t>(clamped.size()));
    // Copied before the close, after which the handle is no longer valid.
    const std::string error = sf_strerror(sf);
    // Closing flushes the last pages, so the bytes are complete only from here on. It also comes
    // before the throw, so the handle is released on failure too.
    sf_close(sf);
    if (written != static_cast<sf_count_t>(clamped.size())) throw std::runtime_error("cannot encode " + path + ": " + error);
    FixSerial(file.bytes, path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) throw std::runtime_error("cannot write sound file " + path);
}

} // namespace SoundGen
