#pragma once
#include "engine/render/RenderLoaders.h"
#include "engine/resources/Resources.h"
#include "game/core/Errors.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vellox::Managers {

template <class T> void LoadCatalogueItems(std::string_view folder, std::vector<T*>& items)
{
    Engine::Resources::Instance().LoadAll<T>(folder, items);
}

// Meshes live inside model files: every mesh of every model in the folder.
template <> inline void LoadCatalogueItems<Engine::Mesh>(std::string_view folder, std::vector<Engine::Mesh*>& items)
{
    Engine::LoadAllMeshes(Engine::Resources::Instance(), folder, items);
}

// Every asset of one kind under one folder, by its unique name. `kind` names it in messages.
template <class T> class Catalogue {
public:
    void Load(std::string_view folder, std::string_view kind)
    {
        items.clear();
        byName.clear();
        LoadCatalogueItems<T>(folder, items);
        for (T* item : items)
            if (!byName.emplace(item->Name(), item).second)
                throw std::invalid_argument(std::string(kind) + " with name <b>" + item->Name() +
                                            "</b> already added to the dictionary");
    }

    T& Get(std::string_view name, std::string_view kind) const
    {
        const auto found = byName.find(name);
        if (found == byName.end())
            throw KeyNotFoundError(std::string(kind) + " with name <b>" + std::string(name) + "</b> did not found");
        return *found->second;
    }

    T* Find(std::string_view name) const
    {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

    // Looked up by view, so a lookup mid-race (a racer's skin) makes no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<T*> items;
    std::unordered_map<std::string, T*, NameHash, std::equal_to<>> byName;
};

} // namespace Vellox::Managers
