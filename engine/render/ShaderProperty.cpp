/*
 * Interns property names as consecutive integers in one table created on first use. ToId goes from
 * name to id and adds unknown names; Name goes back and throws for ids never given out.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace Engine {

namespace {
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
    // A deque keeps references returned by Name valid while names are appended. The first four
    // positions must match the ShaderProperty constants and the ids below.
    std::deque<std::string> names{"_BaseColor", "_FinalColor", "_BaseMap", "_BaseMap_ST"};
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids{
        {"_BaseColor", 0}, {"_FinalColor", 1}, {"_BaseMap", 2}, {"_BaseMap_ST", 3}};
};

Table& GetTable()
{
    static Table table;
    return table;
}
} // namespace

int ShaderProperty::ToId(std::string_view name)
{
    Table& t = GetTable();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    // The id is the size before appending, so the first new name gets 4.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id)
{
    Table& t = GetTable();
    if (id < 0 || static_cast<std::size_t>(id) >= t.names.size())
        throw std::out_of_range("Unknown shader property id " + std::to_string(id));
    return t.names[static_cast<std::size_t>(id)];
}

} // namespace Engine
