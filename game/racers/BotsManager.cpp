/*
 * Refills the road with bots after each PostReset event: the old set is destroyed, then each lane
 * but the player's gets a bot with a start position and a skin. Initialize must run before the
 * first reset, as it makes the subscription.
 */
#include "game/racers/BotsManager.h"

#include "engine/time/Random.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/PoolsManager.h"
#include "game/flow/LevelsManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/Bot.h"
#include "game/racers/CharactersManager.h"

namespace Vellox::Application::Managers {

void BotsManager::Initialize()
{
    // A second subscription would run CreateBots twice per reset.
    if (initialized) return;
    initialized = true;
    bots.clear();
    bots.reserve(botLanes);
    Events::PostReset += Event<>::Subscriber::Free(&BotsManager::OnPostReset);
}

int BotsManager::playerSpawnPosition() { return SettingsManager::application().playerSpawnPosition; }

void BotsManager::OnPostReset() { CreateBots(); }

void BotsManager::CreateBots()
{
    DestroyBots();
    const int playerLane = playerSpawnPosition();
    for (int lane = 0; lane < botLanes; ++lane) {
        // With the player in lane 1, bots take lanes 0, 2 and 3.
        if (lane == playerLane) continue;
        auto& bot = Vellox::Managers::PoolsManager::CreateElement<Entities::Bot>();
        bot.SetPosition(CharactersManager::GetCharacterStartPos(lane));
        bot.SetSkin(GetBotSkin());
        bots.push_back(&bot);
    }
}

void BotsManager::DestroyBots()
{
    for (Entities::Bot* bot : bots) bot->Destroy();
    bots.clear();
}

const Items::CharacterSkin* BotsManager::GetBotSkin()
{
    auto& group = ItemsManager::GetGroup<Items::CharacterSkinsGroup>();
    // An empty group yields null, which CreateBots passes on to SetSkin; on level 1 the bots share
    // the first skin.
    if (group.items.empty()) return nullptr;
    if (LevelsManager::GetCurrentLevel() == 1) return &group.items.front();
    return &group.items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(group.items.size())))];
}

} // namespace Vellox::Application::Managers
