// The level bookkeeping in the whole game, booted headless: a race's result decided by where the
// test puts the racers' heads.
#include "tests/support/GameHarness.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/StorageManager.h"
#include "game/flow/CounterManager.h"
#include "game/flow/ILevelServices.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Character.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <ostream>
#include <string>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Entities::Character;
using Vellox::Application::Managers::CharactersManager;
using Vellox::Application::Managers::CounterManager;
using Vellox::Application::Managers::ILevelServices;
using Vellox::Application::Managers::LevelsManager;
using Vellox::Application::Managers::PlayerManager;
using Vellox::Application::Managers::SettingsManager;
using Vellox::Application::Managers::StatesManager;
using Vellox::Managers::StorageManager;
namespace AppEvents = Vellox::Application;

// One string for events, service calls and state changes alike, so that the order between these
// different sources can be compared.
std::string journal;

class RecordingServices : public ILevelServices {
public:
    void EnableAggressivePromotion() override { journal += "promotion;"; }
    void ShowRatingPopup() override { journal += "rating;"; }
};

// Changes z alone and keeps x and y, since the finish is decided by the head's z against the level
// length.
void SetHeadZ(Character& racer, float z)
{
    auto& head = racer.head->GetTransform();
    glm::vec3 p = head.Position();
    p.z = z;
    head.SetPosition(p);
}

// Boots a whole game for each test and connects the journal to the result events, the service
// calls and the entry into the Finish state. RaceTo then plays a race by moving heads instead of
// simulating the run, so the finishing place is fixed by the test.
class Levels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: the handlers below attach to the state machine and events of the booted
        // game. A failed boot ends SetUp here.
        ASSERT_TRUE(game.Boot());
        ILevelServices::Install(&services);
        AppEvents::Events::LevelSucceed +=
            Vellox::Event<int, int>::Subscriber::Callable(&journal, [](int level, int position) {
                journal += "succeed(" + std::to_string(level) + "," + std::to_string(position) + ");";
            });
        AppEvents::Events::LevelFailed +=
            Vellox::Event<int, int>::Subscriber::Callable(&journal, [](int level, int position) {
                journal += "failed(" + std::to_string(level) + "," + std::to_string(position) + ");";
            });
        AppEvents::Events::LevelFinished += Vellox::Event<int>::Subscriber::Callable(
            &journal, [](int level) { journal += "finished(" + std::to_string(level) + ");"; });
        StatesManager::globalStateMachine().GetState<GameStateMachine::Finish>()->enter +=
            Vellox::Action::Subscriber::Callable(&journal, [] { journal += "finish-state;"; });
    }
    // The installed pointer refers to a member of this fixture, and services is destroyed before
    // game. Taking it back here leaves no moment in which the game could call a destroyed object.
    void TearDown() override { ILevelServices::Install(nullptr); }

    // The race begins; the player's head crosses the line `ahead` of the first bot's, or behind it.
    void RaceTo(bool playerFirst)
    {
        // The race is reached by way of Countdown, and one frame runs before the level length and
        // the racers are read. A failed ASSERT leaves only this helper, so the calling test still
        // continues with its own checks.
        auto& machine = StatesManager::globalStateMachine();
        machine.ChangeState<GameStateMachine::Countdown>();
        machine.ChangeState<GameStateMachine::Game>();
        game.Frames(1);
        const float length = LevelsManager::GetLevelLength();
        ASSERT_GT(length, 0.0f);
        Character* player = PlayerManager::GetPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_GE(CharactersManager::GetCharacters().size(), 2u);
        // The first character serves as the rival, so it must not be the player; otherwise moving
        // it would decide nothing about the place.
        Character* rival = CharactersManager::GetCharacters().front();
        ASSERT_NE(rival, player);
        // Drops what the boot and the start of the race recorded, so the journal holds only the
        // finish.
        journal.clear();
        SetHeadZ(*player, length + 1.0f);
        // With the rival at length + 3 and the player at length + 1 the player is second.
        // Otherwise the rival stays where the first frame left it and the player is first.
        if (!playerFirst) SetHeadZ(*rival, length + 3.0f);
        // Both heads are in place before this single frame, so the place is judged with the two of
        // them already moved.
        game.Frames(1);
    }

    TestSupport::GameHarness game;
    RecordingServices services;
};

