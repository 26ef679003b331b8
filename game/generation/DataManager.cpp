#include "game/generation/DataManager.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/Events.h"
#include "game/core/StorageManager.h"
#include "game/generation/AssetReload.h"
#include "game/generation/BlockData.h"
#include "game/generation/LevelData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Vellox::Application::Managers {

namespace {
constexpr std::string_view levelKey = "values.level";
}

void DataManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Load();
    Vellox::Events::PreReset += Event<>::Subscriber::Free(&DataManager::OnPreReset);
}

void DataManager::Load()
{
    Engine::Resources& store = Engine::Resources::Instance();
    levelsData.clear();
    blocksData.clear();
    store.LoadAll<Generation::LevelData>(levelsFolder, levelsData);
    store.LoadAll<Generation::BlockData>(blocksFolder, blocksData);
    startBlockData = store.TryLoad<Generation::BlockData>(startBlockPath);
    finishBlockData = store.TryLoad<Generation::BlockData>(finishBlockPath);
    for (Generation::BlockData* special : {startBlockData, finishBlockData}) {
        if (!special) continue;
        const auto found = std::find(blocksData.begin(), blocksData.end(), special);
        if (found != blocksData.end()) blocksData.erase(found);
    }
}

void DataManager::Reload()
{
    Initialize();
    Engine::Resources& store = Engine::Resources::Instance();
    // Blocks first: a level read again may name a block that is new.
    for (const std::string& path : store.List(blocksFolder, ".asset"))
        if (auto* block = store.TryLoad<Generation::BlockData>(path)) Generation::AssetReload::ReadAgain(*block);
    for (const std::string& path : store.List(levelsFolder, ".asset"))
        if (auto* level = store.TryLoad<Generation::LevelData>(path)) Generation::AssetReload::ReadAgain(*level);
    Load();
}

Generation::LevelData* DataManager::GetCurrentLevelData()
{
    Initialize();
    return currentLevelData;
}

void DataManager::ChooseLevel(int level)
{
    Initialize();
    const int count = static_cast<int>(levelsData.size());
    if (count == 0) throw std::out_of_range("There is no level under \"GenerationData/Levels\"");
    const int index = ((level % count) + count) % count;
    currentLevelData = levelsData[static_cast<std::size_t>(index)];
    Engine::Log::Info("Level {} chosen: {} ({} blocks, {} units)", level, currentLevelData->Name(),
                      currentLevelData->GetData().size(), currentLevelData->GetDistance());
}

void DataManager::OnPreReset() { ChooseLevel(Vellox::Managers::StorageManager::GetInt(levelKey, 1)); }

} // namespace Vellox::Application::Managers
