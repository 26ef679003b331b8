/*
 * Links the application's life cycle to the audio switches through three handlers that Initialize
 * adds to the bus once.
 */
#include "game/audio/AudioManager.h"

#include "game/audio/MusicSwitch.h"
#include "game/audio/SoundSwitch.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Managers {

void AudioManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Events::ApplicationStarted += Event<>::Subscriber::Free(&AudioManager::OnApplicationStarted);
    Events::ApplicationPaused += Event<bool>::Subscriber::Free(&AudioManager::OnApplicationPaused);
    Events::ApplicationResumed += Event<>::Subscriber::Free(&AudioManager::OnApplicationResumed);
}

void AudioManager::OnApplicationStarted()
{
    // Loading sets the music state without raising an event, so listeners learn here that it is
    // on.
    if (Music::state == Music::State::Enabled) Events::MusicEnabled.Call();
    if (Sound::state == Sound::State::Enabled) Events::SoundEnabled.Call();
}

void AudioManager::OnApplicationPaused(bool audio)
{
    // Only Enabled music is paused: pausing Disabled music would let the later resume turn it on.
    if (audio && Music::state == Music::State::Enabled) Music::ChangeState(Music::State::Paused);
}

void AudioManager::OnApplicationResumed()
{
    if (Music::state == Music::State::Paused) Music::ChangeState(Music::State::Enabled);
}

} // namespace Vellox::Managers
