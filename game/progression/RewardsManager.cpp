/*
 * Drives a looping streak of rewards from four stored values: the moment the running interval
 * began, the step index, the circle and whether the current reward was taken. Initialize loads the
 * settings, restores or seeds those values and hooks the Update event; from then on UpdateState
 * opens a step when the interval has passed and ReceiveReward closes it. State changes go through
 * ChangeState, which raises the events. The setters do not flush the store, so a group of them
 * ends with Save.
 */
#include "game/progression/RewardsManager.h"

#include "engine/platform/Log.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/DataChecks.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"
#include "game/core/Yaml.h"
#include "game/progression/DeviceClock.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Vellox::Managers {

void RewardsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    LoadRewardsData();
    InitializeManagerData();
    Events::Update += Event<>::Subscriber::Free(&RewardsManager::OnUpdate);
}

void RewardsManager::LoadRewardsData()
{
    rewardsData = Utilities::Yaml::DeserializeFile<Data::RewardsData>(settingsPath);
    DataChecks checks{std::string(settingsPath), ".yaml"};
    checks.Int("timeBetweenSteps", rewardsData.timeBetweenSteps, 0, maxWaitSeconds);
    checks.Int("timeDelayWhenFirstLaunch", rewardsData.timeDelayWhenFirstLaunch, 0, maxWaitSeconds);
    checks.Count("stepValues", rewardsData.stepValues.size(), 0, maxSteps);
    for (std::size_t i = 0; i < rewardsData.stepValues.size(); ++i) {
        auto scope = checks.Enter("stepValues", i);
        checks.Int("stepRewardCurrency", rewardsData.stepValues[i].stepRewardCurrency, 0, INT32_MAX);
    }
}

void RewardsManager::InitializeManagerData()
{
    if (IsPreviousSavesExists()) {
        currentIndex = StorageManager::GetInt(indexKey, 0);
        currentCircle = StorageManager::GetInt(circleKey, 0);
        RestartWaitIfClockWentBack();
        // Only the stored flag decides here; whether the interval has passed meanwhile is left to
        // the next UpdateState.
        ChangeState(IsCurrentStepRewardReceived() ? State::Waiting : State::Available);
        return;
    }
    const std::int64_t now = DeviceClock::NowSeconds();
    // Index -1 marked as received stands just before the streak: the first step to open goes
    // through UpdateIndex, which turns -1 into 0.
    SetCurrentIndex(-1);
    SetCurrentCircle(0);
    SetRewardsReceived(true);
    SetNextRewardTime(now - rewardsData.timeBetweenSteps - rewardsData.timeDelayWhenFirstLaunch);
    Save();
}

void RewardsManager::OnUpdate() { UpdateState(); }

void RewardsManager::UpdateState()
{
    RestartWaitIfClockWentBack();
    const std::int64_t stored = DeviceClock::GetStoredTime(timeKey);
    if (DeviceClock::NowSeconds() - stored < rewardsData.timeBetweenSteps) return;
    // Suppose step 3 was open when the interval ran out. If taken, step 4 opens; if missed, step 3
    // opens again, or step 0 of circle 0 when shouldResetWhenStepMissed is set.
    if (!rewardsData.shouldResetWhenStepMissed || IsCurrentStepRewardReceived())
        ResetCurrentStepState();
    else
        ResetStepsState();
}

void RewardsManager::RestartWaitIfClockWentBack()
{
    const std::int64_t stored = DeviceClock::GetStoredTime(timeKey);
    if (stored == 0) return;
    const std::int64_t now = DeviceClock::NowSeconds();
    if (stored <= now) return;
    Engine::Log::Info("Reward clock: stored time {} is {} s ahead of the device clock; the wait starts again now", stored,
                      stored - now);
    SetNextRewardTime(now);
    Save();
}

void RewardsManager::ResetCurrentStepState()
{
    // Has to be asked before the flag is cleared below, or the streak would never move on.
    if (IsCurrentStepRewardReceived()) UpdateIndex();
    SetRewardsReceived(false);
    // The new interval starts now, not when the step fell due, so an absence of three intervals
    // opens one step, not three.
    UpdateTime();
    Save();
    ChangeState(State::Available);
}

void RewardsManager::ResetStepsState()
{
    SetRewardsReceived(false);
    SetCurrentIndex(0);
    SetCurrentCircle(0);
    UpdateTime();
    Save();
    ChangeState(State::Available);
}

void RewardsManager::UpdateIndex()
{
    std::int32_t next = currentIndex + 1;
    std::int32_t circle = currentCircle;
    // With 7 steps, index 6 gives 7, which wraps to 0 and adds one to the circle.
    if (next == static_cast<std::int32_t>(rewardsData.stepValues.size())) {
        next = 0;
        circle += 1;
    }
    SetCurrentIndex(next);
    SetCurrentCircle(circle);
    Save();
}

// Pays out nothing itself. The stored time is left alone, so the next step is due one interval
// after this one opened, however late it was taken.
void RewardsManager::ReceiveReward()
{
    if (currentState != State::Available)
        throw std::logic_error("Can't receive reward when state of RewardsManager is not State.Available 😓");
    SetRewardsReceived(true);
    ChangeState(State::Waiting);
    Save();
}

std::int32_t RewardsManager::GetStepValues(int stepIndex)
{
    // GetCurrentIndex() is -1 until the first step opens, and passing that on ends here in the
    // exception.
    if (stepIndex < 0 || static_cast<std::size_t>(stepIndex) >= rewardsData.stepValues.size())
        throw std::out_of_range(std::string(settingsPath) + ": stepValues has no step " + std::to_string(stepIndex));
    return rewardsData.stepValues[static_cast<std::size_t>(stepIndex)].stepRewardCurrency;
}

std::int64_t RewardsManager::GetNextStepTime() { return DeviceClock::GetStoredTime(timeKey) + rewardsData.timeBetweenSteps; }
bool RewardsManager::IsPreviousSavesExists() { return DeviceClock::GetStoredTime(timeKey) != 0; }
bool RewardsManager::IsCurrentStepRewardReceived() { return StorageManager::GetInt(receivedKey, 0) == 1; }

void RewardsManager::ChangeState(State state)
{
    // Set before the events so that a handler calling GetState sees the new state. The events also
    // go out when the state is the same as before, as when a missed step is offered again.
    currentState = state;
    if (state == State::Available)
        Events::RewardStateAvailable.Call();
    else if (state == State::Waiting)
        Events::RewardStateWaiting.Call();
    Events::RewardStateChanged.Call();
}

void RewardsManager::SetCurrentIndex(std::int32_t index)
{
    currentIndex = index;
    StorageManager::SetInt(indexKey, index);
}

void RewardsManager::SetCurrentCircle(std::int32_t circle)
{
    currentCircle = circle;
    StorageManager::SetInt(circleKey, circle);
}

void RewardsManager::SetRewardsReceived(bool received) { StorageManager::SetInt(receivedKey, received ? 1 : 0); }
// Despite the name this is the moment the interval begins; GetNextStepTime adds timeBetweenSteps
// to it.
void RewardsManager::SetNextRewardTime(std::int64_t time) { DeviceClock::SetStoredTime(timeKey, time); }
void RewardsManager::UpdateTime() { DeviceClock::SetStoredTime(timeKey, DeviceClock::NowSeconds()); }
void RewardsManager::Save() { StorageManager::Save(); }

} // namespace Vellox::Managers
