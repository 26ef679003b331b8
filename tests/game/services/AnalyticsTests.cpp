// Analytics: level events reach the journal as JSON lines, the catalogue, rotation and the upload queue.
#include "game/core/Errors.h"
#include "game/core/FrameworkEvents.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsJournal.h"
#include "LocalHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/game/core/TempAssets.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using TestSupport::TempFolder;

namespace {

using Vellox::Analytics;
using Vellox::AnalyticsJournal;
using Vellox::Events;

// Both entries carry the id skin_unlocked, but they differ in name and only the first has a
// parameter, which lets the lookup test tell which one came back. The unquoted value 3 is expected
// to be read as a 32-bit integer, not as text.
constexpr const char* catalogue = R"(events:
  - id: skin_unlocked
    name: skin_unlocked_first
    description: first
    parameters:
      - name: skin
        description: which
        value: 3
  - id: skin_unlocked
    name: skin_unlocked_second
    description: second
    parameters: []
journal:
  maxFileBytes: 4096
)";

// Parses each line by itself, so a half-written or empty line throws from the JSON parser and
// fails the calling test. A missing file gives an empty list, because the first getline fails at
// once.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The catalogue is written before Open, so it is already on disk when the assets are opened.
class AnalyticsCatalogue : public TempAssets {
protected:
    void SetUp() override
    {
        TempAssets::SetUp();
        Write("Settings/settings.analytics.yaml", catalogue);
        Open();
    }
};

TEST_F(AnalyticsCatalogue, GetEventFindsTheFirstOfAnIdAndNamesAMissingOne)
{
    EXPECT_EQ(Analytics::GetEvent("skin_unlocked").name, "skin_unlocked_first");
    EXPECT_EQ(std::get<std::int32_t>(Analytics::GetEvent("skin_unlocked").GetParameter("skin")), 3);
    try {
        // Differs from the stored id only in case: ids are matched exactly, and the message
        // repeats the id as it was asked for.
        Analytics::GetEvent("Skin_Unlocked");
        FAIL() << "a missing id must fail";
    } catch (const Vellox::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "There is no event with id: Skin_Unlocked");
    }
    try {
        Analytics::GetEvent("skin_unlocked").SetParameter("colour", 1);
        FAIL() << "a missing parameter must fail";
    } catch (const Vellox::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Event parameter with name <b>colour</b> did not found");
    }
}

TEST_F(AnalyticsCatalogue, SendingAParameterStaysSetOnTheSharedEvent)
{
    // Pointers are collected rather than copies, because the test compares the identity of the two
    // events.
    std::vector<Vellox::AnalyticsEvent*> sent;
    Events::AnalyticsRequest += Vellox::Event<Vellox::AnalyticsEvent*>::Subscriber::Callable(
        &sent, [&](Vellox::AnalyticsEvent* e) { sent.push_back(e); });
    Analytics::SendEventWithParameter("skin_unlocked", "skin", std::string("tiger"));
    // No parameter is given here, yet the event still carries "tiger": sending writes into the
    // shared event and does not bring back the catalogue's 3 afterwards.
    Analytics::SendEvent("skin_unlocked");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(std::get<std::string>(sent[1]->GetParameter("skin")), "tiger");
}

class Journal : public AnalyticsCatalogue {
protected:
    void SetUp() override
    {
        AnalyticsCatalogue::SetUp();
        Analytics::Initialize();
    }
    void TearDown() override
    {
        // The journal's clock captures this fixture and its file lies in the fixture's folder, so
        // the journal is removed before either goes away.
        AnalyticsJournal::Install(nullptr);
        AnalyticsCatalogue::TearDown();
    }
    AnalyticsJournal& Install(AnalyticsJournal::Options options)
    {
        AnalyticsJournal::Install(std::make_unique<AnalyticsJournal>(folder.Path(), options, [this] { return now; }));
        return *AnalyticsJournal::Installed();
    }
    TempFolder folder;
    // Read through the lambda whenever the journal asks for the time, so a test moves the clock by
    // assigning here.
    double now = 1000.0;
};

