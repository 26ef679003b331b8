#include "game/progression/ItemsManager.h"

#include "engine/resources/Resources.h"

namespace Vellox::Application::Managers {

void ItemsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Load();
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
