/*
 * Holds the music state as one static value and gates playback on it: Play takes a node from the
 * pool only while the state is Enabled. Loading reads the stored choice; the switch methods then
 * change the state, act on the active pool nodes where needed and raise the matching event.
 * ChangeState and ToggleState choose among those methods by the current state.
 */
#include "game/audio/MusicSwitch.h"

#include "engine/platform/Bridge.h"
#include "game/audio/Entities/Music.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/PoolsManager.h"
#include "game/core/Reference.h"
#include "game/core/SettingsManager.h"
#include "game/core/StorageManager.h"

namespace Vellox {

using Storage = Managers::StorageManager;
using MusicNode = Audio::Entities::Music;

void Music::Initialize()
{
    if (initialized) return;
    initialized = true;
    isAvailable = [] { return true; };
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&Music::OnApplicationLoaded);
}

void Music::BindNativeBridge()
{
    // Initialize installs the always-true check, so it has to run before the bridge's check
    // replaces it. Later calls return early and leave the replacement in place.
    Initialize();
    using Engine::Platform::Bridge;
    if (bridgeBound || !Bridge::Main().HasClass(bridgeClassName)) return;
    bridgeBound = true;
    isAvailable = [] {
        const Engine::Platform::BridgeValue answer = Bridge::Main().Call(bridgeClassName, "isAvailable");
        // An answer that holds no bool counts as unavailable.
        const bool* available = std::get_if<bool>(&answer);
        return available && *available;
    };
}

void Music::OnApplicationLoaded()
{
    const bool onByDefault = Managers::SettingsManager::settings().audio.music.isEnableByDefault;
    const auto fallback = static_cast<std::int32_t>(onByDefault ? State::Enabled : State::Disabled);
    state = static_cast<State>(Storage::GetInt(storageKey, fallback));
    // Unavailable music stays off for this run; what the player chose stays stored.
    if (!IsAvailable()) state = State::Disabled;
}

bool Music::IsAvailable()
{
    Initialize();
    return isAvailable && isAvailable();
}

void Music::Enable()
{
    Initialize();
    // Set before the event, because MusicManager calls Play from its handler and would get null in
    // another state.
    state = State::Enabled;
    SaveState();
    Events::MusicEnabled.Call();
}

void Music::Disable()
{
    Initialize();
    // Playing nodes are left running here; ChangeState and ToggleState follow up with Stop.
    state = State::Disabled;
    SaveState();
    Events::MusicDisabled.Call();
}

void Music::Pause()
{
    Initialize();
    // Not saved: a run that ends while paused loads the earlier stored choice next time.
    state = State::Paused;
    for (MusicNode* node : Managers::PoolsManager::GetPoolActiveElements<MusicNode>()) node->Pause();
    Events::MusicPaused.Call();
}

void Music::Resume()
{
    Initialize();
    state = State::Enabled;
    SaveState();
    for (MusicNode* node : Managers::PoolsManager::GetPoolActiveElements<MusicNode>()) node->Resume();
    Events::MusicResumed.Call();
}

void Music::Stop()
{
    Initialize();
    for (MusicNode* node : Managers::PoolsManager::GetPoolActiveElements<MusicNode>()) node->Stop();
    Events::MusicStopped.Call();
}

Audio::Entities::Node* Music::Play(const Audio::Reference& reference, float pitch, float volume, bool loop)
{
    Initialize();
    if (state != State::Enabled) return nullptr;
    // A reference without a clip still yields a non-null node, but one that has already been
    // stopped.
    return &Managers::PoolsManager::CreateElement<MusicNode>().Play(reference, pitch, volume, loop);
}

Audio::Entities::Node* Music::Play(const Audio::Reference& reference, float pitch)
{
    return Play(reference, pitch, reference.GetTargetVolume(), false);
}

Audio::Entities::Node* Music::Play(const Audio::Reference& reference, bool loop)
{
    return Play(reference, reference.GetTargetPitch(), reference.GetTargetVolume(), loop);
}

void Music::SaveState()
{
    Storage::SetInt(storageKey, static_cast<std::int32_t>(state));
    Storage::Save();
}

Music::State Music::ChangeState(State value)
{
    Initialize();
    if (value == state) return state;
    switch (value) {
    case State::Paused: Pause(); break;
    case State::Disabled:
        Disable();
        Stop();
        break;
    case State::Enabled:
        // Resume continues the paused nodes, whereas Enable raises MusicEnabled, on which
        // MusicManager starts its track again.
        if (state == State::Paused)
            Resume();
        else
            Enable();
        break;
    }
    return state;
}

Music::State Music::ToggleState()
{
    Initialize();
    switch (state) {
    case State::Paused: Resume(); break;
    case State::Disabled: Enable(); break;
    case State::Enabled:
        Disable();
        Stop();
        break;
    }
    return state;
}

} // namespace Vellox
