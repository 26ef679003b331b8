/*
 * Brings the game up in the constructor and takes it down in the destructor, with stepping helpers
 * in between. Construction settles the save folder, opens the preferences on it and seeds the
 * random generator before the engine and then the game are installed. Frames() and RunUntil()
 * advance the same runtime, and Boot() is RunUntil() with the application's started flag as its
 * condition.
 */
#include "tests/support/GameHarness.h"

#include "EngineSetup.h"
#include "GameSetup.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Random.h"
#include "game/core/Director.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace TestSupport {

namespace {

std::filesystem::path DefaultAssets()
{
    const char* dir = std::getenv("ES_ASSET_DIR");
    if (!dir) throw std::runtime_error("ES_ASSET_DIR is not set: run the test through ctest");
    return dir;
}

Engine::RuntimeOptions HeadlessOptions(const GameHarnessOptions& options)
{
    Engine::RuntimeOptions o;
    o.headless = true;
    o.offscreenGraphics = options.graphics;
    o.width = options.width;
    o.height = options.height;
    return o;
}

} // namespace

GameHarness::GameHarness(GameHarnessOptions options)
    : assets_(options.assets.empty() ? DefaultAssets() : options.assets), saves_(options.saves),
      runtime_(HeadlessOptions(options))
{
    if (saves_.empty()) {
        saves_ = std::filesystem::temp_directory_path() / ("es-game-" + std::to_string(::getpid()));
        // A process that ended early may have left a folder under the same process id; its saves
        // must not leak into this run.
        std::filesystem::remove_all(saves_);
        // Only a folder made here is deleted at the end; one named by the caller stays, so a later
        // run can open it.
        ownSaves_ = true;
    }
    std::filesystem::create_directories(saves_);
    // Connected unless a test says otherwise: the network of the machine running the tests decides nothing.
    ::setenv("ES_OFFLINE", "0", 0);
    Engine::Platform::Preferences::Open(saves_);
    Engine::Random::Seed(options.seed.value_or(0x5EEDull));
    App::InstallEngine(runtime_, assets_.string());
    if (options.installGame) InstallGame();
}

GameHarness::~GameHarness()
{
    // Scene objects go first, while the engine systems and the preferences still exist.
    runtime_.GetScene().Clear();
    App::ShutdownEngine();
    Engine::Platform::Preferences::Close();
    if (ownSaves_) std::filesystem::remove_all(saves_);
}

void GameHarness::InstallGame() { App::InstallGame(runtime_); }

void GameHarness::Frames(int n)
{
    for (int i = 0; i < n; ++i) runtime_.Step(1.0f / 60.0f);
}

bool GameHarness::RunUntil(const std::function<bool()>& done, int maxFrames)
{
    // The condition is tested before each step and once more after the last, so with maxFrames 0
    // it is still tested once.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        runtime_.Step(1.0f / 60.0f);
    }
    return done();
}

bool GameHarness::Boot(int maxFrames)
{
    return RunUntil([] { return Vellox::Directors::Director::IsApplicationStarted(); }, maxFrames);
}

void GameHarness::ReopenSaves()
{
    Engine::Platform::Preferences::Close();
    Engine::Platform::Preferences::Open(saves_);
}

} // namespace TestSupport
