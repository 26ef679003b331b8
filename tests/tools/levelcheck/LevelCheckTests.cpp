// The level check on tiny levels baked by the test: a wall nobody passes fails with its seeds, a
// seeded check repeats exactly, and the report's figures match races the test plays itself.
#include "tests/support/GameHarness.h"
#include "tests/tools/ToolRun.h"
#include "tools/blockbake/Baker.h"
#include "tools/levelcheck/ReportWriter.h"
#include "tools/levelcheck/LevelStats.h"
#include "tools/levelcheck/RaceRecord.h"

#include "engine/platform/JsonText.h"
#include "engine/resources/Resources.h"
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

// Open road with coins, a moving row of cubes and a quick gate at the road's edge: every racer gets through,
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
    position: [3.35, 0, 28]
    scale: [1.95, 1, 1.95]
    cyclers:
      RotatingPlaneBigPlane:
        points:
          - {isAdditive: false, vector: [0, 0, 0], time: 0.6, ease: 1}
          - {isAdditive: false, vector: [0, 90, 0], time: 0.3, ease: 7}
          - {isAdditive: false, vector: [0, 90, 0], time: 1.0, ease: 1}
          - {isAdditive: false, vector: [0, 0, 0], time: 0.3, ease: 7}
)";

// Coins, then two rows of cubes a lane apart across the whole road, held still: nobody passes.
constexpr const char* kWallBlock = R"(info: {calculateLengthAutomatically: true, length: 40, height: 0}
children:
  - template: Generation/Road
    position: [0, 0, 0]
  - template: Generation/Road
    position: [0, 0, 20]
  - template: Generation/Coin
    position: [0, 0.6, 4]
    repeat: {count: 4, step: [0, 0, 1.5]}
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

// One coin in the second lane, 30 units into the block: a place the map draws where the test knows it.
constexpr const char* kOneCoinBlock = R"(info: {calculateLengthAutomatically: false, length: 40, height: 0}
children:
  - template: Generation/Road
    position: [0, 0, 0]
  - template: Generation/Road
    position: [0, 0, 20]
  - template: Generation/Coin
    position: [1.1, 0.6, 30]
)";

// The build's assets copied, with the levels and blocks replaced by the ones given (baked by blockbake).
class TinyAssets {
public:
    // Builds a private asset folder: a full copy of the build's assets, then the test's own blocks
    // and levels baked into it. The build's folder is only read. ES_ASSET_DIR and ES_SOURCE_DIR
    // must both be set. Block texts are given by block name, and levels as a comma-separated list
    // of block names.
    TinyAssets(const std::map<std::string, std::string>& levels, const std::map<std::string, std::string>& blocks)
    {
        fs::copy(std::getenv("ES_ASSET_DIR"), Assets(), fs::copy_options::recursive);
        const fs::path sources = dir_.Path() / "sources";
        fs::create_directories(sources / "Blocks");
        const fs::path shipped = fs::path(std::getenv("ES_SOURCE_DIR")) / "assets/GenerationData/Authored/Blocks";
        // The tests' levels begin and end with these two blocks, so their shipped sources are
        // baked along with the test's own.
        for (const char* name : {"Block.Start.yaml", "Block.Finish.yaml"})
            fs::copy_file(shipped / name, sources / "Blocks" / name);
        for (const auto& [name, text] : blocks) std::ofstream(sources / "Blocks" / (name + ".yaml")) << text;
        std::ofstream list(sources / "Levels.yaml");
        list << "levels:\n";
        // Writes one list entry per level, such as name Level.01 with blocks [Block.Start,
        // Block.Open, Block.Finish]. The map is sorted by name, so Level.01 comes before Level.02
        // however the test lists them.
        for (const auto& [name, blockList] : levels) list << "  - name: " << name << "\n    blocks: [" << blockList << "]\n";
        // The baker is another process and reads the file from disk, so the text must be flushed
        // before it starts.
        list.close();
        const int baked = ToolTest::Run(BLOCKBAKE_EXE, {sources.string(), Assets().string()});
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed bake is thrown
        // and ends the test.
        if (baked != 0) throw std::runtime_error("blockbake failed on the test's levels");
    }
    fs::path Assets() const { return dir_.Path() / "assets"; }
    fs::path Dir() const { return dir_.Path(); }

private:
    TestSupport::TempFolder dir_;
};

