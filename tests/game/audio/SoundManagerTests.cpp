// The game's fixed sounds: stretching ticks, the ambient loop, obstacle hits and the bots' sounds.
#include "AudioStage.h"

#include "game/core/ApplicationEvents.h"

#include <vector>

namespace {

using Vellox::Application::Managers::SoundManager;
using AppEvents = Vellox::Application::Events;

// Drives the game's fixed sounds by raising bus events and reading back the pools and the node
// that SoundManager keeps for the ambient loop. The settings come back by reference, so a test can
// change a pitch or empty a list after Start() and the next event uses the new value. No frames
// are stepped here, so no clip runs out between events and each change in a count comes from an
// event or from the sound switch. The counts cover flat and spatial sounds but not the music node,
// which Start() also brings up.
Vellox::Application::Settings::Sound& Settings() { return Vellox::Application::Managers::SettingsManager::sound(); }

// Sets round pitch values so that the expected ticks are easy to work out: 1.0, 1.1, 1.2 and so
// on. The settings can be changed only after Start(), which opens the store they are read from.
class StretchingTicks : public AudioStage {
protected:
    void SetUp() override
    {
        AudioStage::SetUp();
        Start();
        Settings().playerStretchingStartPitch = 1.0f;
        Settings().playerStretchingIncreasePitch = 0.1f;
        Settings().playerStretchingInterval = 0.2f;
        AppEvents::PlayerStretchingFinished.Call(); // the next tick starts from the new start pitch
    }
    // The pitch of the tick that one step plays.
    float Tick()
    {
        // Takes the last active element as the new tick, which holds because the pool appends and
        // the count is first seen to grow by one. The sound must be on, otherwise there is no new
        // node to read. The checks are EXPECT because googletest's ASSERT macros cannot be used in
        // a function that returns a value.
        Vellox::Audio::Entities::Node* node = nullptr;
        const auto before = PoolOf<Vellox::Audio::Entities::Sound>().GetActiveElements().size();
        AppEvents::PlayerStretchingStep.Call();
        const auto& active = PoolOf<Vellox::Audio::Entities::Sound>().GetActiveElements();
        EXPECT_EQ(active.size(), before + 1);
        node = dynamic_cast<Vellox::Audio::Entities::Node*>(active.back());
        EXPECT_EQ(node->source->clip, Settings().playerStretching.clip);
        return node->source->pitch;
    }
};

TEST_F(StretchingTicks, RiseByTheirStepAndStartAgainAtTheNextStretch)
{
    EXPECT_FLOAT_EQ(Tick(), 1.0f);
    EXPECT_FLOAT_EQ(Tick(), 1.1f);
    EXPECT_FLOAT_EQ(Tick(), 1.2f);
    AppEvents::PlayerStretchingFinished.Call();
    EXPECT_FLOAT_EQ(Tick(), 1.0f);
    EXPECT_FLOAT_EQ(Tick(), 1.1f);
}

TEST_F(StretchingTicks, KeepRisingWithoutBound)
{
    float pitch = 0.0f;
    for (int k = 0; k < 30; ++k) pitch = Tick();
    // The first tick is at the start pitch, so the thirtieth has risen 29 times: 1.0 + 2.9 = 3.9.
    // The tolerance leaves room for float rounding over the steps.
    EXPECT_NEAR(pitch, 1.0f + 29 * 0.1f, 1e-4f);
}

// A tick raised while the sound is off plays nothing but still moves the pitch on.
TEST_F(StretchingTicks, AdvanceWhileSoundIsOff)
{
    EXPECT_FLOAT_EQ(Tick(), 1.0f);
    Vellox::Sound::ChangeState(Vellox::Sound::State::Disabled);
    // The steps are raised directly because Tick() expects a new node. They use up 1.1 and 1.2 in
    // silence, so the first tick heard after switching back on is at 1.3.
    AppEvents::PlayerStretchingStep.Call();
    AppEvents::PlayerStretchingStep.Call();
    EXPECT_EQ(SoundsInUse(), 0);
    Vellox::Sound::ChangeState(Vellox::Sound::State::Enabled);
    EXPECT_NEAR(Tick(), 1.3f, 1e-5f);
}

TEST_F(AudioStage, EachResetRestartsTheAmbientLoopOnOneNode)
{
    Start();
    Vellox::Events::RequestReset();
    Vellox::Audio::Entities::Node* first = SoundManager::environmentTexture;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->source->loop);
    EXPECT_EQ(first->source->clip, Settings().environmentTexture.clip);
    Vellox::Events::RequestReset();
    // One node in use means the second reset gave the first loop back before or while starting its
    // own; a loop left running would make it 2. The field is read again below, since the restart
    // need not hand out the same node as before.
    EXPECT_EQ(SoundsInUse(), 1);
    EXPECT_TRUE(SoundManager::environmentTexture->IsCreated());
}

