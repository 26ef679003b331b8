// The level check on tiny levels baked by the test: a wall nobody passes fails with its seeds, a
// seeded check repeats exactly, and the report's figures match races the test plays itself.
#include "tests/support/GameHarness.h"
#include "tests/tools/ToolRun.h"
#include "tools/levelcheck/CurvePlot.h"
#include "tools/levelcheck/LevelStats.h"
#include "tools/levelcheck/RaceRecord.h"

#include "engine/platform/JsonText.h"
#include "engine/time/Time.h"
#include "game/core/ApplicationEvents.h"
#include "game/flow/StatesManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/RaceSession.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using LevelCheck::RaceRecord;

// Open road with coins, a moving row of cubes and a fast sweeping bar: every racer gets through,
// some get hit on the way.
constexpr const char* kOpenBlock = R"(info: {calculateLengthAutomatically: true, length: 40, height: 0}
children:
  - template: Generation/Road
    position: [0, 0, 0]
  - template: Generation/Road
    position: [0, 0, 20]
  - template: Generation/Coin
    position: [0, 0.6, 4]
    repeat: {count: 5, step: [0, 0, 1.5]}
  - template: Generation/CubeObstacles5
    position: [0, 0, 14]
  - template: Generation/RotatingPlaneBig
    position: [0, 0, 28]
    cyclers:
      RotatingPlaneBigPlane:
        points:
          - {isAdditive: true, vector: [0, 360, 0], time: 1.5, ease: 1}
)";

// Two rows of cubes a lane apart across the whole road, held still: nobody passes.
constexpr const char* kWallBlock = R"(info: {calculateLengthAutomatically: true, length: 40, height: 0}
children:
  - template: Generation/Road
    position: [0, 0, 0]
  - template: Generation/Road
    position: [0, 0, 20]
  - template: Generation/CubeObstacles5
    position: [0, 0, 20]
    cyclers:
      CubeObstacles5:
        points: [{isAdditive: true, vector: [0, 0, 0], time: 1, ease: 1}]
  - template: Generation/CubeObstacles5
    position: [1.1, 0, 20]
    cyclers:
      CubeObstacles5:
        points: [{isAdditive: true, vector: [0, 0, 0], time: 1, ease: 1}]
)";

