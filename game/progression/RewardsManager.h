#pragma once
#include "game/progression/RewardsData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vellox::Managers {

// A streak of reward steps on the device clock: every timeBetweenSteps seconds a new step comes;
// a taken step moves the streak on, a missed one repeats it or starts over.
class RewardsManager {
public:
    enum class State : std::int32_t { None = 0, Waiting = 1, Available = 2 };

    // What the settings may hold: waits up to a year, up to 1,000 steps.
    static constexpr std::int64_t maxWaitSeconds = 366ll * 86400;
    static constexpr std::size_t maxSteps = 1000;

    static constexpr std::string_view settingsPath = "Settings/settings.rewards";
    static constexpr std::string_view timeKey = "rewards.time";
    static constexpr std::string_view indexKey = "rewards.index";
    static constexpr std::string_view circleKey = "rewards.circle";
    static constexpr std::string_view receivedKey = "rewards.received";

    static void Initialize();
    static void LoadRewardsData();
    static void InitializeManagerData();
    static void OnUpdate();
    static void UpdateState();

    static void ReceiveReward();

    static State GetState() { return currentState; }
    static std::int32_t GetCurrentIndex() { return currentIndex; }
    static std::int32_t GetCurrentCircle() { return currentCircle; }
    static const Data::RewardsData& GetRewardsData() { return rewardsData; }
    // std::out_of_range for a step the data does not list.
    static std::int32_t GetStepValues(int stepIndex);
    static std::int64_t GetNextStepTime();
    static bool IsPreviousSavesExists();
    static bool IsCurrentStepRewardReceived();

    static void ChangeState(State state);
    static void SetCurrentIndex(std::int32_t index);
    static void SetCurrentCircle(std::int32_t circle);
    static void SetRewardsReceived(bool received);
    static void SetNextRewardTime(std::int64_t time);
    static void UpdateTime();
    static void Save();

private:
    static void ResetCurrentStepState();
    static void ResetStepsState();
    static void UpdateIndex();
    // A stored moment ahead of the clock (the clock was set back) restarts the wait from now.
    static void RestartWaitIfClockWentBack();

    static inline bool initialized = false;
    static inline Data::RewardsData rewardsData;
    static inline State currentState = State::None;
    static inline std::int32_t currentIndex = 0;
    static inline std::int32_t currentCircle = 0;
};

} // namespace Vellox::Managers
