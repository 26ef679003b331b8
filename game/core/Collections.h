#pragma once
#include "engine/time/Random.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vellox::Extensions {

// An element at a position drawn uniformly with the engine's generator; std::out_of_range when empty.
template <class List> decltype(auto) Random(List& list)
{
    const auto count = static_cast<int>(std::size(list));
    if (count <= 0) throw std::out_of_range("Random of an empty collection");
    return list[static_cast<std::size_t>(Engine::Random::Range(0, count))];
}
template <class List> decltype(auto) Random(const List& list)
{
    const auto count = static_cast<int>(std::size(list));
    if (count <= 0) throw std::out_of_range("Random of an empty collection");
    return list[static_cast<std::size_t>(Engine::Random::Range(0, count))];
}

// In place: each position from the last down to 1 swaps with one drawn below it, so no element
// stays where it was.
template <class List> void Shuffle(List& list)
{
    const auto count = static_cast<int>(std::size(list));
    for (int i = count - 1; i >= 1; --i) {
        const int j = Engine::Random::Range(0, i);
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// A new list of the sequence's items ordered by a random key drawn for each item.
template <class Sequence> auto Shuffled(const Sequence& sequence)
{
    using Item = std::decay_t<decltype(*std::begin(sequence))>;
    std::vector<std::pair<std::uint32_t, Item>> keyed;
    for (const auto& item : sequence) keyed.emplace_back(Engine::Random::Next(), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Item> result;
    result.reserve(keyed.size());
    for (auto& entry : keyed) result.push_back(std::move(entry.second));
    return result;
}

} // namespace Vellox::Extensions