TEST_F(Levels, AFreshInstallPlaysLevelOne)
{
    EXPECT_EQ(LevelsManager::GetCurrentLevel(), 1);
    EXPECT_EQ(CounterManager::values.level, 1);
    EXPECT_FALSE(LevelsManager::IsCurrentLevelSucceed());
}

// One row of the finish table: the settings and the winner go in; the expected journal, the stored
// level and the result flag come out.
struct FinishCase {
    const char* name;
    int placeToWinMin;
    int promotionLevel;
    bool playerFirst;
    const char* journal;
    int nextLevel;
    bool succeed;
};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

// Levels already derives from Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LevelsFinish : public Levels, public ::testing::WithParamInterface<FinishCase> {};

// The order of the finish, the promotion and rating calls, and the level counter kept on the device.
TEST_P(LevelsFinish, AnnouncesTheResultInOrderAndStoresTheCounter)
{
    const FinishCase& c = GetParam();
    SettingsManager::application().placeToWinMin = c.placeToWinMin;
    SettingsManager::application().aggressivePromotionAfterLevel = c.promotionLevel;
    RaceTo(c.playerFirst);
    EXPECT_EQ(journal, c.journal);
    EXPECT_TRUE(StatesManager::globalStateMachine().IsState<GameStateMachine::Finish>());
    EXPECT_EQ(LevelsManager::IsCurrentLevelSucceed(), c.succeed);
    // Both flags agree right after the finish. They part at the next reset, when the current one
    // is cleared and the previous one is kept.
    EXPECT_EQ(LevelsManager::IsPreviousLevelSucceed(), c.succeed);
    EXPECT_EQ(CounterManager::values.level, c.nextLevel);
    // Reopening the saves makes the next read come from what was stored, not from values still
    // held in memory.
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt("values.level", 1), c.nextLevel);
}

