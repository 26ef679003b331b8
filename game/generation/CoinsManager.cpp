/*
 * Listens for laid blocks, picks the coins out of each block's elements, orders them by z and
 * starts their waves. Coins with the same z form a row and share one delay; each further row waits
 * one step longer.
 */
#include "game/generation/CoinsManager.h"

#include "engine/scene/Transform.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/generation/Coin.h"

namespace Vellox::Application::Managers {

void CoinsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    coins.reserve(64);
    Events::BlockGenerated +=
        Event<const std::vector<Generation::GenerationElement*>&>::Subscriber::Free(&CoinsManager::OnBlockGenerated);
}

float CoinsManager::delayBetweenEachCoin() { return SettingsManager::application().delayBetweenEachCoin; }

void CoinsManager::OnBlockGenerated(const std::vector<Generation::GenerationElement*>& elements)
{
    coins.clear();
    for (Generation::GenerationElement* element : elements)
        if (auto* coin = dynamic_cast<Generation::Coin*>(element)) coins.push_back(coin);
    // The call to front() further down needs at least one coin.
    if (coins.empty()) return;

    // Insertion sort: stable (equal z keep record order) and free of temporary buffers.
    for (std::size_t i = 1; i < coins.size(); ++i) {
        Generation::Coin* moving = coins[i];
        const float z = moving->GetTransform().Position().z;
        std::size_t j = i;
        for (; j > 0 && coins[j - 1]->GetTransform().Position().z > z; --j) coins[j] = coins[j - 1];
        coins[j] = moving;
    }

    const float step = delayBetweenEachCoin();
    float delay = 0.0f;
    float rowZ = coins.front()->GetTransform().Position().z;
    for (Generation::Coin* coin : coins) {
        const float z = coin->GetTransform().Position().z;
        // Rows are told apart by exact comparison, and the size of the gap does not matter: z
        // values 1, 1, 2.5 and 9 with a step of 0.1 give delays 0, 0, 0.1 and 0.2.
        if (z != rowZ) {
            delay += step;
            rowZ = z;
        }
        coin->StartWave(delay);
    }
}

} // namespace Vellox::Application::Managers
