#pragma once
// A whole check: the levels of an asset folder (or the named ones), N races each with seeds
// first, first + 1, ..., played in parallel processes, gathered per level, and the report.
#include "tools/levelcheck/LevelStats.h"
#include "tools/levelcheck/RaceObserver.h"
#include "tools/levelcheck/RaceRecord.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace LevelCheck {

struct CheckOptions {
    std::filesystem::path assets;
    std::filesystem::path executable; // this tool, for its --worker processes
    std::vector<std::string> levels;  // names ("Level.05") or level numbers ("5"); empty: every level
    int races = 20;
    int jobs = 4;
    std::uint64_t firstSeed = 1;
    RaceLimits limits;
    std::filesystem::path report; // empty: no report
};

struct LevelEntry {
    std::string name;
    int number = 0; // the level counter that plays it
};

struct CheckResult {
    std::vector<LevelStats> levels;
    std::vector<std::vector<RaceRecord>> races;
    std::vector<std::string> failures; // "Level.05 seed 12: ..."
    double wallSeconds = 0.0;

    bool Passed() const { return failures.empty(); }
};

class CheckRun {
public:
    // Every level of the asset folder in the order the store lists them, numbered as the game
    // meets them: entry i is played at counter i, entry 0 at the counter equal to the count.
    static std::vector<LevelEntry> ListLevels(const std::filesystem::path& assets);
    // The entries `wanted` names, in level-number order; throws std::invalid_argument for an unknown one.
    static std::vector<LevelEntry> Select(const std::vector<LevelEntry>& all, const std::vector<std::string>& wanted);
    // The command line that plays just this race again with the same bounds.
    static std::string AgainCommand(const CheckOptions& options, const RaceRecord& record);
    // Plays, gathers and (with options.report) writes the report; progress lines go to `out`.
    // Throws std::invalid_argument for a bad level name and std::runtime_error naming the folder
    // when the levels cannot be listed or the report folder cannot be made (before any race).
    static CheckResult Run(const CheckOptions& options, std::ostream& out);
};

} // namespace LevelCheck
