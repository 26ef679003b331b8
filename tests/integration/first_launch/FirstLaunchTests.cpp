// A first launch as a player lives it: the loading bar, the menu, a tap, the countdown, a race to
// its result, the next level only after a win, and the progress found again after a restart.
#include "engine/scene/SceneObject.h"
#include "game/core/Director.h"
#include "game/core/StorageManager.h"
#include "game/flow/CounterManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/Complete.h"
#include "game/interface/Lose.h"
#include "game/interface/Menu.h"
#include "game/interface/NewSkin.h"
#include "game/presentation/Preloader.h"
#include "game/presentation/Text.h"
#include "tests/support/PlayedGameTest.h"
#include "tests/support/GameProbeRun.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

using TestSupport::Playthrough;
using Vellox::Application::Managers::CounterManager;
using Vellox::Managers::StorageManager;

class FirstLaunch : public TestSupport::PlayedGameTest {
protected:
    FirstLaunch() : PlayedGameTest(7) {}
};

TEST_F(FirstLaunch, TheLoadingBarFillsThenTheMenuShowsLevelOne)
{
    // The preloader belongs to the first scene, not to the screens the set-up creates.
    std::vector<Vellox::Application::Screens::Preloader*> preloaders;
    for (std::size_t i = 0; i < game.runtime().GetScene().RootCount(); ++i)
        game.runtime().GetScene().Root(i).GetComponentsInChildren(preloaders, true);
    ASSERT_EQ(preloaders.size(), 1u);
    auto& preloader = *preloaders.front();
    ASSERT_NE(preloader.foreground, nullptr);
    game.Frames(1);
    EXPECT_TRUE(preloader.Object().ActiveInHierarchy()) << "the preloader is what a player sees first";
    EXPECT_FALSE(Vellox::Directors::Director::IsApplicationStarted());
    const float early = preloader.foreground->GetWidth();
    game.Frames(10);
    EXPECT_GT(preloader.foreground->GetWidth(), early) << "the bar grows while the game loads";

    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 5.0f)) << "screen " << Playthrough::Screen();
    EXPECT_FALSE(preloader.Object().ActiveInHierarchy());
    EXPECT_EQ(Playthrough::Screen(), "Menu");
    EXPECT_EQ(Playthrough::GlobalState(), "Menu");
    EXPECT_EQ(Playthrough::LevelLabel(), "LEVEL 1");
    EXPECT_EQ(CounterManager::values.level, 1);
}

// Raced well (usually won) and raced slowly (usually lost): either way the page of the result.
class FirstRace : public FirstLaunch, public ::testing::WithParamInterface<Playthrough::Finger> {};

TEST_P(FirstRace, ATapStartsTheCountdownAndTheRaceEndsOnThePageOfItsResult)
{
    ASSERT_TRUE(play.Start());
    play.TapScreen();
    EXPECT_EQ(Playthrough::GlobalState(), "Countdown");
    EXPECT_EQ(Playthrough::Screen(), "Countdown");
    // The countdown runs 3, 2, 1, GO by itself; a touch during it changes nothing.
    play.Seconds(1.0f);
    play.TapScreen();
    EXPECT_EQ(Playthrough::GlobalState(), "Countdown");

    const Playthrough::Race race = play.PlayRace(GetParam());
    ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
    EXPECT_EQ(race.level, 1);
    ASSERT_GE(race.racers, 2);
    ASSERT_GE(race.place, 1);
    ASSERT_LE(race.place, race.racers);
    const bool won = race.place == 1;
    RecordProperty("place", race.place);
    EXPECT_EQ(race.finishScreen, won ? "Complete" : "Lose") << "place " << race.place;
    play.Seconds(0.5f);
    // The result page shows the place the player finished in.
    Vellox::Application::Screens::FinishScreen* page = nullptr;
    if (won)
        page = &Playthrough::Find<Vellox::Application::Screens::Complete>();
    else
        page = &Playthrough::Find<Vellox::Application::Screens::Lose>();
    ASSERT_TRUE(page->IsCreated());
    EXPECT_NE(page->textPosition->GetValue().find(std::to_string(race.place)), std::string::npos)
        << page->textPosition->GetValue();
    EXPECT_EQ(CounterManager::values.level, won ? 2 : 1);
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt(CounterManager::levelStorageKey, 1), won ? 2 : 1) << "written at the finish";
}

