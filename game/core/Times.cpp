/*
 * Derives local wall-clock counts from the system clock and answers elapsed and remaining-time
 * questions with them. One helper supplies the current moment in milliseconds, and the coarser
 * units divide it. Apart from the millisecond test, moments are compared in seconds, so a value
 * passed in or stored must come from NowSeconds, not from NowMinutes or NowDays.
 */
#include "game/core/Times.h"

#include "game/core/StorageManager.h"

#include <chrono>
#include <ctime>

namespace Vellox::Utilities {

namespace {

// Milliseconds since 1970 on the local clock: UTC now shifted by the zone's current offset.
std::int64_t LocalMilliseconds()
{
    const auto now = std::chrono::system_clock::now();
    const std::int64_t utcMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t utc = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&utc, &local);
    // timegm reads the local calendar fields as if they were UTC, so the difference is the zone
    // offset: at UTC+2 it is 7200, which adds 7200000 ms below.
    const std::int64_t offsetSeconds = static_cast<std::int64_t>(timegm(&local)) - static_cast<std::int64_t>(utc);
    return utcMs + offsetSeconds * 1000;
}

int StoredTime(std::string_view key) { return Managers::StorageManager::GetInt(key, 0); }

} // namespace

std::int64_t Times::NowMilliseconds() { return LocalMilliseconds(); }
int Times::NowSeconds() { return static_cast<int>(LocalMilliseconds() / 1000); }
int Times::NowMinutes() { return static_cast<int>(LocalMilliseconds() / 60000); }
int Times::NowHours() { return static_cast<int>(LocalMilliseconds() / 3600000); }
int Times::NowDays() { return static_cast<int>(LocalMilliseconds() / 86400000); }

bool Times::IsMillisecondsElapsedSince(std::int64_t time, std::int64_t count) { return NowMilliseconds() - time >= count; }
bool Times::IsSecondsElapsedSince(int time, int count) { return NowSeconds() - time >= count; }
// Counts full seconds, not changes of the minute number: for a count of 1, 59 seconds fail and 60
// pass.
bool Times::IsMinutesElapsedSince(int time, int count) { return NowSeconds() - time >= Minutes(count); }
bool Times::IsDaysElapsedSince(int time, int count) { return NowSeconds() - time >= Days(count); }

bool Times::IsSecondsElapsedSince(std::string_view index, int count) { return IsSecondsElapsedSince(StoredTime(index), count); }
bool Times::IsMinutesElapsedSince(std::string_view index, int count) { return IsMinutesElapsedSince(StoredTime(index), count); }
bool Times::IsHoursElapsedSince(std::string_view index, int count)
{
    return NowSeconds() - StoredTime(index) >= Hours(count);
}
bool Times::IsDaysElapsedSince(std::string_view index, int count) { return IsDaysElapsedSince(StoredTime(index), count); }

// With 3725 seconds left, the three calls give 1, 2 and 5. Each reads the clock anew.
int Times::HoursLeft(int time) { return HoursOf(time - NowSeconds()); }
int Times::MinutesLeft(int time) { return MinutesOf(time - NowSeconds()); }
int Times::SecondsLeft(int time) { return SecondsOf(time - NowSeconds()); }

std::string Times::Decorate(int value) { return value > 9 ? std::to_string(value) : "0" + std::to_string(value); }

} // namespace Vellox::Utilities
