/*
 * Hooks a sink into spdlog's default logger for the recorder's lifetime and keeps formatted copies
 * of what arrives. Logging reaches sink_it_(), which stores a level and a text per line;
 * Warnings() and Errors() both go through Select(), which filters by level and returns copies.
 */
#include "tests/support/LogRecorder.h"

#include "engine/platform/Log.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

namespace TestSupport {

struct LogRecorder::Sink : spdlog::sinks::base_sink<std::mutex> {
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };
    std::vector<Line> lines;

    std::vector<std::string> Select(spdlog::level::level_enum atLeast)
    {
        // The base class holds this same mutex while it calls sink_it_(), so a line logged on
        // another thread cannot change the vector during the copy.
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        for (const Line& line : lines)
            if (line.level >= atLeast) out.push_back(line.text);
        return out;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        if (msg.level < spdlog::level::warn) return;
        std::string text = "[";
        const auto name = spdlog::level::to_string_view(msg.level);
        text.append(name.data(), name.size());
        text += "] ";
        // The payload is only a view into the message being logged, so its characters are copied.
        // A warning "low" is kept as "[warning] low".
        text.append(msg.payload.data(), msg.payload.size());
        lines.push_back({msg.level, std::move(text)});
    }
    void flush_() override {}
};

LogRecorder::LogRecorder() : sink_(std::make_shared<Sink>())
{
    sink_->set_level(spdlog::level::warn);
    spdlog::default_logger()->sinks().push_back(sink_);
    // A level above warning would hide what this records.
    if (spdlog::default_logger()->level() > spdlog::level::warn) spdlog::default_logger()->set_level(spdlog::level::warn);
}

LogRecorder::~LogRecorder()
{
    auto& sinks = spdlog::default_logger()->sinks();
    // The cast gives the pointer type the logger's list holds, so only this recorder's sink
    // matches and the other outputs stay.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(sink_)), sinks.end());
}

std::vector<std::string> LogRecorder::Warnings() const { return sink_->Select(spdlog::level::warn); }
std::vector<std::string> LogRecorder::Errors() const { return sink_->Select(spdlog::level::err); }

std::string LogRecorder::Join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

} // namespace TestSupport
