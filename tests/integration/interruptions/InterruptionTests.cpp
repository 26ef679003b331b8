// Life around a race: the window loses focus or the phone pauses the game in the middle of it, or
// the game is quit or killed; the race goes on or is dropped, and no saved progress is lost or damaged.
#include "engine/platform/Preferences.h"
#include "game/core/StorageManager.h"
#include "game/flow/CounterManager.h"
#include "game/flow/StatesManager.h"
#include "game/progression/SkinUnlockManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/InputManager.h"
#include "tests/app/GameProcess.h"
#include "tests/support/PlayedGameTest.h"
#include "tests/support/GameProbeRun.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TestSupport::Playthrough;
using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Managers::CharactersManager;
using Vellox::Application::Managers::CounterManager;
using Vellox::Application::Managers::SkinUnlockManager;
using Vellox::Application::Managers::StatesManager;
using Vellox::Managers::StorageManager;

bool InGame() { return StatesManager::globalStateMachine().IsState<GameStateMachine::Game>(); }

class Interruption : public TestSupport::PlayedGameTest {
protected:
    Interruption() : PlayedGameTest(3) {}

    void SetUp() override { ASSERT_TRUE(play.Start()); }

    // Taps, lets the countdown run and races `seconds` into the level.
    void IntoTheRace(float seconds)
    {
        Vellox::Application::Managers::InputManager::SetAutoplay(true);
        play.TapScreen();
        ASSERT_TRUE(play.WaitFor(InGame, 10.0f)) << Playthrough::GlobalState();
        play.Seconds(seconds);
        ASSERT_TRUE(InGame()) << "the race ended before the interruption";
    }
    // The rest of the race: it must end on the page of its result, by the counter rule.
    void FinishTheRace(int levelBefore)
    {
        ASSERT_TRUE(play.WaitFor([] { return Playthrough::GlobalState() == "Finish"; }, 240.0f))
            << "the race never finished after the interruption; state " << Playthrough::GlobalState() << ", progress "
            << CharactersManager::GetPlayerProgress();
        const int place = CharactersManager::GetPlayerPosition();
        EXPECT_EQ(Playthrough::Screen(), place == 1 ? "Complete" : "Lose");
        EXPECT_EQ(CounterManager::values.level, levelBefore + (place == 1 ? 1 : 0));
        play.Seconds(1.2f);
        if (Playthrough::Screen() != "NewSkin") {
            EXPECT_TRUE(play.Continue()) << Playthrough::Screen();
        }
    }
};

TEST_F(Interruption, FocusLostAndRegainedMidRaceTheRaceGoesOnToItsResult)
{
    IntoTheRace(4.0f);
    const float progress = CharactersManager::GetPlayerProgress();
    game.runtime().SetFocus(false);
    play.Seconds(3.0f);
    game.runtime().SetFocus(true);
    EXPECT_TRUE(InGame());
    EXPECT_GE(CharactersManager::GetPlayerProgress(), progress) << "nothing of the race is lost";
    FinishTheRace(1);
}

TEST_F(Interruption, APauseHoldsTheCountdownAndResumingGoesOnToTheRace)
{
    play.TapScreen();
    ASSERT_EQ(Playthrough::GlobalState(), "Countdown");
    play.Seconds(1.0f);
    game.runtime().SetPaused(true);
    play.Seconds(6.0f);
    EXPECT_EQ(Playthrough::GlobalState(), "Countdown") << "the countdown ran out while the game was paused";
    game.runtime().SetPaused(false);
    ASSERT_TRUE(play.WaitFor(InGame, 4.0f)) << Playthrough::GlobalState();
    Vellox::Application::Managers::InputManager::SetAutoplay(true);
    FinishTheRace(1);
}

TEST_F(Interruption, PausedAndResumedMidRaceTheRaceGoesOnToItsResult)
{
    IntoTheRace(6.0f);
    game.runtime().SetPaused(true);
    play.Seconds(2.0f);
    game.runtime().SetPaused(false);
    FinishTheRace(1);
}

