#pragma once
#include "game/core/Errors.h"
#include "game/core/PoolEntity.h"
#include "game/core/TypeNames.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Prefab;
}

namespace Vellox::Managers {

// Object templates under "Prefabs/" and the entities instantiated from them.
class PrefabsManager {
public:
    static constexpr std::string_view prefabsFolder = "Prefabs/";

    static void Initialize();

    // Every template of class T under "Prefabs/" + each path, path by path, in listing order.
    template <class T> static std::vector<const Engine::Prefab*> GetPrefabs(std::initializer_list<std::string_view> paths)
    {
        std::vector<const Engine::Prefab*> found;
        for (std::string_view path : paths)
            for (const Engine::Prefab* prefab : Templates(path))
                if (dynamic_cast<T*>(EntityOrNull(*prefab))) found.push_back(prefab);
        return found;
    }
    template <class T> static std::vector<const Engine::Prefab*> GetPrefabs() { return GetPrefabs<T>({""}); }
    static std::vector<const Engine::Prefab*> GetPrefabs(std::initializer_list<std::string_view> paths)
    {
        return GetPrefabs<Pools::PoolEntity>(paths);
    }
    static std::vector<const Engine::Prefab*> GetPrefabs() { return GetPrefabs<Pools::PoolEntity>(); }

    // Clones the template, names the clone after it, subscribes and hides it; it stays for the run.
    template <class T> static T& Instantiate(const Engine::Prefab& reference)
    {
        Pools::PoolEntity& entity = InstantiateEntity(reference);
        if (T* typed = dynamic_cast<T*>(&entity)) return *typed;
        throw std::logic_error("Template '" + PathOf(reference) + "' is not a " + TypeNames::FullName<T>());
    }
    // The first template of class T under "Prefabs/".
    template <class T> static T& Instantiate()
    {
        const auto prefabs = GetPrefabs<T>();
        if (prefabs.empty()) throw KeyNotFoundError("There is no template of class " + TypeNames::FullName<T>());
        return Instantiate<T>(*prefabs.front());
    }
    // The template at "Prefabs/" + path.
    template <class T> static T& Instantiate(std::string_view path) { return Instantiate<T>(Load(path)); }

    static void ShowElementsInHierarchy() {}
    static void HideElementsInHierarchy() {}

    static const std::vector<Pools::PoolEntity*>& instances();

    // The entity on a template's root, or nullptr.
    static Pools::PoolEntity* EntityOrNull(const Engine::Prefab& prefab);
    static const Engine::Prefab& Load(std::string_view path);

private:
    static std::vector<const Engine::Prefab*> Templates(std::string_view path);
    static Pools::PoolEntity& InstantiateEntity(const Engine::Prefab& reference);
    static std::string PathOf(const Engine::Prefab& prefab);
    static void OnApplicationPaused(bool) {}
    static void OnApplicationResumed() {}

    static inline bool initialized = false;
    static inline std::vector<Pools::PoolEntity*> instancesList;
};

} // namespace Vellox::Managers
