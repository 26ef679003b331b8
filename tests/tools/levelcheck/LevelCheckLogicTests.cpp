// The level check's own logic on small fixtures: level lists and names, the figures of known
// races, race processes that crash, hang or leave no record, the page, and bad command lines.
#include "tests/tools/ToolRun.h"
#include "tools/levelcheck/CheckRun.h"
#include "tools/levelcheck/CurvePlot.h"
#include "tools/levelcheck/LevelStats.h"
#include "tools/levelcheck/RaceRecord.h"
#include "tools/levelcheck/RaceRunner.h"
#include "tools/levelcheck/ReportWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using LevelCheck::CheckRun;
using LevelCheck::LevelEntry;
using LevelCheck::LevelStats;
using LevelCheck::Outcome;
using LevelCheck::RaceRecord;

// Builds a finished race with fixed filler for the fields a test does not name. The level number
// is 3 whatever the level is called, and of the two bots one finished at 40 s and one did not.
// Tests overwrite what they need afterwards, so changing a filler value shifts the figures
// expected on the report page.
RaceRecord Finished(const std::string& level, std::uint64_t seed, float time, int place, int hits = 0)
{
    RaceRecord r;
    r.level = level;
    r.levelNumber = 3;
    r.seed = seed;
    r.outcome = Outcome::Finished;
    r.time = time;
    r.place = place;
    r.hits = hits;
    r.coins = 4;
    r.boosts = 1;
    r.bots = {{0, true, 40.0f, 200.0f}, {3, false, 0.0f, 120.0f}};
    return r;
}

// ---- Levels and their numbers -------------------------------------------------------------

class LevelList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The files are made out of order, next to a text file and a folder with a level-like
        // name, so a listing that keeps the directory's order or takes in other entries fails.
        const fs::path levels = dir_.Path() / "GenerationData/Levels";
        fs::create_directories(levels);
        for (const char* name : {"Level.02.asset", "Level.00.asset", "Level.01.asset", "notes.txt"})
            std::ofstream(levels / name) << "x";
        fs::create_directories(levels / "Level.09.asset.d");
    }
    fs::path Assets() const { return dir_.Path(); }

private:
    TestSupport::TempFolder dir_;
};

// Joins name and number into one string such as "Level.00#3", so a single comparison checks the
// order, the names and the numbering together.
std::vector<std::string> Names(const std::vector<LevelEntry>& levels)
{
    std::vector<std::string> names;
    for (const LevelEntry& l : levels) names.push_back(l.name + "#" + std::to_string(l.number));
    return names;
}

TEST_F(LevelList, LevelsAreNumberedAsTheGameMeetsThemWithLevelZeroLast)
{
    // The number is the place in playing order, not the digits in the name: Level.00 goes last and
    // becomes 3.
    EXPECT_EQ(Names(CheckRun::ListLevels(Assets())), (std::vector<std::string>{"Level.01#1", "Level.02#2", "Level.00#3"}));
    EXPECT_THROW(CheckRun::ListLevels(Assets() / "missing"), std::runtime_error);
}

