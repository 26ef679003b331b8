#pragma once
#include <cstdint>
#include <string_view>

namespace Vellox::Managers {

// The device clock in whole seconds since 1970 (local time) as the timed give-aways read it; tests
// put a clock of their own in its place.
class DeviceClock {
public:
    using Source = std::int64_t (*)();

    static std::int64_t NowSeconds();
    // nullptr brings back the device clock.
    static void SetSource(Source clock) { source = clock; }

    // A moment kept in the store's 32-bit int under `key`. The bits are read as unsigned: today's
    // saves read as before, and moments after 2038 (which a signed int cannot hold) last until 2106.
    static std::int64_t GetStoredTime(std::string_view key);
    // Clamped to what the stored form holds (0 ... 2106).
    static void SetStoredTime(std::string_view key, std::int64_t seconds);
    static constexpr std::int64_t maxStoredTime = 0xFFFFFFFFll;

private:
    static inline Source source = nullptr;
};

} // namespace Vellox::Managers
