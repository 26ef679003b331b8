#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

/// One named value of an enumeration.
struct EnumEntry {
    std::string name;
    std::int64_t value = 0;

    template <class E>
    requires std::is_enum_v<E> EnumEntry(std::string_view entryName, E entryValue)
        : name(entryName), value(static_cast<std::int64_t>(entryValue))
    {
    }
    EnumEntry(std::string_view entryName, std::int64_t entryValue) : name(entryName), value(entryValue) {}
};

/// The names of an enumeration's values, declared once per enumeration next to it with a
/// function found by argument-dependent lookup:
///
///     enum class Display { None = 0, Display = 1 };
///     inline const Engine::EnumTable& EnumTableOf(Display)
///     {
///         static const Engine::EnumTable table{{"None", Display::None}, {"Display", Display::Display}};
///         return table;
///     }
///
/// Fields of that type are then read and written by name.
class EnumTable {
public:
    EnumTable(std::initializer_list<EnumEntry> entries);

    const EnumEntry* FindName(std::string_view name) const;
    const EnumEntry* FindValue(std::int64_t value) const;
    /// "None, Display": the valid names in declaration order, for messages.
    std::string NameList() const;
    std::span<const EnumEntry> Entries() const { return entries_; }

private:
    std::vector<EnumEntry> entries_;
};

/// An enumeration that has an EnumTableOf declaration.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e)
{
    {
        EnumTableOf(e)
        } -> std::convertible_to<const EnumTable&>;
};

/// The name of an enumeration value, or "" when the table has none.
template <NamedEnum E> std::string_view EnumName(E value)
{
    const EnumEntry* entry = EnumTableOf(value).FindValue(static_cast<std::int64_t>(value));
    return entry ? std::string_view(entry->name) : std::string_view{};
}

} // namespace Engine
