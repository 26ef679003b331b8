#pragma once
// The balance report: DIR/index.html (plain HTML, opens without a server), DIR/curve.png (the
// difficulty curve), DIR/maps/<level>.png (each level from above with its hits marked) and
// DIR/results.json (every figure and race, the same for the same seeds).
#include "tools/levelcheck/LevelStats.h"
#include "tools/levelcheck/RaceRecord.h"
#include "tools/levelmap/LevelMap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace LevelCheck {

/// A number with a fixed count of decimals, as the report and the console print it.
std::string Fixed(double value, int decimals = 1);

struct ReportInput {
    std::filesystem::path assets;               // the asset folder the races ran on (for the maps)
    std::vector<LevelStats> levels;             // by level number
    std::vector<std::vector<RaceRecord>> races; // races[i]: the races of levels[i]
    double wallSeconds = 0.0;                   // how long the whole check took
    int jobs = 1;
    std::uint64_t firstSeed = 0;
    float timeLimit = 0.0f;
};

class ReportWriter {
public:
    static constexpr float mapPixelsPerUnit = 8.0f;
    // The road and what hangs over it; the scenery beyond is left off the report's maps.
    static constexpr float mapHalfWidth = 7.0f;

    // Throws std::runtime_error naming the file that cannot be written.
    static void Write(const std::filesystem::path& dir, const ReportInput& input);
    static std::string ResultsJson(const ReportInput& input);
    static std::string Html(const ReportInput& input, const std::vector<std::string>& mapFiles);
    // Levels the difficulty target flags: never won, or always won after the first five.
    static std::vector<std::string> TargetWarnings(const std::vector<LevelStats>& levels);
    // The top-down map of input.levels[level] with the hits of its races and the places where the
    // player stopped marked; the resource store must be open on input.assets. Throws when the
    // level cannot be loaded.
    static LevelMap::Image MarkedMap(const ReportInput& input, std::size_t level);

private:
    // The level's map with its hits marked, written to `file`; false (with `why`) when it cannot be drawn.
    static bool WriteMap(const std::filesystem::path& file, const ReportInput& input, std::size_t level, std::string& why);
};

} // namespace LevelCheck
