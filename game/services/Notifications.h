#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Vellox {

// Local notifications, through the platform.
class Notifications {
public:
    static constexpr const char* className = "com.vellox.notifications.Notifications";

    static inline std::function<void()> requestPermissions;
    static inline std::function<void(const std::string& text, std::int64_t time)> createNotification;
    static inline std::function<void()> clearNotifications;
    static inline std::function<bool()> isPermissionsGranted;

    static void RequestPermissions();
    // NotImplementedError on this platform, as on Android.
    static void CancelPermissions();
    // `time`: seconds since 1970 when it is due.
    static void CreateNotification(std::string_view text, std::int64_t time);
    static void ClearNotifications();
    static bool IsPermissionsGranted();

    // The binding through the platform class; the time travels as decimal text (the bridge has no
    // 64-bit integers).
    class Native {
    public:
        static void AddDependenciesMethods();
    };
};

} // namespace Vellox
