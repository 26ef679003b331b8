/*
 * Keeps the player's gyroscope switch and gates the device's readings with it. Initialize
 * subscribes to the loading event, whose handler reads the stored state. ChangeState and
 * ToggleState go through Apply, which updates the state, raises the events and saves. The device
 * is reached through two delegates that Native fills in, and until then it reads as unavailable
 * and motionless.
 */
#include "game/services/Gyroscope.h"

#include "engine/platform/ControllerGyroscope.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"

#include <memory>

namespace Vellox {

void Gyroscope::Initialize()
{
    if (initialized) return;
    initialized = true;
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&Gyroscope::OnApplicationLoaded);
}

// Without a stored value the default 0 is State::Enabled, so the switch starts on.
void Gyroscope::OnApplicationLoaded() { state = static_cast<State>(Managers::StorageManager::GetInt(storageKey, 0)); }

bool Gyroscope::IsAvailable() { return isAvailable ? isAvailable() : false; }

Gyroscope::State Gyroscope::GetState() { return state; }

void Gyroscope::Apply(State value)
{
    state = value;
    // The state is already changed when these handlers run, but it is saved only afterwards.
    // GyroscopeStateChanged comes last, after the save.
    if (state == State::Disabled)
        Events::GyroscopeDisabled.Call();
    else
        Events::GyroscopeEnabled.Call();
    SaveState();
    Events::GyroscopeStateChanged.Call();
}

Gyroscope::State Gyroscope::ChangeState(State value)
{
    Initialize();
    // Asking for the current state raises no event and writes nothing to storage.
    if (value != state) Apply(value);
    return state;
}

Gyroscope::State Gyroscope::ToggleState()
{
    Initialize();
    Apply(state == State::Enabled ? State::Disabled : State::Enabled);
    return state;
}

void Gyroscope::SaveState()
{
    Managers::StorageManager::SetInt(storageKey, static_cast<int>(state));
    Managers::StorageManager::Save();
}

glm::vec3 Gyroscope::GetRotationRate()
{
    if (state == State::Disabled || !getRotationRate) return glm::vec3(0.0f);
    return getRotationRate();
}

void Gyroscope::Native::AddDependenciesMethods()
{
    // Shared by both delegates; it lives as long as they do.
    auto device = std::make_shared<Engine::Platform::ControllerGyroscope>();
    isAvailable = [device] { return device->IsAvailable(); };
    getRotationRate = [device] { return device->Read(); };
}

} // namespace Vellox
