#pragma once
#include <cstddef>
#include <filesystem>

namespace Engine::Platform {

/// The game's log file in the save folder: "elastic-sprint.log" holds this run; the previous runs are kept as
/// "elastic-sprint.1.log" (the last one) up to "elastic-sprint.<keep-1>.log". Every line the engine logs goes
/// there as well as to the console, written through at once so a crash loses nothing.
class LogFile {
public:
    static constexpr std::size_t DefaultKeep = 5;

    /// Starts this run's file in `folder` (shifting the older ones) and returns its path. Throws
    /// std::runtime_error naming the file when it cannot be opened.
    static std::filesystem::path Open(const std::filesystem::path& folder, std::size_t keep = DefaultKeep);
    /// Stops writing to the file (tests; the process's end closes it too).
    static void Close();
};

} // namespace Engine::Platform
