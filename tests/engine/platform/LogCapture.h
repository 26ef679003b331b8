/*
 * Swaps spdlog's default logger for one that writes to a ring buffer and to standard output, and
 * puts the old one back on destruction. Tests create it before the code under test logs, then
 * search the stored lines.
 */
#pragma once
// Test helper: records what the engine logs while it is alive, and echoes it to the test output.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LogCapture {
public:
    // The ring buffer keeps the latest 256 messages; older ones are dropped.
    LogCapture() : previous_(spdlog::default_logger()), sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256))
    {
        // Puts the level in front of the text, as in "[error] message", so tests can match on it.
        sink_->set_pattern("[%l] %v");
        auto echo = std::make_shared<spdlog::sinks::stdout_sink_mt>();
        auto logger = std::make_shared<spdlog::logger>("capture", spdlog::sinks_init_list{sink_, echo});
        // Lets messages of low severity through too.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const { return sink_->last_formatted(); }
    // Whether one line holds every fragment.
    bool HasLineWith(std::initializer_list<std::string_view> fragments) const
    {
        for (const auto& line : Lines()) {
            bool all = true;
            // Fragments may appear in any order within the line.
            for (auto fragment : fragments) all = all && line.find(fragment) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::string All() const
    {
        std::string text;
        for (const auto& line : Lines()) text += line + "\n";
        return text;
    }

private:
    std::shared_ptr<spdlog::logger> previous_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};
