// A race on a level already raced in the session allocates nothing while it runs: every pool,
// physics body, animator binding and buffer it needs was made by the first race or at level start.
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameHarness.h"

#include "engine/platform/Preferences.h"
#include "game/flow/CounterManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/RaceSession.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

namespace Game = Vellox::Application;
using Machine = Game::Controllers::GameStateMachine;
constexpr int kFrameCap = 60 * 300;

struct RaceAllocations {
    bool finished = false;
    long long racingFrames = 0;
    long long allocations = 0;
    std::string allocatingFrames; // "frame:count" of the first few that allocated
    long long finishFrame = -1;   // allocations of the frame that ended the race
};

// Steps until the session has `results` results. Counted: the frames that start and end in the
// race itself (the frame that ends it brings the finish screen and the save, and is left out).
RaceAllocations RunRace(TestSupport::GameHarness& game, const Game::Entities::RaceSession& session, std::size_t results)
{
    RaceAllocations race;
    auto& global = Game::Managers::StatesManager::globalStateMachine();
    int shown = 0;
    for (long long frame = 0; frame < kFrameCap && session.Results().size() < results; ++frame) {
        const bool racingBefore = global.IsState<Machine::Game>();
        const long long before = TestSupport::AllocationCount();
        game.Frames(1);
        const long long made = TestSupport::AllocationCount() - before;
        if (racingBefore && !global.IsState<Machine::Game>()) race.finishFrame = made;
        if (!racingBefore || !global.IsState<Machine::Game>()) continue;
        ++race.racingFrames;
        race.allocations += made;
        if (made && shown++ < 8)
            race.allocatingFrames += " " + std::to_string(race.racingFrames) + ":" + std::to_string(made);
    }
    race.finished = session.Results().size() >= results && session.Results()[results - 1].finished;
    return race;
}

class WarmRace : public testing::TestWithParam<int> {};

TEST_P(WarmRace, SecondRaceOfALevelAllocatesNothingWhileRacing)
{
    const int level = GetParam();
    TestSupport::GameHarness game{[] {
        TestSupport::GameHarnessOptions o;
        o.seed = 7;
        o.installGame = false;
        return o;
    }()};
    Engine::Platform::Preferences::Main().SetInt(Game::Managers::CounterManager::levelStorageKey, level);
    game.InstallGame();
    Game::Entities::RaceSession session(INT_MAX, {}, {});

    const RaceAllocations first = RunRace(game, session, 1);
    ASSERT_TRUE(first.finished) << "the warm-up race of level " << level << " did not finish";
    // The session moves on to the next level; the measured race plays the same one again.
    Game::Managers::CounterManager::SetStoredLevel(level);
    // Saves are written by the store's own thread, which the count includes: its first writes are done
    // before the measured race (a warm writer allocates nothing: the store's own tests check it).
    Engine::Platform::Preferences::Main().WaitForWrites();
    const RaceAllocations second = RunRace(game, session, 2);
    ASSERT_TRUE(second.finished) << "the measured race of level " << level << " did not finish";
    ASSERT_EQ(session.Results()[1].level, level);
    ASSERT_GT(second.racingFrames, 60 * 20) << "a race of level " << level << " lasts longer than that";
    EXPECT_EQ(second.allocations, 0) << "level " << level << ", racing frame:allocations" << second.allocatingFrames;
}

// The frame that ends a race saves the progress twice, writes the analytics line and opens the result
// page. Once the pages have shown their numbers, the frame asks for no memory. Until then a glyph drawn
// for the first time at a size is rasterised by the font library, which allocates: on this level the
// counters' digits are all in the atlas after ten races.
TEST(WarmRaceFinish, TheFrameThatEndsARaceAllocatesNothingOnceThePagesShowedTheirDigits)
{
    constexpr int kLevel = 10;
    constexpr std::size_t kWarmRaces = 10, kMeasuredRaces = 4;
    TestSupport::GameHarness game{[] {
        TestSupport::GameHarnessOptions o;
        o.seed = 7;
        o.installGame = false;
        return o;
    }()};
    Engine::Platform::Preferences::Main().SetInt(Game::Managers::CounterManager::levelStorageKey, kLevel);
    game.InstallGame();
    Game::Entities::RaceSession session(INT_MAX, {}, {});

    std::string seen; // "race:place:allocations of its finish frame"
    long long measured = 0;
    for (std::size_t races = 1; races <= kWarmRaces + kMeasuredRaces; ++races) {
        const RaceAllocations race = RunRace(game, session, races);
        ASSERT_TRUE(race.finished) << "race " << races << " of level " << kLevel << " did not finish";
        ASSERT_GE(race.finishFrame, 0) << "race " << races << " ended outside a game frame";
        ASSERT_EQ(session.Results()[races - 1].level, kLevel);
        seen += " " + std::to_string(races) + ":" + std::to_string(session.Results()[races - 1].place) + ":" +
                std::to_string(race.finishFrame);
        Game::Managers::CounterManager::SetStoredLevel(kLevel);
        if (races > kWarmRaces) measured += race.finishFrame;
    }
    EXPECT_EQ(measured, 0) << "race:place:allocations of the finish frame" << seen;
}

// Every shipped level: plain roads, moving obstacles and boosts, the hardest blocks.
INSTANTIATE_TEST_SUITE_P(Levels, WarmRace, testing::Range(1, 31),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

} // namespace
