// Damaged asset folders against the game's executable: a start-up that fails ends the run with exit code 1
// and a message that names the file it looked for, headless and drawn offscreen alike; in a window the error
// page stays up without blocking the loop, so a stop signal still ends the run at once and saves.
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using AppTest::GameProcess;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

fs::path BuiltAssets() { return fs::path(std::getenv("ES_ASSET_DIR")); }

// A copy of the build's asset folder made of symbolic links (folders are real), cheap to damage: a file is
// removed, or replaced by an edited copy.
class DamagedAssets {
public:
    DamagedAssets()
    {
        const fs::path built = BuiltAssets();
        for (auto it = fs::recursive_directory_iterator(built); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path target = folder_.Path() / fs::relative(it->path(), built);
            if (it->is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(it->path(), target);
        }
    }
    fs::path Path() const { return folder_.Path(); }
    void Remove(const std::string& relative) { ASSERT_TRUE(fs::remove(Path() / relative)) << relative; }
    void RemoveFolderFiles(const std::string& relative)
    {
        for (const auto& entry : fs::directory_iterator(Path() / relative)) fs::remove(entry.path());
    }
    // Replaces the first match of `pattern` (after the first occurrence of `after`) in the file.
    void Edit(const std::string& relative, const std::string& after, const std::string& pattern,
              const std::string& replacement)
    {
        const fs::path file = Path() / relative;
        std::string text = TempFolder::Read(fs::read_symlink(file));
        const std::size_t start = text.find(after);
        ASSERT_NE(start, std::string::npos) << relative << " has no '" << after << "'";
        std::smatch match;
        const std::string tail = text.substr(start);
        ASSERT_TRUE(std::regex_search(tail, match, std::regex(pattern))) << relative << " has no " << pattern;
        text = text.substr(0, start) + match.prefix().str() + replacement + match.suffix().str();
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    TempFolder folder_;
};

struct Damage {
    const char* name;
    std::function<void(DamagedAssets&)> apply;
    // What the message must name: the file, and for a bad value its key.
    std::vector<std::string> says;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const std::string kBlock = "GenerationData/Blocks/Block.Easy.02.asset";
// The second element of the block (the first obstacle after the road), and its first cycler point.
const std::string kElement = "  - transformInfo:\n      position: [0, 0, 20]";

Damage BadBlockValue(const char* name, const std::string& after, const std::string& pattern, const std::string& replacement,
                     const std::string& key)
{
    return Damage{name, [=](DamagedAssets& a) { a.Edit(kBlock, after, pattern, replacement); }, {kBlock, key}};
}

std::vector<Damage> Damages()
{
    return {
        {"MissingModel", [](DamagedAssets& a) { a.Remove("Models/Boost.glb"); }, {"Models/Boost.glb"}},
        {"MissingSound", [](DamagedAssets& a) { a.Remove("Audio/Boost.ogg"); }, {"Audio/Boost.ogg"}},
        {"MissingFont", [](DamagedAssets& a) { a.Remove("Fonts/DejaVuSans.ttf"); }, {"Fonts/DejaVuSans.ttf"}},
        {"MissingLevels", [](DamagedAssets& a) { a.RemoveFolderFiles("GenerationData/Levels"); }, {"GenerationData/Levels"}},
        {"MissingBlock",
         [](DamagedAssets& a) { a.Remove("GenerationData/Blocks/Block.Easy.01.asset"); },
         {"GenerationData/Blocks/Block.Easy.01.asset"}},
        {"MissingItemGroup", [](DamagedAssets& a) { a.Remove("Items/skins.asset"); }, {"Items/skins.asset"}},
        {"DamagedSkin",
         [](DamagedAssets& a) {
             a.Edit("Items/skins.asset", "skinName: Zebra", "eyePosition: \\[[^\\]]*\\]", "eyePosition: [.nan, 0, 0]");
         },
         {"Items/skins.asset", "items[1].eyePosition"}},
        // Only worn skins used to load their meshes: a missing one surfaced mid-game, not at start-up.
        {"MissingSkinModel",
         [](DamagedAssets& a) { a.Remove("Models/SkinZebra.glb"); },
         {"Items/skins.asset", "ZebraBack", "Models"}},
        {"BadTuning",
         [](DamagedAssets& a) {
             a.Edit("Settings/settings.application.asset", "stretchSpeedMax:", "retractionSpeed: [0-9.]+",
                    "retractionSpeed: -24");
         },
         {"Settings/settings.application.asset", "retractionSpeed"}},
        {"EmptyLevel",
         [](DamagedAssets& a) {
             a.Edit("GenerationData/Levels/Level.01.asset", "data:", "data: \\[[^\\]]*\\]", "data: []");
         },
         {"GenerationData/Levels/Level.01.asset", "data"}},
        BadBlockValue("Layer", "generationElementsData:", "layer: [0-9]+", "layer: 999999",
                      "generationElementsData[0].transformInfo.layer"),
        BadBlockValue("Length", "settings:", "length: [0-9.]+", "length: -5", "settings.length"),
        BadBlockValue("Height", "settings:", "height: [0-9.-]+", "height: .inf", "settings.height"),
        BadBlockValue("Position", "generationElementsData:", "position: \\[[^\\]]*\\]", "position: [1e12, 0, 0]",
                      "generationElementsData[0].transformInfo.position"),
        BadBlockValue("Scale", "generationElementsData:", "scale: \\[[^\\]]*\\]", "scale: [.nan, 1, 1]",
                      "generationElementsData[0].transformInfo.scale"),
        BadBlockValue("BoxSize", "boxColliderInfo:", "size: \\[[^\\]]*\\]", "size: [-1, 1, 1]", "boxColliderInfo.size"),
        BadBlockValue("SphereRadius", "sphereColliderInfo:", "radius: [0-9.]+", "radius: -3", "sphereColliderInfo.radius"),
        BadBlockValue("ShadowMode", "generationElementsData:", "shadowCastingMode: [0-9]+", "shadowCastingMode: 12",
                      "generationElementsData[0].shadowsInfo.shadowCastingMode"),
        BadBlockValue("ElementClass", "generationElementsData:", "objectTypeString: [A-Za-z.]+",
                      "objectTypeString: Vellox.Application.Entities.NoSuchThing",
                      "generationElementsData[0].objectTypeString"),
        BadBlockValue("CyclerClass", "cyclerTypeString:", "cyclerTypeString: [A-Za-z.]+", "cyclerTypeString: NoSuchCycler",
                      "cyclerTypeString"),
        BadBlockValue("CyclerDelay", "cyclerTypeString:", "startDelay: [0-9.]+", "startDelay: -1", "startDelay"),
        BadBlockValue("CyclerPause", "cyclerTypeString:", "delayBetweenCycles: [0-9.]+", "delayBetweenCycles: .nan",
                      "delayBetweenCycles"),
        BadBlockValue("PointTime", "cyclerTypeString:", "time: [0-9.]+", "time: -0.5", "time"),
        BadBlockValue("PointEase", "cyclerTypeString:", "ease: [0-9]+", "ease: 99", "ease"),
        BadBlockValue("PointVector", "cyclerTypeString:", "vector: \\[[^\\]]*\\]", "vector: [.inf, 0, 0]", "vector"),
    };
}

enum class Mode { Headless, Offscreen };
void PrintTo(Mode m, std::ostream* os) { *os << (m == Mode::Headless ? "headless" : "offscreen"); }

class StartupFailure : public ::testing::TestWithParam<std::tuple<Damage, Mode>> {};

TEST_P(StartupFailure, ExitsWithOneAtOnceNamingTheFile)
{
    const auto& [damage, mode] = GetParam();
    DamagedAssets assets;
    damage.apply(assets);
    if (HasFailure()) return;
    TempFolder data;
    std::vector<std::string> args{"--races", "1", "--assets", assets.Path().string(), "--data-dir", data.Path().string()};
    if (mode == Mode::Headless) {
        args.insert(args.begin(), "--headless");
    } else {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        args.push_back("--screenshot");
        args.push_back((data / "shot.png").string());
    }
    GameProcess game(args, {"DISPLAY", "WAYLAND_DISPLAY"});
    // A few seconds: the old failure ran on (headless it spun until killed).
    EXPECT_EQ(game.ExitCode(10), 1) << game.Output();
    for (const std::string& text : damage.says) EXPECT_THAT(game.Output(), HasSubstr(text));
    if (damage.says.front().find('/') != std::string::npos && std::string(damage.name).rfind("Missing", 0) == 0) {
        EXPECT_THAT(game.Output(), HasSubstr(assets.Path().string())) << "the message names the folder it looked in";
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, StartupFailure,
                         ::testing::Combine(::testing::ValuesIn(Damages()),
                                            ::testing::Values(Mode::Headless, Mode::Offscreen)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Mode::Headless ? "Headless" : "Offscreen");
                         });

// An X server of our own for the window tests (Xvfb picks a free display and tells us which).
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 3);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x1024x24", "-nolisten", "tcp", nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char buffer[32] = {};
        if (::poll(&p, 1, 10000) > 0 && ::read(fds[0], buffer, sizeof buffer - 1) > 0)
            display_ = ":" + std::to_string(std::atoi(buffer));
        ::close(fds[0]);
    }
    ~VirtualDisplay()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The error page is a modal page of the game, not a blocking dialog: the loop runs on under it, so a stop
// signal ends the run within a second, and the save is written.
TEST(StartupFailureWindow, TheErrorPageStaysUpAndAStopSignalEndsTheRunAtOnceAndSaves)
{
    VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "Xvfb is not available";
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    DamagedAssets assets;
    // The skins are read late in start-up, after the timed give-aways stored their first moments.
    assets.Remove("Items/skins.asset");
    TempFolder data;
    GameProcess game({"--assets", assets.Path().string(), "--data-dir", data.Path().string()},
                     {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(game.WaitFor("Error page shown", 30)) << game.Output();
    EXPECT_THAT(game.Output(), HasSubstr("Items/skins.asset"));
    // It does not close by itself: the player reads it.
    EXPECT_FALSE(game.WaitFor("Run ended", 1.0)) << game.Output();
    const auto start = std::chrono::steady_clock::now();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.ExitCode(5), 1) << game.Output();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_THAT(game.Output(), HasSubstr("Stopped by signal"));
    ASSERT_TRUE(fs::exists(data / "prefs.json"));
    EXPECT_THAT(TempFolder::Read(data / "prefs.json"), HasSubstr("present.time"));
}

// A failure before the bootstrap ran (the sound events are bound while the game is set up) gets the page too.
TEST(StartupFailureWindow, AFailureWhileTheGameIsSetUpShowsThePageToo)
{
    VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "Xvfb is not available";
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    DamagedAssets assets;
    assets.Remove("Audio/Boost.ogg");
    TempFolder data;
    GameProcess game({"--assets", assets.Path().string(), "--data-dir", data.Path().string()},
                     {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(game.WaitFor("Error page shown", 30)) << game.Output();
    EXPECT_THAT(game.Output(), HasSubstr("Audio/Boost.ogg"));
    EXPECT_FALSE(game.WaitFor("Run ended", 0.5)) << game.Output();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.ExitCode(5), 1) << game.Output();
}

} // namespace
