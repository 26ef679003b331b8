// The background music: started once at start-up, paused and resumed around interruptions.
#include "AudioStage.h"

namespace {

using Vellox::Application::Managers::MusicManager;
using Vellox::Managers::StorageManager;

// Start-up raises MusicEnabled and ApplicationStarted: the track restarts once and one node remains.
TEST_F(AudioStage, StartUpLeavesOneMusicNodePlayingTheTrack)
{
    Start();
    EXPECT_EQ(MusicInUse(), 1);
    ASSERT_NE(MusicManager::musicNode, nullptr);
    EXPECT_TRUE(MusicManager::musicNode->IsCreated());
    const auto& track = Vellox::Application::Managers::SettingsManager::music().music;
    EXPECT_EQ(MusicManager::musicNode->source->clip, track.clip);
    EXPECT_TRUE(MusicManager::musicNode->source->loop);
    Frames(10);
    EXPECT_TRUE(MusicManager::musicNode->source->IsPlaying());
}

TEST_F(AudioStage, MusicPausesAndResumesAroundAnInterruption)
{
    Start();
    Frames(10);
    Engine::AudioSource& source = *MusicManager::musicNode->source;
    int paused = 0, resumed = 0;
    Vellox::Events::MusicPaused += Vellox::Event<>::Subscriber::Callable(&paused, [&paused] { ++paused; });
    Vellox::Events::MusicResumed += Vellox::Event<>::Subscriber::Callable(&resumed, [&resumed] { ++resumed; });

    Vellox::Events::ApplicationPaused.Call(true);
    EXPECT_EQ(Vellox::Music::state, Vellox::Music::State::Paused);
    EXPECT_EQ(source.GetState(), Engine::AudioSource::State::Paused);
    EXPECT_EQ(paused, 1);
    const float heldAt = source.PlaybackTime();
    Frames(30);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), heldAt);
    // Pausing is never stored: a restart now would find the music on.
    EXPECT_EQ(StorageManager::GetInt("states.music", -7), -7);

    Vellox::Events::ApplicationResumed.Call();
    EXPECT_EQ(Vellox::Music::state, Vellox::Music::State::Enabled);
    EXPECT_EQ(resumed, 1);
    Frames(30);
    EXPECT_EQ(source.GetState(), Engine::AudioSource::State::Playing);
    EXPECT_GT(source.PlaybackTime(), heldAt);
    EXPECT_EQ(StorageManager::GetInt("states.music", -7), 0);
    EXPECT_EQ(MusicInUse(), 1);
}

// Focus loss reaches the bus as ApplicationPaused(false): the switch keeps its state and the track its node.
TEST_F(AudioStage, FocusLossKeepsTheMusicSwitchAsItIs)
{
    Start();
    Vellox::Audio::Entities::Node* node = MusicManager::musicNode;
    Vellox::Events::ApplicationPaused.Call(false);
    EXPECT_EQ(Vellox::Music::state, Vellox::Music::State::Enabled);
    Vellox::Events::ApplicationResumed.Call();
    EXPECT_EQ(Vellox::Music::state, Vellox::Music::State::Enabled);
    EXPECT_EQ(MusicManager::musicNode, node);
    EXPECT_EQ(MusicInUse(), 1);
}

TEST_F(AudioStage, PausedMusicTurnedOffIsStoppedAndToggleFromPausedResumes)
{
    Start();
    Vellox::Music::ChangeState(Vellox::Music::State::Paused);
    EXPECT_EQ(Vellox::Music::ToggleState(), Vellox::Music::State::Enabled);
    Vellox::Music::ChangeState(Vellox::Music::State::Paused);
    int stopped = 0;
    Vellox::Events::MusicStopped += Vellox::Event<>::Subscriber::Callable(&stopped, [&stopped] { ++stopped; });
    EXPECT_EQ(Vellox::Music::ChangeState(Vellox::Music::State::Disabled), Vellox::Music::State::Disabled);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(MusicInUse(), 0);
    EXPECT_EQ(StorageManager::GetInt("states.music", -7), 1);
    // Switched back on, the track starts again on one node.
    Vellox::Music::ChangeState(Vellox::Music::State::Enabled);
    EXPECT_EQ(MusicInUse(), 1);
}

} // namespace
