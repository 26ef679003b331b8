// The whole application starting up headless from the first scene, as the executable does.
#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/generation/BlockData.h"
#include "game/generation/DataManager.h"
#include "game/interface/ErrorPage.h"
#include "tests/engine/platform/LogCapture.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Director.h"
#include "game/core/FrameworkEvents.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/StatesManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using Vellox::Events;

namespace {

// Looked up in the environment on each call, so ES_ASSET_DIR has to be set for the test process.
// The tests only read this folder and do their damage in a copy under the temp directory.
fs::path AssetDir() { return fs::path(std::getenv("ES_ASSET_DIR")); }

// A fresh save folder per test, removed afterwards.
struct SaveFolder {
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path path = fs::temp_directory_path() / ("es-boot-" + std::to_string(::getpid()));
    SaveFolder()
    {
        // Process ids are reused, so a folder left by a run that died is cleared before
        // Preferences opens on it.
        fs::remove_all(path);
        fs::create_directories(path);
        Engine::Platform::Preferences::Open(path);
    }
    ~SaveFolder()
    {
        // Closed before the folder goes, so the store is not left open on a path that no longer
        // exists.
        Engine::Platform::Preferences::Close();
        fs::remove_all(path);
    }
};

// Members are built in order, so the saves are open before the runtime exists and the engine is
// installed last. On the way out the destructor body runs first, while the runtime is alive, then
// the runtime goes, and the save folder is closed and deleted last.
struct Boot {
    SaveFolder saves;
    Engine::Runtime runtime{[] {
        Engine::RuntimeOptions o;
        o.headless = true;
        return o;
    }()};
    explicit Boot(const fs::path& assets) { App::InstallEngine(runtime, assets.string()); }
    ~Boot()
    {
        // The scene is emptied while the engine is still installed, so objects being destroyed can
        // still reach it; only then is the engine shut down.
        runtime.GetScene().Clear();
        App::ShutdownEngine();
    }
    void Frames(int n)
    {
        // A fixed step makes the simulated time independent of the machine: 60 frames are one
        // second, 120 are two.
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
};

} // namespace

TEST(Boot, StartsIntoMenuAfterTheResetCycleRanTwice)
{
    Boot boot(AssetDir());
    // Counters and handlers are in place before InstallGame, so an event raised during
    // installation or in the first frame is not missed.
    int resets = 0;
    std::string order;
    Events::ApplicationLoaded.SubscribeVoid([&] { order += "loaded;"; });
    Events::ApplicationStarted.SubscribeVoid([&] { order += "started;"; });
    Events::PostReset.SubscribeVoid([&] { ++resets; });
    App::InstallGame(boot.runtime);

    boot.Frames(60);
    // Comparing the whole string checks the order and the number at once: a second "loaded;" or a
    // swapped pair would fail.
    EXPECT_EQ(order, "loaded;started;");
    EXPECT_EQ(resets, 2);
    EXPECT_TRUE(Vellox::Directors::Director::IsApplicationStarted());
    EXPECT_TRUE(Vellox::Application::Managers::StatesManager::globalStateMachine()
                    .IsState<Vellox::Application::Controllers::GameStateMachine::Menu>());
    EXPECT_EQ(boot.runtime.ExitCode(), 0);
    EXPECT_EQ(boot.runtime.TargetFrameRate(), 60);
    // The preloader hid itself once the application started.
    Engine::SceneObject* preloader = boot.runtime.GetScene().Find("Preloader(Clone)");
    // The object is accepted under either name, with or without the clone suffix.
    if (!preloader) preloader = boot.runtime.GetScene().Find("Preloader");
    ASSERT_NE(preloader, nullptr);
    EXPECT_FALSE(preloader->ActiveSelf());
}

// An asset folder like the build's, less the main camera template.
TEST(Boot, AMissingCameraTemplateStopsStartUpWithItsPath)
{
    const fs::path assets = fs::temp_directory_path() / ("es-boot-assets-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets);
    // The other top-level entries are only linked, which is quick and enough because this test
    // changes nothing in them.
    for (const auto& entry : fs::directory_iterator(AssetDir()))
        if (entry.path().filename() != "Prefabs")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    // Prefabs must be a real copy. Through a link, the removal of Prefabs/Cameras below would
    // resolve into the build's own folder and delete the templates there.
    fs::copy(AssetDir() / "Prefabs", assets / "Prefabs", fs::copy_options::recursive);
    fs::remove_all(assets / "Prefabs/Cameras");
    {
        // The inner block ends the boot before the asset folder under it is deleted.
        Boot boot(assets);
        App::InstallGame(boot.runtime);
        boot.Frames(60);
        EXPECT_EQ(boot.runtime.ExitCode(), 1);
        EXPECT_TRUE(boot.runtime.QuitRequested()) << "a start-up that failed must end the run, not run on";
        EXPECT_FALSE(Vellox::Directors::Director::IsApplicationStarted());
        ASSERT_NE(Vellox::Directors::Director::instance, nullptr);
        // Only the part of the path below Prefabs is looked for, so the check does not depend on
        // the temp folder's name.
        EXPECT_NE(Vellox::Directors::Director::instance->GetInitializationFailure().find("Cameras/camera.main"),
                  std::string::npos)
            << Vellox::Directors::Director::instance->GetInitializationFailure();
    }
    fs::remove_all(assets);
}

namespace {

// A copy of the build's asset folder made of symbolic links (folders are real); `Replace` puts an edited
// copy in place of one file.
struct LinkedAssets {
    fs::path path = fs::temp_directory_path() / ("es-boot-linked-" + std::to_string(::getpid()));
    LinkedAssets()
    {
        fs::remove_all(path);
        for (auto it = fs::recursive_directory_iterator(AssetDir()); it != fs::recursive_directory_iterator(); ++it) {
            // The path below the asset folder is kept: Models/Boost.glb there becomes
            // Models/Boost.glb under the copy.
            const fs::path target = path / fs::relative(it->path(), AssetDir());
            if (it->is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(it->path(), target);
        }
    }
    ~LinkedAssets() { fs::remove_all(path); }
    // Takes the text from the build's folder, not from the copy, and in binary mode so that it
    // comes back byte for byte.
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(AssetDir() / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        // The entry is normally a symbolic link, and opening it for writing would follow it and
        // overwrite the build's file. Removing it first deletes only the link, and the stream then
        // creates a real file in its place.
        fs::remove(path / relative);
        std::ofstream(path / relative, std::ios::binary) << text;
    }
    // The first match of `pattern` after `after` replaced.
    void Replace(const std::string& relative, const std::string& after, const std::string& pattern,
                 const std::string& with) const
    {
        const std::string text = Read(relative);
        // The anchor is plain text, not a pattern. It skips earlier matches, such as a "layer:"
        // that stands before the element list.
        const std::size_t start = text.find(after);
        ASSERT_NE(start, std::string::npos);
        // Kept in a named string because the match holds iterators into it, and prefix and suffix
        // are read from them below.
        const std::string tail = text.substr(start);
        std::smatch match;
        // A pattern that no longer fits the asset fails here, instead of letting the test run on
        // an undamaged file. The assertion leaves only this function, not the calling test.
        ASSERT_TRUE(std::regex_search(tail, match, std::regex(pattern)));
        // Everything up to the anchor, the text between anchor and match, the replacement taken
        // literally, then the rest: "layer: 3" becomes "layer: 999999" and nothing else moves.
        Write(relative, text.substr(0, start) + match.prefix().str() + with + match.suffix().str());
    }
};

std::size_t CountLines(const LogCapture& log, std::string_view fragment)
{
    std::size_t n = 0;
    // Each comparison adds 0 or 1, so a line that holds the fragment twice still counts once.
    for (const auto& line : log.Lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

} // namespace

// In a window the failure is shown on the error page (the run goes on under it, nothing blocks); only
// closing it ends the run, with exit code 1.
TEST(Boot, InAWindowAFailedStartUpShowsTheErrorPageAndClosingItQuits)
{
    using Vellox::Application::Interface::ErrorPage;
    using Vellox::Directors::Director;
    LinkedAssets assets;
    // Removes the link only; the model in the build's folder stays.
    fs::remove(assets.path / "Models/Boost.glb");
    Boot boot(assets.path);
    ErrorPage::Register(Engine::TypeRegistry::Instance());
    // The handler is static and refers to the local boot, so it has to be cleared before this test
    // returns.
    Director::onFailure = [&boot](const Director::Failure& failure) {
        ErrorPage::Open(boot.runtime, failure.message, failure.file, "/saves/elastic-sprint.log");
    };
    App::InstallGame(boot.runtime);
    boot.Frames(120);
    // Cleared before the first assertion that can return early, so no later test calls into a boot
    // that is gone.
    Director::onFailure = nullptr;
    ErrorPage* page = ErrorPage::Current();
    ASSERT_NE(page, nullptr) << Director::instance->GetInitializationFailure();
    EXPECT_FALSE(boot.runtime.QuitRequested()) << "the player has not read it yet";
    // The exit code is already set while the page is open; what waits for the player is the quit
    // request.
    EXPECT_EQ(boot.runtime.ExitCode(), 1);
    ASSERT_NE(page->message, nullptr);
    EXPECT_NE(page->message->GetText().find("Models/Boost.glb"), std::string::npos) << page->message->GetText();
    EXPECT_NE(page->message->GetText().find(assets.path.string()), std::string::npos) << page->message->GetText();
    EXPECT_NE(page->file->GetText().find("Boost"), std::string::npos) << page->file->GetText();
    EXPECT_NE(page->log->GetText().find("/saves/elastic-sprint.log"), std::string::npos);

    // A tap on the card is not a close; a tap on the button is (canvas units, origin bottom-left).
    Engine::Input::ScriptedPress({540.0f, 1200.0f});
    // Frames run between press and release so that the game gets to see both states of the touch.
    boot.Frames(2);
    Engine::Input::ScriptedRelease();
    boot.Frames(2);
    EXPECT_FALSE(boot.runtime.QuitRequested()) << "only the close button closes it";
    // Same column as the tap on the card but 820 units lower, which is where the close button
    // lies.
    Engine::Input::ScriptedPress({540.0f, 380.0f});
    boot.Frames(2);
    Engine::Input::ScriptedRelease();
    boot.Frames(2);
    EXPECT_TRUE(boot.runtime.QuitRequested());
    EXPECT_EQ(boot.runtime.ExitCode(), 1);
}

// One way to break the assets: `name` becomes the test's suffix, `apply` damages the linked copy,
// and `says` is the text expected in the log together with "Reload failed".
struct ReloadDamage {
    const char* name;
    std::function<void(const LinkedAssets&)> apply;
    const char* says;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReloadDamage; without it a failure would print the parameter as raw bytes.
void PrintTo(const ReloadDamage& d, std::ostream* os) { *os << d.name; }

class Reload : public ::testing::TestWithParam<ReloadDamage> {};

// F5 with a damaged file: the reload is refused with the message (once), the game runs on, on its old data.
TEST_P(Reload, ABadFileKeepsTheOldDataAndTheGameRunning)
{
    using Vellox::Application::Managers::DataManager;
    // Declared first and so destroyed last: the game is shut down while its assets and the log
    // capture still exist.
    LinkedAssets assets;
    LogCapture log;
    Boot boot(assets.path);
    App::InstallGame(boot.runtime);
    boot.Frames(60);
    ASSERT_TRUE(Vellox::Directors::Director::IsApplicationStarted());
    ASSERT_FALSE(DataManager::levelsData.empty());
    // Copies taken from the healthy start, to compare with once the damaged reload has been
    // refused.
    const auto levels = DataManager::levelsData;
    const auto blocks = DataManager::blocksData;
    // The block list holds pointers, so comparing it would not notice a block changed in place.
    // The layers are therefore copied out by value.
    std::vector<std::int32_t> layers;
    for (const auto* block : blocks)
        for (const auto& element : block->Elements()) layers.push_back(element.transformInfo.layer);

    // The damage comes only after a good start; earlier it would make the start-up fail instead of
    // the reload.
    GetParam().apply(assets);
    Engine::Input::ScriptedReload();
    boot.Frames(120);

    // Two seconds of frames have passed, so a reload retried on each frame would show up here as
    // more than one line.
    EXPECT_EQ(CountLines(log, "Reload failed"), 1u) << log.All();
    EXPECT_TRUE(log.HasLineWith({"Reload failed", GetParam().says})) << log.All();
    EXPECT_EQ(boot.runtime.ExitCode(), 0);
    EXPECT_FALSE(boot.runtime.QuitRequested());
    EXPECT_EQ(DataManager::levelsData, levels);
    EXPECT_EQ(DataManager::blocksData, blocks);
    std::vector<std::int32_t> after;
    for (const auto* block : DataManager::blocksData)
        for (const auto& element : block->Elements()) after.push_back(element.transformInfo.layer);
    EXPECT_EQ(after, layers) << "a block read half way must not be left behind";
}

// At namespace scope, so the lambdas below can use it without a capture.
const std::string kBlock = "GenerationData/Blocks/Block.Easy.02.asset";

// The last argument turns each name into the test's suffix, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Damages, Reload,
    ::testing::Values(
        ReloadDamage{
            "Layer",
            [](const LinkedAssets& a) { a.Replace(kBlock, "generationElementsData:", "layer: [0-9]+", "layer: 999999"); },
            "generationElementsData[0].transformInfo.layer"},
        ReloadDamage{"LaterElementLayer",
                     [](const LinkedAssets& a) {
                         // The first elements are fine: a reader that wrote as it went would leave them changed.
                         a.Replace(kBlock, "generationElementsData:", "layer: 0", "layer: 7");
                         a.Replace(kBlock, "objectTypeString: Vellox.Application.Entities.Road\n  - ", "ease: [0-9]+",
                                   "ease: 77");
                     },
                     ".ease"},
        ReloadDamage{"ShadowMode",
                     [](const LinkedAssets& a) {
                         // Still a well-formed number, so the refusal has to come from checking
                         // the value, not from parsing it.
                         a.Replace(kBlock, "generationElementsData:", "shadowCastingMode: [0-9]+", "shadowCastingMode: 9");
                     },
                     "shadowCastingMode"},
        ReloadDamage{"CyclerTime",
                     [](const LinkedAssets& a) { a.Replace(kBlock, "cyclerTypeString:", "time: [0-9.]+", "time: -1"); },
                     "time"},
        ReloadDamage{"EmptyLevel",
                     [](const LinkedAssets& a) {
                         // The bracket class also matches line breaks, so a list spread over
                         // several lines is emptied as a whole and the file stays well formed.
                         a.Replace("GenerationData/Levels/Level.01.asset", "data:", "data: \\[[^\\]]*\\]", "data: []");
                     },
                     "a level needs at least one block"},
        ReloadDamage{"NoLevels",
                     [](const LinkedAssets& a) {
                         // Empties the folder but leaves it in place, so the reload meets a folder
                         // without levels rather than a missing one.
                         for (const auto& e : fs::directory_iterator(a.path / "GenerationData/Levels")) fs::remove(e.path());
                     },
                     "There is no level"},
        ReloadDamage{
            "SyntaxError",
            [](const LinkedAssets& a) { a.Write(kBlock, "type: Vellox.Application.Generation.BlockData\nsettings: [\n"); },
            "Block.Easy.02.asset"}),
    [](const auto& info) { return std::string(info.param.name); });
