#include "game/progression/ItemsManager.h"

#include "engine/resources/Resources.h"

namespace Vellox::Application::Managers {

void ItemsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    // A failed read is not remembered as done: the start-up's own call must meet the same error (an
    // interface page that asked first only logs it).
    try {
        Load();
    } catch (...) {
        initialized = false;
        throw;
    }
}

void ItemsManager::CheckReferences()
{
    Initialize();
    for (const Items::BaseGroup* group : data.itemGroups) group->CheckReferences();
}

void ItemsManager::Load()
{
    data = Data{};
    Engine::Resources::Instance().LoadAll<Items::BaseGroup>(pathToItems, data.itemGroups);
    for (Items::BaseGroup* group : data.itemGroups) group->Load();
}

std::string ItemsManager::StoreRoot()
{
    return Engine::Resources::IsOpen() ? Engine::Resources::Instance().Root().string() : std::string("(no asset folder)");
}

void ItemsManager::Save()
{
    Initialize();
    for (Items::BaseGroup* group : data.itemGroups) group->Save();
}

} // namespace Vellox::Application::Managers
