#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Vellox::Utilities {

// Wall-clock arithmetic on the device's local clock: whole units since 1970-01-01 00:00 local time.
class Times {
public:
    static constexpr float targetTimeScale = 1.0f;
    static constexpr float targetFixedDeltaTime = 0.016666668f;

    static std::int64_t NowMilliseconds();
    static int NowSeconds();
    static int NowMinutes();
    static int NowHours();
    static int NowDays();

    static std::int64_t Milliseconds(std::int64_t count) { return count; }
    static int Seconds(int count) { return count; }
    static int Minutes(int count) { return count * 60; }
    static int Hours(int count) { return count * 3600; }
    static int Days(int count) { return count * 86400; }

    static bool IsMillisecondsElapsedSince(std::int64_t time, std::int64_t count);
    static bool IsSecondsElapsedSince(int time, int count);
    static bool IsMinutesElapsedSince(int time, int count);
    static bool IsDaysElapsedSince(int time, int count);

    // The same tests with the moment read from the persistent store under `index` (0 when absent).
    static bool IsSecondsElapsedSince(std::string_view index, int count);
    static bool IsMinutesElapsedSince(std::string_view index, int count);
    static bool IsHoursElapsedSince(std::string_view index, int count);
    static bool IsDaysElapsedSince(std::string_view index, int count);

    // Parts of the time left until the moment `time`; negative once it has passed.
    static int HoursLeft(int time);
    static int MinutesLeft(int time);
    static int SecondsLeft(int time);

    // The split of `remaining` seconds into hours, minutes and seconds, cut toward zero.
    static int HoursOf(int remaining) { return remaining / 3600; }
    static int MinutesOf(int remaining) { return (remaining - HoursOf(remaining) * 3600) / 60; }
    static int SecondsOf(int remaining)
    {
        return remaining - HoursOf(remaining) * 3600 - MinutesOf(remaining) * 60;
    }

    // Two-digit timer text: "07", "10"; values below 10 get a leading "0" ("0-3").
    static std::string Decorate(int value);
};

} // namespace Vellox::Utilities
