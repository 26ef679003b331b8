#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::TweenDetail {

/// Interned tween identifiers: a name is stored once, tweens keep its number, so setting
/// and comparing identifiers allocates nothing after a name's first use. 0 is "no id".
class IdTable {
public:
    std::uint32_t Intern(std::string_view name);
    /// The number of a known name, 0 for "" or a name never interned.
    std::uint32_t Find(std::string_view name) const;
    std::string_view Name(std::uint32_t id) const;
    void Clear();

private:
    std::deque<std::string> names_;                           // stable storage for the views
    std::unordered_map<std::string_view, std::uint32_t> ids_; // keys view into names_
};

} // namespace Engine::TweenDetail
