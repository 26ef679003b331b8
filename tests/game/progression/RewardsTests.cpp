/*
 * Plays a circle of timed reward steps against a clock the test sets: when a step is offered, what
 * claiming or missing it does, and what survives a restart or a clock change. A frame, sent as the
 * Update event, moves the manager on; ReceiveReward then turns an available step into a waiting
 * one. The first launch stamps the stored moment from the clock, so now has to be set before
 * Start. Index, circle, moment and the received flag live in the preferences, where the tests
 * compare them with what the manager reports.
 */
#include "ProgressionFixture.h"

#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"
#include "game/progression/RewardsManager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <ostream>
#include <string>

namespace {

using Vellox::Managers::RewardsManager;
using Vellox::Managers::StorageManager;
using State = RewardsManager::State;

// Step i is worth (i + 1) * 10, so three steps give 10, 20 and 30.
std::string RewardsYaml(bool reset, int between, int delay, int steps)
{
    std::string text = std::string("shouldResetWhenStepMissed: ") + (reset ? "true" : "false") +
                       "\ntimeBetweenSteps: " + std::to_string(between) +
                       "\ntimeDelayWhenFirstLaunch: " + std::to_string(delay) + "\nstepValues:\n";
    for (int i = 0; i < steps; ++i) text += "  - stepRewardCurrency: " + std::to_string((i + 1) * 10) + "\n";
    return text;
}

class Rewards : public ProgressionFixture {
protected:
    // By default a circle has three steps, 100 s apart, with no first delay and with a missed step
    // resetting the streak.
    void Start(bool reset = true, int between = 100, int delay = 0, int steps = 3)
    {
        Write("Settings/settings.rewards.yaml", RewardsYaml(reset, between, delay, steps));
        OpenAssets();
        Vellox::Events::RewardStateAvailable.SubscribeVoid([this] { ++available; });
        Vellox::Events::RewardStateChanged.SubscribeVoid([this] { ++changed; });
        RewardsManager::Initialize();
    }
    void Frame() { Vellox::Events::Update.Call(); }
    // Moves the clock to `time` and runs one frame.
    void At(std::int64_t time)
    {
        now = time;
        Frame();
    }
    int StoredTime() const { return StorageManager::GetInt(RewardsManager::timeKey, 0); }

    int available = 0;
    int changed = 0;
};

TEST_F(Rewards, TheFirstLaunchSetsTheClockBackAndTheFirstFrameOffersStepZero)
{
    now = 5'000'000;
    Start(true, 86400, 3600, 7);
    EXPECT_EQ(RewardsManager::GetState(), State::None);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), -1);
    // With now at 5000000 the stored moment is 4910000. Adding one wait of 86400 gives 4996400,
    // already 3600 s in the past, which is why the first frame can offer step 0.
    EXPECT_EQ(StoredTime(), now - 86400 - 3600);
    EXPECT_EQ(RewardsManager::GetNextStepTime(), now - 3600);
    // With no step offered yet there is nothing left unclaimed, and the flag reads as received.
    EXPECT_TRUE(RewardsManager::IsCurrentStepRewardReceived());
    EXPECT_EQ(available, 0);

    Frame();
    EXPECT_EQ(RewardsManager::GetState(), State::Available);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), 0);
    EXPECT_EQ(RewardsManager::GetCurrentCircle(), 0);
    // The moment stored is the frame's own time, not the 4996400 at which the step was due.
    EXPECT_EQ(StoredTime(), now);
    EXPECT_EQ(StorageManager::GetInt(RewardsManager::indexKey, -9), 0);
    EXPECT_FALSE(RewardsManager::IsCurrentStepRewardReceived());
    EXPECT_EQ(available, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(RewardsManager::GetStepValues(6), 70);
}

TEST_F(Rewards, ClaimingEveryStepWalksTheCircleAndStartsTheNextOne)
{
    now = 1000;
    Start();
    Frame();
    // Pairs of index and circle. After index 2 the index returns to 0 and the circle goes up by
    // one.
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 5; ++i) {
        // The frame above already offered step 0 at 1000; the others come at 1100, 1200, 1300 and
        // 1400.
        if (i > 0) At(1000 + 100 * i);
        EXPECT_EQ(RewardsManager::GetState(), State::Available) << "step " << i;
        EXPECT_EQ(RewardsManager::GetCurrentIndex(), expected[i][0]) << "step " << i;
        EXPECT_EQ(RewardsManager::GetCurrentCircle(), expected[i][1]) << "step " << i;
        RewardsManager::ReceiveReward();
        EXPECT_EQ(RewardsManager::GetState(), State::Waiting);
        EXPECT_EQ(StorageManager::GetInt(RewardsManager::receivedKey, 0), 1);
    }
    EXPECT_EQ(StorageManager::GetInt(RewardsManager::circleKey, 0), 1);
}

