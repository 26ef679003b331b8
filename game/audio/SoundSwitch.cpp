/*
 * Holds one on/off state for sound, loads it after application start and lets playback through
 * only while it is on. Both short Play overloads end in the four-argument one, which tests the
 * state and takes a node from a pool. Enable, Disable, Stop, Play and the two state changers call
 * Initialize first, so the load handler is hooked up whichever comes first.
 */
#include "game/audio/SoundSwitch.h"

#include "game/audio/Entities/SoundSpatial.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/PoolsManager.h"
#include "game/core/Reference.h"
#include "game/core/SettingsManager.h"
#include "game/core/StorageManager.h"

namespace Vellox {

using Storage = Managers::StorageManager;

void Sound::Initialize()
{
    if (initialized) return;
    initialized = true;
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&Sound::OnApplicationLoaded);
}

void Sound::OnApplicationLoaded()
{
    // The settings default counts only when nothing is stored: isEnableByDefault true gives the
    // fallback 0 (Enabled), false gives 1 (Disabled).
    const bool onByDefault = Managers::SettingsManager::settings().audio.sound.isEnableByDefault;
    const auto fallback = static_cast<std::int32_t>(onByDefault ? State::Enabled : State::Disabled);
    state = static_cast<State>(Storage::GetInt(storageKey, fallback));
}

void Sound::Enable()
{
    Initialize();
    state = State::Enabled;
    SaveState();
    Events::SoundEnabled.Call();
}

void Sound::Disable()
{
    Initialize();
    state = State::Disabled;
    SaveState();
    Events::SoundDisabled.Call();
}

void Sound::Stop()
{
    Initialize();
    for (Audio::Entities::Sound* node : Managers::PoolsManager::GetPoolsActiveElements<Audio::Entities::Sound>())
        node->Stop();
}

Audio::Entities::Node* Sound::Play(const Audio::Reference& reference, float pitch, float volume, bool loop)
{
    Initialize();
    // Tested before a node is created, so a request made while sound is off takes nothing from the
    // pools.
    if (state == State::Disabled) return nullptr;
    Audio::Entities::Node& node =
        reference.spatial
            ? static_cast<Audio::Entities::Node&>(Managers::PoolsManager::CreateElement<Audio::Entities::SoundSpatial>())
            : static_cast<Audio::Entities::Node&>(Managers::PoolsManager::CreateElement<Audio::Entities::Sound>());
    return &node.Play(reference, pitch, volume, loop);
}

Audio::Entities::Node* Sound::Play(const Audio::Reference& reference, float pitch)
{
    return Play(reference, pitch, reference.GetTargetVolume(), false);
}

Audio::Entities::Node* Sound::Play(const Audio::Reference& reference, bool loop)
{
    return Play(reference, reference.GetTargetPitch(), reference.GetTargetVolume(), loop);
}

void Sound::SaveState()
{
    Storage::SetInt(storageKey, static_cast<std::int32_t>(state));
    Storage::Save();
}

Sound::State Sound::ChangeState(State value)
{
    Initialize();
    // Asking for the current state ends here: nothing is saved and no event is raised.
    if (value == state) return state;
    if (value == State::Disabled) {
        // Disable blocks new sounds but leaves playing ones alone, so Stop must follow. In this
        // order the state is already Disabled while nodes are being stopped.
        Disable();
        Stop();
    } else {
        Enable();
    }
    return state;
}

Sound::State Sound::ToggleState()
{
    Initialize();
    if (state == State::Disabled) {
        Enable();
    } else {
        Disable();
        Stop();
    }
    return state;
}

} // namespace Vellox
