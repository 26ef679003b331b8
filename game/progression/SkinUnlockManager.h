#pragma once
#include <cstdint>
#include <string_view>

namespace Vellox::Application::Items {
class CharacterSkin;
class CharacterSkinsGroup;
} // namespace Vellox::Application::Items

namespace Vellox::Application::Managers {

// The percent earned after each race towards one locked skin, drawn at random; at 100 percent the
// new skin screen offers it.
class SkinUnlockManager {
public:
    static constexpr std::string_view currentUnlockingIndexKey = "currentUnlockingIndex";
    static constexpr std::string_view skinUnlockProgressKey = "skinUnlockProgress";
    static constexpr std::string_view newSkinScreenName = "NewSkin";
    static constexpr float newSkinScreenDelay = 1.0f;

    // Where the race result comes from: the standings, unless a test stands in for them.
    struct RaceStandings {
        int (*racersCount)() = nullptr;
        // 1-based place of the player's racer.
        int (*playerPosition)() = nullptr;
    };

    static void Initialize();
    static void Subscribe();
    static void Load();
    static void Save();

    static Items::CharacterSkinsGroup& skins();
    static std::int32_t experiencePerPositionForUnlockSkin();

    // Setting × (racers − place + 1).
    static std::int32_t GetUnlcockPercents();
    static void AddPercents(std::int32_t value);
    static bool IsCanBeUnlockedNow();
    // The skin being earned, drawn among the locked ones when none is chosen; nullptr when none is left.
    static const Items::CharacterSkin* GetCurrentUnlockingSkin();
    static std::int32_t GetCurrentUnlockProgress() { return currentUnlockProgress; }
    static std::int32_t GetCurrentUnlockingSkinIndex() { return currentUnlockingSkinIndex; }
    static bool IsAllSkinsUnlocked();
    static void SetPercents(std::int32_t value);
    static void ResetProgress();

    static void OnGameFinishState();
    static void OnSkinAccepted();
    static void OnSkinRejected();
    // The player moved on from the finish (the black fade began): an offer still to come waits.
    static void OnBlackFadeResetRequest();

    static void SetRaceStandings(RaceStandings standings) { raceStandings = standings; }
    static RaceStandings DefaultRaceStandings();

private:
    static void OpenNewSkinScreen();

    static inline bool initialized = false;
    static inline bool movedOnSinceFinish = false;
    static inline std::int32_t currentUnlockingSkinIndex = -1;
    static inline std::int32_t currentUnlockProgress = 0;
    static RaceStandings raceStandings;
};

} // namespace Vellox::Application::Managers
