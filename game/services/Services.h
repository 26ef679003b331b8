#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Vellox {

// The platform's game services: the local user, leaderboards and achievements.
class Services {
public:
    enum class Result { None = 0, Succeed = 1, Failed = 2 };
    using Answer = std::function<void(bool)>;
    using Callback = std::function<void(Result)>;

    // Platform hooks.
    static inline std::function<void()> activate;
    static inline std::function<void(Answer)> authenticate;
    static inline std::function<void(const std::string& leaderboard, std::int64_t value, Answer)> reportScore;
    static inline std::function<void(const std::string& achievement, double percent, Answer)> reportProgress;
    static inline std::function<void()> showLeaderboards;
    static inline std::function<void()> showAchievements;
    static inline std::function<std::string()> getPlayerName;
    static inline std::function<std::string()> getPlayerImage;

    static void Initialize();

    // Already connected: action(true). Otherwise tries when asked by the player or when no earlier attempt
    // ended disconnected, and only with a connection: after one failure only manual connections try again.
    static void Connect(bool manual, Answer action);
    static void Connect(Answer action);
    static void Connect();
    // NotImplementedError.
    static void Disconnect();
    static void ShowLeaderboards();
    static void ShowAchievements();
    // Connects automatically, then reports `value` to the leaderboard of settings entry `index`.
    static void UpdateLeaderboard(int index, std::int64_t value, Callback callback);
    static void UpdateAchievement(std::string_view id, double value, Callback callback);
    static void UpdateAchievement(std::string_view id, Callback callback);
    static bool IsConnected();
    static bool IsAvailable() { return true; }
    static std::string GetPlayerName();
    static std::string GetPlayerImage();

private:
    static void OnServicesConnected();
    static void OnServicesDisconnected();

    static inline bool initialized = false;
    static inline bool connected = false;
    static inline bool disconnected = false;
};

} // namespace Vellox
