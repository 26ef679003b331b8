/*
 * Builds one pool for each template whose entity is also IPoolable, on the first request, and
 * looks pools up by exact class. Building a pool also creates its start clones, so the first
 * lookup can add objects to the scene.
 */
#include "game/core/PoolsManager.h"

#include "engine/resources/Prefab.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/PrefabsManager.h"
#include "game/core/TypeNames.h"

namespace Vellox::Managers {

void PoolsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    pools.clear();
    poolsByTypes.clear();
    poolsCollectionsByTypes.clear();
    for (const Engine::Prefab* prefab : PrefabsManager::GetPrefabs()) {
        // Throws for a template without an entity on its root, even if it was not meant to be
        // pooled.
        Pools::PoolEntity& entity = Pools::Pool::EntityOf(*prefab);
        if (!dynamic_cast<Pools::IPoolable*>(&entity)) continue;
        // Applied to a polymorphic reference, typeid gives the entity's actual class, not
        // PoolEntity.
        const std::type_index type(typeid(entity));
        if (poolsByTypes.contains(type))
            throw DuplicateKeyError("Two poolable templates are of class " + TypeNames::FullName(type) + " ('" +
                                    poolsByTypes.at(type)->GetReference().Path() + "', '" + prefab->Path() + "')");
        pools.push_back(std::make_unique<Pools::Pool>(*prefab));
        // The map's plain pointer stays valid when the vector grows, because only the unique_ptr
        // moves.
        poolsByTypes.emplace(type, pools.back().get());
    }
}

std::string PoolsManager::NotFoundMessage(std::type_index type)
{
    const std::string_view registered = Engine::TypeRegistry::Instance().NameOf(type);
    // The registry's name is preferred; an unregistered class falls back to its full type name.
    const std::string name = registered.empty() ? TypeNames::FullName(type) : std::string(registered);
    return "Pool of type <b>" + name + "</b> is not found.";
}

Pools::Pool& PoolsManager::GetPool(std::type_index type)
{
    Initialize();
    const auto found = poolsByTypes.find(type);
    if (found == poolsByTypes.end()) throw KeyNotFoundError(NotFoundMessage(type));
    return *found->second;
}

const std::vector<std::unique_ptr<Pools::Pool>>& PoolsManager::GetAllPools()
{
    Initialize();
    return pools;
}

} // namespace Vellox::Managers