TEST_F(LevelList, NamedLevelsAreChosenByNameOrNumberOnceEachInPlayingOrder)
{
    const auto all = CheckRun::ListLevels(Assets());
    struct Case {
        std::vector<std::string> wanted;
        std::vector<std::string> chosen;
    };
    // An empty wish list means the whole list. In the second case Level.01 is asked for twice, by
    // name and by number, and after Level.02, yet it comes out once and first. The third shows
    // that "3" is looked up as a number in the list, which is Level.00 here.
    const Case cases[] = {
        {{}, {"Level.01#1", "Level.02#2", "Level.00#3"}},
        {{"2", "Level.01", "1"}, {"Level.01#1", "Level.02#2"}},
        {{"3"}, {"Level.00#3"}},
        {{"Level.00", "Level.02"}, {"Level.02#2", "Level.00#3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(CheckRun::Select(all, c.wanted)), c.chosen) << ::testing::PrintToString(c.wanted);
    // With three levels the numbers run from 1 to 3, so "0" does not reach Level.00. Names must
    // match in case, and "1x" must not pass as the number it starts with.
    for (const char* bad : {"4", "0", "Level.7", "level.01", "", "-1", "1x"}) {
        try {
            CheckRun::Select(all, {bad});
            ADD_FAILURE() << "'" << bad << "' was taken for a level";
        } catch (const std::invalid_argument& e) {
            // The message has to quote the argument itself, so that the user can tell which of
            // several was refused.
            EXPECT_NE(std::string(e.what()).find("'" + std::string(bad) + "'"), std::string::npos) << e.what();
        }
    }
}

// ---- Figures ---------------------------------------------------------------------------------

TEST(LevelStats, MedianQuartilesPlacesAndWinRateOfKnownRaces)
{
    std::vector<RaceRecord> records;
    // Sorted, the finish times are 20, 30, 40 and 50. The median lies halfway between the middle
    // two, at 35. The quartiles are interpolated: a quarter of the way along three gaps is 0.75,
    // giving 20 + 0.75 * 10 = 27.5, and the upper one is 40 + 0.25 * 10 = 42.5.
    const float times[] = {40.0f, 30.0f, 50.0f, 20.0f};
    const int places[] = {1, 2, 1, 4};
    for (int i = 0; i < 4; ++i) {
        RaceRecord r = Finished("Level.07", static_cast<std::uint64_t>(i), times[i], places[i], i);
        r.bots = {{0, true, 35.0f + static_cast<float>(i), 0.0f}, {1, false, 0.0f, 12.0f}};
        records.push_back(r);
    }
    // The copy keeps the first race's 40 s and its first place. If the figures ignored the
    // outcome, this race would add a third win and move the median from 35 to 40.
    RaceRecord stuck = records[0];
    stuck.outcome = Outcome::Stuck;
    stuck.seed = 99;
    stuck.problem = "no headway";
    stuck.hits = 5;
    records.push_back(stuck);

    const LevelStats s = LevelStats::Of(records);
    EXPECT_EQ(s.races, 5);
    EXPECT_EQ(s.finished, 4);
    EXPECT_EQ(s.wins, 2);
    // Wins are divided by the races started, not by those finished: 2 / 5, where 2 / 4 would give
    // 0.5.
    EXPECT_FLOAT_EQ(s.WinRate(), 0.4f) << "a race that did not finish is not a win";
    EXPECT_EQ(s.places[0], 2);
    EXPECT_EQ(s.places[1], 1);
    EXPECT_EQ(s.places[2], 0);
    EXPECT_EQ(s.places[3], 1);
    // The mean place takes only the four finished races: 8 / 4 = 2. The hits below are divided by
    // all five races instead: 11 / 5 = 2.2.
    EXPECT_FLOAT_EQ(s.meanPlace, (1 + 2 + 1 + 4) / 4.0f);
    EXPECT_FLOAT_EQ(s.playerTime.median, 35.0f) << "the stopped race's time is no finish time";
    EXPECT_FLOAT_EQ(s.playerTime.low, 27.5f);
    EXPECT_FLOAT_EQ(s.playerTime.high, 42.5f);
    EXPECT_FLOAT_EQ(s.playerTime.min, 20.0f);
    EXPECT_FLOAT_EQ(s.playerTime.max, 50.0f);
    EXPECT_FLOAT_EQ(s.hitsPerRace, (0 + 1 + 2 + 3 + 5) / 5.0f) << "the hits of a stopped race count too";
    // Two bots in each of the four finished races make 8; the stuck race carries two more that are
    // left out. The fastest bot times are then 35, 36, 37 and 38, with the median at 36.5.
    EXPECT_EQ(s.botsStarted, 8);
    EXPECT_EQ(s.botsFinished, 4);
    EXPECT_FLOAT_EQ(s.fastestBotTime.median, 36.5f);
    ASSERT_EQ(s.failures.size(), 1u);
    EXPECT_NE(s.failures[0].find("seed 99: stuck"), std::string::npos);
}

TEST(LevelStats, SpreadOfNoneOneAndTiedValues)
{
    // An empty list must give zeros instead of reading a first element that is not there.
    const LevelCheck::Spread none = LevelCheck::Spread::Of({});
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.median, 0.0f);
    const LevelCheck::Spread one = LevelCheck::Spread::Of({7.5f});
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.median, 7.5f);
    EXPECT_EQ(one.low, 7.5f);
    EXPECT_EQ(one.high, 7.5f);
    // Sorted this is 1, 3, 5, 5, 9. The quartiles of five values fall exactly on the second and
    // fourth, so no interpolation is involved and the results can be compared exactly.
    const LevelCheck::Spread odd = LevelCheck::Spread::Of({9.0f, 1.0f, 5.0f, 5.0f, 3.0f});
    EXPECT_EQ(odd.median, 5.0f);
    EXPECT_EQ(odd.low, 3.0f);
    EXPECT_EQ(odd.high, 5.0f);
    EXPECT_EQ(LevelStats::Of({}).races, 0);
    // With no races the win rate is defined as 0, which keeps a division by zero out of the
    // figures.
    EXPECT_EQ(LevelStats::Of({}).WinRate(), 0.0f);
}

TEST(RaceRecord, SurvivesItsTripThroughTheWorkersFileAndRefusesOtherText)
{
    // The seed is too large for 32 bits, so a narrower type anywhere on the way would change it.
    // The quotes and the line break in the problem below have to be escaped in the JSON and come
    // back unchanged.
    RaceRecord r = Finished("Level.03", 12345678901234ull, 41.25f, 2, 3);
    r.outcome = Outcome::Stuck;
    r.problem = "made no headway \"here\"\nsecond line";
    r.stuckBlock = 4;
    r.stuckBlockName = "Block.Hard.03";
    r.hitMarks = {{1.1f, 20.5f, 3, false}, {0.0f, 30.0f, 2, true}};
    const RaceRecord back = LevelCheck::ParseRecord(LevelCheck::ToJson(r), "race.json");
    // Comparing the two texts covers each field that ToJson writes. The seed and outcome are
    // checked on their own as well, because a value already lost in writing would look the same in
    // both texts.
    EXPECT_EQ(LevelCheck::ToJson(back), LevelCheck::ToJson(r));
    EXPECT_EQ(back.seed, 12345678901234ull);
    EXPECT_EQ(back.outcome, Outcome::Stuck);
    // The first text is valid JSON with a level of the wrong type, and the last is valid JSON that
    // is no object. Both must end in the same kind of error as broken text, naming the file passed
    // in.
    for (const char* bad : {"{\"level\": 3}", "not json", "", "[]"}) {
        try {
            LevelCheck::ParseRecord(bad, "race-7.json");
            ADD_FAILURE() << "'" << bad << "' was taken for a record";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("race-7.json"), std::string::npos) << e.what();
        }
    }
    std::string otherOutcome = LevelCheck::ToJson(r);
    // The 7 characters are the word stuck with its two quotes, which keeps the stuckBlock keys
    // from matching. If the word were not there, find would return npos and replace would throw,
    // so the check below cannot pass on an unchanged text.
    otherOutcome.replace(otherOutcome.find("\"stuck\""), 7, "\"lost\"");
    EXPECT_THROW(LevelCheck::ParseRecord(otherOutcome, "race.json"), std::runtime_error);
}

