// Pooled audio nodes and the sound switch: what is taken from which pool, when it comes back.
#include "AudioStage.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using Vellox::Audio::Entities::Node;
using Vellox::Audio::Entities::Sound;
using Vellox::Audio::Entities::SoundSpatial;

struct GiveBackCase {
    std::string name;
    float length;
    float pitch;
    float delay;
    float expected; // seconds from the play request to the node's return
};
void PrintTo(const GiveBackCase& c, std::ostream* os) { *os << c.name; }

class OneShotGiveBack : public AudioStage, public ::testing::WithParamInterface<GiveBackCase> {};

// The node goes back when its clip has really ended: length / pitch after the delay.
TEST_P(OneShotGiveBack, NodeReturnsToItsPoolWhenTheClipEnds)
{
    const GiveBackCase c = GetParam();
    Start();
    Vellox::Audio::Reference reference = Tone(c.length);
    reference.delay = c.delay;
    const int before = PoolOf<Sound>().GetCount();
    Node* node = Vellox::Sound::Play(reference, c.pitch);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(PoolOf<Sound>().GetCount(), before + 1);
    EXPECT_FLOAT_EQ(node->source->pitch, c.pitch);

    int frames = 0;
    bool heardToTheEnd = true;
    while (node->IsCreated() && frames < 600) {
        Frames(1);
        ++frames;
        const float t = static_cast<float>(frames) * frame;
        // Until a frame before the end the source must still be sounding (or waiting its delay).
        if (node->IsCreated() && t < c.expected - frame && !node->source->IsPlaying()) heardToTheEnd = false;
        if (t > c.delay + frame && t < c.expected - frame && node->IsCreated()) {
            EXPECT_EQ(node->source->GetState(), Engine::AudioSource::State::Playing) << "at " << t << " s";
        }
    }
    const float returnedAt = static_cast<float>(frames) * frame;
    EXPECT_NEAR(returnedAt, c.expected, 1.5f * frame);
    EXPECT_TRUE(heardToTheEnd);
    EXPECT_EQ(PoolOf<Sound>().GetCount(), before);
    EXPECT_EQ(node->source->clip, nullptr); // cleared when given back
}

INSTANTIATE_TEST_SUITE_P(Audio, OneShotGiveBack,
                         ::testing::Values(GiveBackCase{"AtPitch1", 1.0f, 1.0f, 0.0f, 1.0f},
                                           GiveBackCase{"AtHalfPitchTwiceAsLong", 1.0f, 0.5f, 0.0f, 2.0f},
                                           GiveBackCase{"AtPitch2HalfAsLong", 1.0f, 2.0f, 0.0f, 0.5f},
                                           GiveBackCase{"DelayAddsToTheLength", 2.0f, 1.0f, 0.5f, 2.5f},
                                           GiveBackCase{"DelayAndHalfPitch", 0.5f, 0.5f, 0.25f, 1.25f}),
                         [](const auto& info) { return info.param.name; });

// A pitch set after the play (as the stretching ticks do) moves the give-back with it.
TEST_F(AudioStage, PitchChangedAfterPlayMovesTheGiveBack)
{
    Start();
    Node* node = Vellox::Sound::Play(Tone(1.0f), 1.0f);
    ASSERT_NE(node, nullptr);
    Frames(30); // half the clip at pitch 1
    node->SetPitch(0.5f);
    int frames = 30;
    while (node->IsCreated() && frames < 600) {
        Frames(1);
        ++frames;
    }
    // 0.5 s played, 0.5 s of clip left at half speed: 1 s more.
    EXPECT_NEAR(static_cast<float>(frames) * frame, 1.5f, 1.5f * frame);
}

TEST_F(AudioStage, ReferenceWithoutClipGivesTheNodeBackAtOnce)
{
    Start(false); // no music
    Vellox::Audio::Reference silent;
    const int before = PoolOf<Sound>().GetCount();
    Node* node = Vellox::Sound::Play(silent, false);
    ASSERT_NE(node, nullptr); // the caller still receives it
    EXPECT_FALSE(node->IsCreated());
    EXPECT_EQ(PoolOf<Sound>().GetCount(), before);
    EXPECT_EQ(Engine::AudioSystem::PlayingCount(), 0u);
}

