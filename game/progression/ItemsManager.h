#pragma once
#include "game/core/TypeNames.h"
#include "game/progression/BaseGroup.h"

#include <stdexcept>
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
    static void Save();

    // The first group of class T (or derived from it); "Structure {0} not found" otherwise.
    template <class T> static T& GetGroup()
    {
        Initialize();
        for (Items::BaseGroup* group : data.itemGroups)
            if (T* typed = dynamic_cast<T*>(group)) return *typed;
        throw std::runtime_error("Structure " + TypeNames::FullName<T>() + " not found");
    }

    static const Data& GetData()
    {
        Initialize();
        return data;
    }

private:
    static inline bool initialized = false;
    static inline Data data;
};

} // namespace Vellox::Application::Managers