// AgainCommand only builds text, so the asset folder need not exist. The seed comes from the
// record and not from the options, since a check of many races gives each its own.
TEST(CheckRun, TheAgainCommandCarriesTheBoundsThatDifferFromTheDefaults)
{
    LevelCheck::CheckOptions options;
    options.assets = "/tmp/assets";
    RaceRecord r = Finished("Level.05", 12, 10.0f, 1);
    EXPECT_EQ(CheckRun::AgainCommand(options, r), "levelcheck Level.05 --races 1 --seed 12 --assets /tmp/assets");
    // Once changed, the bounds must appear in the command, or the replay would run under other
    // limits and could end differently. They are printed without trailing zeros: 62.5 and 8.
    options.limits.stallTime = 8.0f;
    options.limits.timeLimit = 62.5f;
    r.seed = 100;
    EXPECT_EQ(CheckRun::AgainCommand(options, r),
              "levelcheck Level.05 --races 1 --seed 100 --time-limit 62.5 --stall 8 --assets /tmp/assets");
}

// ---- The curve ------------------------------------------------------------------------------

TEST(CurvePlot, PointsSitWhereTheirWinRateAndTimeSay)
{
    std::vector<LevelCheck::LevelStats> levels(3);
    const float rates[] = {1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        auto& l = levels[static_cast<std::size_t>(i)];
        l.levelNumber = i + 1;
        l.races = 2;
        l.wins = static_cast<int>(rates[i] * 2.0f);
        // Only the middle level has fewer finishes than races, 1 of 2, which is what should turn
        // its number red. The last level finished both races and won neither, so losing alone must
        // not colour it.
        l.finished = i == 1 ? 1 : 2;
        // Each pair has its median 2 s above its lower time, giving 32, 42 and 52, the heights
        // looked up below. The slowest finish is 54 s, so the time axis ends at 60.
        l.playerTime =
            LevelCheck::Spread::Of({30.0f + 10.0f * static_cast<float>(i), 34.0f + 10.0f * static_cast<float>(i)});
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
    // Rows are counted from the bottom of the picture upwards, so a better rate has the larger row
    // number.
    EXPECT_GT(plot.RowOfWinRate(1.0f), plot.RowOfWinRate(0.0f)) << "up is more";
    // The number of the level with a race that did not finish is red, the others not.
    auto redBelow = [&](int level) {
        // The level's number stands below the row of rate 0, so the search covers the rows under
        // it, 12 pixels to either side of the level's column. The dots and curves above are left
        // out, as their colours are not the question here.
        const int x = plot.ColumnOf(static_cast<std::size_t>(level));
        for (int y = 0; y < plot.RowOfWinRate(0.0f); ++y)
            for (int dx = -12; dx <= 12; ++dx)
                if (plot.At(x + dx, y) == LevelCheck::CurvePlot::unfinishedColour) return true;
        return false;
    };
    EXPECT_FALSE(redBelow(0));
    EXPECT_TRUE(redBelow(1));
    EXPECT_FALSE(redBelow(2));
}

TEST(CurvePlot, TheTimeAxisEndsAtFourRoundStepsAboveTheSlowestFinish)
{
    // The axis is four equal steps, so 44 s ends at 4 * 15 = 60 and 123.1 s at 4 * 40 = 160. A
    // finish exactly on the end, as with 20, stays on that axis, and very short times still get
    // 20.
    const std::pair<float, float> cases[] = {{0.5f, 20.0f},    {20.0f, 20.0f},   {44.0f, 60.0f},    {119.2f, 120.0f},
                                             {123.1f, 160.0f}, {700.0f, 800.0f}, {5000.0f, 8000.0f}};
    for (const auto& [slowest, axis] : cases) EXPECT_EQ(LevelCheck::CurvePlot::TimeAxisFor(slowest), axis) << slowest;
}

// ---- Race processes ----------------------------------------------------------------------------

// A stand-in for the worker: what it does depends on the level it is given.
constexpr const char* kFakeWorker = R"(#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level=$2; shift ;;
    --level-number) number=$2; shift ;;
    --seed) seed=$2; shift ;;
    --result) result=$2; shift ;;
  esac
  shift
