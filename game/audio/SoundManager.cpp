/*
 * Turns racing events into sounds, reading clips and values from the sound settings at each use.
 * Initialize subscribes the handlers once and sets the first stretching pitch. Stretching runs as
 * a cycle: the start handler puts a repeating delay on the player, each tick raises
 * PlayerStretchingStep, and the step handler plays a sound at the next pitch until the finish
 * handler stops the delay. Racer sounds are played first and then attached to the racer or placed
 * at its position.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/Entities/AudioNode.h"
#include "game/audio/SoundSwitch.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/Collections.h"
#include "game/racers/Character.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

namespace Vellox::Application::Managers {

namespace {

Settings::Sound& SoundSettings() { return SettingsManager::sound(); }

// The player's racer hosts the ticking, so the ticks end with it.
Vellox::Entities::Node* PlayerEntity() { return PlayerManager::GetPlayer(); }

// A node is ours only while it is in use and still plays the clip we gave it.
bool StillPlays(Audio::Entities::Node* node, const Audio::Reference& reference)
{
    // Pool nodes are reused, so a kept pointer may now serve another sound; comparing clips keeps
    // OnReset from stopping that one.
    return node && node->IsCreated() && node->source && node->source->clip == reference.clip;
}

// A node without a clip is back in its pool already and must stay out of the racer's tree.
void AttachTo(Audio::Entities::Node& node, Entities::Character& character)
{
    if (!node.IsCreated()) return;
    // Node::Play clears the parent, so attaching has to come after it.
    node.SetParent(&character, false);
    node.SetPosition(glm::vec3(0.0f));
}

} // namespace

void SoundManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Vellox::Events::Reset += Event<>::Subscriber::Free(&SoundManager::OnReset);
    Events::PlayerStretchingStarted += Event<>::Subscriber::Free(&SoundManager::OnPlayerStretchingStarted);
    Events::PlayerStretchingStep += Event<>::Subscriber::Free(&SoundManager::OnPlayerStretchingStep);
    Events::PlayerStretchingFinished += Event<>::Subscriber::Free(&SoundManager::OnPlayerStretchingFinished);
    Events::CharacterInteractedWithObstacle +=
        Event<Entities::Character*>::Subscriber::Free(&SoundManager::OnCharacterInteractedWithObstacle);
    Events::BotCoinCollected += Event<Entities::Character*>::Subscriber::Free(&SoundManager::OnBotCoinCollected);
    Events::BotBoostStarted += Event<Entities::Character*>::Subscriber::Free(&SoundManager::OnBotBoostStarted);
    playerStretchingPitch = SoundSettings().playerStretchingStartPitch;
}

void SoundManager::OnReset()
{
    const Audio::Reference& ambience = SoundSettings().environmentTexture;
    if (StillPlays(environmentTexture, ambience)) environmentTexture->Stop();
    environmentTexture = Vellox::Sound::Play(ambience, true);
}

void SoundManager::OnPlayerStretchingStarted()
{
    Vellox::Entities::Node* player = PlayerEntity();
    if (!player) return;
    // A second start without a finish must not run two tickers.
    player->StopTween(stretchingSoundTweenName, false);
    // The tick raises the event instead of playing directly, so other listeners can follow it too.
    player->Delay(SoundSettings().playerStretchingInterval, [] { Events::PlayerStretchingStep.Call(); });
    player->Loops();
    player->Name(stretchingSoundTweenName);
    player->Sequence();
}

void SoundManager::OnPlayerStretchingStep()
{
    Settings::Sound& settings = SoundSettings();
    // SetPitch replaces the reference's pitch and moves the give-back to match: an undelayed 1 s
    // clip set to pitch 2 at its start goes back after about 0.5 s.
    if (Audio::Entities::Node* node = Vellox::Sound::Play(settings.playerStretching, false))
        node->SetPitch(playerStretchingPitch);
    // With start pitch 1.0 and increase 0.1, the steps play at 1.0, 1.1 and 1.2.
    playerStretchingPitch += settings.playerStretchingIncreasePitch;
}

void SoundManager::OnPlayerStretchingFinished()
{
    // Reset even when no player is left, since the start handler does not set the pitch.
    playerStretchingPitch = SoundSettings().playerStretchingStartPitch;
    if (Vellox::Entities::Node* player = PlayerEntity()) player->StopTween(stretchingSoundTweenName, false);
}

void SoundManager::OnCharacterInteractedWithObstacle(Entities::Character* character)
{
    const auto& hits = SoundSettings().obstacleHitSound;
    if (hits.empty()) return;
    // Played for a null character as well, and then left unattached.
    Audio::Entities::Node* node = Vellox::Sound::Play(Extensions::Random(hits), false);
    if (node && character) AttachTo(*node, *character);
}

void SoundManager::OnBotCoinCollected(Entities::Character* bot)
{
    Audio::Entities::Node* node = Vellox::Sound::Play(SoundSettings().botCoinCollected, false);
    if (node && bot) AttachTo(*node, *bot);
}

void SoundManager::OnBotBoostStarted(Entities::Character* bot)
{
    Audio::Entities::Node* node = Vellox::Sound::Play(SoundSettings().botBoostStarted, false);
    // Copies the position once, so the sound stays where the boost began instead of following the
    // bot.
    if (node && bot && node->IsCreated()) node->GetTransform().SetPosition(bot->GetTransform().Position());
}

} // namespace Vellox::Application::Managers
