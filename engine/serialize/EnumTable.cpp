/*
 * Keeps an enumeration's names and values in declaration order and searches them linearly in
 * either direction.
 */
#include "engine/serialize/EnumTable.h"

#include <stdexcept>

namespace Engine {

// Names must be unique, but two names may share a value.
EnumTable::EnumTable(std::initializer_list<EnumEntry> entries) : entries_(entries)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (entries_[i].name == entries_[j].name)
                throw std::logic_error("enumeration name '" + entries_[i].name + "' is declared twice");
}

const EnumEntry* EnumTable::FindName(std::string_view name) const
{
    for (const EnumEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const EnumEntry* EnumTable::FindValue(std::int64_t value) const
{
    // The first declared entry wins when values repeat: with {A, 1}, {B, 1}, looking up 1 gives A.
    for (const EnumEntry& e : entries_)
        if (e.value == value) return &e;
    return nullptr;
}

std::string EnumTable::NameList() const
{
    std::string list;
    for (const EnumEntry& e : entries_) {
        if (!list.empty()) list += ", ";
        list += e.name;
    }
    return list;
}

} // namespace Engine
