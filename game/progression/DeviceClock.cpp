/*
 * Gives the time in whole seconds, from `source` when one is set, and keeps timestamps in 32-bit
 * integer storage.
 */
#include "game/progression/DeviceClock.h"

#include "game/core/StorageManager.h"
#include "game/core/Times.h"

#include <algorithm>

namespace Vellox::Managers {

// Milliseconds are 64-bit: whole seconds from them hold past 2038.
std::int64_t DeviceClock::NowSeconds() { return source ? source() : Utilities::Times::NowMilliseconds() / 1000; }

std::int64_t DeviceClock::GetStoredTime(std::string_view key)
{
    // The unsigned step stops sign extension: a stored -1 reads as 4294967295, not as a negative
    // time.
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(StorageManager::GetInt(key, 0)));
}

void DeviceClock::SetStoredTime(std::string_view key, std::int64_t seconds)
{
    // Negative times are stored as 0.
    const auto bits = static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, maxStoredTime));
    StorageManager::SetInt(key, static_cast<std::int32_t>(bits));
}

} // namespace Vellox::Managers
