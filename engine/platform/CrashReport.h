#pragma once
#include <filesystem>

namespace Engine::Platform {

/// On a fatal signal (segmentation fault, bus error, abort, illegal instruction, arithmetic fault) writes a
/// short report with a backtrace to the log file and to the console, then lets the signal end the process
/// as it would have.
class CrashReport {
public:
    /// Installs the handlers; the report is appended to `logFile`. Calling it again moves the report.
    static void Install(const std::filesystem::path& logFile);
};

} // namespace Engine::Platform
