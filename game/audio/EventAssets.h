#pragma once
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace Vellox::Settings {

// Every data asset of class T anywhere in the store, in listing order. Only files that name T's
// type are loaded, so assets of classes registered later are left alone.
template <class T> std::vector<T*> LoadEventAssets(Engine::Resources& store)
{
    const std::string_view typeName = store.Types().NameOf(typeid(T));
    std::vector<T*> found;
    for (const std::string& path : store.List("", ".asset")) {
        if (store.TopLevelType(path, ".asset") != typeName) continue;
        found.push_back(store.Load<T>(path));
    }
    return found;
}

} // namespace Vellox::Settings
