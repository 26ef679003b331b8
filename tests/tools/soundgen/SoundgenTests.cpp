/*
 * Runs the sound generator once for the whole suite into a temporary folder, then decodes the Ogg
 * files found under Audio and measures them. Load turns a sound's name into a path in that shared
 * folder and Read decodes it into a Clip, on which Peak and Rms work. The tests only read the
 * shared folder, so they can run in any order. Two of them start the tool again themselves, one
 * with a folder of its own and one without arguments.
 */
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::TempFolder;

struct Clip {
    int rate = 0;
    int channels = 0;
    int format = 0;
    std::vector<short> samples;
    // Samples are interleaved, so this is a duration only for one channel; two channels would read
    // as twice the length.
    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

Clip Read(const std::string& path)
{
    // libsndfile expects the format field to be zero when a file is opened for reading, hence the
    // braces.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) throw std::runtime_error("cannot open " + path + ": " + sf_strerror(nullptr));
    Clip c;
    c.rate = info.samplerate;
    c.channels = info.channels;
    c.format = info.format;
    c.samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_read_short(f, c.samples.data(), static_cast<sf_count_t>(c.samples.size()));
    sf_close(f);
    return c;
}

const std::vector<std::string> kOneShots = {"StretchTick", "ObstacleHit1", "ObstacleHit2", "ObstacleHit3", "CoinPlayer",
                                            "CoinBot",     "Boost",        "BoostBot",     "Countdown3",   "Countdown2",
                                            "Countdown1",  "CountdownGo",  "Win",          "Lose",         "ButtonClick",
                                            "Toggle",      "Push",         "Chirp",        "NewSkin"};

struct LoopRow {
    const char* name;
    double minSeconds;
    double maxSeconds;
};
const std::vector<LoopRow> kLoops = {{"AmbienceForest", 10.0, 20.0}, {"Music", 30.0, 60.0}};

int Peak(const Clip& c)
{
    int peak = 0;
    // Working in int lets -32768 count as 32768, which a short cannot hold.
    for (short s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Indices wrap past the end: with 100 samples, from 95 and count 10 read 95 to 99 and then 0 to 4.
// The clip must not be empty and count must not be 0.
double Rms(const Clip& c, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double v = c.samples[(from + i) % c.samples.size()];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

class SoundgenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        out_ = std::make_unique<TempFolder>();
        ASSERT_EQ(ToolTest::Run(SOUNDGEN_EXE, {out_->Path().string()}), 0);
    }
    static void TearDownTestSuite() { out_.reset(); }
    static Clip Load(const std::string& name) { return Read((out_->Path() / "Audio" / (name + ".ogg")).string()); }
    // Static because gtest makes a new fixture object for each test, while the generated folder
    // has to last for the suite.
    static std::unique_ptr<TempFolder> out_;
};

std::unique_ptr<TempFolder> SoundgenTest::out_;

TEST_F(SoundgenTest, WritesTheSameBytesOnEveryRun)
{
    TempFolder second;
    ASSERT_EQ(ToolTest::Run(SOUNDGEN_EXE, {second.Path().string()}), 0);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // paths that differ.
    EXPECT_EQ(ToolTest::DifferingPaths(out_->Path(), second.Path()), std::vector<std::string>{});
}

TEST_F(SoundgenTest, EverySoundIsMonoVorbisAt44100AndNeverClips)
{
    std::vector<std::string> names = kOneShots;
    for (const auto& l : kLoops) names.push_back(l.name);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const Clip c = Load(name);
        EXPECT_EQ(c.rate, 44100);
        EXPECT_EQ(c.channels, 1);
        EXPECT_EQ(c.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        const int peak = Peak(c);
        // In integers the peak must lie between 3277 and 32110 inclusive.
        EXPECT_LT(peak, 32767 * 98 / 100) << "too close to full scale";
        EXPECT_GT(peak, 32767 / 10) << "practically silent";
    }
}

TEST_F(SoundgenTest, OneShotsStartAndEndInSilence)
{
    for (const auto& name : kOneShots) {
        SCOPED_TRACE(name);
        const Clip c = Load(name);
        // Stops the test for a tiny clip, since the 88-sample window below subtracts from an
        // unsigned size.
        ASSERT_GT(c.samples.size(), 1000u);
        EXPECT_LE(c.Seconds(), 3.0) << "effects stay short";
        // 327 is about one percent of full scale.
        EXPECT_LE(std::abs(c.samples.front()), 327);
        EXPECT_LE(std::abs(c.samples.back()), 327);
        // No click at either end: the sound ramps in over its first samples and has died away by its last ones.
        EXPECT_LT(Rms(c, 0, 16), 0.25 * Peak(c));
        // 88 samples are about 2 ms at 44100 Hz.
        EXPECT_LT(Rms(c, c.samples.size() - 88, 88), 0.02 * Peak(c));
    }
}

TEST_F(SoundgenTest, LoopsHaveTheirLengthAndJoinWithoutAJump)
{
    for (const LoopRow& row : kLoops) {
        SCOPED_TRACE(row.name);
        const Clip c = Load(row.name);
        EXPECT_GE(c.Seconds(), row.minSeconds);
        EXPECT_LE(c.Seconds(), row.maxSeconds);
        const size_t n = c.samples.size();
        // The step across the seam must look like the steps around it, not like a cut.
        int around = 0;
        // Takes the largest of the 63 steps after the start and the 63 before the end.
        for (size_t k = 1; k < 64; ++k) {
            around = std::max(around, std::abs(c.samples[k] - c.samples[k - 1]));
            around = std::max(around, std::abs(c.samples[n - k] - c.samples[n - k - 1]));
        }
        const int seam = std::abs(c.samples.front() - c.samples.back());
        // A largest neighbouring step of 200 allows a seam of 364; the added 64 leaves room where
        // the loop is nearly flat at its ends.
        EXPECT_LE(seam, around * 3 / 2 + 64);
        // Nor does a loop fade in or out at its ends: the first and last 50 ms carry the loop's level.
        const size_t win = 2205;
        const double whole = Rms(c, 0, n);
        EXPECT_GT(Rms(c, n - win, win), 0.15 * whole);
        EXPECT_GT(Rms(c, 0, win), 0.15 * whole);
    }
}

TEST_F(SoundgenTest, BotSoundsAreSofterThanThePlayers)
{
    EXPECT_LT(Peak(Load("CoinBot")), Peak(Load("CoinPlayer")));
    EXPECT_LT(Peak(Load("BoostBot")), Peak(Load("Boost")));
}

TEST_F(SoundgenTest, RejectsAMissingOutputFolderArgument) { EXPECT_NE(ToolTest::Run(SOUNDGEN_EXE, {}), 0); }

} // namespace
