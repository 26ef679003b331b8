/*
 * Runs the chain of timed presents against a clock the test sets, checking waits, announcements,
 * stored values and clock jumps. Start writes the settings and initializes the manager, At moves
 * the clock and runs one frame, and Take reports a present as received. The manager's state is
 * static and its moment and index live in the preferences, so the clock and any stored values have
 * to be set before Start.
 */
#include "ProgressionFixture.h"

#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"
#include "game/progression/PresentManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Vellox::Managers::PresentManager;
using Vellox::Managers::StorageManager;
using State = PresentManager::State;

class Presents : public ProgressionFixture {
protected:
    // The default chain has two presents, due 60 s and then 120 s after the stored moment.
    void Start(std::string_view yaml = "values:\n  - time: 60\n    currency: 10\n  - time: 120\n    currency: 20\n")
    {
        Write("Settings/settings.present.yaml", yaml);
        OpenAssets();
        Vellox::Events::PresentBecameAvailable.SubscribeVoid([this] { ++becameAvailable; });
        PresentManager::Initialize();
    }
    void At(std::int64_t time)
    {
        now = time;
        Vellox::Events::Update.Call();
    }
    void Take() { Vellox::Events::PresentReceived.Call(); }
    int StoredTime() const { return StorageManager::GetInt(PresentManager::timeKey, 0); }

    int becameAvailable = 0;
};

TEST_F(Presents, TheChainWaitsForEachPresentAndWrapsAfterTheLast)
{
    now = 1000;
    Start();
    EXPECT_EQ(StoredTime(), 1000);
    EXPECT_EQ(PresentManager::index, 0);
    EXPECT_EQ(PresentManager::CurrentState(), State::Waiting);
    EXPECT_EQ(PresentManager::GetTime(), 1060);

    At(1059);
    EXPECT_EQ(becameAvailable, 0);
    At(1060);
    EXPECT_EQ(becameAvailable, 1);
    At(1061);
    EXPECT_EQ(becameAvailable, 1) << "announced once";
    EXPECT_TRUE(PresentManager::IsPresentAvailable());

    // Taken 40 s after it was due. The next wait runs from the take, so it ends at 1100 + 120 =
    // 1220 and not at 1060 + 120 = 1180.
    now = 1100;
    Take();
    EXPECT_EQ(PresentManager::index, 1);
    EXPECT_EQ(StorageManager::GetInt(PresentManager::indexKey, -1), 1);
    EXPECT_EQ(StoredTime(), 1100);
    EXPECT_EQ(PresentManager::GetTime(), 1220);
    // Asking for the state also moves it from Available back to Waiting; without that the frame at
    // 1220 would announce nothing, as the next test shows.
    EXPECT_EQ(PresentManager::GetState(), State::Waiting);
    At(1219);
    EXPECT_EQ(becameAvailable, 1);
    At(1220);
    EXPECT_EQ(becameAvailable, 2);

    now = 1300;
    Take();
    EXPECT_EQ(PresentManager::index, 0) << "wrapped after the last present";
    EXPECT_EQ(PresentManager::GetTime(), 1360);
}

TEST_F(Presents, AfterATakeTheNextAnnouncementWaitsUntilSomeoneAsks)
{
    now = 1000;
    Start();
    At(1060);
    ASSERT_EQ(becameAvailable, 1);
    now = 1060;
    Take();
    // The second present was due at 1060 + 120 = 1180, yet an announcement needs a change from
    // Waiting to Available, and no one has asked for the state since the take.
    At(2000);
    EXPECT_EQ(becameAvailable, 1) << "the state is still Available from before the take";
    EXPECT_EQ(PresentManager::GetState(), State::Available);
}

TEST_F(Presents, ARestartKeepsTheIndexAndTheWait)
{
    now = 1000;
    Start();
    now = 1100;
    Take();
    Restart();
    now = 1150;
    // Reset does not clear the progress: it reads the stored index and moment again, which the
    // take had already written to disk.
    PresentManager::Reset();
    EXPECT_EQ(PresentManager::index, 1);
    EXPECT_EQ(PresentManager::GetTime(), 1220);
}