INSTANTIATE_TEST_SUITE_P(Fingers, FirstRace, ::testing::Values(Playthrough::Finger::Autoplay, Playthrough::Finger::Slow),
                         [](const auto& info) { return info.param == Playthrough::Finger::Autoplay ? "Autoplay" : "Slow"; });

// A click made while the game was loading lands in the menu's first frame: on the settings button
// it opens the settings, it does not go through the button to the race's full-screen control.
TEST_F(FirstLaunch, AButtonPressedInTheMenusFirstFrameIsPressedNotTheRace)
{
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(Playthrough::MenuReady());
    play.Tap(Playthrough::ButtonOf(Playthrough::Find<Vellox::Application::Screens::Menu>(), "SettingsButton"));
    EXPECT_EQ(Playthrough::GlobalState(), "Menu") << "the press went to the race control under the button";
    play.Seconds(0.5f);
    EXPECT_EQ(Playthrough::ShownPopup(), "SettingsPopup");
}

// The counter rule over a run of races, some won with the good finger, some lost with a slow one:
// the next race plays the next level after a win and the same level after a loss, the menu says
// which, and the counter is on disk at once.
TEST_F(FirstLaunch, EachRacePlaysTheNextLevelOnlyAfterAWin)
{
    using Finger = Playthrough::Finger;
    ASSERT_TRUE(play.Start());
    const Finger fingers[] = {Finger::Autoplay, Finger::Slow, Finger::Autoplay,
                              Finger::Slow,     Finger::Slow, Finger::Autoplay};
    std::vector<Playthrough::Race> races;
    int wins = 0, losses = 0;
    for (std::size_t i = 0; i < std::size(fingers); ++i) {
        SCOPED_TRACE("race " + std::to_string(i + 1));
        const Playthrough::Race race = play.PlayRace(fingers[i]);
        ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
        EXPECT_EQ(race.levelLabel, "LEVEL " + std::to_string(race.level));
        if (!races.empty()) {
            const Playthrough::Race& before = races.back();
            EXPECT_EQ(race.level, before.level + (before.place == 1 ? 1 : 0))
                << "after place " << before.place << " on level " << before.level;
        }
        (race.place == 1 ? wins : losses) += 1;
        EXPECT_EQ(race.finishScreen, race.place == 1 ? "Complete" : "Lose");
        races.push_back(race);
        play.Seconds(1.2f);
        if (Playthrough::Screen() == "NewSkin") {
            // The offer is not this flow's business: refuse it and go on.
            ASSERT_TRUE(play.Press(Playthrough::Find<Vellox::Application::Screens::NewSkin>(), "LoseItButton", 4.0f));
            ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 5.0f));
        } else {
            ASSERT_TRUE(play.Continue()) << "screen " << Playthrough::Screen();
        }
        EXPECT_EQ(Playthrough::LevelLabel(), "LEVEL " + std::to_string(CounterManager::values.level));
    }
    EXPECT_GE(wins, 1) << "the good finger won no race";
    EXPECT_GE(losses, 1) << "the slow finger lost no race";
    EXPECT_EQ(CounterManager::values.level, 1 + wins);
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt(CounterManager::levelStorageKey, 1), 1 + wins);

    // The analytics journal in the save folder tells the same story, race by race.
    std::ifstream journal(game.saves() / "analytics.jsonl");
    ASSERT_TRUE(journal) << "no analytics.jsonl in " << game.saves();
    std::vector<std::string> expected, seen;
    for (const Playthrough::Race& race : races) {
        expected.push_back("levelStarted " + std::to_string(race.level));
        expected.push_back((race.place == 1 ? "levelSucceed " : "levelFailed ") + std::to_string(race.level));
    }
    const std::regex line("\\{\"event\":\"(level[A-Za-z]+)\",\"level\":(\\d+)");
    for (std::string text; std::getline(journal, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line) && m[1] != "levelFinished") seen.push_back(m[1].str() + " " + m[2].str());
    }
    EXPECT_EQ(seen, expected);
}

