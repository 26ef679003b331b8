// Damaged sound files: a file shorter than its header says is refused, not played short. Ogg Vorbis, what
// the game ships, decodes to the frames that were encoded.
#include "engine/audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using Engine::AudioClip;
using ::testing::HasSubstr;

namespace {

void PutU32(std::vector<std::byte>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i)));
}
void PutU16(std::vector<std::byte>& out, std::uint16_t v)
{
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i)));
}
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

// Decoding, and measuring (the run without a device keeps only a clip's length), see the same damage.
using ReadSound = AudioClip (*)(std::span<const std::byte>, std::string);
const std::pair<const char*, ReadSound> kReaders[] = {{"decoded", &AudioClip::Decode}, {"measured", &AudioClip::Measure}};

TEST(HostileSound, WholeFilesLoad)
{
    for (const auto& [how, read] : kReaders) {
        SCOPED_TRACE(how);
        EXPECT_EQ(read(Wav(1000), "Audio/whole.wav").Frames(), 1000u);
        EXPECT_EQ(read(Wav(1000, true), "Audio/tagged.wav").Frames(), 1000u);
    }
}

TEST(HostileSound, TruncatedWavIsRefusedNamingTheFile)
{
    const auto whole = Wav(1000);
    for (const auto& [how, read] : kReaders)
        for (const std::size_t cut : {whole.size() - 1, whole.size() - 1000, std::size_t{44 + 2}, std::size_t{44}}) {
            SCOPED_TRACE(std::string(how) + ", cut to " + std::to_string(cut) + " bytes");
            const std::vector<std::byte> truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            try {
                const AudioClip clip = read(truncated, "Audio/cut.wav");
                ADD_FAILURE() << "loaded " << clip.Frames() << " of 1000 frames";
            } catch (const std::runtime_error& e) {
                EXPECT_THAT(e.what(), HasSubstr("Audio/cut.wav"));
                EXPECT_THAT(e.what(), HasSubstr("truncated"));
            }
        }
}

// `frames` frames of a sine per channel (the second channel an octave up), encoded as the generators do.
std::vector<std::byte> Vorbis(int frames, int channels, int rate)
{
    // Test cases run as parallel processes: each writes a file of its own.
    static int made = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("es-vorbis-" + std::to_string(::getpid()) + "-" + std::to_string(made++) + ".ogg");
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error(std::string("cannot encode a test sound: ") + sf_strerror(nullptr));
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples.push_back(0.5f * std::sin(0.03f * static_cast<float>(i * (c + 1))));
    sf_writef_float(f, samples.data(), frames);
    sf_close(f);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    const auto view = std::as_bytes(std::span<const char>(bytes));
    return {view.begin(), view.end()};
}

struct VorbisCase {
    int frames;
    int channels;
    int rate;
};

class VorbisSound : public ::testing::TestWithParam<VorbisCase> {};

TEST_P(VorbisSound, DecodesToTheEncodedFramesAndSignal)
{
    const auto [frames, channels, rate] = GetParam();
    const AudioClip clip = AudioClip::Decode(Vorbis(frames, channels, rate), "Audio/tone.ogg");
    EXPECT_EQ(clip.Frames(), static_cast<std::size_t>(frames));
    EXPECT_EQ(clip.Channels(), channels);
    EXPECT_EQ(clip.SampleRate(), rate);
    // Lossy, but the tone is still the tone: a small error against the source away from the edges.
    const auto samples = clip.Samples();
    double error = 0.0, level = 0.0;
    for (int i = frames / 4; i < frames * 3 / 4; ++i)
        for (int c = 0; c < channels; ++c) {
            const double want = 0.5 * std::sin(0.03 * i * (c + 1));
            const double got = samples[static_cast<std::size_t>(i * channels + c)];
            error += (got - want) * (got - want);
            level += want * want;
        }
    EXPECT_LT(error, 0.01 * level);

    // Measured, the clip has the same shape and length and no samples.
    const AudioClip measured = AudioClip::Measure(Vorbis(frames, channels, rate), "Audio/tone.ogg");
    EXPECT_EQ(measured.Frames(), clip.Frames());
    EXPECT_EQ(measured.Channels(), channels);
    EXPECT_EQ(measured.SampleRate(), rate);
    EXPECT_FLOAT_EQ(measured.Length(), clip.Length());
    EXPECT_FALSE(measured.HasSamples());
    EXPECT_TRUE(clip.HasSamples());
    // Asked for (a device opened after it was loaded), it decodes to the same samples.
    const auto late = measured.Pcm();
    EXPECT_TRUE(measured.HasSamples());
    EXPECT_TRUE(std::equal(late.begin(), late.end(), clip.Pcm().begin(), clip.Pcm().end()));
}

INSTANTIATE_TEST_SUITE_P(Formats, VorbisSound,
                         ::testing::Values(VorbisCase{44100, 1, 44100}, VorbisCase{12345, 2, 22050},
                                           VorbisCase{300, 1, 48000}));

TEST(HostileSound, DamagedOrCutVorbisIsRefusedNamingTheFile)
{
    const auto whole = Vorbis(44100, 1, 44100);
    std::vector<std::byte> headerOnly(whole.begin(), whole.begin() + 40);
    std::vector<std::byte> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 2 / 3));
    std::vector<std::byte> scrambled = whole;
    for (std::size_t i = 40; i < scrambled.size(); i += 7) scrambled[i] = std::byte{0x5A};
    for (const auto& [label, bytes] :
         {std::pair{"header only", headerOnly}, std::pair{"cut", cut}, std::pair{"scrambled", scrambled}}) {
        SCOPED_TRACE(label);
        try {
            const AudioClip clip = AudioClip::Decode(bytes, "Audio/bad.ogg");
            ADD_FAILURE() << "loaded " << clip.Frames() << " of 44100 frames";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Audio/bad.ogg"));
        }
    }
    // A stream cut short is seen from its pages alone, so measuring refuses it too.
    for (const auto& [label, bytes] : {std::pair{"header only", headerOnly}, std::pair{"cut", cut}}) {
        SCOPED_TRACE(std::string("measured, ") + label);
        try {
            const AudioClip clip = AudioClip::Measure(bytes, "Audio/bad.ogg");
            ADD_FAILURE() << "measured " << clip.Frames() << " of 44100 frames";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Audio/bad.ogg"));
        }
    }
}

} // namespace
