#include "game/progression/PresentManager.h"

#include "engine/platform/Log.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/Events.h"
#include "game/core/StorageManager.h"
#include "game/core/Yaml.h"
#include "game/progression/DeviceClock.h"

#include <stdexcept>
#include <string>

namespace Vellox::Managers {

void PresentManager::Initialize()
{
    if (initialized) return;
    initialized = true;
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
    if (data.values.empty()) throw std::runtime_error(std::string(settingsPath) + ".yaml: key 'values' lists no present");
}

void PresentManager::Reset()
{
    if (StorageManager::GetInt(timeKey, 0) == 0) {
        StorageManager::SetInt(timeKey, DeviceClock::NowSeconds());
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
    const int stored = StorageManager::GetInt(timeKey, 0);
    const int now = DeviceClock::NowSeconds();
    if (stored <= now) return;
    Engine::Log::Info("Present clock: stored time {} is {} s ahead of the device clock; the wait starts again now", stored,
                      stored - now);
    StorageManager::SetInt(timeKey, now);
    StorageManager::Save();
}

PresentManager::State PresentManager::GetState()
{
    RestartWaitIfClockWentBack();
    const int elapsed = DeviceClock::NowSeconds() - StorageManager::GetInt(timeKey, 0);
    state = elapsed >= CurrentValue().time ? State::Available : State::Waiting;
    return state;
}

std::int32_t PresentManager::GetTime() { return StorageManager::GetInt(timeKey, 0) + CurrentValue().time; }

void PresentManager::OnUpdate()
{
    if (state == State::Waiting && GetState() == State::Available) Events::PresentBecameAvailable.Call();
}

void PresentManager::PresentReceived() { Update(); }

void PresentManager::Update()
{
    index += 1;
    if (index >= static_cast<std::int32_t>(data.values.size())) index = 0;
    Save(0);
}

void PresentManager::Save(std::int32_t time)
{
    StorageManager::SetInt(indexKey, index);
    StorageManager::SetInt(timeKey, DeviceClock::NowSeconds() - time);
    StorageManager::Save();
}

} // namespace Vellox::Managers
