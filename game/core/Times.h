#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Vellox::Utilities {

// Wall-clock arithmetic on the device's local clock: whole units since 1970-01-01 00:00 local time.
// Seconds are 64-bit so that moments after January 2038 neither wrap nor turn negative.
class Times {
public:
    static constexpr float targetTimeScale = 1.0f;
    static constexpr float targetFixedDeltaTime = 0.016666668f;

    // Local milliseconds since 1970; tests put a clock of their own in the device's place (nullptr brings
    // the device's clock back).
    using Source = std::int64_t (*)();
    static void SetSource(Source clock);

    static std::int64_t NowMilliseconds();
    static std::int64_t NowSeconds();
    static std::int64_t NowMinutes();
    static std::int64_t NowHours();
    static std::int64_t NowDays();

    static std::int64_t Milliseconds(std::int64_t count) { return count; }
    static std::int64_t Seconds(std::int64_t count) { return count; }
    static std::int64_t Minutes(std::int64_t count) { return count * 60; }
    static std::int64_t Hours(std::int64_t count) { return count * 3600; }
    static std::int64_t Days(std::int64_t count) { return count * 86400; }

    static bool IsMillisecondsElapsedSince(std::int64_t time, std::int64_t count);
    static bool IsSecondsElapsedSince(std::int64_t time, std::int64_t count);
    static bool IsMinutesElapsedSince(std::int64_t time, std::int64_t count);
    static bool IsDaysElapsedSince(std::int64_t time, std::int64_t count);

    // The same tests with the moment read from the persistent store under `index` (0 when absent). The
    // store keeps a 32-bit int; its bits are read as unsigned, so today's saves read as before and
    // moments after 2038 last until 2106.
    static bool IsSecondsElapsedSince(std::string_view index, std::int64_t count);
    static bool IsMinutesElapsedSince(std::string_view index, std::int64_t count);
    static bool IsHoursElapsedSince(std::string_view index, std::int64_t count);
    static bool IsDaysElapsedSince(std::string_view index, std::int64_t count);

    // Parts of the time left until the moment `time`; negative once it has passed.
    static std::int64_t HoursLeft(std::int64_t time);
    static std::int64_t MinutesLeft(std::int64_t time);
    static std::int64_t SecondsLeft(std::int64_t time);

    // The split of `remaining` seconds into hours, minutes and seconds, cut toward zero.
    static std::int64_t HoursOf(std::int64_t remaining) { return remaining / 3600; }
    static std::int64_t MinutesOf(std::int64_t remaining) { return (remaining - HoursOf(remaining) * 3600) / 60; }
    static std::int64_t SecondsOf(std::int64_t remaining)
    {
        return remaining - HoursOf(remaining) * 3600 - MinutesOf(remaining) * 60;
    }

    // Two-digit timer text: "07", "10"; values below 10 get a leading "0" ("0-3").
    static std::string Decorate(std::int64_t value);
};

} // namespace Vellox::Utilities