// What one run of the tool left behind. The results stay null when no results file was written, so
// tests check is_object() before looking inside if the run might have failed.
struct Check {
    int exit = -1;
    std::string output;
    nlohmann::json results;
};

// Runs the tool with its report in a folder called name and its output in a log beside it. Two
// runs on the same assets need different names, or the second would write over the first. The
// arguments are taken by value because the common options are appended to them.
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
    c.output = ToolTest::ReadText(log);
    if (fs::exists(report / "results.json"))
        c.results = Engine::Platform::JsonText::Parse(ToolTest::ReadText(report / "results.json"));
    return c;
}

// Returns a reference into the results of c, so c must outlive it; passing a temporary would leave
// the reference dangling.
const nlohmann::json& LevelOf(const Check& c, const std::string& name)
{
    for (const auto& l : c.results.at("levels"))
        if (l.at("level") == name) return l;
    throw std::runtime_error("no level " + name + " in the results");
}

TEST(LevelCheck, AWallNobodyPassesIsReportedUnfinishableWithItsSeeds)
{
    TinyAssets tiny(
        {{"Level.01", "Block.Start, Block.Open, Block.Finish"}, {"Level.02", "Block.Start, Block.Wall, Block.Finish"}},
        {{"Block.Open", kOpenBlock}, {"Block.Wall", kWallBlock}});
    // Two races from seed 40 use the seeds 40 and 41. The stall bound of 8 s is well under the
    // time limit of 60 s, so a racer held at the wall ends as stuck and not as timed out.
    const Check c = RunCheck(tiny, "wall", {"--races", "2", "--seed", "40", "--stall", "8", "--time-limit", "60"});

    // One bad level is enough to fail the whole check, although Level.01 passes in the same run.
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
        // The start block is 20 units long and the wall's cubes stand 20 units into the next one,
        // so the wall is at z 40. The wall block's coins lie well before it, which is why a
        // stopped race can still have some.
        EXPECT_LT(race.at("furthestZ").get<float>(), 20.0f + 20.0f) << "the head never got past the wall";
        EXPECT_GT(race.at("coins").get<int>(), 0) << "the coins before the wall count in a race that stopped";
    }
    const std::string html = ToolTest::ReadText(tiny.Dir() / "wall/index.html");
    EXPECT_NE(html.find("seed 40: stuck"), std::string::npos);
    EXPECT_NE(html.find("<td class=l>Block.Wall</td><td>2</td>"), std::string::npos) << "the block that stopped both races";

    // The line printed to play a failed race again plays that race, with the same result.
    const std::string marker = "again: levelcheck Level.02 --races 1 --seed 41";
    const auto at = c.output.find(marker);
    ASSERT_NE(at, std::string::npos) << c.output;
    // Cuts the arguments out of the printed line. The 18 characters skipped are "again: levelcheck
    // " with its last space, and the text runs to the end of that line.
    const std::string again = c.output.substr(at + 18, c.output.find('\n', at) - at - 18);
    EXPECT_NE(again.find("--time-limit 60 --stall 8"), std::string::npos) << again;
    // The arguments are pasted in without quoting, so the shell splits them just as it would for
    // someone copying the printed line.
    std::string cmd = ToolTest::Quote(LEVELCHECK_EXE) + " " + again + " > " +
                      ToolTest::Quote((tiny.Dir() / "again.log").string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    const std::string replay = ToolTest::ReadText(tiny.Dir() / "again.log");
    // Takes the complete failure line of the first run and looks for it word for word in the
    // replay. Since it holds the head's last position, even a small drift in the simulation would
    // show.
    const auto first = c.output.find("FAIL Level.02 seed 41");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(replay.find(c.output.substr(first, c.output.find('\n', first) - first)), std::string::npos)
        << "the same failure, to the head's last position:\n"
        << replay;
}

