/*
 * Ties an authored list of items to the persistent store. OnLoaded refuses a bad list, Load gives
 * each item its place and group, reads its state and restores the selection, and unlocking or
 * selecting writes the group back. currentItem and unlockedItems point into items, so that vector
 * must not be resized or reassigned after Load. Items build their store keys from what Load sets,
 * so Save has to come after it.
 */
#pragma once
#include "engine/platform/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/core/DataChecks.h"
#include "game/core/StorageManager.h"
#include "game/progression/BaseGroup.h"
#include "game/progression/SimpleItem.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Vellox::Application::Items {

// A group of items of class T: the authored list, the owned ones and the selected one, kept in the
// persistent store under the group's name.
template <class T> class ItemsGroup : public BaseGroup {
    static_assert(std::is_base_of_v<SimpleItem, T>, "items derive from SimpleItem");

public:
    static constexpr const char* currentIndexTag = "CurrentIndex";

    std::string groupName;
    std::int32_t currentItemIndex = 0;
    T* currentItem = nullptr;
    std::vector<T> items;
    // Owned at load in list order, then each unlocked since in order of unlocking.
    std::vector<T*> unlockedItems;

    void Fields(Engine::FieldVisitor& v) override
    {
        BaseGroup::Fields(v);
        v.Field("groupName", groupName, Engine::FieldFlags::Required);
        v.Field("items", items, Engine::FieldFlags::Required);
    }

    static constexpr std::size_t maxItems = 1000;
    static constexpr std::size_t maxNameLength = 64;

    void OnLoaded() override
    {
        DataChecks checks(*this);
        if (items.empty()) checks.Fail("items", "an item group needs at least one item");
        checks.Count("items", items.size(), 1, maxItems);
        checks.Text("groupName", groupName, 1, maxNameLength);
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto scope = checks.Enter("items", i);
            items[i].Check(checks);
        }
    }

    // A group named "Hats" uses the key "HatsCurrentIndex", so a renamed group no longer finds its
    // stored choice.
    std::string CurrentIndexKey() const { return groupName + currentIndexTag; }

    void Load() override
    {
        unlockedItems.clear();
        unlockedItems.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            T& item = items[i];
            // Index and name are set before item.Load() because the item's key is built from both,
            // and index 0 marks the item that is owned from the start.
            item.index = static_cast<std::int32_t>(i);
            item.name = groupName;
            item.Load();
            if (item.IsUnlocked()) unlockedItems.push_back(&item);
        }
        std::int32_t stored = Vellox::Managers::StorageManager::GetInt(CurrentIndexKey(), 0);
        if (stored < 0 || static_cast<std::size_t>(stored) >= items.size()) {
            // A stored index beyond the authored list (a shortened group) falls back to the default item.
            Engine::Log::Warn("{}: stored {} = {} is outside the group's {} items; item 0 selected", Path(),
                              CurrentIndexKey(), stored, items.size());
            stored = 0;
        }
        currentItemIndex = stored;
        currentItem = &items[static_cast<std::size_t>(stored)];
    }

    // Puts the values into the store without calling StorageManager::Save; SelectItem makes that
    // call afterwards, UnlockItem leaves it to its caller.
    void Save() override
    {
        for (const T& item : items) item.Save();
        Vellox::Managers::StorageManager::SetInt(CurrentIndexKey(), currentItemIndex);
    }

    const std::vector<T*>& GetUnlockedItems() const { return unlockedItems; }
    // The class of the items, not of the group itself.
    std::type_index GetGroupType() const override { return typeid(T); }

    // The item must still be locked: it is appended without a check, and a second entry would
    // upset the count in IsAllSkinsUnlocked.
    void UnlockItem(int index) override
    {
        T& item = At(index);
        item.UnlockItem();
        unlockedItems.push_back(&item);
        Save();
    }
    // Goes by the item's index alone, so the item must belong to this group.
    void UnlockItem(const T& item) { UnlockItem(item.index); }

    void SelectItem(int index) override
    {
        // At() throws before either field changes, so a bad index leaves the selection as it was.
        currentItem = &At(index);
        currentItemIndex = index;
        Save();
        // The choice reaches the device at once, so quitting right after it keeps it.
        Vellox::Managers::StorageManager::Save();
    }
    void SelectItem(const T& item) { SelectItem(item.index); }

    bool IsAllSkinsUnlocked() const override { return items.size() == unlockedItems.size(); }

    T& At(int index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            throw std::out_of_range("Item group <b>" + groupName + "</b> has no item " + std::to_string(index));
        return items[static_cast<std::size_t>(index)];
    }
};

} // namespace Vellox::Application::Items
