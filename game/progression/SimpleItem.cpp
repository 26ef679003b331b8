/*
 * Keeps one item's owned state in the store as an int. The key comes from name and index, so both
 * must be set before Load or Save; the group does this while loading.
 */
#include "game/progression/SimpleItem.h"

#include "game/core/StorageManager.h"

namespace Vellox::Application::Items {

using Vellox::Managers::StorageManager;

std::string SimpleItem::StorageKey() const { return itemStatePrefix + name + std::to_string(index); }

void SimpleItem::Load()
{
    if (index == 0) {
        itemState = State::Unlocked;
        return;
    }
    // Numbers other than 1 read as Locked, so itemState holds one of the two named states.
    itemState = StorageManager::GetInt(StorageKey(), static_cast<std::int32_t>(State::Locked)) ==
                        static_cast<std::int32_t>(State::Unlocked)
                    ? State::Unlocked
                    : State::Locked;
}

void SimpleItem::Save() const { StorageManager::SetInt(StorageKey(), static_cast<std::int32_t>(itemState)); }

} // namespace Vellox::Application::Items
