#pragma once
#include "engine/serialize/FieldVisitor.h"
#include "game/progression/ItemState.h"

#include <cstdint>
#include <string>

namespace Vellox {
class DataChecks;
}

namespace Vellox::Application::Items {

// The base of every item: its state, place and group are set when its group loads, never authored.
class SimpleItem {
public:
    static constexpr const char* itemStatePrefix = "ItemState_";

    State itemState = State::Locked;
    std::int32_t index = 0;
    std::string name;

    virtual ~SimpleItem() = default;

    // Item 0 is always owned, whatever the store holds.
    virtual void Load();
    virtual void Save() const;
    virtual void UnlockItem() { itemState = State::Unlocked; }
    bool IsUnlocked() const { return itemState == State::Unlocked; }

    // "ItemState_" + group name + index in decimal.
    std::string StorageKey() const;

    virtual void Fields(Engine::FieldVisitor&) {}
    // Refuses authored values out of range when the group is read.
    virtual void Check(DataChecks&) const {}
};

} // namespace Vellox::Application::Items
