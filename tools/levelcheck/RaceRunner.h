#pragma once
// Plays race jobs in parallel, each in a process of its own (this executable with --worker): static
// managers allow one game per process. Records come back through a file per race.
#include "tools/levelcheck/RaceRecord.h"
#include "tools/levelcheck/RaceWorker.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace LevelCheck {

struct RunnerOptions {
    std::filesystem::path executable; // the levelcheck executable that understands --worker
    int jobs = 4;                     // processes at once
    double wallLimit = 600.0;         // seconds of real time before a worker is killed
};

class RaceRunner {
public:
    using Finished = std::function<void(std::size_t index, const RaceRecord& record)>;

    explicit RaceRunner(RunnerOptions options);
    // Records in job order; `finished` hears each as it arrives (on this thread).
    std::vector<RaceRecord> Run(const std::vector<RaceJob>& jobs, const Finished& finished = {});

    // The arguments that make the executable play `job` into `resultFile`.
    static std::vector<std::string> WorkerArguments(const RaceJob& job, const std::filesystem::path& resultFile);

private:
    RunnerOptions options_;
};

} // namespace LevelCheck
