#pragma once
// One race in this process: the whole game booted headless over a fresh save folder whose level
// counter names the level, the shared generator seeded, the player on autoplay. Static managers
// allow one game per process, so a check runs every race in a process of its own.
#include "tools/levelcheck/RaceObserver.h"
#include "tools/levelcheck/RaceRecord.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace LevelCheck {

struct RaceJob {
    std::filesystem::path assets;
    std::string level;   // "Level.05"
    int levelNumber = 1; // the counter value that plays it
    std::uint64_t seed = 0;
    RaceLimits limits;
};

class RaceWorker {
public:
    // Plays the race; a failure to boot or play comes back as an outcome Failed with the reason.
    static RaceRecord Play(const RaceJob& job);
    // `levelcheck --worker`: plays and writes the record to `resultFile`; exit 0 once it is written.
    static int Main(const RaceJob& job, const std::filesystem::path& resultFile);
};

} // namespace LevelCheck