TEST(LevelCheck, ARaceOverItsTimeBoundFailsNamingTheBound)
{
    TinyAssets tiny({{"Level.01", "Block.Start, Block.Open, Block.Finish"}}, {{"Block.Open", kOpenBlock}});
    const Check c = RunCheck(tiny, "slow", {"--races", "1", "--seed", "3", "--time-limit", "4"});
    EXPECT_EQ(c.exit, 1) << c.output;
    // The message must give the outcome, the seed and the limit that was set. A race that runs out
    // of time is reported apart from one that is stuck.
    EXPECT_NE(c.output.find("Level.01 seed 3: timed-out: the player did not finish within 4 s"), std::string::npos)
        << c.output;
    ASSERT_TRUE(c.results.is_object());
    EXPECT_EQ(LevelOf(c, "Level.01").at("finished"), 0);
}

TEST(LevelCheck, ASeededCheckRepeatsExactly)
{
    TinyAssets tiny({{"Level.01", "Block.Start, Block.Open, Block.Finish"}}, {{"Block.Open", kOpenBlock}});
    const Check first = RunCheck(tiny, "first", {"--races", "3", "--seed", "9"});
    const Check second = RunCheck(tiny, "second", {"--races", "3", "--seed", "9"});
    // Seeds 30 to 32 share none with 9 to 11, so no race of this run repeats one of the others.
    const Check other = RunCheck(tiny, "other", {"--races", "3", "--seed", "30"});
    ASSERT_EQ(first.exit, 0) << first.output;
    ASSERT_EQ(second.exit, 0) << second.output;
    // The files are compared byte for byte. Nothing that changes between equal runs may therefore
    // enter results.json: no clock time, no report folder name, and no trace of the order in which
    // the parallel races ended.
    EXPECT_EQ(ToolTest::ReadText(tiny.Dir() / "first/results.json"), ToolTest::ReadText(tiny.Dir() / "second/results.json"));
    EXPECT_NE(ToolTest::ReadText(tiny.Dir() / "first/results.json"), ToolTest::ReadText(tiny.Dir() / "other/results.json"))
        << "other seeds, other races";
    // Within one check every race has its own seed and so its own race.
    const auto& races = LevelOf(first, "Level.01").at("raceRecords");
    ASSERT_EQ(races.size(), 3u);
    EXPECT_EQ(races[0].at("seed"), 9);
    EXPECT_EQ(races[2].at("seed"), 11);
    // Two seeds may give the same number of frames by chance, so this fails only if all three
    // races agree in frames and the first two also in time.
    EXPECT_FALSE(races[0].at("frames") == races[1].at("frames") && races[1].at("frames") == races[2].at("frames") &&
                 races[0].at("time") == races[1].at("time"));
}

// Where the pixels that differ between two pictures are, on average; (-1, -1) when none do.
std::pair<float, float> CentreOfChange(const LevelMap::Image& a, const LevelMap::Image& b)
{
    // Both pictures are walked with the size of the first, so they must have the same dimensions.
    // The sums are doubles, which keeps the average exact over many pixels.
    double x = 0.0, y = 0.0;
    int n = 0;
    for (int py = 0; py < a.height; ++py)
        for (int px = 0; px < a.width; ++px)
            if (a.At(px, py) != b.At(px, py)) x += px, y += py, ++n;
    return n ? std::pair{static_cast<float>(x / n), static_cast<float>(y / n)} : std::pair{-1.0f, -1.0f};
}

