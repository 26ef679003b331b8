// Elastic Sprint: the game's executable. Parses the command line, opens the runtime and plays.
#include "EngineSetup.h"
#include "GameSetup.h"
#include "UsageChecks.h"

#include "engine/platform/CrashReport.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/render/FrameStatsReport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowSize.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StopSignals.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/StatsOverlay.h"
#include "game/core/Director.h"
#include "game/interface/ScreenTour.h"
#include "game/racers/RaceSession.h"

#include <CLI/CLI.hpp>

#include <algorithm>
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
    bool stats = false;
    int races = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Flags flags;
    CLI::App cli{"Elastic Sprint: stretch, retract, win the race."};
    cli.add_flag("--headless", flags.runtime.headless, "No window: fixed 1/60 s step, nothing drawn");
    cli.add_option("--frames", flags.runtime.frames, "Stop after N frames")->check(App::WholeNumber(0, 1'000'000'000'000));
    cli.add_option("--seconds", flags.runtime.seconds, "Stop after S seconds of game time")->check(App::Number(0, 1e9));
    auto* seedOption = cli.add_option("--seed", flags.seed, "Seed of the shared random generator (same seed, same race)")
                           ->check(App::Seed());
    cli.add_option("--data-dir", flags.dataDir, "Folder for saves and logs (default: the user data folder)");
    cli.add_option("--assets", flags.assetsDir, "Asset folder (default: 'assets' next to the executable)");
    cli.add_option("--log-level", flags.logLevel, "trace, debug, info, warn, error, critical or off");
    cli.add_option("--screenshot", flags.screenshot,
                   "Write the last frame (frame N with --frames N) as PNG, windowed or offscreen");
    cli.add_option("--size", flags.size, "Window size WxH (default 540x960, portrait)");
    cli.add_flag("--autoplay", flags.autoplay, "A bot policy drives the player's finger, race after race");
    cli.add_option("--races", flags.races, "Play N races back to back (autoplayed), print each result, then quit")
        ->check(App::WholeNumber(1, 1'000'000));
    cli.add_flag("--stats", flags.stats, "Print one JSON line of frame statistics every 300 frames");
    cli.add_option("--tour", flags.tour, "Walk every screen offscreen, writing numbered pictures and index.html to DIR");
    // Every mistake on the command line exits with 2, the usage error code.
    const auto usageError = [](const std::string& message) {
        std::fprintf(stderr, "elastic-sprint: %s\nRun 'elastic-sprint --help' to see the flags.\n", message.c_str());
        return 2;
    };
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);
        return usageError(e.what());
    }
    flags.seedGiven = seedOption->count() > 0;

    if (!Engine::Log::SetLevel(flags.logLevel))
        return usageError("--log-level: '" + flags.logLevel +
                          "' is not one of trace, debug, info, warn, error, critical, off");

    if (!flags.size.empty()) {
        if (const std::string problem = App::SizeProblem(flags.size, 16384); !problem.empty())
            return usageError("--size: " + problem);
        if (!Engine::ParseWindowSize(flags.size, flags.runtime.width, flags.runtime.height))
            return usageError("--size: '" + flags.size + "' is not WxH (e.g. 540x960)");
    }
    // The tour runs like a screenshot: headless, fixed step, drawn offscreen.
    if (!flags.tour.empty()) {
        flags.runtime.headless = true;
        flags.runtime.offscreenGraphics = true;
        // It pictures the menu with the window turned on its side too: a surface that holds both shapes.
        flags.runtime.surfaceWidth = flags.runtime.surfaceHeight = std::max(flags.runtime.width, flags.runtime.height);
        // The tour races, toggles and unlocks: on a fresh save of its own, never the player's.
        if (flags.dataDir.empty()) {
            flags.dataDir = (std::filesystem::path(flags.tour) / "saves").string();
            std::error_code ignored;
            std::filesystem::remove_all(flags.dataDir, ignored);
        }
    }
    // A headless screenshot still needs pixels: an offscreen GL context.
    if (!flags.screenshot.empty()) flags.runtime.offscreenGraphics = true;
    // With nothing to end it, a headless run is a game running unseen: it keeps to the clock until stopped.
    flags.runtime.realTime = flags.runtime.headless && flags.runtime.frames < 0 && flags.runtime.seconds < 0 &&
                             flags.races == 0 && flags.tour.empty();

    try {
        Engine::Random::Seed(flags.seedGiven ? flags.seed : 0x5EEDull);
        const auto dataDir = Engine::Platform::UserDataFolder(
            flags.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(flags.dataDir));
        const auto logFile = Engine::Platform::LogFile::Open(dataDir);
        Engine::Platform::CrashReport::Install(logFile);
        Engine::StopSignals::Install();
        Engine::Log::Info("Saves in {}, log in {}", dataDir.string(), logFile.filename().string());
        Engine::Platform::Preferences::Open(dataDir);

        Engine::Runtime runtime(flags.runtime);
        std::unique_ptr<Vellox::Application::Entities::RaceSession> session;
        bool engineReady = false;
        try {
            App::InstallEngine(runtime, flags.assetsDir);
            // The default font comes from the asset folder in use; a build folder's copy would hide its absence.
            for (const char* font : {"Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold"})
                if (!Engine::Resources::Instance().Exists(font, ".ttf"))
                    throw Engine::ResourceError(std::string(font) + ".ttf",
                                                std::string(font) + ".ttf: no such resource in " +
                                                    Engine::Resources::Instance().Root().string());
            // Text is drawn late and lazily; a damaged font must stop start-up, not leave a game without words.
            Engine::Font::Default();
            engineReady = true;
            Engine::RenderSystem::Current()->SetScreenshotFolder(dataDir / "Screenshots");
            if (!flags.screenshot.empty())
                Engine::RenderSystem::Current()->SaveScreenshotAtExit(flags.screenshot, flags.runtime.frames);
            App::InstallStartupFailurePage(runtime, logFile);
            App::InstallGame(runtime);
            Engine::StatsOverlay::Install(runtime, *Engine::RenderSystem::Current());
            if (flags.stats)
                Engine::FrameStatsReport::Install(runtime, *Engine::RenderSystem::Current(), 300,
                                                  [](const std::string& line) {
                                                      std::printf("%s\n", line.c_str());
                                                      std::fflush(stdout);
                                                  });
            if (!flags.tour.empty()) {
                // The adverts first: the tour's steps are laid out knowing what the kit can show.
                App::ShowHouseAdvertsOffscreen();
                Vellox::Application::Interface::ScreenTour::Install(runtime, flags.tour);
            }
            if (flags.races > 0) App::LeaveOutInterstitials();
            if (flags.autoplay || flags.races > 0) {
                Engine::Runtime* run = &runtime;
                session = std::make_unique<Vellox::Application::Entities::RaceSession>(
                    flags.races > 0 ? flags.races : INT_MAX,
                    [](const std::string& line) {
                        // A reported race is on disk: a run killed right after its line still has it.
                        // (Only counted runs wait here; the game's own saves never wait on the disk.)
                        Engine::Platform::Preferences::Main().WaitForWrites();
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
        } catch (const Engine::NoDisplayError&) {
            throw;
        } catch (const std::exception& e) {
            // In a window the player reads why on the error page; headless the run ends here.
            runtime.ReportFailure(std::string("Start-up failed: ") + e.what());
            session.reset();
            if (!engineReady || !App::ShowStartupFailure(runtime, e, logFile)) {
                Vellox::Directors::Director::onFailure = nullptr;
                return 1;
            }
        }
        // Like a phone's preferences: whatever was set is on disk once the app leaves the foreground.
        runtime.AddApplicationListener([](Engine::ApplicationEvent e) {
            using E = Engine::ApplicationEvent;
            if (e == E::Paused || e == E::FocusLost || e == E::Quit) Engine::Platform::Preferences::Main().Save();
        });
        const int code = runtime.Run();
        Vellox::Directors::Director::onFailure = nullptr;
        Engine::Log::ReportRepeats();
        if (const int signal = Engine::StopSignals::Received())
            Engine::Log::Info("Stopped by signal {}: saving and quitting", signal);
        Engine::Log::Info("Run ended after {} frames, {:.1f} s of game time, exit code {}", Engine::Time::FrameCount(),
                          Engine::Time::UnscaledTime(), code);
        session.reset();
        runtime.GetScene().Clear();
        App::ShutdownEngine();
        if (!Engine::Platform::Preferences::Main().Save()) return code ? code : 1;
        return code;
    } catch (const Engine::NoDisplayError& e) {
        std::fprintf(stderr,
                     "elastic-sprint: cannot open a window: %s.\n"
                     "To play without a window, run headless: elastic-sprint --headless --autoplay "
                     "(add --races N or --frames N to stop by itself).\n",
                     e.what());
        return 2;
    } catch (const std::exception& e) {
        Engine::Log::Error("Start-up failed: {}", e.what());
        return 1;
    }
}