TEST_F(Rewards, AClaimedStepIsFollowedBetweenStepsAfterItCameNotAfterTheClaim)
{
    now = 1000;
    Start();
    Frame();
    // Claiming at 1090 does not move the stored 1000, so the next step is due at 1100, not at
    // 1190.
    At(1090);
    RewardsManager::ReceiveReward();
    At(1099);
    EXPECT_EQ(RewardsManager::GetState(), State::Waiting);
    At(1100);
    EXPECT_EQ(RewardsManager::GetState(), State::Available);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), 1);
}

TEST_F(Rewards, ReceivingOutsideAvailableFailsAndChangesNothing)
{
    now = 1000;
    Start();
    Frame();
    RewardsManager::ReceiveReward();
    try {
        RewardsManager::ReceiveReward();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can't receive reward when state of RewardsManager is not State.Available 😓");
    }
    EXPECT_EQ(RewardsManager::GetState(), State::Waiting);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), 0);
}

TEST_F(Rewards, ARestartKeepsTheStreakAndWhetherTheStepWasTaken)
{
    now = 1000;
    Start();
    Frame();
    RewardsManager::ReceiveReward();
    // No Save comes before this, so the claim must have written the flag, index and moment itself.
    Restart();
    RewardsManager::InitializeManagerData();
    EXPECT_EQ(RewardsManager::GetState(), State::Waiting);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), 0);
    EXPECT_EQ(StoredTime(), 1000);
}

// An unclaimed step when the next one comes: back to step 0 of circle 0 with the reset flag,
// the same step again without it.
struct MissedStepCase {
    const char* name;
    bool reset;
    // Steps claimed before one is left alone; it also decides where in the three-step circle the
    // miss happens.
    int claimedBeforeMiss;
    int index;
    int circle;
};
void PrintTo(const MissedStepCase& c, std::ostream* os) { *os << c.name; }

class RewardsMissedStep : public Rewards, public ::testing::WithParamInterface<MissedStepCase> {};

TEST_P(RewardsMissedStep, ReplacesTheUnclaimedStep)
{
    const MissedStepCase& c = GetParam();
    now = 1000;
    Start(c.reset);
    Frame();
    int t = 1000;
    for (int i = 0; i < c.claimedBeforeMiss; ++i) {
        RewardsManager::ReceiveReward();
        At(t += 100);
    }
    ASSERT_EQ(RewardsManager::GetState(), State::Available);
    // Steps offered on the way here have been counted too, so the check below needs a baseline.
    const int availableBefore = available;
    At(t + 99);
    EXPECT_EQ(available, availableBefore) << "the step is replaced only once timeBetweenSteps has passed";
    At(t + 100);
    EXPECT_EQ(RewardsManager::GetState(), State::Available);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), c.index);
    EXPECT_EQ(RewardsManager::GetCurrentCircle(), c.circle);
    EXPECT_EQ(StorageManager::GetInt(RewardsManager::indexKey, -9), c.index);
    EXPECT_EQ(StorageManager::GetInt(RewardsManager::circleKey, -9), c.circle);
    // Even a step that is offered again starts a new wait and raises the event once more.
    EXPECT_EQ(StoredTime(), t + 100);
    EXPECT_EQ(available, availableBefore + 1);
}

