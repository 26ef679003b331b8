/*
 * Holds the advert switch in one static state, loaded from storage on first use and read again
 * when the application has loaded. The public calls that read or change the state initialize it
 * first.
 */
#include "game/services/Ad.h"

#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"

namespace Vellox {

void Ad::Initialize()
{
    if (initialized) return;
    // The flag keeps a second call from subscribing again; a key never saved reads as 0, which is
    // Enabled.
    initialized = true;
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&Ad::OnApplicationLoaded);
    state = static_cast<State>(Managers::StorageManager::GetInt(storageKey, 0));
}

// The stored choice is what counts once the application has loaded.
void Ad::OnApplicationLoaded() { state = static_cast<State>(Managers::StorageManager::GetInt(storageKey, 0)); }

Ad::State Ad::GetState()
{
    Initialize();
    return state;
}

void Ad::Enable()
{
    Initialize();
    // State and storage are updated before the event, so a subscriber that asks sees the new
    // value.
    state = State::Enabled;
    SaveState();
    Events::AdEnabled.Call();
}

void Ad::Disable()
{
    Initialize();
    state = State::Disabled;
    SaveState();
    Events::AdDisabled.Call();
}

void Ad::SetState(State value)
{
    // Loading comes first, or a later first use would overwrite the value set here.
    Initialize();
    state = value;
}

Ad::State Ad::ChangeState(State value)
{
    Initialize();
    // An unchanged value causes no save and no event.
    if (value != state) {
        if (value == State::Disabled)
            Disable();
        else
            Enable();
    }
    return state;
}

Ad::State Ad::ToggleState()
{
    Initialize();
    if (state == State::Disabled)
        Enable();
    else
        Disable();
    return state;
}

void Ad::SaveState()
{
    Managers::StorageManager::SetInt(storageKey, static_cast<int>(state));
    Managers::StorageManager::Save();
}

} // namespace Vellox
