/*
 * Starts the looping background track at application start and whenever MusicEnabled is raised,
 * keeping its node in musicNode.
 */
#include "game/audio/MusicManager.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/Entities/AudioNode.h"
#include "game/audio/MusicSwitch.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Application::Managers {

void MusicManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Vellox::Events::ApplicationStarted += Event<>::Subscriber::Free(&MusicManager::ChangeMusic);
    Vellox::Events::MusicEnabled += Event<>::Subscriber::Free(&MusicManager::OnMusicEnabled);
    Vellox::Events::MusicDisabled += Event<>::Subscriber::Free(&MusicManager::OnMusicDisabled);
}

void MusicManager::ChangeMusic()
{
    const Audio::Reference& track = SettingsManager::music().music;
    // A node the switch gave back may serve another play by now: only ours is stopped.
    if (musicNode && musicNode->IsCreated() && musicNode->source && musicNode->source->clip == track.clip) musicNode->Stop();
    // Play returns null unless the switch is Enabled, which also clears an outdated musicNode.
    musicNode = Vellox::Music::Play(track, true);
}

// Resuming raises MusicResumed instead, so a paused track carries on, while enabling starts it
// afresh.
void MusicManager::OnMusicEnabled() { ChangeMusic(); }

} // namespace Vellox::Application::Managers