// A place wins when it is not above placeToWinMin: second place loses with 1 and wins with 2. A
// win moves the level from 1 to 2, a loss leaves it at 1. With the promotion level at 1, a win
// calls the promotion before the result event and the rating after the Finish state is entered,
// while a loss calls neither.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelsFinish,
    ::testing::Values(
        FinishCase{"FirstWins", 1, 3, true, "succeed(1,1);finished(1);finish-state;", 2, true},
        FinishCase{"SecondLosesWithPlaceToWinMin1", 1, 3, false, "failed(1,2);finished(1);finish-state;", 1, false},
        FinishCase{"SecondWinsWithPlaceToWinMin2", 2, 3, false, "succeed(1,2);finished(1);finish-state;", 2, true},
        FinishCase{"WinningThePromotionLevel", 1, 1, true, "promotion;succeed(1,1);finished(1);finish-state;rating;", 2,
                   true},
        FinishCase{"LosingThePromotionLevel", 1, 1, false, "failed(1,2);finished(1);finish-state;", 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Levels, IsFinishedAtAProgressOfExactlyOne)
{
    auto& machine = StatesManager::globalStateMachine();
    machine.ChangeState<GameStateMachine::Countdown>();
    machine.ChangeState<GameStateMachine::Game>();
    Character* player = PlayerManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    const float length = LevelsManager::GetLevelLength();
    // No frame runs after the head is moved, so IsLevelFinished has to work from the position at
    // the moment of the call. Just short of the line is not finished; exactly on it is.
    SetHeadZ(*player, length - 0.01f);
    EXPECT_FALSE(LevelsManager::IsLevelFinished());
    SetHeadZ(*player, length);
    EXPECT_TRUE(LevelsManager::IsLevelFinished());
}

TEST_F(Levels, LevelStartedIsRaisedOncePerLevel)
{
    int started = 0;
    AppEvents::Events::LevelStarted += Vellox::Event<int>::Subscriber::Callable(&started, [&](int level) {
        EXPECT_EQ(level, 1);
        ++started;
    });
    auto& machine = StatesManager::globalStateMachine();
    machine.ChangeState<GameStateMachine::Countdown>();
    machine.ChangeState<GameStateMachine::Game>();
    // The second pass through Countdown and Game belongs to the same level, as no finish or reset
    // came between, so the event must not be raised again.
    machine.ChangeState<GameStateMachine::Countdown>();
    machine.ChangeState<GameStateMachine::Game>();
    EXPECT_EQ(started, 1);
}

// Coins collected in a level reach the device when the level ends, won or lost; quitting right
// after a lost level keeps them.
struct CurrencyCase {
    const char* name;
    bool playerFirst;
};
void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.name; }
// Runs the same coin check after a win and after a loss, because storing must not depend on the
// result.
class LevelsCurrency : public Levels, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(LevelsCurrency, CoinsAreStoredAtTheFinish)
{
    SettingsManager::application().placeToWinMin = 1;
    int changes = 0;
    AppEvents::Events::CurrencyChanged += Vellox::Event<int>::Subscriber::Callable(&changes, [&](int change) {
        EXPECT_EQ(change, 1);
        ++changes;
    });
    // The coins are collected before the race begins. Each raises CurrencyChanged with a change of
    // 1, so three coins give three calls and a total of 3.
    for (int i = 0; i < 3; ++i) AppEvents::Events::PlayerCoinCollected.Call();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(CounterManager::values.currency, 3);
    // The total is already 3 in memory while the store still yields the default, which shows that
    // coins are not written one by one.
    EXPECT_EQ(StorageManager::GetInt("values.currency", 0), 0) << "not before the finish";
    RaceTo(GetParam().playerFirst);
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt("values.currency", 0), 3);
    // The default of -1 tells an absent key from a stored 0, so this also proves that the best
    // score is written at the finish.
    EXPECT_EQ(StorageManager::GetInt("values.score.best", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelsCurrency,
                         ::testing::Values(CurrencyCase{"AfterAWin", true}, CurrencyCase{"AfterALoss", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Levels, TheNextResetPlaysTheNextLevelAndClearsTheLevelCounters)
{
    SettingsManager::application().placeToWinMin = 1;
    AppEvents::Events::PlayerCoinCollected.Call();
    RaceTo(true);
    // Entering Menu raises the reset events, and these move the game on to the level won in the
    // race.
    StatesManager::globalStateMachine().ChangeState<GameStateMachine::Menu>();
    EXPECT_EQ(LevelsManager::GetCurrentLevel(), 2);
    EXPECT_FALSE(LevelsManager::IsCurrentLevelSucceed());
    EXPECT_TRUE(LevelsManager::IsPreviousLevelSucceed());
    // The one coin is dropped from the level's own count but stays in the total below.
    EXPECT_EQ(CounterManager::values.levelCurrency, 0);
    EXPECT_EQ(CounterManager::values.currency, 1);
}

// An edited save at the largest value: the next coin and the next win keep it there instead of wrapping.
TEST_F(Levels, CountersAtTheirLargestValueStopThere)
{
    SettingsManager::application().placeToWinMin = 1;
    constexpr std::int32_t largest = INT32_MAX;
    // The counters are set in memory after the boot, so the limits are met by the game's own steps
    // and not by reading a save.
    CounterManager::values.currency = largest;
    CounterManager::values.level = largest;
    AppEvents::Events::PlayerCoinCollected.Call();
    EXPECT_EQ(CounterManager::values.currency, largest);
    // The win would add 1 to the level, which has to stay at the limit; the finish then stores
    // both counters.
    RaceTo(true);
    EXPECT_EQ(CounterManager::values.level, largest);
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt("values.currency", 0), largest);
    EXPECT_EQ(StorageManager::GetInt("values.level", 0), largest);
    // The same rule at the lower end: taking 5 from the smallest value leaves it unchanged.
    CounterManager::values.currency = INT32_MIN;
    CounterManager::RemoveCurrency(5);
    EXPECT_EQ(CounterManager::values.currency, INT32_MIN);
}

} // namespace