std::string ReadText(const fs::path& file)
{
    const auto bytes = ToolTest::ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

// The build's assets copied, with the levels and blocks replaced by the ones given (baked by blockbake).
class TinyAssets {
public:
    TinyAssets(const std::map<std::string, std::string>& levels, const std::map<std::string, std::string>& blocks)
    {
        fs::copy(std::getenv("ES_ASSET_DIR"), Assets(), fs::copy_options::recursive);
        const fs::path sources = dir_.Path() / "sources";
        fs::create_directories(sources / "Blocks");
        const fs::path shipped = fs::path(std::getenv("ES_SOURCE_DIR")) / "assets/GenerationData/Authored/Blocks";
        for (const char* name : {"Block.Start.yaml", "Block.Finish.yaml"}) fs::copy_file(shipped / name, sources / "Blocks" / name);
        for (const auto& [name, text] : blocks) std::ofstream(sources / "Blocks" / (name + ".yaml")) << text;
        std::ofstream list(sources / "Levels.yaml");
        list << "levels:\n";
        for (const auto& [name, blockList] : levels) list << "  - name: " << name << "\n    blocks: [" << blockList << "]\n";
        list.close();
        const int baked = ToolTest::Run(BLOCKBAKE_EXE, {sources.string(), Assets().string()});
        if (baked != 0) throw std::runtime_error("blockbake failed on the test's levels");
    }
    fs::path Assets() const { return dir_.Path() / "assets"; }
    fs::path Dir() const { return dir_.Path(); }

private:
    ToolTest::TempDir dir_;
};

struct Check {
    int exit = -1;
    std::string output;
    nlohmann::json results;
};

Check RunCheck(const TinyAssets& tiny, const std::string& name, std::vector<std::string> args)
{
    const fs::path report = tiny.Dir() / name;
    const fs::path log = tiny.Dir() / (name + ".log");
    args.insert(args.end(), {"--assets", tiny.Assets().string(), "--report", report.string(), "--jobs", "4"});
    std::string cmd = ToolTest::Quote(LEVELCHECK_EXE);
    for (const auto& a : args) cmd += " " + ToolTest::Quote(a);
    cmd += " > " + ToolTest::Quote(log.string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    Check c;
    c.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    c.output = ReadText(log);
    if (fs::exists(report / "results.json")) c.results = Engine::Platform::JsonText::Parse(ReadText(report / "results.json"));
    return c;
}

const nlohmann::json& LevelOf(const Check& c, const std::string& name)
{
    for (const auto& l : c.results.at("levels"))
        if (l.at("level") == name) return l;
    throw std::runtime_error("no level " + name + " in the results");
}

TEST(LevelCheck, AWallNobodyPassesIsReportedUnfinishableWithItsSeeds)
{
    TinyAssets tiny({{"Level.01", "Block.Start, Block.Open, Block.Finish"}, {"Level.02", "Block.Start, Block.Wall, Block.Finish"}},
                    {{"Block.Open", kOpenBlock}, {"Block.Wall", kWallBlock}});
    const Check c = RunCheck(tiny, "wall", {"--races", "2", "--seed", "40", "--stall", "8", "--time-limit", "60"});

    EXPECT_EQ(c.exit, 1) << c.output;
    for (const char* seed : {"Level.02 seed 40: stuck", "Level.02 seed 41: stuck"})
        EXPECT_NE(c.output.find(seed), std::string::npos) << seed << " missing in:\n" << c.output;
    EXPECT_NE(c.output.find("Block.Wall"), std::string::npos) << "the blocking block is named:\n" << c.output;
    EXPECT_EQ(c.output.find("Level.01 seed"), std::string::npos) << "the open level passes:\n" << c.output;
    ASSERT_TRUE(c.results.is_object()) << "the report is written even when the check fails";
    EXPECT_EQ(LevelOf(c, "Level.01").at("finished"), 2);
    const auto& wall = LevelOf(c, "Level.02");
    EXPECT_EQ(wall.at("finished"), 0);
    for (const auto& race : wall.at("raceRecords")) {
        EXPECT_EQ(race.at("outcome"), "stuck");
        EXPECT_EQ(race.at("stuckBlockName"), "Block.Wall");
        EXPECT_LT(race.at("furthestZ").get<float>(), 20.0f + 20.0f) << "the head never got past the wall";
    }
    const std::string html = ReadText(tiny.Dir() / "wall/index.html");
    EXPECT_NE(html.find("seed 40: stuck"), std::string::npos);
    EXPECT_NE(html.find("<td class=l>Block.Wall</td><td>2</td>"), std::string::npos) << "the block that stopped both races";
}

TEST(LevelCheck, ASeededCheckRepeatsExactly)
{
    TinyAssets tiny({{"Level.01", "Block.Start, Block.Open, Block.Finish"}}, {{"Block.Open", kOpenBlock}});
    const Check first = RunCheck(tiny, "first", {"--races", "3", "--seed", "9"});
    const Check second = RunCheck(tiny, "second", {"--races", "3", "--seed", "9"});
    const Check other = RunCheck(tiny, "other", {"--races", "3", "--seed", "30"});
    ASSERT_EQ(first.exit, 0) << first.output;
    ASSERT_EQ(second.exit, 0) << second.output;
    EXPECT_EQ(ReadText(tiny.Dir() / "first/results.json"), ReadText(tiny.Dir() / "second/results.json"));
    EXPECT_NE(ReadText(tiny.Dir() / "first/results.json"), ReadText(tiny.Dir() / "other/results.json"))
        << "other seeds, other races";
    // Within one check every race has its own seed and so its own race.
    const auto& races = LevelOf(first, "Level.01").at("raceRecords");
    ASSERT_EQ(races.size(), 3u);
    EXPECT_EQ(races[0].at("seed"), 9);
    EXPECT_EQ(races[2].at("seed"), 11);
    EXPECT_FALSE(races[0].at("frames") == races[1].at("frames") && races[1].at("frames") == races[2].at("frames") &&
                 races[0].at("time") == races[1].at("time"));
}

struct HandRace {
    int place = 0;
    float time = 0.0f;
    int hits = 0;
    int coins = 0;
    int boosts = 0;
    int finished = 0;
};

// One race on `assets` with `seed`, played in this process: the finger autoplayed as in the
// check, everything else counted here from the bus and the standings.
HandRace PlayByHand(const fs::path& assets, std::uint64_t seed)
{
    namespace Game = Vellox::Application;
    using Machine = Game::Controllers::GameStateMachine;
    TestSupport::GameHarness game({.assets = assets, .seed = seed});
    HandRace r;
    Game::Events::PlayerInteractedWithObstacle.SubscribeVoid([&] { ++r.hits; });
    Game::Events::PlayerCoinCollected.SubscribeVoid([&] { ++r.coins; });
    Game::Events::PlayerBoostStarted.SubscribeVoid([&] { ++r.boosts; });
    Game::Entities::RaceSession finger(1, {}, {});
    auto& global = Game::Managers::StatesManager::globalStateMachine();
    double start = -1.0;
    const bool over = game.RunUntil(
        [&] {
            if (start < 0.0 && global.IsState<Machine::Game>()) start = Engine::Time::TimeSinceStart();
            return start >= 0.0 && global.IsState<Machine::Finish>();
        },
        60 * 120);
    if (over) {
        r.finished = 1;
        r.place = Game::Managers::CharactersManager::GetPlayerPosition();
        r.time = static_cast<float>(Engine::Time::TimeSinceStart() - start);
    }
    return r;
}

// In a child process: static managers allow one game per process.
HandRace PlayByHandInChild(const fs::path& assets, std::uint64_t seed)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const HandRace r = PlayByHand(assets, seed);
        (void)!write(fds[1], &r, sizeof r);
        _exit(0);
    }
    close(fds[1]);
    HandRace r;
    const bool got = read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got ? r : HandRace{};
}