TEST(LevelCheck, HitMarksLandWhereTheLevelMapDrawsThatPlace)
{
    TinyAssets tiny({{"Level.01", "Block.Start, Block.OneCoin, Block.Finish"}}, {{"Block.OneCoin", kOneCoinBlock}});
    // Opens the baked assets in this process, since MarkedMap is called directly here and not
    // through the tool. The store is closed again after the last picture, before the temporary
    // folder goes away.
    BlockBake::OpenStore(tiny.Assets());
    LevelCheck::ReportInput input;
    input.assets = tiny.Assets();
    RaceRecord race;
    race.level = "Level.01";
    race.outcome = LevelCheck::Outcome::Finished;
    input.races = {{race}};
    input.levels = {LevelCheck::LevelStats::Of(input.races[0])};
    // The same map without marks. Comparing the others with it isolates the mark, because that is
    // the one thing that changes in the input.
    const LevelMap::Image plain = LevelCheck::ReportWriter::MarkedMap(input, 0);
    // The start block is 20 long: the coin is at z 50.
    input.races[0][0].hitMarks = {{1.1f, 50.0f, 3, true}};
    const LevelMap::Image hit = LevelCheck::ReportWriter::MarkedMap(input, 0);
    input.races[0][0].hitMarks = {{-2.2f, 150.0f, 0, false}};
    const LevelMap::Image botHit = LevelCheck::ReportWriter::MarkedMap(input, 0);
    Engine::Resources::Close();

    const auto [mx, my] = CentreOfChange(plain, hit);
    ASSERT_GE(mx, 0.0f) << "the hit left no mark";
    // Looks for the coin in the plain picture, where no mark covers it, and averages its pixels.
    // Only pixels less than 24 away from the mark count, so similar colours elsewhere on the map
    // do not pull the centre aside.
    double cx = 0.0, cy = 0.0;
    int coin = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const std::uint32_t c = plain.At(x, y);
            // The colour is packed as red, green, blue from the high bits down: 0xFFC828 splits
            // into 255, 200 and 40, which the next test accepts as coin yellow.
            const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 255), b = static_cast<int>(c & 255);
            if (r > 230 && g > 185 && g < 230 && b < 70 && std::abs(x - mx) < 24 && std::abs(y - my) < 24)
                cx += x, cy += y, ++coin;
        }
    ASSERT_GT(coin, 0) << "no coin drawn near the mark at " << mx << ", " << my;
    EXPECT_NEAR(mx, cx / coin, 1.5) << "across";
    EXPECT_NEAR(my, cy / coin, 1.5) << "along";

    // A bot's hit a strip further on, a lane that is three lanes to the left of the coin's.
    const auto [bx, by] = CentreOfChange(plain, botHit);
    // The map is cut into strips set side by side, each 100 units of road. Going from z 50 to z
    // 150 therefore moves the mark one strip and one gap to the right at the same height. Going
    // from x 1.1 to x -2.2 takes it back by 3.3 units. The gap is one unit wide, but at least 2
    // pixels.
    const float strip = 2.0f * LevelCheck::ReportWriter::mapHalfWidth * LevelCheck::ReportWriter::mapPixelsPerUnit;
    EXPECT_NEAR(bx - mx,
                strip + std::max(2.0f, LevelCheck::ReportWriter::mapPixelsPerUnit) -
                    3.3f * LevelCheck::ReportWriter::mapPixelsPerUnit,
                1.5);
    EXPECT_NEAR(by, my, 1.5) << "50 units into the next strip";
}

