// Audio in the whole game, booted headless: music at start, the ambient loop, ticks on the player.
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "game/audio/Entities/Music.h"
#include "game/audio/Entities/SoundSpatial.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/SoundManager.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/PoolsManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

namespace {

using AppEvents = Vellox::Application::Events;
using Vellox::Managers::PoolsManager;

// The pitch of every stretching tick played, recorded as each step has played it.
struct TickRecorder {
    TickRecorder()
    {
        AppEvents::PlayerStretchingStep += Vellox::Event<>::Subscriber::Callable(this, [this] { Record(); });
    }
    void Record()
    {
        const auto* tick = Vellox::Application::Managers::SettingsManager::sound().playerStretching.clip;
        const auto& active = PoolsManager::GetPool<Vellox::Audio::Entities::Sound>().GetActiveElements();
        auto* node = active.empty() ? nullptr : dynamic_cast<Vellox::Audio::Entities::Node*>(active.back());
        if (node && node->source->clip == tick) pitches.push_back(node->source->pitch);
    }
    std::vector<float> pitches;
};

TEST(AudioGame, BootStartsTheMusicAndTheAmbientLoop)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(Vellox::Music::state, Vellox::Music::State::Enabled);
    EXPECT_EQ(PoolsManager::GetPool<Vellox::Audio::Entities::Music>().GetCount(), 1);
    ASSERT_NE(Vellox::Application::Managers::MusicManager::musicNode, nullptr);
    ASSERT_NE(Vellox::Application::Managers::SoundManager::environmentTexture, nullptr);
    game.Frames(30);
    EXPECT_TRUE(Vellox::Application::Managers::MusicManager::musicNode->source->IsPlaying());
    EXPECT_TRUE(Vellox::Application::Managers::SoundManager::environmentTexture->source->IsPlaying());
}

// Start pitch 1, step 0.1, interval 0.2 s: a 0.7 s stretch ticks three times, the next starts at 1 again.
TEST(AudioGame, StretchingTicksRunOnThePlayerAndStopWithTheStretch)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_NE(Vellox::Application::Managers::PlayerManager::GetPlayer(), nullptr);
    auto& settings = Vellox::Application::Managers::SettingsManager::sound();
    settings.playerStretchingStartPitch = 1.0f;
    settings.playerStretchingIncreasePitch = 0.1f;
    settings.playerStretchingInterval = 0.2f;
    AppEvents::PlayerStretchingFinished.Call();

    TickRecorder ticks;
    AppEvents::PlayerStretchingStarted.Call();
    game.Frames(42); // 0.7 s
    AppEvents::PlayerStretchingFinished.Call();
    ASSERT_EQ(ticks.pitches.size(), 3u);
    EXPECT_FLOAT_EQ(ticks.pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(ticks.pitches[1], 1.1f);
    EXPECT_FLOAT_EQ(ticks.pitches[2], 1.2f);

    game.Frames(60); // released: no more ticks
    EXPECT_EQ(ticks.pitches.size(), 3u);
    ticks.pitches.clear();
    AppEvents::PlayerStretchingStarted.Call();
    game.Frames(13);
    AppEvents::PlayerStretchingFinished.Call();
    EXPECT_EQ(ticks.pitches, std::vector<float>{1.0f});
}

Vellox::Audio::Entities::Node& NewestSpatialSound()
{
    const auto& active = PoolsManager::GetPool<Vellox::Audio::Entities::SoundSpatial>().GetActiveElements();
    EXPECT_FALSE(active.empty());
    return *dynamic_cast<Vellox::Audio::Entities::Node*>(active.back());
}

// A hit follows the racer that was hit; a bot's boost stays where it began.
TEST(AudioGame, HitsRideOnTheRacerAndBoostsStayWhereTheyBegan)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    auto* racer = Vellox::Application::Managers::PlayerManager::GetPlayer();
    ASSERT_NE(racer, nullptr);

    AppEvents::CharacterInteractedWithObstacle.Call(racer);
    Vellox::Audio::Entities::Node& hit = NewestSpatialSound();
    EXPECT_EQ(hit.GetTransform().Parent(), &racer->GetTransform());
    EXPECT_FLOAT_EQ(glm::distance(hit.GetTransform().Position(), racer->GetTransform().Position()), 0.0f);

    AppEvents::BotBoostStarted.Call(racer);
    Vellox::Audio::Entities::Node& boost = NewestSpatialSound();
    EXPECT_EQ(boost.GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(glm::distance(boost.GetTransform().Position(), racer->GetTransform().Position()), 0.0f);

    // Giving the racer back takes the sound riding on it down too.
    const int before = PoolsManager::GetPool<Vellox::Audio::Entities::SoundSpatial>().GetCount();
    racer->RemoveAudioNodes();
    EXPECT_FALSE(hit.IsCreated());
    EXPECT_TRUE(boost.IsCreated());
    EXPECT_EQ(PoolsManager::GetPool<Vellox::Audio::Entities::SoundSpatial>().GetCount(), before - 1);
}

// A race as the player plays it: the countdown is heard, and holding the finger ticks.
TEST(AudioGame, ARaceCountsDownAndTicksWhileTheFingerIsHeld)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    int go = 0;
    const Engine::AudioClip* goClip = Engine::Resources::Instance().Load<Engine::AudioClip>("Audio/CountdownGo");
    const Engine::AudioClip* heard = nullptr;
    // The authored binding was made before the first scene, so it has played by the time this runs.
    AppEvents::GameCountdownGo += Vellox::Event<>::Subscriber::Callable(&go, [&go, &heard] {
        ++go;
        const auto& active = PoolsManager::GetPool<Vellox::Audio::Entities::Sound>().GetActiveElements();
        if (!active.empty()) heard = dynamic_cast<Vellox::Audio::Entities::Node*>(active.back())->source->clip;
    });
    Engine::Input::ScriptedPressAtCentre();
    game.Frames(2);
    Engine::Input::ScriptedRelease();
    ASSERT_TRUE(game.RunUntil([&go] { return go > 0; }, 600)) << "the countdown never reached GO";
    EXPECT_EQ(heard, goClip);
    game.Frames(30);

    TickRecorder ticks;
    Engine::Input::ScriptedPressAtCentre();
    game.Frames(60);
    Engine::Input::ScriptedRelease();
    game.Frames(2);
    EXPECT_GE(ticks.pitches.size(), 3u);
    for (std::size_t k = 1; k < ticks.pitches.size(); ++k) EXPECT_GT(ticks.pitches[k], ticks.pitches[k - 1]);
}

} // namespace
