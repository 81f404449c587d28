#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvak::fiscalfiles {

/// A stable sort by a key that is dear to make (texts, formatted rates): each element's key is made once, not at
/// every comparison, so that a month of twice the lines takes about twice the time.
template <typename T, typename KeyOf>
void stableSortByKey(std::vector<T>& items, KeyOf keyOf) {
    using Key = std::invoke_result_t<KeyOf, const T&>;
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(items.size());
    for (std::size_t at = 0; at < items.size(); ++at) keyed.emplace_back(keyOf(items[at]), at);
    std::ranges::stable_sort(keyed, {},
                             [](const std::pair<Key, std::size_t>& entry) -> const Key& { return entry.first; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& entry : keyed) sorted.push_back(std::move(items[entry.second]));
    items = std::move(sorted);
}

}  // namespace orvak::fiscalfiles
