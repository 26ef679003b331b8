#include "game/core/StorageManager.h"

#include "engine/platform/Preferences.h"

#include <algorithm>
#include <climits>

namespace Vellox::Managers {

namespace {
Engine::Platform::Preferences& Store() { return Engine::Platform::Preferences::Main(); }
} // namespace

std::int32_t StorageManager::GetInt(std::string_view key, std::int32_t value) { return Store().GetInt(key, value); }
float StorageManager::GetFloat(std::string_view key, float value) { return Store().GetFloat(key, value); }
std::string StorageManager::GetString(std::string_view key, std::string_view value) { return Store().GetString(key, value); }
bool StorageManager::GetBool(std::string_view key, bool value) { return GetInt(key, value ? 1 : 0) == 1; }

void StorageManager::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void StorageManager::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void StorageManager::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void StorageManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// Sums are taken in 64 bits and stop at the int's limits: an edited save at the largest value must not
// wrap to a negative one on the next step.
namespace {
std::int32_t Saturated(std::int64_t sum)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}
} // namespace

void StorageManager::IncreaseInt(std::string_view key, std::int32_t value)
{
    SetInt(key, Saturated(std::int64_t{GetInt(key, 0)} + value));
}
void StorageManager::DecreaseInt(std::string_view key, std::int32_t value)
{
    SetInt(key, Saturated(std::int64_t{GetInt(key, 0)} - value));
}
void StorageManager::Remove(std::string_view key) { Store().DeleteKey(key); }

// Saves during play never wait on the disk; the runtime's save at pause and quit is the one that waits.
bool StorageManager::Save() { return Store().SaveInBackground(); }

bool StorageManager::Clear()
{
    Store().DeleteAll();
    return Store().SaveInBackground();
}

} // namespace Vellox::Managers