// A restart in a process of its own finds the level counter and the currency of the last won race,
// and its next race plays that level.
TEST_F(FirstLaunch, ARestartFindsTheLevelReachedAndPlaysIt)
{
    ASSERT_TRUE(play.Start());
    int wins = 0;
    int currencyAtLastWin = 0;
    for (int i = 0; i < 8 && wins < 2; ++i) {
        const Playthrough::Race race = play.PlayRace();
        ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
        if (race.place == 1) {
            ++wins;
            currencyAtLastWin = CounterManager::values.currency;
        }
        play.Seconds(1.2f);
        if (Playthrough::Screen() == "NewSkin") break;
        ASSERT_TRUE(play.Continue());
    }
    ASSERT_GE(wins, 1) << "no race was won: nothing to carry over";
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string(), true);
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["prefs.source"], "main");
    EXPECT_EQ(restart["prefs.setAside"], "0");
    EXPECT_EQ(restart["screen"], "Menu");
    EXPECT_EQ(restart["level"], std::to_string(1 + wins));
    EXPECT_EQ(restart["levelLabel"], "LEVEL " + std::to_string(1 + wins));
    EXPECT_EQ(restart["currency"], std::to_string(currencyAtLastWin));
    EXPECT_EQ(restart["race.level"], std::to_string(1 + wins));
    EXPECT_EQ(restart["race.finished"], "true");
}

// An impatient player double-clicks next, then taps to start at once: one way to the menu, and the
// countdown that follows is not thrown back to it.
TEST_F(FirstLaunch, ADoubleClickOnNextLeadsToOneMenuAndTheNextRaceStarts)
{
    ASSERT_TRUE(play.Start());
    const Playthrough::Race race = play.PlayRace();
    ASSERT_TRUE(race.finished) << race.stoppedAt;
    play.Seconds(1.2f);
    ASSERT_TRUE(race.finishScreen == "Complete" || race.finishScreen == "Lose");
    ASSERT_EQ(Playthrough::Screen(), race.finishScreen) << "no offer is due after one race";
    int menus = 0;
    auto& menu = *Vellox::Application::Managers::StatesManager::globalStateMachine()
                      .GetState<Vellox::Application::Controllers::GameStateMachine::Menu>();
    static const char key = 0;
    menu.enter += Vellox::Action::Subscriber::Callable(&key, [&] { ++menus; });
    Vellox::Presentations::Presentation& page =
        race.finishScreen == "Complete"
            ? static_cast<Vellox::Presentations::Presentation&>(Playthrough::Find<Vellox::Application::Screens::Complete>())
            : Playthrough::Find<Vellox::Application::Screens::Lose>();
    auto& button = Playthrough::ButtonOf(page, "ActionButton");
    play.Tap(button);
    play.Tap(button);
    ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 3.0f)) << Playthrough::GlobalState() << " / " << Playthrough::Screen();
    play.TapScreen();
    ASSERT_EQ(Playthrough::GlobalState(), "Countdown");
    std::string states;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        game.Frames(1);
        if (states.empty() || states.substr(states.rfind(' ') + 1) != Playthrough::GlobalState())
            states += " " + Playthrough::GlobalState();
    }
    EXPECT_EQ(states, " Countdown Game") << "states after the tap";
    EXPECT_EQ(menus, 1) << "the menu was entered (and the level reset) more than once";
}

} // namespace