// Travels from the child process to its parent as raw bytes, so it must hold plain values only; a
// string or vector would arrive as a pointer into the other process. The defaults, with finished
// at 0, stand for a race that gave no result.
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
    TestSupport::GameHarness game({.assets = assets, .saves = {}, .seed = seed});
    HandRace r;
    // The handlers refer to the local r, and nothing here unsubscribes them. They must not be
    // called after this function returns, which the caller ensures by ending the process straight
    // away.
    Game::Events::PlayerInteractedWithObstacle.SubscribeVoid([&] { ++r.hits; });
    Game::Events::PlayerCoinCollected.SubscribeVoid([&] { ++r.coins; });
    Game::Events::PlayerBoostStarted.SubscribeVoid([&] { ++r.boosts; });
    // Needs a name although it is not used again: a temporary would be destroyed at once, before
    // the race is run.
    Game::Entities::RaceSession finger(1, {}, {});
    auto& global = Game::Managers::StatesManager::globalStateMachine();
    // A negative value means the race has not been seen to start yet, as the game's own time is
    // not negative.
    double start = -1.0;
    const bool over = game.RunUntil(
        [&] {
            // Notes the time once, the first time the race state is seen. The finish counts only
            // after that, so a finish state met before the race cannot end the run.
            if (start < 0.0 && global.IsState<Machine::Game>()) start = Engine::Time::TimeSinceStart();
            return start >= 0.0 && global.IsState<Machine::Finish>();
        },
        60 * 120);
    // When the bound is reached first, finished stays 0 and the place and time keep their
    // defaults, though hits, coins and boosts counted so far remain.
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
    // Without a pipe the caller gets an empty result, whose finished of 0 fails the test's
    // assertion.
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const HandRace r = PlayByHand(assets, seed);
        (void)!write(fds[1], &r, sizeof r);
        // Ends the child at once instead of returning into the test. It runs no exit handlers and
        // does not flush output buffers inherited from the parent, so test output is not printed
        // twice and the parent's temporary folder is left alone.
        _exit(0);
    }
    // The parent must give up its own write end before reading. Otherwise a child that died
    // without writing would leave the read waiting forever, because the pipe would still have a
    // writer.
    close(fds[1]);
    HandRace r;
    // The six 4-byte fields are far below the size a pipe writes in one piece, so a single read
    // gets the whole result or, if the child failed, nothing.
    const bool got = read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[0]);
    int status = 0;
    // Collects the ended child so that it does not remain as a zombie. Its exit status is not
    // needed, since the bytes read already tell whether it succeeded.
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
        // Uses the seeds 6, 7 and 8, which the tool gives to its three races from --seed 6. The
        // records are in seed order, so index i is the same race in both.
        const HandRace hand = PlayByHandInChild(tiny.Assets(), 6 + static_cast<std::uint64_t>(i));
        ASSERT_EQ(hand.finished, 1) << "seed " << 6 + i;
        // Guards the comparison of coins below: if neither side counted anything, 0 would equal 0
        // and prove nothing.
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
    // Once sorted, the middle one of three times is the median and the first is the fastest,
    // worked out here without the tool's own statistics.
    std::sort(times.begin(), times.end());
    EXPECT_NEAR(level.at("playerTime").at("median").get<float>(), times[1], 2.0f / 60.0f);
    EXPECT_NEAR(level.at("playerTime").at("min").get<float>(), times[0], 2.0f / 60.0f);
    EXPECT_NEAR(level.at("winRate").get<float>(), wins / 3.0f, 1e-6f);
    EXPECT_NEAR(level.at("hitsPerRace").get<float>(), hits / 3.0f, 1e-6f);
    // The first entry counts first places, so it must equal the wins.
    EXPECT_EQ(level.at("places").at(0).get<int>(), wins);

    // The page shows the same win rate, and every picture it names exists.
    const std::string html = ToolTest::ReadText(tiny.Dir() / "report/index.html");
    char rate[16];
    // Formats the rate as the page does, rounded to a whole percent: two wins of three give 67%.
    // The longest text, with 100%, is 13 characters and fits the buffer with its end mark.
    std::snprintf(rate, sizeof rate, "<td>%.0f%%</td>", 100.0 * wins / 3.0);
    EXPECT_NE(html.find(rate), std::string::npos) << rate;
    EXPECT_NE(html.find("src=\"curve.png\""), std::string::npos);
    EXPECT_TRUE(fs::exists(tiny.Dir() / "report/curve.png"));
    EXPECT_NE(html.find("src=\"maps/Level.01.png\""), std::string::npos);
    EXPECT_TRUE(fs::exists(tiny.Dir() / "report/maps/Level.01.png"));
}

} // namespace