done
dir=$(dirname "$0")
fill() { sed -e "s/\"seed\":0/\"seed\":$seed/" -e "s/\"levelNumber\":0/\"levelNumber\":$number/" "$dir/$1" > "$result"; }
echo "worker for $level"
case "$level" in
  Good) fill good.json ;;
  Other) cp "$dir/good.json" "$result" ;;
  Silent) exit 0 ;;
  Crash) echo "about to crash"; kill -SEGV $$ ;;
  Garbage) echo "{not a record" > "$result" ;;
  Hang) exec sleep 30 ;;
  Refused) echo "cannot read Level.Refused"; fill failed.json ;;
esac
)";

// Runs RaceRunner against a shell script instead of the real worker. The script looks for its JSON
// templates in its own folder, so SetUp has to put them beside it. The level's name selects how
// the process behaves.
class FakeWorker : public ::testing::Test {
protected:
    void SetUp() override
    {
        exe_ = dir_.Path() / "worker.sh";
        // The temporary stream is closed at the end of the statement. That matters because Linux
        // refuses to start a file that is still open for writing.
        std::ofstream(exe_) << kFakeWorker;
        ::chmod(exe_.c_str(), 0755);
        // Seed and level number 0, filled in by the worker with the ones it was given.
        RaceRecord good = Finished("Good", 0, 33.0f, 2);
        // Finished puts 3 here, but the script's sed looks for a level number of 0 to replace.
        good.levelNumber = 0;
        std::ofstream(dir_.Path() / "good.json") << LevelCheck::ToJson(good);
        RaceRecord failed;
        failed.level = "Refused";

        failed.problem = "the race could not start";
        std::ofstream(dir_.Path() / "failed.json") << LevelCheck::ToJson(failed);
    }
    // Job i gets level number i + 1 and seed 100 + i, so the third job is number 3 with seed 102.
    // A record can therefore be traced to its job by either value. The wall limit is in seconds of
    // real time.
    std::vector<RaceRecord> Run(const std::vector<std::string>& levels, double wallLimit = 60.0, int jobs = 3)
    {
        std::vector<LevelCheck::RaceJob> jobsToRun;
        for (std::size_t i = 0; i < levels.size(); ++i)
            jobsToRun.push_back({dir_.Path(), levels[i], static_cast<int>(i) + 1, 100 + i, {}});
        LevelCheck::RaceRunner runner({exe_, jobs, wallLimit});
        heard_.clear();
        // The indices are collected as races are reported, which with several processes need not
        // be job order. The returned records are in job order.
        return runner.Run(jobsToRun, [&](std::size_t index, const RaceRecord&) { heard_.push_back(index); });
    }

