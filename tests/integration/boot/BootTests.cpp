// The whole application starting up headless from the first scene, as the executable does.
#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Director.h"
#include "game/core/Events.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/StatesManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using Vellox::Events;

namespace {

// Starts the whole game without a window, once with the full assets and once with the camera
// templates removed. Each test builds a Boot, which opens a private save folder, creates a
// headless runtime and installs the engine; the test then installs the game and steps frames
// before looking at events, state and exit code. ES_ASSET_DIR must be set, because a path cannot
// be made from a null pointer.
fs::path AssetDir() { return fs::path(std::getenv("ES_ASSET_DIR")); }

// A fresh save folder per test, removed afterwards.
struct SaveFolder {
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, which is why the constructor empties it first.
    fs::path path = fs::temp_directory_path() / ("es-boot-" + std::to_string(::getpid()));
    SaveFolder()
    {
        fs::remove_all(path);
        fs::create_directories(path);
        Engine::Platform::Preferences::Open(path);
    }
    ~SaveFolder()
    {
        // Preferences are closed before the folder they were opened on is deleted.
        Engine::Platform::Preferences::Close();
        fs::remove_all(path);
    }
};

struct Boot {
    // Members are built in this order and destroyed in reverse, so the save folder is ready before
    // the runtime exists and outlives it.
    SaveFolder saves;
    Engine::Runtime runtime{[] {
        Engine::RuntimeOptions o;
        o.headless = true;
        return o;
    }()};
    explicit Boot(const fs::path& assets) { App::InstallEngine(runtime, assets.string()); }
    ~Boot()
    {
        // The scene is emptied while the engine is still installed, and the runtime itself goes
        // only after this body has ended.
        runtime.GetScene().Clear();
        App::ShutdownEngine();
    }
    void Frames(int n)
    {
        // A fixed step makes 60 frames exactly one second of game time, however fast the machine
        // is.
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
};

} // namespace

TEST(Boot, StartsIntoMenuAfterTheResetCycleRanTwice)
{
    Boot boot(AssetDir());
    int resets = 0;
    std::string order;
    // The handlers are attached before the game is installed, so that no start-up event can fire
    // unheard.
    Events::ApplicationLoaded.SubscribeVoid([&] { order += "loaded;"; });
    Events::ApplicationStarted.SubscribeVoid([&] { order += "started;"; });
    Events::PostReset.SubscribeVoid([&] { ++resets; });
    App::InstallGame(boot.runtime);

    boot.Frames(60);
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
    for (const auto& entry : fs::directory_iterator(AssetDir()))
        if (entry.path().filename() != "Prefabs") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    // Prefabs is copied and not linked, because the next step deletes a folder inside it and must
    // not reach the real assets.
    fs::copy(AssetDir() / "Prefabs", assets / "Prefabs", fs::copy_options::recursive);
    fs::remove_all(assets / "Prefabs/Cameras");
    {
        // The inner scope shuts the application down before its asset folder is deleted.
        Boot boot(assets);
        App::InstallGame(boot.runtime);
        boot.Frames(60);
        EXPECT_EQ(boot.runtime.ExitCode(), 1);
        EXPECT_FALSE(Vellox::Directors::Director::IsApplicationStarted());
        ASSERT_NE(Vellox::Directors::Director::instance, nullptr);
        EXPECT_NE(Vellox::Directors::Director::instance->GetInitializationFailure().find("Cameras/camera.main"),
                  std::string::npos)
            << Vellox::Directors::Director::instance->GetInitializationFailure();
    }
    fs::remove_all(assets);
}
