#pragma once
#include "engine/serialize/EnumTable.h"

#include <cstdint>

namespace Vellox::Application::Items {

// Whether the player owns an item; stored as these numbers.
enum class State : std::int32_t { Locked = 0, Unlocked = 1 };

inline const Engine::EnumTable& EnumTableOf(State)
{
    static const Engine::EnumTable table{{"Locked", State::Locked}, {"Unlocked", State::Unlocked}};
    return table;
}

} // namespace Vellox::Application::Items
