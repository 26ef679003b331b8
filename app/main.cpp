// Elastic Sprint: the game's executable. Parses the command line, opens the runtime and plays.
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <exception>
#include <string>

namespace {

struct Flags {
    Engine::RuntimeOptions runtime;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetsDir;
    std::string logLevel = "info";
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
    CLI11_PARSE(cli, argc, argv);
    flags.seedGiven = seedOption->count() > 0;

    if (!Engine::Log::SetLevel(flags.logLevel)) {
        Engine::Log::Error("--log-level: '{}' is not one of trace, debug, info, warn, error, critical, off", flags.logLevel);
        return 2;
    }

    try {
        Engine::Random::Seed(flags.seedGiven ? flags.seed : 0x5EEDull);
        Engine::Runtime runtime(flags.runtime);
        return runtime.Run();
    } catch (const std::exception& e) {
        Engine::Log::Error("Start-up failed: {}", e.what());
        return 1;
    }
}