TEST(LevelCheck, TheReportsFiguresMatchRacesPlayedByHand)
{
    TinyAssets tiny({{"Level.01", "Block.Start, Block.Open, Block.Finish"}}, {{"Block.Open", kOpenBlock}});
    const Check c = RunCheck(tiny, "report", {"--races", "3", "--seed", "6"});
    ASSERT_EQ(c.exit, 0) << c.output;
    const auto& level = LevelOf(c, "Level.01");
    const auto& races = level.at("raceRecords");
    ASSERT_EQ(races.size(), 3u);

    std::vector<float> times;
    int wins = 0, hits = 0;
    for (int i = 0; i < 3; ++i) {
        const HandRace hand = PlayByHandInChild(tiny.Assets(), 6 + static_cast<std::uint64_t>(i));
        ASSERT_EQ(hand.finished, 1) << "seed " << 6 + i;
        EXPECT_GT(hand.coins, 0) << "the coins on the road are counted";
        const auto& race = races[static_cast<std::size_t>(i)];
        SCOPED_TRACE("seed " + std::to_string(6 + i));
        EXPECT_EQ(race.at("outcome"), "finished");
        EXPECT_EQ(race.at("place").get<int>(), hand.place);
        EXPECT_EQ(race.at("hits").get<int>(), hand.hits);
        EXPECT_EQ(race.at("coins").get<int>(), hand.coins);
        EXPECT_EQ(race.at("boosts").get<int>(), hand.boosts);
        // The check times from the race's first frame, the test from the frame it sees it in.
        EXPECT_NEAR(race.at("time").get<float>(), hand.time, 2.0f / 60.0f);
        times.push_back(hand.time);
        wins += hand.place == 1;
        hits += hand.hits;
    }
    std::sort(times.begin(), times.end());
    EXPECT_NEAR(level.at("playerTime").at("median").get<float>(), times[1], 2.0f / 60.0f);
    EXPECT_NEAR(level.at("playerTime").at("min").get<float>(), times[0], 2.0f / 60.0f);
    EXPECT_NEAR(level.at("winRate").get<float>(), wins / 3.0f, 1e-6f);
    EXPECT_NEAR(level.at("hitsPerRace").get<float>(), hits / 3.0f, 1e-6f);
    EXPECT_EQ(level.at("places").at(0).get<int>(), wins);

    // The page shows the same win rate, and every picture it names exists.
    const std::string html = ReadText(tiny.Dir() / "report/index.html");
    char rate[16];
    std::snprintf(rate, sizeof rate, "<td>%.0f%%</td>", 100.0 * wins / 3.0);
    EXPECT_NE(html.find(rate), std::string::npos) << rate;
    EXPECT_NE(html.find("src=\"curve.png\""), std::string::npos);
    EXPECT_TRUE(fs::exists(tiny.Dir() / "report/curve.png"));
    EXPECT_NE(html.find("src=\"maps/Level.01.png\""), std::string::npos);
    EXPECT_TRUE(fs::exists(tiny.Dir() / "report/maps/Level.01.png"));
}

