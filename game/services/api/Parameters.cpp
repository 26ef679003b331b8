/*
 * Groups query values by key in order of first appearance with a linear search: adding a=1, b=2,
 * a=3 gives a=[1, 3], b=[2].
 */
#include "game/services/api/Parameters.h"

namespace Vellox::Api {

void Parameters::Add(std::string_view key, std::string_view value)
{
    for (auto& [k, values] : entries_)
        if (k == key) {
            values.emplace_back(value);
            return;
        }
    entries_.push_back({std::string(key), {std::string(value)}});
}

std::vector<std::string> Parameters::Values(std::string_view key) const
{
    for (const auto& [k, values] : entries_)
        if (k == key) return values;
    return {};
}

} // namespace Vellox::Api
