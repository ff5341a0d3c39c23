#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A stable insertion sort for the short or nearly sorted lists the game orders (listeners
// per touch, pieces let go at once). std::sort and std::stable_sort each bring their own
// code into the web build once per element type, which those lists do not need.
template <typename T, typename Less>
void sortStably(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) {
            items[j] = std::move(items[j - 1]);
        }
        items[j] = std::move(item);
    }
}

}  // namespace engine