TEST(LevelStats, MedianQuartilesPlacesAndWinRateOfKnownRaces)
{
    std::vector<RaceRecord> records;
    const float times[] = {40.0f, 30.0f, 50.0f, 20.0f};
    const int places[] = {1, 2, 1, 4};
    for (int i = 0; i < 4; ++i) {
        RaceRecord r;
        r.level = "Level.07";
        r.levelNumber = 7;
        r.seed = static_cast<std::uint64_t>(i);
        r.outcome = LevelCheck::Outcome::Finished;
        r.time = times[i];
        r.place = places[i];
        r.hits = i;
        r.bots = {{0, true, 35.0f + static_cast<float>(i), 0.0f}, {1, false, 0.0f, 12.0f}};
        records.push_back(r);
    }
    RaceRecord stuck = records[0];
    stuck.outcome = LevelCheck::Outcome::Stuck;
    stuck.seed = 99;
    stuck.problem = "no headway";
    records.push_back(stuck);

    const LevelCheck::LevelStats s = LevelCheck::LevelStats::Of(records);
    EXPECT_EQ(s.races, 5);
    EXPECT_EQ(s.finished, 4);
    EXPECT_EQ(s.wins, 2);
    EXPECT_FLOAT_EQ(s.WinRate(), 0.4f) << "a race that did not finish is not a win";
    EXPECT_EQ(s.places[0], 2);
    EXPECT_EQ(s.places[1], 1);
    EXPECT_EQ(s.places[3], 1);
    EXPECT_FLOAT_EQ(s.playerTime.median, 35.0f);
    EXPECT_FLOAT_EQ(s.playerTime.low, 27.5f);
    EXPECT_FLOAT_EQ(s.playerTime.high, 42.5f);
    EXPECT_FLOAT_EQ(s.playerTime.min, 20.0f);
    EXPECT_FLOAT_EQ(s.playerTime.max, 50.0f);
    EXPECT_FLOAT_EQ(s.hitsPerRace, (0 + 1 + 2 + 3 + 0) / 5.0f);
    EXPECT_EQ(s.botsStarted, 8);
    EXPECT_EQ(s.botsFinished, 4);
    EXPECT_FLOAT_EQ(s.fastestBotTime.median, 36.5f);
    ASSERT_EQ(s.failures.size(), 1u);
    EXPECT_NE(s.failures[0].find("seed 99: stuck"), std::string::npos);

    // The record survives its trip through the worker's file.
    const RaceRecord back = LevelCheck::ParseRecord(LevelCheck::ToJson(stuck), "test");
    EXPECT_EQ(LevelCheck::ToJson(back), LevelCheck::ToJson(stuck));
    EXPECT_THROW(LevelCheck::ParseRecord("{\"level\": 3}", "test"), std::runtime_error);
}

TEST(CurvePlot, PointsSitWhereTheirWinRateAndTimeSay)
{
    std::vector<LevelCheck::LevelStats> levels(3);
    const float rates[] = {1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        auto& l = levels[static_cast<std::size_t>(i)];
        l.levelNumber = i + 1;
        l.races = 2;
        l.wins = static_cast<int>(rates[i] * 2.0f);
        l.playerTime = LevelCheck::Spread::Of({30.0f + 10.0f * static_cast<float>(i), 34.0f + 10.0f * static_cast<float>(i)});
    }
    const LevelCheck::CurvePlot plot(levels);
    EXPECT_EQ(plot.TimeAxisMax(), 60.0f);
    for (int i = 0; i < 3; ++i) {
        const int x = plot.ColumnOf(static_cast<std::size_t>(i));
        EXPECT_EQ(plot.At(x, plot.RowOfWinRate(rates[i])), LevelCheck::CurvePlot::winColour) << "level " << i + 1;
        EXPECT_EQ(plot.At(x, plot.RowOfTime(32.0f + 10.0f * static_cast<float>(i))), LevelCheck::CurvePlot::timeColour)
            << "level " << i + 1;
    }
    EXPECT_LT(plot.ColumnOf(0), plot.ColumnOf(1));
    EXPECT_GT(plot.RowOfWinRate(1.0f), plot.RowOfWinRate(0.0f)) << "up is more";
}

} // namespace
