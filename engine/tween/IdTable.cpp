/*
 * Turns names into numbers counted from 1 and back again, using map keys that view the strings
 * owned by the deque.
 */
#include "engine/tween/IdTable.h"

namespace Engine::TweenDetail {

std::uint32_t IdTable::Intern(std::string_view name)
{
    if (name.empty()) return 0;
    if (const auto it = ids_.find(name); it != ids_.end()) return it->second;
    names_.emplace_back(name);
    const auto id = static_cast<std::uint32_t>(names_.size());
    // The key must view the stored copy, because the caller's text may be gone after this call.
    ids_.emplace(std::string_view(names_.back()), id);
    return id;
}

std::uint32_t IdTable::Find(std::string_view name) const
{
    if (name.empty()) return 0;
    const auto it = ids_.find(name);
    return it == ids_.end() ? 0 : it->second;
}

std::string_view IdTable::Name(std::uint32_t id) const
{
    if (id == 0 || id > names_.size()) return {};
    return names_[id - 1];
}

void IdTable::Clear()
{
    ids_.clear();
    names_.clear();
}

} // namespace Engine::TweenDetail
