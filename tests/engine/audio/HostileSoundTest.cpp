// Damaged sound files: a file shorter than its header says is refused, not played short.
#include "engine/audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Engine::AudioClip;
using ::testing::HasSubstr;

namespace {

// Writes the low byte first, as WAV requires, whatever the host's byte order: 16000 (0x3E80)
// becomes 80 3E 00 00.
void PutU32(std::vector<std::byte>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i)));
}
void PutU16(std::vector<std::byte>& out, std::uint16_t v)
{
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so the tag must have at least four; "fmt "
// needs its trailing space.
void PutTag(std::vector<std::byte>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
}

// A 16-bit mono WAV of `frames` frames at 8 kHz, with an optional chunk after the data.
std::vector<std::byte> Wav(std::uint32_t frames, bool trailingChunk = false)
{
    std::vector<std::byte> out;
    const std::uint32_t data = frames * 2;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 1000 frames give 36 + 2000 = 2036, in a file
    // of 2044 bytes.
    PutU32(out, 4 + 8 + 16 + 8 + data + (trailingChunk ? 8 + 4 : 0));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, 8000);
    PutU32(out, 16000);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, data);
    for (std::uint32_t i = 0; i < frames; ++i) PutU16(out, static_cast<std::uint16_t>(i * 37));
    if (trailingChunk) {
        PutTag(out, "LIST");
        PutU32(out, 4);
        PutTag(out, "INFO");
    }
    return out;
}

TEST(HostileSound, WholeFilesLoad)
{
    EXPECT_EQ(AudioClip::Decode(Wav(1000), "Audio/whole.wav").Frames(), 1000u);
    // The frame count must come from the data chunk, since the 12 trailing bytes would otherwise
    // pass for six more frames.
    EXPECT_EQ(AudioClip::Decode(Wav(1000, true), "Audio/tagged.wav").Frames(), 1000u);
}

TEST(HostileSound, TruncatedWavIsRefusedNamingTheFile)
{
    const auto whole = Wav(1000);
    // The header takes 44 bytes, so these cuts split the last sample, drop 500 frames, leave one
    // frame, and leave none. The header still promises 2000 bytes of data each time.
    for (const std::size_t cut : {whole.size() - 1, whole.size() - 1000, std::size_t{44 + 2}, std::size_t{44}}) {
        SCOPED_TRACE("cut to " + std::to_string(cut) + " bytes");
        const std::vector<std::byte> truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            const AudioClip clip = AudioClip::Decode(truncated, "Audio/cut.wav");
            ADD_FAILURE() << "loaded " << clip.Frames() << " of 1000 frames";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Audio/cut.wav"));
            EXPECT_THAT(e.what(), HasSubstr("truncated"));
        }
    }
}

} // namespace