// Quit in the middle of a race, the way the executable leaves (quit, then the store written): the
// restarted game finds what the last finished race saved and nothing of the dropped one.
TEST_F(Interruption, QuitMidRaceKeepsWhatTheFinishedRacesSaved)
{
    for (int i = 0; i < 2; ++i) {
        const Playthrough::Race race = play.PlayAndContinue();
        ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
        // Play that drifted into the skin offer no longer tests this: say so rather than pass unseen.
        ASSERT_NE(Playthrough::Screen(), "NewSkin") << "the offer came before the race to drop; the seed needs changing";
    }
    const int level = CounterManager::values.level;
    const int progress = SkinUnlockManager::GetCurrentUnlockProgress();
    const int target = SkinUnlockManager::GetCurrentUnlockingSkinIndex();
    IntoTheRace(5.0f);
    game.runtime().Quit();
    ASSERT_TRUE(Engine::Platform::Preferences::Main().Save());
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["prefs.source"], "main");
    EXPECT_EQ(restart["prefs.setAside"], "0");
    EXPECT_EQ(restart["level"], std::to_string(level));
    EXPECT_EQ(restart["unlock.progress"], std::to_string(progress));
    EXPECT_EQ(restart["unlock.index"], std::to_string(target));
    EXPECT_EQ(restart["screen"], "Menu");
}

// The executable itself: autoplayed races, then stopped mid-run; killed outright (no save on the way
// out) it still leaves every level won on disk, in a file that loads cleanly.
struct StopCase {
    const char* name;
    int signal;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StoppedGame : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedGame, KeepsEveryLevelWonAndASoundSave)
{
    const fs::path saves = fs::temp_directory_path() / ("es-stopped-" + std::to_string(::getpid()));
    fs::remove_all(saves);
    ::setenv("ES_GAME", ES_GAME, 1);
    int wins = 0, races = 0;
    {
        AppTest::GameProcess run(
            {"--headless", "--autoplay", "--frames", "100000000", "--seed", "7", "--data-dir", saves.string()});
        // Two races reported, then stopped somewhere in the third.
        ASSERT_TRUE(run.WaitFor("\"race\":2,", 60.0)) << run.Output();
        run.WaitFor("\"race\":3,", 0.3);
        run.Signal(GetParam().signal);
        run.Wait(20.0);
        const std::regex line("\\{\"race\":(\\d+),\"level\":(\\d+),\"place\":(\\d+)");
        const std::string out = run.Output();
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
            ++races;
            if ((*it)[3] == "1") ++wins;
        }
    }
    ASSERT_GE(races, 2);
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, saves.string());
    EXPECT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["prefs.setAside"], "0") << "no save file was damaged";
    EXPECT_NE(restart["prefs.source"], "defaults");
    EXPECT_EQ(restart["level"], std::to_string(1 + wins)) << races << " races reported";
    fs::remove_all(saves);
}

INSTANTIATE_TEST_SUITE_P(Table, StoppedGame, ::testing::Values(StopCase{"Terminated", SIGTERM}, StopCase{"Killed", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

// The save file damaged outside the game (a disk full, a half-copied backup): the restarted game
// sets it aside, carries on from the copy kept before the last save, and plays.
TEST_F(Interruption, ADamagedSaveFileFallsBackToTheKeptCopyAndTheGamePlays)
{
    int wins = 0;
    for (int i = 0; i < 4 && wins < 2; ++i) {
        const Playthrough::Race race = play.PlayAndContinue();
        ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
        wins += race.place == 1 ? 1 : 0;
        if (Playthrough::Screen() == "NewSkin") break;
    }
    ASSERT_GE(wins, 2) << "two won races are needed for a kept copy with progress in it";
    Engine::Platform::Preferences::Main().WaitForWrites();
    const fs::path file = game.saves() / "prefs.json";
    const auto size = fs::file_size(file);
    ASSERT_GT(size, 10u);
    fs::resize_file(file, size / 2);
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string(), true);
    EXPECT_EQ(restart["prefs.source"], "backup");
    EXPECT_EQ(restart["prefs.setAside"], "1");
    EXPECT_EQ(restart["screen"], "Menu");
    // The kept copy is the save before the last one: at most the last win is missing.
    const int level = std::atoi(restart["level"].c_str());
    EXPECT_GE(level, wins);
    EXPECT_LE(level, 1 + wins);
    EXPECT_EQ(restart["race.finished"], "true");
    EXPECT_EQ(restart["race.level"], restart["level"]);
    for (const std::string& error : restart.errors)
        EXPECT_NE(error.find("prefs.json"), std::string::npos) << "an error beyond the damaged file: " << error;
    bool corruptKept = false;
    for (const auto& entry : fs::directory_iterator(game.saves()))
        corruptKept = corruptKept || entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
    EXPECT_TRUE(corruptKept) << "the damaged file is set aside, never deleted";
}

} // namespace