TEST_F(Journal, AWonAndALostLevelBecomeOneLineEach)
{
    AnalyticsJournal& journal = Install(AnalyticsJournal::ReadOptions());
    Events::LevelStarted.Call(7);
    now = 1042.5;
    Events::LevelSucceed.Call(7, 2);
    // Five events are raised but four lines are expected, since this one writes nothing.
    Events::LevelFinished.Call(7);
    Events::LevelStarted.Call(8);
    Events::LevelFailed.Call(8, 4);
    const auto lines = ReadLines(journal.FilePath());
    ASSERT_EQ(lines.size(), 4u) << "the finished event goes nowhere";
    // Parsed values are compared, not text, so key order and spacing may change freely.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":1000.0,"event":"levelStarted","level":7})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time":1042.5,"event":"levelSucceed","level":7,"score":2})"));
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"time":1042.5,"event":"levelFailed","level":8,"score":4})"));
}

TEST_F(Journal, WithoutABindingLevelEventsGoNowhere)
{
    Events::LevelSucceed.Call(7, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / AnalyticsJournal::fileName));
}

TEST_F(Journal, TheFileRotatesPastItsLimitAndKeepsEveryLine)
{
    AnalyticsJournal::Options options;
    options.maxFileBytes = 600;
    AnalyticsJournal& journal = Install(options);
    // A line of this shape takes about 60 bytes, so thirty come to roughly 1,800 and pass the
    // 600-byte limit more than once.
    for (int level = 1; level <= 30; ++level) Events::LevelSucceed.Call(level, 1);
    const auto current = ReadLines(journal.FilePath());
    const auto rotated = ReadLines(folder.Path() / AnalyticsJournal::rotatedFileName);
    EXPECT_LE(std::filesystem::file_size(journal.FilePath()), 600u);
    ASSERT_FALSE(rotated.empty());
    EXPECT_EQ(current.back()["level"], 30);
    // The last level of the rotated file and the first of the current one must be neighbours,
    // which shows that the latest switch neither lost nor doubled a line.
    EXPECT_EQ(rotated.back()["level"].get<int>() + 1, current.front()["level"].get<int>());
}

// Gives up after 500 rounds of 5 ms, about 2.5 seconds. The condition is tested before each pump
// and once more at the end, so the last pump counts too.
bool PumpUntil(AnalyticsJournal& journal, const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i) {
        journal.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST_F(Journal, TheUploadQueueIsBoundedAndSurvivesAFailedRequest)
{
    LocalHttpServer server(500);
    AnalyticsJournal::Options options;
    options.endpoint = server.Address() + "events";
    // Six events meet a queue of four: levels 1 and 2, the oldest, are dropped and 3 to 6 stay.
    // The batch size of 10 is larger than the queue, so one request carries them all.
    options.queueLimit = 4;
    options.batchSize = 10;
    options.retrySeconds = 1.0f;
    AnalyticsJournal& journal = Install(options);
    for (int level = 1; level <= 6; ++level) Events::LevelSucceed.Call(level, 1);
    EXPECT_EQ(journal.QueuedLines(), 4u);
    EXPECT_EQ(journal.DroppedLines(), 2u);
    // Pumped once before the wait, because UploadInFlight is also false when no request has been
    // started and the wait would then end at once.
    journal.Pump();
    ASSERT_TRUE(PumpUntil(journal, [&] { return !journal.UploadInFlight(); }));
    EXPECT_EQ(journal.QueuedLines(), 4u) << "a failed request keeps its lines";
    server.SetStatus(200);
    // Moves the journal's clock past the one-second retry delay without really waiting.
    now += 2.0;
    journal.Pump();
    ASSERT_TRUE(PumpUntil(journal, [&] { return journal.QueuedLines() == 0; }));
    const auto bodies = server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_NE(bodies[1].find("\"level\":3"), std::string::npos);
    EXPECT_EQ(bodies[1].find("\"level\":2"), std::string::npos);
    EXPECT_EQ(server.RequestLines()[1], "POST /events HTTP/1.1");
}

} // namespace