TEST_F(Presents, AClockSetForwardMakesThePresentAvailableEarly)
{
    now = 1000;
    Start();
    At(100'000);
    EXPECT_EQ(becameAvailable, 1);
    EXPECT_EQ(PresentManager::index, 0);
}

TEST_F(Presents, AClockSetBackRestartsTheWaitFromNow)
{
    now = 10'000;
    Start();
    // The stored 10000 is now ahead of the clock. Left alone it would hold the present back until
    // 10060, so the frame stores 5000 instead.
    At(5'000);
    EXPECT_EQ(StoredTime(), 5'000);
    EXPECT_EQ(PresentManager::GetTime(), 5'060);
    At(5'059);
    EXPECT_EQ(becameAvailable, 0);
    At(5'060);
    EXPECT_EQ(becameAvailable, 1);
}

TEST_F(Presents, AStoredIndexBeyondTheChainStartsItOver)
{
    StorageManager::SetInt(PresentManager::timeKey, 500);
    StorageManager::SetInt(PresentManager::indexKey, 7);
    now = 1000;
    Start();
    EXPECT_EQ(PresentManager::index, 0);
    EXPECT_EQ(StorageManager::GetInt(PresentManager::indexKey, -1), 0);
}

TEST_F(Presents, AChainWithoutPresentsStopsStartUpNamingTheFile)
{
    now = 1000;
    try {
        Start("values: []\n");
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("settings.present"), std::string::npos) << e.what();
    }
}

// Moments of the device clock either side of 2038-01-19, when 32-bit seconds run out.
constexpr std::int64_t k2027 = 1'830'297'600; // 2028-01-01 less a day or so: late 2027
// Above 2147483647, so it does not fit a signed 32-bit int, while k2027 does.
constexpr std::int64_t k2040 = 2'208'988'800; // 2040-01-01

TEST_F(Presents, ASaveFrom2027IsReadIn2040AndTheTimeStoredThenHolds)
{
    // Today's saves hold the moment as a plain 32-bit int.
    StorageManager::SetInt(PresentManager::timeKey, static_cast<std::int32_t>(k2027));
    now = k2040;
    Start();
    EXPECT_EQ(PresentManager::GetState(), State::Available) << "twelve years is longer than a minute";
    Take();
    EXPECT_EQ(PresentManager::index, 1);
    EXPECT_EQ(PresentManager::GetTime(), k2040 + 120) << "the moment stored in 2040 reads back as 2040";
    now = k2040 + 119;
    EXPECT_EQ(PresentManager::GetState(), State::Waiting);
    now = k2040 + 120;
    EXPECT_EQ(PresentManager::GetState(), State::Available);
}

TEST_F(Presents, ASaveFrom2040IsAheadOfAClockIn2027AndTheWaitStartsAgain)
{
    now = k2040;
    Start();
    Take();
    PresentManager::Save(0);
    now = k2027;
    // No frame has run since the clock moved, so the query itself has to notice the moment ahead.
    EXPECT_EQ(PresentManager::GetState(), State::Waiting);
    EXPECT_EQ(PresentManager::GetTime(), k2027 + 120) << "a moment ahead of the clock restarts the wait from now";
}

TEST_F(Presents, AWaitAcrossJanuary2038EndsOnTime)
{
    constexpr std::int64_t lastSigned = 2'147'483'647;
    // The 60 s wait starts 30 s before the signed 32-bit limit and ends 30 s after it.
    now = lastSigned - 30;
    Start();
    At(lastSigned + 29);
    EXPECT_EQ(becameAvailable, 0) << "59 s of a 60 s wait";
    At(lastSigned + 30);
    EXPECT_EQ(becameAvailable, 1);
}

} // namespace
