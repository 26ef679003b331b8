// The game's executable as a player meets it: usage errors, no display, signals, log files, crash reports.
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using TestSupport::TempFolder;
using AppTest::GameProcess;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// One refused command line: the test's name, the flags added to the common ones, and a text the
// output must contain.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageError : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, ExitsWithTwoAndSaysWhatIsWrong)
{
    TempFolder data;
    // The common flags come first and the case's own follow. The fresh data folder makes the check
    // for prefs.json below meaningful: a file there can come from this run alone.
    std::vector<std::string> args = {"--headless", "--data-dir", data.Path().string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    GameProcess game(args);
    // ExitCode gives -1 for a crash or a timeout, so those fail here too.
    EXPECT_EQ(game.ExitCode(30), 2) << game.Output();
    EXPECT_THAT(game.Output(), HasSubstr(GetParam().says));
    EXPECT_THAT(game.Output(), HasSubstr("--help"));
    EXPECT_FALSE(fs::exists(data / "prefs.json")) << "a refused command line starts nothing";
}

// The numeric cases sit at the edges: 18446744073709551616 is 2^64, one more than an unsigned
// 64-bit seed can hold. The last argument names each test after its case, so names must be unique
// and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Flags, UsageError,
    ::testing::Values(
        UsageCase{"FramesNotANumber", {"--frames", "ten"}, "--frames: 'ten' is not a whole number"},
        UsageCase{"FramesNegative", {"--frames", "-1"}, "--frames: '-1' is out of range"},
        UsageCase{"SecondsNotANumber", {"--seconds", "1.5s"}, "--seconds: '1.5s' is not a number"},
        UsageCase{"SecondsInfinite", {"--seconds", "inf"}, "--seconds: 'inf' is out of range"},
        UsageCase{"SizeBeyondTheLimit", {"--size", "540x99999"}, "beyond the limit of 16384x16384"},
        UsageCase{"SizeNotWxH", {"--size", "big"}, "--size: 'big' is not WxH"},
        UsageCase{"SeedNegative", {"--seed", "-5"}, "--seed: '-5' is out of range (0 to 18446744073709551615)"},
        UsageCase{"SeedPast64Bits", {"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is out of range"},
        UsageCase{"SeedNotANumber", {"--seed", "0x10"}, "--seed: '0x10' is not a whole number"},
        UsageCase{"RacesZero", {"--races", "0"}, "--races: '0' is out of range (1 to"},
        UsageCase{"UnknownLogLevel", {"--log-level", "loud"}, "--log-level: 'loud' is not one of"},
        UsageCase{"UnknownFlag", {"--turbo"}, "--turbo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpExitsWithZero)
{
    GameProcess game({"--help"});
    EXPECT_EQ(game.ExitCode(30), 0);
    EXPECT_THAT(game.Output(), HasSubstr("--headless"));
}

TEST(CommandLine, NoDisplayWithoutHeadlessSaysHowToRunHeadlessAndExitsWithTwo)
{
    TempFolder data;
    // Both variables are removed in the child alone, since either could lead it to a display on
    // the machine running the tests.
    GameProcess game({"--data-dir", data.Path().string()}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(game.ExitCode(60), 2) << game.Output();
    EXPECT_THAT(game.Output(), HasSubstr("no display"));
    EXPECT_THAT(game.Output(), HasSubstr("--headless"));
}

// A screenshot needs no window: without a display it is drawn offscreen rather than refused.
TEST(CommandLine, AScreenshotWithoutADisplayIsDrawnOffscreen)
{
    TempFolder data;
    const fs::path shot = data / "shot.png";
    GameProcess game({"--frames", "20", "--screenshot", shot.string(), "--data-dir", data.Path().string()},
                     {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(game.ExitCode(60), 0) << game.Output();
    // Stops here when the file is missing, because file_size below would throw.
    ASSERT_TRUE(fs::exists(shot)) << game.Output();
    // These eight bytes are the signature that opens a PNG file.
    EXPECT_EQ(TempFolder::Read(shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(fs::file_size(shot), 1000u) << "a picture of the menu, not an empty image";
}

// The game time from the run's closing log line: "Run ended after 120 frames, 2.0 s of game time"
// gives 2.0. Without such a line it gives -1, which the caller's check for at least 0 catches.
double GameSecondsOfLastRun(const std::string& output)
{
    std::smatch m;
    static const std::regex ended(R"(Run ended after \d+ frames, ([0-9.]+) s of game time)");
    return std::regex_search(output, m, ended) ? std::stod(m[1]) : -1.0;
}

// A headless run with no limit keeps to the clock, and a stop signal ends it cleanly, saving on the way.
TEST(CommandLine, StopSignalsEndAnOpenEndedHeadlessRunCleanly)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        TempFolder data;
        GameProcess game({"--headless", "--data-dir", data.Path().string()});
        // Holds the signal back until start-up has logged this line, so that it reaches a run
        // under way.
        ASSERT_TRUE(game.WaitFor("Saves in", 60)) << game.Output();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        game.Signal(signal);
        EXPECT_EQ(game.ExitCode(30), 0) << game.Output();
        // Taken after the child has ended, so it covers the two seconds of sleep and the shutdown.
        // With 2.1 s on the clock, the game time must stay below 7.1 s.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The number follows the signal: 15 for SIGTERM, 2 for SIGINT on Linux.
        EXPECT_THAT(game.Output(), HasSubstr("Stopped by signal " + std::to_string(signal)));
        const double gameSeconds = GameSecondsOfLastRun(game.Output());
        EXPECT_GE(gameSeconds, 0.0) << game.Output();
        // Boot frames run before the clock above started, so allow a little more than the wall time.
        EXPECT_LT(gameSeconds, wall + 5.0) << "the headless run raced ahead of the clock";
        // The same message must reach the log file as well as the printed output.
        EXPECT_THAT(TempFolder::Read(data / "elastic-sprint.log"), HasSubstr("Stopped by signal"));
    }
}

// The JSON lines a run printed (race results and the summary), without the log lines beside them.
std::vector<std::string> JsonLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    // Searching backwards from position 0 can match at the start of the line alone, so a log line
    // with a brace further in is left out.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{", 0) == 0) lines.push_back(line);
    return lines;
}

// Reads a whole number from a JSON line without parsing it: "finished":25 gives 25. A missing,
// negative or quoted value gives -1. The field name goes into the pattern unescaped, so it must
// hold no regex characters.
int SummaryField(const std::string& summary, const std::string& field)
{
    std::smatch m;
    const std::regex pattern("\"" + field + "\":([0-9]+)");
    return std::regex_search(summary, m, pattern) ? std::stoi(m[1]) : -1;
}

// Autoplayed races answer the pages between races as a player does: the skin offer is claimed and
// refused, the save moves on from a full bar, and the same seed plays the same session again. The
// headless run's fixed step leaves the stored graphics quality alone.
TEST(CommandLine, AutoplayedRacesClaimAndRefuseSkinsAndReplayTheSameWithTheSameSeed)
{
    std::vector<std::string> runs[2];
    for (auto& lines : runs) {
        // Each run gets its own folder, so the second does not start from the first one's save.
        TempFolder data;
        GameProcess game({"--headless", "--races", "25", "--seed", "7", "--data-dir", data.Path().string()});
        ASSERT_EQ(game.ExitCode(120), 0) << game.Output();
        lines = JsonLines(game.Output());
        const std::string prefs = TempFolder::Read(data / "prefs.json");
        EXPECT_THAT(prefs, ::testing::Not(HasSubstr("currentPipeline"))) << "a headless run changed the quality";
    }
    // One line for each of the 25 races and the summary last. Later checks read that last line, so
    // a wrong count stops the test.
    ASSERT_EQ(runs[0].size(), 26u);
    EXPECT_EQ(runs[0], runs[1]) << "the same seed played a different session";
    const std::string& summary = runs[0].back();
    EXPECT_GT(SummaryField(summary, "skinsClaimed"), 0) << summary;
    EXPECT_GT(SummaryField(summary, "skinsRefused"), 0) << summary;
    EXPECT_EQ(SummaryField(summary, "finished"), 25) << summary;
}

// Offline the claim button plays nothing: the autoplayed player gives up on it and refuses, so every
// offer is answered and nothing is granted.
TEST(CommandLine, AutoplayedOfflineRacesRefuseTheOffersTheyCannotClaim)
{
    TempFolder data;
    ::setenv("ES_OFFLINE", "1", 1);
    // The child copies the environment when the constructor forks, so the variable is set just
    // before and removed straight after, keeping it out of later tests.
    GameProcess game({"--headless", "--races", "12", "--seed", "7", "--data-dir", data.Path().string()});
    ::unsetenv("ES_OFFLINE");
    ASSERT_EQ(game.ExitCode(120), 0) << game.Output();
    const std::vector<std::string> lines = JsonLines(game.Output());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(SummaryField(lines.back(), "finished"), 12) << lines.back();
    // A summary without this field would give -1 and fail here as well.
    EXPECT_EQ(SummaryField(lines.back(), "skinsClaimed"), 0) << lines.back();
    EXPECT_GT(SummaryField(lines.back(), "skinsRefused"), 0) << lines.back();
}

TEST(CommandLine, LogFilesKeepTheLastFiveRuns)
{
    TempFolder data;
    // Seven runs must leave five files: the current log and numbers 1 to 4. Each process is waited
    // for before the next starts, so the runs do not share the folder at the same time.
    for (int run = 0; run < 7; ++run) {
        GameProcess game({"--headless", "--frames", "1", "--seed", std::to_string(run), "--data-dir", data.Path().string()});
        // Any way of ending will do here; -1 means the run was still going after 60 seconds.
        ASSERT_NE(game.Wait(60), -1) << game.Output();
    }
    EXPECT_TRUE(fs::exists(data / "elastic-sprint.log"));
    for (int kept = 1; kept <= 4; ++kept)
        EXPECT_TRUE(fs::exists(data / ("elastic-sprint." + std::to_string(kept) + ".log")));
    EXPECT_FALSE(fs::exists(data / "elastic-sprint.5.log"));
    EXPECT_THAT(TempFolder::Read(data / "elastic-sprint.log"), HasSubstr("Run ended after 1 frames"));
}

TEST(CommandLine, AFatalSignalWritesACrashReportWithABacktraceIntoTheLog)
{
    TempFolder data;
    GameProcess game({"--headless", "--data-dir", data.Path().string()});
    ASSERT_TRUE(game.WaitFor("Saves in", 60)) << game.Output();
    game.Signal(SIGSEGV);
    // Wait keeps the raw status, whereas ExitCode would turn every death by signal into -1 and
    // hide which signal it was.
    const int status = game.Wait(30);
    // The process must still die of the signal after writing its report, not exit normally.
    // WTERMSIG has a meaning only in that case.
    ASSERT_TRUE(WIFSIGNALED(status)) << game.Output();
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string log = TempFolder::Read(data / "elastic-sprint.log");
    EXPECT_THAT(log, HasSubstr("fatal signal 11 SIGSEGV"));
    EXPECT_THAT(log, HasSubstr("Backtrace:"));
    EXPECT_THAT(log, HasSubstr("main"));
}

// An asset folder like the build's, but with `font` in place of the regular interface font.
class AssetsWithFont {
public:
    explicit AssetsWithFont(std::string_view font)
    {
        // ES_ASSET_DIR must be set, since a path cannot be built from a null pointer.
        const fs::path built = fs::path(std::getenv("ES_ASSET_DIR"));
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "Fonts")
                fs::create_directory_symlink(entry.path(), folder / entry.path().filename().string());
        // Fonts is a real folder, as writing through a linked one would change the build's own
        // assets.
        fs::create_directories(folder / "Fonts");
        // The regular font is left unlinked for the same reason: the write below would otherwise
        // follow the link and overwrite the built file.
        for (const auto& entry : fs::directory_iterator(built / "Fonts"))
            if (entry.path().filename() != "DejaVuSans.ttf")
                fs::create_symlink(entry.path(), folder / "Fonts" / entry.path().filename().string());
        TempFolder::Write(folder / "Fonts" / "DejaVuSans.ttf", font);
    }
    fs::path Path() const { return folder.Path(); }

private:
    TempFolder folder;
};

TEST(CommandLine, AFontFileThatIsNotAFontStopsStartUpNamingIt)
{
    // Declared before the game, so the folder outlives the child process that reads it.
    AssetsWithFont assets("This is a text file, not a TrueType font.\n");
    TempFolder data;
    // The frame limit lets a run that overlooked the bad font end by itself and fail on exit code
    // 0, without waiting for the timeout.
    GameProcess game(
        {"--headless", "--frames", "120", "--assets", assets.Path().string(), "--data-dir", data.Path().string()});
    const int code = game.ExitCode(60);
    EXPECT_NE(code, 0) << game.Output();
    EXPECT_NE(code, -1) << "it must exit, not crash or hang";
    EXPECT_THAT(game.Output(), HasSubstr("Start-up failed"));
    EXPECT_THAT(game.Output(), HasSubstr("Fonts/DejaVuSans"));
}

} // namespace