// Four claims pass (0, 0), (1, 0), (2, 0) and (0, 1), so the step left alone is (1, 1): keeping
// repeats it, resetting gives (0, 0). Two claims leave step 2 of circle 0 in the same way.
INSTANTIATE_TEST_SUITE_P(Table, RewardsMissedStep,
                         ::testing::Values(MissedStepCase{"ResetAtStep2", true, 2, 0, 0},
                                           MissedStepCase{"KeepAtStep2", false, 2, 2, 0},
                                           MissedStepCase{"ResetAfterAWholeCircle", true, 4, 0, 0},
                                           MissedStepCase{"KeepAfterAWholeCircle", false, 4, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewards, AClockSetForwardBringsOneStepEarly)
{
    now = 1000;
    Start();
    Frame();
    RewardsManager::ReceiveReward();
    At(1000 + 10 * 100);
    EXPECT_EQ(RewardsManager::GetState(), State::Available);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), 1) << "one step per elapsed wait, not one per 100 s skipped";
    // The wait restarts at the new clock time, so the following step is due at 2100.
    EXPECT_EQ(StoredTime(), 2000);
}

// A stored moment ahead of the clock means the wait has just begun: it is neither counted as
// negative time (a wait far longer than configured) nor skipped.
TEST_F(Rewards, AClockSetBackRestartsTheWaitFromNow)
{
    now = 10'000;
    Start();
    Frame();
    RewardsManager::ReceiveReward();
    // With 10000 kept, the next step would be due at 10100, that is 6100 s away.
    At(4'000);
    EXPECT_EQ(StoredTime(), 4'000);
    EXPECT_EQ(RewardsManager::GetState(), State::Waiting);
    EXPECT_EQ(RewardsManager::GetNextStepTime(), 4'100);
    At(4'099);
    EXPECT_EQ(RewardsManager::GetState(), State::Waiting);
    At(4'100);
    EXPECT_EQ(RewardsManager::GetState(), State::Available);
    EXPECT_EQ(RewardsManager::GetCurrentIndex(), 1);
}

TEST_F(Rewards, AClockSetBackWhileClosedRestartsTheWaitAtTheNextStart)
{
    now = 10'000;
    Start();
    Frame();
    RewardsManager::ReceiveReward();
    Restart();
    now = 9'000;
    // The correction is made during start-up itself: the stored moment is checked before a frame
    // has run.
    RewardsManager::InitializeManagerData();
    EXPECT_EQ(StoredTime(), 9'000);
    EXPECT_EQ(RewardsManager::GetState(), State::Waiting);
    At(9'100);
    EXPECT_EQ(RewardsManager::GetState(), State::Available);
}

TEST_F(Rewards, WithoutTimeBetweenStepsEveryFrameBringsANewStep)
{
    // Written without Start because timeBetweenSteps is left out. The clock stays at 1000, so the
    // wait must come out as zero for all three frames to offer a step, and as nobody claims it the
    // single step is offered again.
    Write("Settings/settings.rewards.yaml", "shouldResetWhenStepMissed: false\nstepValues:\n  - stepRewardCurrency: 5\n");
    OpenAssets();
    now = 1000;
    RewardsManager::Initialize();
    int steps = 0;
    Vellox::Events::RewardStateAvailable.SubscribeVoid([&] { ++steps; });
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(steps, 3);
}

constexpr std::int64_t k2027 = 1'830'297'600;
constexpr std::int64_t k2040 = 2'208'988'800;

TEST_F(Rewards, ASaveFrom2027IsReadIn2040AndTheNextStepTimeHolds)
{
    now = k2027;
    Start();
    // With no first delay the stored moment lies exactly one wait back, so a frame in the same
    // second offers step 0.
    At(k2027);
    ASSERT_EQ(RewardsManager::GetState(), RewardsManager::State::Available);
    RewardsManager::ReceiveReward();
    EXPECT_EQ(StoredTime(), static_cast<std::int32_t>(k2027)) << "before 2038 the stored form is what it always was";
    At(k2040);
    EXPECT_EQ(RewardsManager::GetState(), RewardsManager::State::Available);
    EXPECT_EQ(RewardsManager::GetNextStepTime(), k2040 + 100);
    RewardsManager::ReceiveReward();
    At(k2040 + 99);
    EXPECT_EQ(RewardsManager::GetState(), RewardsManager::State::Waiting);
}

TEST_F(Rewards, ASaveFrom2040IsAheadOfAClockIn2027AndTheWaitStartsAgain)
{
    now = k2040;
    Start();
    At(k2040);
    RewardsManager::ReceiveReward();
    At(k2040 + 100);
    // The step offered at k2040 + 100 is still unclaimed when the clock goes back.
    now = k2027;
    Frame();
    EXPECT_EQ(RewardsManager::GetNextStepTime(), k2027 + 100);
}

} // namespace
