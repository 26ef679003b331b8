/*
 * Replaces the player's racer after each reset: the old one is destroyed, then a pooled one is
 * placed at its start and dressed in the current skin.
 */
#include "game/racers/PlayerManager.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/PoolsManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Player.h"

namespace Vellox::Application::Managers {

void PlayerManager::Initialize()
{
    // A second subscription would build the racer twice per reset.
    if (initialized) return;
    initialized = true;
    Events::PostReset += Event<>::Subscriber::Free(&PlayerManager::OnPostReset);
}

void PlayerManager::OnPostReset() { CreatePlayer(); }

void PlayerManager::CreatePlayer()
{
    if (player) player->Destroy();
    player = &Vellox::Managers::PoolsManager::CreateElement<Entities::Player>();
    player->SetPosition(CharactersManager::GetCharacterStartPos(SettingsManager::application().playerSpawnPosition));
    player->SetSkin(ItemsManager::GetGroup<Items::CharacterSkinsGroup>().currentItem);
    // Raised last, so listeners find the new racer through GetPlayer with its position and skin
    // set.
    Events::PlayerCreated.Call();
}

} // namespace Vellox::Application::Managers
