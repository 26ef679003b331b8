/*
 * Loads the level and block assets into shared lists and holds the level selected for play.
 * Initialize loads them once and subscribes to PreReset, whose handler reads the stored level
 * counter and selects a level before the reset goes on. Load replaces the lists only after all its
 * checks have passed. Reload refreshes the contents of the assets and then runs Load again to pick
 * up added or removed files.
 */
#include "game/generation/DataManager.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "game/core/FrameworkEvents.h"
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
    // Set before Load, so a nested call to Initialize returns at once.
    initialized = true;
    Load();
    Vellox::Events::PreReset += Event<>::Subscriber::Free(&DataManager::OnPreReset);
}

void DataManager::CheckFolders()
{
    const Engine::Resources& store = Engine::Resources::Instance();
    // Only files ending in .asset count, so a folder holding nothing else is treated as empty.
    if (store.List(levelsFolder, ".asset").empty())
        throw Engine::ResourceError(std::string(levelsFolder), "There is no level under \"" + std::string(levelsFolder) +
                                                                   "\" in " + store.Root().string());
}

void DataManager::Load()
{
    Engine::Resources& store = Engine::Resources::Instance();
    CheckFolders();
    // Read into new lists first: a failure keeps the catalogue as it was.
    std::vector<Generation::LevelData*> levels;
    std::vector<Generation::BlockData*> blocks;
    store.LoadAll<Generation::LevelData>(levelsFolder, levels);
    store.LoadAll<Generation::BlockData>(blocksFolder, blocks);
    // CheckFolders counted files; this checks that levels really came out of them.
    if (levels.empty())
        throw Engine::ResourceError(std::string(levelsFolder), "There is no level under \"" + std::string(levelsFolder) +
                                                                   "\" in " + store.Root().string());
    // Both special blocks are optional: one that cannot be loaded leaves its pointer null.
    Generation::BlockData* start = store.TryLoad<Generation::BlockData>(startBlockPath);
    Generation::BlockData* finish = store.TryLoad<Generation::BlockData>(finishBlockPath);
    for (Generation::BlockData* special : {start, finish}) {
        if (!special) continue;
        const auto found = std::find(blocks.begin(), blocks.end(), special);
        // The start and finish blocks lie in the same folder and were loaded with the rest. Taking
        // them out leaves only ordinary blocks in blocksData.
        if (found != blocks.end()) blocks.erase(found);
    }
    levelsData = std::move(levels);
    blocksData = std::move(blocks);
    startBlockData = start;
    finishBlockData = finish;
    // A level that went away on a reload is not played again.
    if (currentLevelData && std::find(levelsData.begin(), levelsData.end(), currentLevelData) == levelsData.end())
        currentLevelData = nullptr;
}

void DataManager::Reload()
{
    // Ensures the PreReset subscription exists even when a reload is the first use.
    Initialize();
    Engine::Resources& store = Engine::Resources::Instance();
    // Blocks first: a level read again may name a block that is new.
    for (const std::string& path : store.List(blocksFolder, ".asset"))
        if (auto* block = store.TryLoad<Generation::BlockData>(path)) Generation::AssetReload::ReadAgain(*block);
    for (const std::string& path : store.List(levelsFolder, ".asset"))
        if (auto* level = store.TryLoad<Generation::LevelData>(path)) Generation::AssetReload::ReadAgain(*level);
    // Rebuilds the lists and drops the current level if its file is gone.
    Load();
}

Generation::LevelData* DataManager::GetCurrentLevelData()
{
    Initialize();
    // Null until a level has been chosen, which happens at the first PreReset or by a direct
    // ChooseLevel call.
    return currentLevelData;
}

void DataManager::ChooseLevel(int level)
{
    Initialize();
    const int count = static_cast<int>(levelsData.size());
    if (count == 0) throw std::out_of_range("There is no level under \"GenerationData/Levels\"");
    // In C++ the remainder keeps the sign of the dividend, so count is added and the remainder
    // taken again. With 5 levels, 7 gives 2 and -1 gives 4.
    const int index = ((level % count) + count) % count;
    currentLevelData = levelsData[static_cast<std::size_t>(index)];
    Engine::Log::Info("Level {} chosen: {} ({} blocks, {} units)", level, currentLevelData->Name(),
                      currentLevelData->GetData().size(), currentLevelData->GetDistance());
}

// With no stored counter the default is 1, which selects the second entry, or the first when there
// is only one level.
void DataManager::OnPreReset() { ChooseLevel(Vellox::Managers::StorageManager::GetInt(levelKey, 1)); }

} // namespace Vellox::Application::Managers
