#pragma once
#include "engine/resources/ResourceError.h"
#include "game/core/TypeNames.h"
#include "game/progression/BaseGroup.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vellox::Application::Managers {

// Every item group asset under "Items", loaded once at start-up.
class ItemsManager {
public:
    static constexpr std::string_view pathToItems = "Items";

    struct Data {
        std::vector<Items::BaseGroup*> itemGroups;
    };

    static void Initialize();
    static void Load();
    // What the items name in other catalogues exists (start-up calls it; throws naming the item).
    static void CheckReferences();
    static void Save();

    // The first group of class T (or derived from it); "Structure {0} not found" otherwise.
    template <class T> static T& GetGroup()
    {
        Initialize();
        for (Items::BaseGroup* group : data.itemGroups)
            if (T* typed = dynamic_cast<T*>(group)) return *typed;
        std::string where = "no item group of that class among the " + std::to_string(data.itemGroups.size()) +
                            " item groups under " + std::string(pathToItems) + "/ in " + StoreRoot();
        if constexpr (requires { T::assetPath; }) where += "; it is authored in " + std::string(T::assetPath) + ".asset";
        throw Engine::ResourceError(ExpectedFile<T>(),
                                    "Structure " + TypeNames::FullName<T>() + " not found (" + where + ")");
    }

    static const Data& GetData()
    {
        Initialize();
        return data;
    }

private:
    template <class T> static std::string ExpectedFile()
    {
        std::string file(pathToItems);
        if constexpr (requires { T::assetPath; }) {
            file.assign(T::assetPath);
            file.append(".asset");
        }
        return file;
    }
    static std::string StoreRoot();

    static inline bool initialized = false;
    static inline Data data;
};

} // namespace Vellox::Application::Managers