TEST_F(AudioStage, LoopStaysUntilStoppedAndSetLoopKeepsAOneShot)
{
    Start();
    Node* loop = Vellox::Sound::Play(Tone(0.2f), true);
    ASSERT_NE(loop, nullptr);
    Frames(120);
    EXPECT_TRUE(loop->IsCreated());
    EXPECT_TRUE(loop->source->IsPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->IsCreated());

    Node* once = Vellox::Sound::Play(Tone(0.2f), false);
    once->SetLoop(true);
    Frames(60);
    EXPECT_TRUE(once->IsCreated());
    EXPECT_TRUE(once->source->IsPlaying());
}

TEST_F(AudioStage, SpatialReferencesTakeSpatialNodesAndFullBlend)
{
    Start();
    Vellox::Audio::Reference flat = Tone(0.3f);
    Vellox::Audio::Reference spatial = Tone(0.3f);
    spatial.spatial = true;
    Node* a = Vellox::Sound::Play(flat, false);
    Node* b = Vellox::Sound::Play(spatial, false);
    EXPECT_EQ(typeid(*a), typeid(Sound));
    EXPECT_EQ(typeid(*b), typeid(SoundSpatial));
    EXPECT_FLOAT_EQ(a->source->spatialBlend, 0.0f);
    EXPECT_FLOAT_EQ(b->source->spatialBlend, 1.0f);
    EXPECT_EQ(PoolOf<SoundSpatial>().GetCount(), 1);
}

struct PitchRange {
    std::string name;
    float min;
    float max;
};
void PrintTo(const PitchRange& c, std::ostream* os) { *os << c.name; }

class RandomPitch : public AudioStage, public ::testing::WithParamInterface<PitchRange> {};

TEST_P(RandomPitch, EveryPlayDrawsItsPitchWithinTheRange)
{
    const PitchRange c = GetParam();
    Start();
    Vellox::Audio::Reference reference = Tone(0.05f);
    reference.pitch = 7.0f; // never used while randomPitch is set
    reference.randomPitch = true;
    reference.minRandomPitch = c.min;
    reference.maxRandomPitch = c.max;
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 200; ++i) {
        Node* node = Vellox::Sound::Play(reference, false);
        ASSERT_NE(node, nullptr);
        const float pitch = node->source->pitch;
        EXPECT_GE(pitch, lo);
        EXPECT_LE(pitch, hi);
        seenLo = std::min(seenLo, pitch);
        seenHi = std::max(seenHi, pitch);
        node->Stop();
    }
    // Draws spread over the range rather than sitting on one value.
    EXPECT_GE(seenHi - seenLo, 0.8f * (hi - lo));
}

INSTANTIATE_TEST_SUITE_P(Audio, RandomPitch,
                         ::testing::Values(PitchRange{"Around1", 0.8f, 1.2f}, PitchRange{"Narrow", 0.95f, 1.05f},
                                           PitchRange{"GivenHighToLow", 1.5f, 1.1f}, PitchRange{"SinglePoint", 1.3f, 1.3f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioStage, FixedPitchPlaysTheReferencePitchAndVolume)
{
    Start();
    Vellox::Audio::Reference reference = Tone(0.05f);
    reference.pitch = 1.25f;
    reference.volume = 0.4f;
    Node* node = Vellox::Sound::Play(reference, false);
    EXPECT_FLOAT_EQ(node->source->pitch, 1.25f);
    EXPECT_FLOAT_EQ(node->source->volume, 0.4f);
}

// Turning the sound off stops every sound at once, loops and 3D sounds included, and nothing more is taken.
TEST_F(AudioStage, SoundOffStopsEverythingAndPlaysNothing)
{
    Start(false); // no music
    Vellox::Audio::Reference spatial = Tone(0.5f);
    spatial.spatial = true;
    Vellox::Sound::Play(Tone(0.5f), true);
    Vellox::Sound::Play(spatial, false);
    Vellox::Sound::Play(Tone(3.0f), false);
    ASSERT_EQ(SoundsInUse(), 3);

    int disabled = 0;
    const auto key = &disabled;
    Vellox::Events::SoundDisabled += Vellox::Event<>::Subscriber::Callable(key, [&disabled] { ++disabled; });
    EXPECT_EQ(Vellox::Sound::ToggleState(), Vellox::Sound::State::Disabled);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(SoundsInUse(), 0);
    Frames(1);
    EXPECT_EQ(Engine::AudioSystem::PlayingCount(), 0u);

    EXPECT_EQ(Vellox::Sound::Play(Tone(0.5f), false), nullptr);
    EXPECT_EQ(Vellox::Sound::Play(spatial, true), nullptr);
    EXPECT_EQ(SoundsInUse(), 0);
}

} // namespace
