#pragma once

#include "engine/core/Fault.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

/// Items of one time keep their order. Raises for a time that is not finite.
template<class Item>
void SortByTime(std::vector<Item>& items, float Item::*time)
{
    for (const Item& item : items) {
        if (!std::isfinite(item.*time))
            throw Fault("{} is no time", item.*time);
    }
    std::ranges::stable_sort(items, {}, time);
}

} // namespace engine
