/*
 * Limits repeated log messages. Admit keeps, per message text, when it last came and how many
 * copies were held back since, in one process-wide table under a mutex. The counts reach the log
 * when a message returns after a pause or when ReportRepeats empties the table. Setting the level
 * by name and grouping digits are small helpers beside this.
 */
#include "engine/platform/Log.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

namespace Engine::Log {

namespace {

using Clock = std::chrono::steady_clock;

struct Seen {
    Clock::time_point last;
    std::uint64_t heldBack = 0;
    spdlog::level::level_enum level = spdlog::level::err;
};

// Distinct messages remembered at most; beyond that, new ones are written as they come.
constexpr std::size_t kMaxRemembered = 512;

struct Repeats {
    std::mutex mutex;
    std::unordered_map<std::string, Seen> seen;
};

Repeats& State()
{
    static Repeats repeats;
    return repeats;
}

void WriteCount(spdlog::level::level_enum level, const std::string& text, std::uint64_t count)
{
    spdlog::log(level, "{} ... and {} more {}", text, GroupedNumber(count), count == 1 ? "time" : "times");
}

} // namespace

bool SetLevel(std::string_view name)
{
    const auto level = spdlog::level::from_str(std::string(name));
    // from_str answers "off" for anything it does not know; only accept "off" when asked for.
    if (level == spdlog::level::off && name != "off") return false;
    spdlog::set_level(level);
    return true;
}

std::string GroupedNumber(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: in 2729, three are left at i = 1,
        // giving 2,729.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

bool Admit(spdlog::level::level_enum level, const std::string& text)
{
    Repeats& r = State();
    const Clock::time_point now = Clock::now();
    std::uint64_t pending = 0;
    {
        std::lock_guard lock(r.mutex);
        const auto it = r.seen.find(text);
        if (it == r.seen.end()) {
            // Once the table is full, unknown messages are admitted each time without being
            // counted, until ReportRepeats clears it.
            if (r.seen.size() < kMaxRemembered) r.seen.emplace(text, Seen{now, 0, level});
            return true;
        }
        Seen& s = it->second;
        const bool recurring = std::chrono::duration<double>(now - s.last).count() <= RepeatWindowSeconds;
        // Moved even for a held-back copy, so the window runs from the latest one: a message that
        // comes every second stays held back however long it goes on.
        s.last = now;
        if (recurring) {
            ++s.heldBack;
            return false;
        }
        // Taken out here so that the count is written with the mutex released.
        pending = s.heldBack;
        s.heldBack = 0;
    }
    // Back after a pause: what was held back is counted before the message is written again.
    if (pending > 0) WriteCount(level, text, pending);
    return true;
}

void ReportRepeats()
{
    std::unordered_map<std::string, Seen> seen;
    {
        std::lock_guard lock(State().mutex);
        // Swapping empties the table under the lock and leaves the slow writing for afterwards.
        seen.swap(State().seen);
    }
    for (const auto& [text, s] : seen)
        if (s.heldBack > 0) WriteCount(s.level, text, s.heldBack);
}

std::uint64_t HeldBack(const std::string& text)
{
    std::lock_guard lock(State().mutex);
    const auto it = State().seen.find(text);
    return it == State().seen.end() ? 0 : it->second.heldBack;
}

} // namespace Engine::Log