    TestSupport::TempFolder dir_;
    fs::path exe_;
    std::vector<std::size_t> heard_;
};

TEST_F(FakeWorker, ARaceProcessThatLeavesNoGoodRecordIsAFailureSayingWhy)
{
    // The order must match the expected table below. "Other" leaves a well-formed record whose
    // seed and level number are still 0, so only a comparison with the job can reveal it. "Silent"
    // exits with 0, so the exit code alone does not prove a race was played.
    const std::vector<std::string> levels = {"Good", "Silent", "Crash", "Garbage", "Refused", "Good", "Other"};
    const auto records = Run(levels);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(heard_.size(), 7u) << "each record is heard once";
    struct Expect {
        Outcome outcome;
        const char* says;
    };
    // An empty text is found in any string, so the finished races pass the wording check whatever
    // their problem says. For "Refused" the expected words are only in the process's output, not
    // in its record, so they show that the log is added to the problem.
    const Expect expected[] = {
        {Outcome::Finished, ""},
        {Outcome::Failed, "exited with 0 and no record"},
        {Outcome::Failed, "died of signal 11"},
        {Outcome::Failed, "unreadable race record"},
        {Outcome::Failed, "cannot read Level.Refused"},
        {Outcome::Finished, ""},
        {Outcome::Failed, "not of the race asked for"},
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("job " + std::to_string(i));
        EXPECT_EQ(records[i].outcome, expected[i].outcome) << records[i].problem;
        EXPECT_NE(records[i].problem.find(expected[i].says), std::string::npos) << records[i].problem;
        if (records[i].outcome == Outcome::Failed) {
            // The failure names the race that was meant, whatever the process left behind.
            EXPECT_EQ(records[i].seed, 100 + i);
            EXPECT_EQ(records[i].levelNumber, static_cast<int>(i) + 1);
        }
        EXPECT_EQ(records[i].level, levels[i]);
    }
    EXPECT_NE(records[2].problem.find("about to crash"), std::string::npos) << "the log's last lines come along";
    EXPECT_FLOAT_EQ(records[0].time, 33.0f);
    EXPECT_EQ(records[5].place, 2);
}