TEST_F(AudioStage, ResetWithSoundOffLeavesNoAmbientAndTheNextResetStartsOne)
{
    Start();
    Vellox::Sound::ChangeState(Vellox::Sound::State::Disabled);
    Vellox::Events::RequestReset();
    // The field must be null and not keep an older node, as Play() returns null while the sound is
    // off.
    EXPECT_EQ(SoundManager::environmentTexture, nullptr);
    EXPECT_EQ(SoundsInUse(), 0);
    // Switching back on mid-level does not restart it.
    Vellox::Sound::ChangeState(Vellox::Sound::State::Enabled);
    EXPECT_EQ(SoundsInUse(), 0);
    Vellox::Events::RequestReset();
    ASSERT_NE(SoundManager::environmentTexture, nullptr);
    EXPECT_EQ(SoundsInUse(), 1);
}

// After the switch gave the loop back, a one-shot may reuse its node: a reset must not stop that.
TEST_F(AudioStage, ResetLeavesAReusedAmbientNodeAlone)
{
    Start();
    Vellox::Events::RequestReset();
    Vellox::Sound::ChangeState(Vellox::Sound::State::Disabled);
    Vellox::Sound::ChangeState(Vellox::Sound::State::Enabled);
    // The sound has to be on again here or Play() would return null. The pool is then free to hand
    // out the node that the ambient loop had, while SoundManager may still remember it.
    Vellox::Audio::Entities::Node* oneShot = Vellox::Sound::Play(Tone(2.0f), false);
    Vellox::Events::RequestReset();
    EXPECT_TRUE(oneShot->IsCreated());
    // The two are the one-shot and the newly started loop. A count of 1 would mean that the reset
    // had stopped the one-shot.
    EXPECT_EQ(SoundsInUse(), 2);
}

TEST_F(AudioStage, ObstacleHitsPlayOneOfTheirSoundsAndNoneFromAnEmptyList)
{
    Start();
    // The clips are copied out before the list is cleared further down. An empty list at this
    // point would leave the test nothing to compare with, hence the ASSERT.
    std::vector<const Engine::AudioClip*> clips;
    for (const auto& hit : Settings().obstacleHitSound) clips.push_back(hit.clip);
    ASSERT_FALSE(clips.empty());
    for (int i = 0; i < 20; ++i) AppEvents::CharacterInteractedWithObstacle.Call(nullptr);
    EXPECT_EQ(PoolOf<Vellox::Audio::Entities::SoundSpatial>().GetCount(), 20);
    for (auto* element : PoolOf<Vellox::Audio::Entities::SoundSpatial>().GetActiveElements()) {
        auto* node = dynamic_cast<Vellox::Audio::Entities::Node*>(element);
        EXPECT_NE(std::find(clips.begin(), clips.end(), node->source->clip), clips.end());
    }
    Settings().obstacleHitSound.clear();
    AppEvents::CharacterInteractedWithObstacle.Call(nullptr);
    // The 20 earlier hits are still sounding, so an unchanged total shows that the empty list
    // added nothing to either pool.
    EXPECT_EQ(SoundsInUse(), 20);
}

TEST_F(AudioStage, BotCoinsAndBoostsPlayTheirSpatialSounds)
{
    Start();
    AppEvents::BotCoinCollected.Call(nullptr);
    AppEvents::BotBoostStarted.Call(nullptr);
    const auto& active = PoolOf<Vellox::Audio::Entities::SoundSpatial>().GetActiveElements();
    ASSERT_EQ(active.size(), 2u);
    // Active elements stand in the order they were taken, so index 0 is the coin and index 1 the
    // boost. Swapping the two calls above would swap these checks as well.
    EXPECT_EQ(dynamic_cast<Vellox::Audio::Entities::Node*>(active[0])->source->clip, Settings().botCoinCollected.clip);
    EXPECT_EQ(dynamic_cast<Vellox::Audio::Entities::Node*>(active[1])->source->clip, Settings().botBoostStarted.clip);
}

} // namespace
