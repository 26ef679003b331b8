// levelcheck [LEVEL...] [--races N] [--jobs J] [--seed FIRST] [--report DIR] [--assets DIR]
// Plays every level (or the named ones) with the autoplayed player and the real bots, one race per
// process, and fails naming the level and seed of any race that cannot finish.
#include "tools/levelcheck/CheckRun.h"
#include "tools/levelcheck/RaceWorker.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

std::filesystem::path DefaultAssets(const std::filesystem::path& exe)
{
    // build/tools/levelcheck/levelcheck → build/assets
    const std::filesystem::path beside = exe.parent_path().parent_path().parent_path() / "assets";
    // The error_code overload returns false for a missing or unreadable folder instead of
    // throwing, which matters because main calls this outside its try blocks. A folder without
    // GenerationData is passed over for the path compiled in.
    std::error_code ec;
    if (std::filesystem::is_directory(beside / "GenerationData", ec)) return beside;
    return LEVELCHECK_BUILD_ASSETS;
}

} // namespace

int main(int argc, char** argv)
{
    std::error_code ec;
    // The link names the running binary however it was started. argv[0] may be a bare name found
    // through PATH, which absolute() would wrongly join to the current folder, so it is only the
    // fallback.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv[0]);

    LevelCheck::CheckOptions options;
    options.executable = exe;
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1
    // job, and 16 cores into 8.
    options.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::string assets, report;
    bool worker = false;
    LevelCheck::RaceJob job;
    std::string resultFile;

    CLI::App cli{"levelcheck: plays every level with the autoplayed player and the bots, and reports the balance."};
    cli.add_option("levels", options.levels, "Levels to check by name (Level.05) or number (5); default: all");
    cli.add_option("--races", options.races, "Races per level, each with its own seed (default 20)")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--jobs", options.jobs, "Race processes at once (default: the cores, at most 8)")
        ->check(CLI::Range(1, 256));
    cli.add_option("--seed", options.firstSeed, "Seed of a level's first race; race i plays seed + i");
    cli.add_option("--time-limit", options.limits.timeLimit, "Seconds of race time the player has to finish (default 180)")
        ->check(CLI::Range(1.0f, 3600.0f));
    cli.add_option("--stall", options.limits.stallTime,
                   "Seconds without headway after which the player is stuck (default 30)")
        ->check(CLI::Range(1.0f, 3600.0f));
    cli.add_option("--report", report, "Write DIR/index.html with the curve, the tables and the maps");
    cli.add_option("--assets", assets, "Asset folder (default: the build's)");
    // Options in the empty group are left out of --help but still parse.
    auto* workerFlag = cli.add_flag("--worker", worker, "Play one race in this process (used by the check itself)");
    workerFlag->group("");
    cli.add_option("--level", job.level)->group("");
    cli.add_option("--level-number", job.levelNumber)->group("");
    cli.add_option("--result", resultFile)->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a ParseError too, with exit code 0; every real argument error exits 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }

    // Resolved after parsing, so that a given --assets wins and a relative one is taken from the
    // current folder.
    options.assets = assets.empty() ? DefaultAssets(exe) : std::filesystem::absolute(assets);
    if (worker) {
        if (job.level.empty() || resultFile.empty()) {
            std::cerr << "levelcheck --worker needs --level and --result\n";
            return 2;
        }
        job.assets = options.assets;
        // In a worker, --seed is the seed of its single race, not the first of a series.
        job.seed = options.firstSeed;
        job.limits = options.limits;
        return LevelCheck::RaceWorker::Main(job, resultFile);
    }
    if (!report.empty()) options.report = std::filesystem::absolute(report);

    // Exit codes: 0 when every race finished, 1 when some did not or the check itself broke off, 2
    // for bad arguments. Handlers are tried in order, so invalid_argument has to stand before its
    // base std::exception or it would exit 1.
    try {
        const LevelCheck::CheckResult result = LevelCheck::CheckRun::Run(options, std::cout);
        std::printf("levelcheck: %zu levels checked in %.1f s: %s\n", result.levels.size(), result.wallSeconds,
                    result.Passed() ? "every race finished" : "some races did not finish");
        // Failures go to stderr, apart from the summary on stdout.
        for (const std::string& f : result.failures) std::fprintf(stderr, "levelcheck: unfinishable: %s\n", f.c_str());
        return result.Passed() ? 0 : 1;
    } catch (const std::invalid_argument& e) {
        std::cerr << "levelcheck: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "levelcheck: " << e.what() << '\n';
        return 1;
    }
}
