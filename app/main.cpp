// Elastic Sprint: the game's executable. Parses the command line, opens the runtime and plays.
#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowSize.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"
#include "game/interface/ScreenTour.h"
#include "game/racers/RaceSession.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Flags {
    Engine::RuntimeOptions runtime;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetsDir;
    std::string logLevel = "info";
    std::string screenshot;
    std::string size;
    std::string tour;
    bool autoplay = false;
    int races = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Flags flags;
    CLI::App cli{"Elastic Sprint: stretch, retract, win the race."};
    cli.add_flag("--headless", flags.runtime.headless, "No window: fixed 1/60 s step, nothing drawn");
    cli.add_option("--frames", flags.runtime.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", flags.runtime.seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
    auto* seedOption = cli.add_option("--seed", flags.seed, "Seed of the shared random generator (same seed, same race)");
    cli.add_option("--data-dir", flags.dataDir, "Folder for saves and logs (default: the user data folder)");
    cli.add_option("--assets", flags.assetsDir, "Asset folder (default: 'assets' next to the executable)");
    cli.add_option("--log-level", flags.logLevel, "trace, debug, info, warn, error, critical or off");
    cli.add_option("--screenshot", flags.screenshot, "Write the last frame (frame N with --frames N) as PNG, windowed or offscreen");
    cli.add_option("--size", flags.size, "Window size WxH (default 540x960, portrait)");
    cli.add_flag("--autoplay", flags.autoplay, "A bot policy drives the player's finger, race after race");
    cli.add_option("--races", flags.races, "Play N races back to back (autoplayed), print each result, then quit")
        ->check(CLI::PositiveNumber);
    cli.add_option("--tour", flags.tour, "Walk every screen offscreen, writing numbered pictures and index.html to DIR");
    CLI11_PARSE(cli, argc, argv);
    flags.seedGiven = seedOption->count() > 0;

    if (!Engine::Log::SetLevel(flags.logLevel)) {
        Engine::Log::Error("--log-level: '{}' is not one of trace, debug, info, warn, error, critical, off", flags.logLevel);
        return 2;
    }

    if (!flags.size.empty() && !Engine::ParseWindowSize(flags.size, flags.runtime.width, flags.runtime.height)) {
        Engine::Log::Error("--size: '{}' is not WxH with two positive whole numbers (e.g. 540x960)", flags.size);
        return 2;
    }
    // The tour runs like a screenshot: headless, fixed step, drawn offscreen.
    if (!flags.tour.empty()) {
        flags.runtime.headless = true;
        flags.runtime.offscreenGraphics = true;
    }
    // A headless screenshot still needs pixels: an offscreen GL context.
    if (!flags.screenshot.empty()) flags.runtime.offscreenGraphics = true;

    try {
        Engine::Random::Seed(flags.seedGiven ? flags.seed : 0x5EEDull);
        const auto dataDir = Engine::Platform::UserDataFolder(
            flags.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(flags.dataDir));
        Engine::Log::Info("Saves in {}", dataDir.string());
        Engine::Platform::Preferences::Open(dataDir);

        Engine::Runtime runtime(flags.runtime);
        App::InstallEngine(runtime, flags.assetsDir);
        Engine::RenderSystem::Current()->SetScreenshotFolder(dataDir / "Screenshots");
        if (!flags.screenshot.empty())
            Engine::RenderSystem::Current()->SaveScreenshotAtExit(flags.screenshot, flags.runtime.frames);
        App::InstallGame(runtime);
        if (!flags.tour.empty()) Vellox::Application::Interface::ScreenTour::Install(runtime, flags.tour);
        if (!flags.runtime.headless && runtime.IsHeadless() && !flags.autoplay && flags.races == 0) {
            Engine::Log::Warn("No display: running headless with autoplay, three races");
            flags.races = 3;
        }
        std::unique_ptr<Vellox::Application::Entities::RaceSession> session;
        if (flags.autoplay || flags.races > 0) {
            Engine::Runtime* run = &runtime;
            session = std::make_unique<Vellox::Application::Entities::RaceSession>(
                flags.races > 0 ? flags.races : INT_MAX,
                [](const std::string& line) {
                    std::printf("%s\n", line.c_str());
                    std::fflush(stdout);
                },
                [run, &session](bool allFinished) {
                    std::printf("%s\n", session->SummaryJson().c_str());
                    std::fflush(stdout);
                    if (!allFinished) run->ReportFailure("not every race reached the finish");
                    run->RequestQuit(allFinished ? 0 : 1);
                });
        }
        // Like a phone's preferences: whatever was set is on disk once the app leaves the foreground.
        runtime.AddApplicationListener([](Engine::ApplicationEvent e) {
            using E = Engine::ApplicationEvent;
            if (e == E::Paused || e == E::FocusLost || e == E::Quit) Engine::Platform::Preferences::Main().Save();
        });
        const int code = runtime.Run();
        session.reset();
        runtime.GetScene().Clear();
        App::ShutdownEngine();
        if (!Engine::Platform::Preferences::Main().Save()) return code ? code : 1;
        return code;
    } catch (const std::exception& e) {
        Engine::Log::Error("Start-up failed: {}", e.what());
        return 1;
    }
}
