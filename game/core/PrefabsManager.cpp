/*
 * Finds templates under the prefab folder and turns them into scene entities. The header's
 * template functions filter by class on top of Templates and EntityOrNull, then hand the chosen
 * template to InstantiateEntity. That function clones it, tidies the name, subscribes the entity
 * and records it in the shared list that instances() exposes.
 */
#include "game/core/PrefabsManager.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FrameworkEvents.h"

#include <stdexcept>

namespace Vellox::Managers {

void PrefabsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    instancesList.clear();
    Events::ApplicationPaused += Event<bool>::Subscriber::Free(&PrefabsManager::OnApplicationPaused);
    Events::ApplicationResumed += Event<>::Subscriber::Free(&PrefabsManager::OnApplicationResumed);
}

const std::vector<Pools::PoolEntity*>& PrefabsManager::instances()
{
    Initialize();
    return instancesList;
}

Pools::PoolEntity* PrefabsManager::EntityOrNull(const Engine::Prefab& prefab)
{
    return prefab.GetComponent<Pools::PoolEntity>();
}

const Engine::Prefab& PrefabsManager::Load(std::string_view path)
{
    return *Engine::Resources::Instance().Load<Engine::Prefab>(std::string(prefabsFolder) + std::string(path));
}

std::vector<const Engine::Prefab*> PrefabsManager::Templates(std::string_view path)
{
    Engine::Resources& store = Engine::Resources::Instance();
    std::vector<const Engine::Prefab*> templates;
    for (const std::string& found : store.List(std::string(prefabsFolder) + std::string(path), ".prefab", true))
        templates.push_back(store.Load<Engine::Prefab>(found));
    return templates;
}

std::string PrefabsManager::PathOf(const Engine::Prefab& prefab) { return prefab.Path(); }

Pools::PoolEntity& PrefabsManager::InstantiateEntity(const Engine::Prefab& reference)
{
    // Must come before the push below, since the first Initialize empties instancesList.
    Initialize();
    Engine::SceneObject& clone = Engine::Instantiate(reference);
    std::string name = clone.Name();
    static constexpr std::string_view suffix = "(Clone)";
    // Repeats until no suffix is left, so a name that carries several is cleared too:
    // "rock(Clone)(Clone)" ends as "rock".
    for (std::size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    clone.SetName(std::move(name));
    auto* entity = clone.GetComponent<Pools::PoolEntity>();
    if (!entity) throw std::logic_error("Template '" + reference.Path() + "' has no scene entity on its root");
    // Subscribed at once, unlike a pool's clones, which wait until they are taken.
    entity->Subscribe();
    clone.SetHiddenInHierarchy(true);
    instancesList.push_back(entity);
    return *entity;
}

} // namespace Vellox::Managers
