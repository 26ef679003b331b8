/*
 * Adds a rotating file sink to spdlog's default logger and takes it away again; a static pointer
 * remembers the sink attached, so this code has at most one in place at a time.
 */
#include "engine/platform/LogFile.h"

#include "engine/platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Engine::Platform {
namespace {

std::shared_ptr<spdlog::sinks::sink>& FileSink()
{
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

} // namespace

// keep counts the current file too: 5 allows 4 older ones, and 0 is treated as 1.
std::filesystem::path LogFile::Open(const std::filesystem::path& folder, std::size_t keep)
{
    // Without this, a second Open would leave two sinks attached and each line would go to both.
    Close();
    const auto path = folder / "elastic-sprint.log";
    std::shared_ptr<spdlog::sinks::sink> sink;
    try {
        std::filesystem::create_directories(folder);
        // Rotating at open keeps one file per run; the size cap only guards against a run that logs without end.
        sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), 64 * 1024 * 1024,
                                                                      std::max<std::size_t>(keep, 1) - 1, true);
    } catch (const std::exception& e) {
        throw std::runtime_error("Log file " + path.string() + " cannot be opened: " + e.what());
    }
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    auto logger = spdlog::default_logger();
    logger->sinks().push_back(sink);
    // trace is the lowest level, so each line is flushed as it is written.
    logger->flush_on(spdlog::level::trace);
    FileSink() = sink;
    return path;
}

void LogFile::Close()
{
    auto& sink = FileSink();
    if (!sink) return;
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    sink->flush();
    sink.reset();
}

} // namespace Engine::Platform
