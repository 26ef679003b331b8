#pragma once
#include <cstdint>

namespace Vellox::Application::Managers {

// Which level is played, when the player's racer has reached the end of the road, whether the
// level was won; announces the result and moves the game to Finish.
class LevelsManager {
public:
    static inline std::int32_t currentLevelIndex = 0;
    static inline bool isCurrentLevelStarted = false;
    static inline bool isCurrentLevelSucceed = false;
    static inline bool isPreviousLevelSucceed = false;

    // The worst finishing position that still wins.
    static std::int32_t winValue();
    static std::int32_t aggressivePromotionAfterLevel();

    static void Initialize();

    static std::int32_t GetCurrentLevel() { return currentLevelIndex; }
    // The current level data's distance; 0 while no level is chosen.
    static float GetLevelLength();
    static bool IsLevelFinished();
    static bool IsLevelPassed();
    static bool IsCurrentLevelSucceed() { return isCurrentLevelSucceed; }
    static bool IsPreviousLevelSucceed() { return isPreviousLevelSucceed; }
    static void FinishLevel();

private:
    static void OnPreReset();
    static void OnGameState();
    static void OnUpdate();

    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
