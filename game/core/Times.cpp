/*
 * Turns the device's UTC clock into local wall-clock time and answers how much time has passed
 * since a moment or is left until one. NowMilliseconds is the single source: it asks the clock
 * given to SetSource or, without one, LocalMilliseconds, and the larger units, elapsed tests and
 * time-left parts all build on it. The device path shares one clockCache, which holds the zone
 * offset for a UTC second and the time for a frame. Moments are in seconds except in the
 * milliseconds test.
 */
#include "game/core/Times.h"

#include "game/core/StorageManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>

namespace Vellox::Utilities {

namespace {

// The zone's offset is looked up again only when the UTC second changed, and inside a running frame loop the clock
// is read once per frame: managers that ask every frame cost a compare, not a time-zone lookup.
struct ClockCache {
    // Matches no real second, so the first read looks the offset up.
    std::int64_t utcSecond = INT64_MIN;
    std::int64_t offsetMs = 0;
    std::uint64_t frame = 0;
    bool frameValid = false;
    std::int64_t frameLocalMs = 0;
};
ClockCache clockCache;

std::int64_t ReadLocalMilliseconds()
{
    const auto now = std::chrono::system_clock::now();
    const std::int64_t utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Rounds down before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1, where plain division would
    // give 0.
    const std::int64_t second = utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000;
    if (second != clockCache.utcSecond) {
        const std::time_t utc = static_cast<std::time_t>(second);
        std::tm local{};
        localtime_r(&utc, &local);
        // timegm reads the local calendar fields as if they were UTC, so the difference is the
        // zone's offset, daylight saving included: 12:00 UTC shown as 14:00 gives 7200 s, kept as
        // 7200000 ms.
        clockCache.offsetMs = (static_cast<std::int64_t>(timegm(&local)) - static_cast<std::int64_t>(utc)) * 1000;
        clockCache.utcSecond = second;
    }
    return utcMs + clockCache.offsetMs;
}

// Milliseconds since 1970 on the local clock: UTC now shifted by the zone's current offset.
std::int64_t LocalMilliseconds()
{
    if (!Engine::Runtime::Current()) {
        // Drops the frame's value, so a later runtime that reaches the same frame number cannot
        // get an old time.
        clockCache.frameValid = false;
        return ReadLocalMilliseconds();
    }
    const std::uint64_t frame = Engine::Time::FrameCount();
    if (!clockCache.frameValid || clockCache.frame != frame) {
        clockCache.frameLocalMs = ReadLocalMilliseconds();
        clockCache.frame = frame;
        clockCache.frameValid = true;
    }
    return clockCache.frameLocalMs;
}

std::int64_t StoredTime(std::string_view key)
{
    // The cast to unsigned must come before the widening: a stored -2147483648 then reads as
    // 2147483648, the second after the signed limit.
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(Managers::StorageManager::GetInt(key, 0)));
}

Times::Source clockSource = nullptr;

} // namespace

void Times::SetSource(Source clock) { clockSource = clock; }

std::int64_t Times::NowMilliseconds() { return clockSource ? clockSource() : LocalMilliseconds(); }
std::int64_t Times::NowSeconds() { return NowMilliseconds() / 1000; }
std::int64_t Times::NowMinutes() { return NowMilliseconds() / 60000; }
std::int64_t Times::NowHours() { return NowMilliseconds() / 3600000; }
// Counts local days, so the number changes at local midnight.
std::int64_t Times::NowDays() { return NowMilliseconds() / 86400000; }

bool Times::IsMillisecondsElapsedSince(std::int64_t time, std::int64_t count) { return NowMilliseconds() - time >= count; }
bool Times::IsSecondsElapsedSince(std::int64_t time, std::int64_t count) { return NowSeconds() - time >= count; }
// Compares seconds, not minute numbers: from 59 to 61 the minute number changes, but only 2 of the
// 60 seconds have passed.
bool Times::IsMinutesElapsedSince(std::int64_t time, std::int64_t count) { return NowSeconds() - time >= Minutes(count); }
bool Times::IsDaysElapsedSince(std::int64_t time, std::int64_t count) { return NowSeconds() - time >= Days(count); }

bool Times::IsSecondsElapsedSince(std::string_view index, std::int64_t count)
{
    return IsSecondsElapsedSince(StoredTime(index), count);
}
bool Times::IsMinutesElapsedSince(std::string_view index, std::int64_t count)
{
    return IsMinutesElapsedSince(StoredTime(index), count);
}
bool Times::IsHoursElapsedSince(std::string_view index, std::int64_t count)
{
    return NowSeconds() - StoredTime(index) >= Hours(count);
}
bool Times::IsDaysElapsedSince(std::string_view index, std::int64_t count)
{
    return IsDaysElapsedSince(StoredTime(index), count);
}

// With 3725 seconds left the three parts are 1, 2 and 5. Inside a running frame the device clock
// gives all three calls the same time, so the parts belong together.
std::int64_t Times::HoursLeft(std::int64_t time) { return HoursOf(time - NowSeconds()); }
std::int64_t Times::MinutesLeft(std::int64_t time) { return MinutesOf(time - NowSeconds()); }
std::int64_t Times::SecondsLeft(std::int64_t time) { return SecondsOf(time - NowSeconds()); }

std::string Times::Decorate(std::int64_t value) { return value > 9 ? std::to_string(value) : "0" + std::to_string(value); }

} // namespace Vellox::Utilities
