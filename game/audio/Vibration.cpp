/*
 * Keeps the vibration switch and passes each request to the registered handlers while it is on.
 * BindNativeBridge has to run before the ApplicationLoaded event, because OnApplicationLoaded
 * turns the switch off when no working bridge answers. Later changes set the state, raise the
 * events and save, in that order.
 */
#include "game/audio/Vibration.h"

#include "engine/platform/Bridge.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/SettingsManager.h"
#include "game/core/StorageManager.h"

namespace Vellox {

using Storage = Managers::StorageManager;
using Engine::Platform::Bridge;
using Engine::Platform::BridgeValue;

void Vibration::Initialize()
{
    if (initialized) return;
    initialized = true;
    // The "not available" default is set before a bridge is bound; BindNativeBridge calls
    // Initialize first so that this line cannot overwrite the bridge's answer later.
    isAvailable = [] { return false; };
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&Vibration::OnApplicationLoaded);
}

void Vibration::BindNativeBridge()
{
    Initialize();
    // Bound once: a second binding would vibrate twice for every request.
    if (bridgeBound || !Bridge::Main().HasClass(bridgeClassName)) return;
    bridgeBound = true;
    vibrate.emplace_back([](Style style) {
        Bridge::Main().Call(bridgeClassName, "vibrate", {BridgeValue(static_cast<std::int32_t>(style))});
    });
    isAvailable = [] {
        const BridgeValue answer = Bridge::Main().Call(bridgeClassName, "isAvailable");
        // An answer that holds no bool counts as not available.
        const bool* available = std::get_if<bool>(&answer);
        return available && *available;
    };
}

void Vibration::OnApplicationLoaded()
{
    const bool onByDefault = Managers::SettingsManager::settings().vibration.isEnableByDefault;
    const auto fallback = static_cast<std::int32_t>(onByDefault ? State::Enabled : State::Disabled);
    state = static_cast<State>(Storage::GetInt(storageKey, fallback));
    // Changes the state in memory only. The stored choice is kept and applies again on a start
    // where vibration is available.
    if (!IsAvailable()) state = State::Disabled;
}

bool Vibration::IsAvailable()
{
    Initialize();
    return isAvailable && isAvailable();
}

void Vibration::Vibrate(Style style)
{
    Initialize();
    if (state != State::Enabled) return;
    for (const auto& handler : vibrate) handler(style);
}

void Vibration::Raise(State value)
{
    if (value == State::Disabled)
        Events::VibrationDisabled.Call();
    else
        Events::VibrationEnabled.Call();
}

Vibration::State Vibration::ChangeState(State value)
{
    Initialize();
    if (value == state) return state;
    state = value;
    // The state is set before the event goes out, so a handler that calls Vibrate is already
    // judged by the new value.
    Raise(state);
    SaveState();
    Events::VibrationStateChanged.Call();
    return state;
}

Vibration::State Vibration::ToggleState()
{
    Initialize();
    state = state == State::Enabled ? State::Disabled : State::Enabled;
    Raise(state);
    SaveState();
    Events::VibrationStateChanged.Call();
    return state;
}

void Vibration::SaveState()
{
    Storage::SetInt(storageKey, static_cast<std::int32_t>(state));
    Storage::Save();
}

} // namespace Vellox
