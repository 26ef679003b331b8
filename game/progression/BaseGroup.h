#pragma once
#include "engine/serialize/DataAsset.h"

#include <typeindex>

namespace Vellox::Application::Items {

// An item group asset under "Items": which of its items are owned and which one is selected.
class BaseGroup : public Engine::DataAsset {
public:
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual std::type_index GetGroupType() const = 0;
    virtual void UnlockItem(int index) = 0;
    virtual void SelectItem(int index) = 0;
    virtual bool IsAllSkinsUnlocked() const = 0;
    // Once every group is read: what the items name elsewhere (meshes, materials) exists, so a missing
    // file stops start-up instead of the moment an item is used. Throws naming file, key and line.
    virtual void CheckReferences() const {}
};

} // namespace Vellox::Application::Items
