/*
 * Runs a looping chain of timed presents from one stored moment and one stored index. Initialize
 * reads the settings, restores the place in the chain and hooks the events; OnUpdate then watches
 * for the end of the wait, and PresentReceived moves to the next present and starts its wait.
 * CurrentValue reads the chain without a range check, so index must stay within the loaded values.
 */
#include "game/progression/PresentManager.h"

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

void PresentManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    // The order matters: Reset checks the stored index against the loaded values, and GetState
    // reads the present at that index.
    LoadData();
    Reset();
    GetState();
    Events::PresentBecameAvailable += Event<>::Subscriber::Free(&PresentManager::OnPresentBecameAvailable);
    Events::PresentReceived += Event<>::Subscriber::Free(&PresentManager::PresentReceived);
    Events::Update += Event<>::Subscriber::Free(&PresentManager::OnUpdate);
}

void PresentManager::LoadData()
{
    data = Utilities::Yaml::DeserializeFile<Data::PresentData>(settingsPath);
    DataChecks checks{std::string(settingsPath), ".yaml"};
    if (data.values.empty()) checks.Fail("values", "lists no present");
    checks.Count("values", data.values.size(), 1, maxPresents);
    for (std::size_t i = 0; i < data.values.size(); ++i) {
        auto scope = checks.Enter("values", i);
        checks.Int("time", data.values[i].time, 0, maxWaitSeconds);
        checks.Int("currency", data.values[i].currency, 0, INT32_MAX);
    }
}

void PresentManager::Reset()
{
    if (DeviceClock::GetStoredTime(timeKey) == 0) {
        DeviceClock::SetStoredTime(timeKey, DeviceClock::NowSeconds());
        StorageManager::SetInt(indexKey, 0);
        StorageManager::Save();
        return;
    }
    index = StorageManager::GetInt(indexKey, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= data.values.size()) {
        // A stored index beyond a shortened chain starts the chain over rather than reading past it.
        Engine::Log::Warn("{}: stored {} = {} is outside the {} presents; present 0 is next", settingsPath, indexKey, index,
                          data.values.size());
        index = 0;
        StorageManager::SetInt(indexKey, 0);
        StorageManager::Save();
    }
}

const Data::PresentData::Value& PresentManager::CurrentValue() { return data.values[static_cast<std::size_t>(index)]; }

void PresentManager::RestartWaitIfClockWentBack()
{
    const std::int64_t stored = DeviceClock::GetStoredTime(timeKey);
    const std::int64_t now = DeviceClock::NowSeconds();
    // With 1000 stored and the clock at 900, elapsed would be -100 and the wait 100 s too long;
    // storing 900 makes it 0.
    if (stored <= now) return;
    Engine::Log::Info("Present clock: stored time {} is {} s ahead of the device clock; the wait starts again now", stored,
                      stored - now);
    DeviceClock::SetStoredTime(timeKey, now);
    StorageManager::Save();
}

PresentManager::State PresentManager::GetState()
{
    RestartWaitIfClockWentBack();
    const std::int64_t elapsed = DeviceClock::NowSeconds() - DeviceClock::GetStoredTime(timeKey);
    // For a time of 3600 the present is still waiting at 3599 elapsed seconds and available at
    // 3600; a time of 0 needs no wait.
    state = elapsed >= CurrentValue().time ? State::Available : State::Waiting;
    return state;
}

// The moment the current present is due, not the seconds left.
std::int64_t PresentManager::GetTime() { return DeviceClock::GetStoredTime(timeKey) + CurrentValue().time; }

void PresentManager::OnUpdate()
{
    // GetState overwrites state, so the event goes out once per change from Waiting. A wait
    // already over at Initialize raises none.
    if (state == State::Waiting && GetState() == State::Available) Events::PresentBecameAvailable.Call();
}

void PresentManager::PresentReceived() { Update(); }

void PresentManager::Update()
{
    index += 1;
    // In a chain of three, index 2 becomes 3 and wraps to 0.
    if (index >= static_cast<std::int32_t>(data.values.size())) index = 0;
    Save(0);
}

// `time` is the number of seconds already waited: Save(60) dates the start a minute back, Save(0)
// begins a full wait.
void PresentManager::Save(std::int32_t time)
{
    StorageManager::SetInt(indexKey, index);
    DeviceClock::SetStoredTime(timeKey, DeviceClock::NowSeconds() - time);
    StorageManager::Save();
}

} // namespace Vellox::Managers