TEST_F(FakeWorker, ARaceProcessPastItsRealTimeIsStoppedAndTheOthersStillRun)
{
    const auto started = std::chrono::steady_clock::now();
    // With two places for processes, the hanging one holds the first while the good races take
    // turns in the second. The script uses exec for its sleep, so stopping the process ends the
    // sleep itself and not just a shell around it.
    const auto records = Run({"Hang", "Good", "Good", "Good"}, 0.5, 2);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].outcome, Outcome::Failed);
    EXPECT_NE(records[0].problem.find("ran out of real time"), std::string::npos) << records[0].problem;
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(records[i].outcome, Outcome::Finished) << i;
    // The script would sleep for 30 s. A bound of 20 s proves it was stopped early and still
    // leaves room for a slow machine.
    EXPECT_LT(seconds, 20.0) << "the hanging process was not waited for";
}

// ---- The page ---------------------------------------------------------------------------------

TEST(ReportWriter, OffTargetLevelsAreThoseNeverWonOrAlwaysWonAfterTheFirstFive)
{
    struct Case {
        int number, races, wins;
        const char* warning; // nullptr: on target
    };
    // Winning each race is accepted up to level 5 and reported from level 6 on, while never
    // winning is reported even for level 1. Without races there is nothing to judge, so level 13
    // gets no warning despite its 0 wins.
    const Case cases[] = {
        {1, 4, 0, "never won"}, {3, 4, 4, nullptr},      {5, 4, 4, nullptr},  {6, 4, 4, "always won"},
        {7, 4, 2, nullptr},     {12, 4, 0, "never won"}, {13, 0, 0, nullptr}, {14, 1, 1, "always won"},
    };
    for (const Case& c : cases) {
        LevelStats s;
        s.level = "Level.X";
        s.levelNumber = c.number;
        s.races = c.races;
        s.finished = c.races;
        s.wins = c.wins;
        const auto warnings = LevelCheck::ReportWriter::TargetWarnings({s});
        SCOPED_TRACE("level " + std::to_string(c.number) + ", " + std::to_string(c.wins) + " of " + std::to_string(c.races));
        if (!c.warning) {
            // front() is evaluated only if the expectation fails, when the list is known to hold
            // something, so an empty list is never read.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        }
    }
}

TEST(ReportWriter, ThePageShowsEachLevelsFiguresEveryRaceAndTheFailuresEscaped)
{
    LevelCheck::ReportInput input;
    input.firstSeed = 5;
    input.timeLimit = 180.0f;
    input.jobs = 2;
    // The three races yield the figures looked for below: one win in three is 33%, the finishes of
    // 30 and 50 s have the median 40, and the hits are (2 + 0 + 4) / 3 = 2.00. Finished adds 1
    // boost and 4 coins to each race, the stuck one included.
    std::vector<RaceRecord> races = {Finished("Level.03", 5, 30.0f, 1, 2), Finished("Level.03", 6, 50.0f, 3, 0)};
    RaceRecord stuck = Finished("Level.03", 7, 0.0f, 0, 4);
    stuck.outcome = Outcome::Stuck;
    stuck.problem = "no headway at <wall> & beyond";
    stuck.stuckBlockName = "Block.Wall";
    races.push_back(stuck);
    // Races and levels run in parallel: the races at an index are the ones the figures at that
    // index were made from.
    input.races = {races};
    input.levels = {LevelStats::Of(races)};

    const std::string html = LevelCheck::ReportWriter::Html(input, {"maps/Level.03.png"});
    for (const char* expected : {"<td>33%</td>",                                       // win rate: one of three
                                 "<td>1</td><td>0</td><td>1</td><td>0</td><td>0</td>", // places 1st..5th
                                 "<b>40.0 s</b>",                                      // median of the two finishes
                                 "<td>2.00</td><td>1.00</td><td>4.0</td>",             // hits, boosts and coins per race
                                 "no headway at &lt;wall&gt; &amp; beyond",            // the problem, escaped
                                 "<td class=l>Block.Wall</td><td>1</td>",              // where the player stopped
                                 "<tr><td>7</td><td class=\"l bad\">stuck</td>",       // the stopped race in the race table
                                 "<td>40.00 s</td><td>did not finish</td>",            // each bot's time in a race
                                 "src=\"maps/Level.03.png\"", "src=\"curve.png\""}) {
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(html.find("<wall>"), std::string::npos) << "no raw markup from a problem text";
    EXPECT_EQ(html.find("<script"), std::string::npos) << "the page works without scripts";
}

TEST(ReportWriter, AReportThatCannotBeWrittenNamesTheFile)
{
    TestSupport::TempFolder dir;
    std::ofstream(dir.Path() / "file") << "x";
    LevelCheck::ReportInput input;
    try {
        // The target is an ordinary file, so no folder can be made there and nothing can be
        // written below it.
        LevelCheck::ReportWriter::Write(dir.Path() / "file", input);
        ADD_FAILURE() << "a report was written under a file";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find((dir.Path() / "file").string()), std::string::npos) << e.what();
    }
}

// ---- Command lines ----------------------------------------------------------------------------

struct Command {
    // Stays at -1 for a run that did not exit by itself, for example one killed by a signal, which
    // no expected exit code equals.
    int exit = -1;
    std::string output;
};

// Runs the real program through the shell and keeps its exit code and output. Each argument is
// quoted so the shell passes it on unchanged. Standard output is redirected first and standard
// error then joined to it; the other way round the error messages would miss the file.
Command RunLevelCheck(const std::vector<std::string>& args)
{
    TestSupport::TempFolder dir;
    std::string cmd = ToolTest::Quote(LEVELCHECK_EXE);
    for (const auto& a : args) cmd += " " + ToolTest::Quote(a);
    cmd += " > " + ToolTest::Quote((dir.Path() / "out").string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ToolTest::ReadText(dir.Path() / "out")};
}

TEST(LevelCheckCommand, BadArgumentsExitTwoNamingTheArgumentBeforeAnyRace)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // A wrong value must be reported with the option it belongs to. The cases cover zero, a word
    // and a negative number, as well as an option the tool does not know and a worker call without
    // its required options.
    const Case cases[] = {
        {{"99"}, "no level '99'"},
        {{"Level.99"}, "no level 'Level.99'"},
        {{"--races", "0"}, "--races"},
        {{"--races", "many"}, "--races"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--stall", "0"}, "--stall"},
        {{"--time-limit", "-5"}, "--time-limit"},
        {{"--bogus"}, "--bogus"},
        {{"--worker"}, "needs --level and --result"},
    };
    for (const Case& c : cases) {
        const Command run = RunLevelCheck(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Exit code 2 is kept for bad arguments, while a failed check or an unusable folder ends
        // with 1, so a calling script can tell them apart.
        EXPECT_EQ(run.exit, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("finished"), std::string::npos) << "no race was played:\n" << run.output;
    }
    EXPECT_EQ(RunLevelCheck({"--help"}).exit, 0);
}

TEST(LevelCheckCommand, AMissingAssetFolderOrReportFolderFailsBeforeAnyRace)
{
    TestSupport::TempFolder dir;
    std::ofstream(dir.Path() / "file") << "x";
    const Command noAssets = RunLevelCheck({"--assets", (dir.Path() / "none").string()});
    EXPECT_EQ(noAssets.exit, 1);
    EXPECT_NE(noAssets.output.find((dir.Path() / "none").string()), std::string::npos) << noAssets.output;

    // The report path lies below an ordinary file, so making the folder must fail. The missing
    // word "finished" shows that this was noticed before time was spent on a race.
    const Command noReport = RunLevelCheck({"1", "--races", "1", "--report", (dir.Path() / "file/report").string()});
    EXPECT_EQ(noReport.exit, 1);
    EXPECT_NE(noReport.output.find("cannot make the report folder"), std::string::npos) << noReport.output;
    EXPECT_EQ(noReport.output.find("finished"), std::string::npos) << "no race was played:\n" << noReport.output;
}

} // namespace
