#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Vellox::Managers {

// The static front of the engine's persistent preferences store. Reads never fail: an absent key
// yields the caller's default. Changes stay in memory until Save().
class StorageManager {
public:
    static void Initialize() {}

    static std::int32_t GetInt(std::string_view key, std::int32_t value = 0);
    static float GetFloat(std::string_view key, float value = 0.0f);
    static std::string GetString(std::string_view key, std::string_view value = {});
    // True only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key, bool value = false);

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);

    static void IncreaseInt(std::string_view key, std::int32_t value);
    static void DecreaseInt(std::string_view key, std::int32_t value);
    static void Remove(std::string_view key);

    // Hands pending changes to the store's writer thread (the frame does not wait on the disk). A write
    // that fails is logged and its changes stay pending for the next save; false only when the values
    // cannot be encoded.
    static bool Save();
    // Deletes every key, then saves as Save() does.
    static bool Clear();
};

} // namespace Vellox::Managers
