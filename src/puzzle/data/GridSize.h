#pragma once

#include "support/Host.h"

namespace host {

/// Raises for a negative count, and for a grid that is too large to give each cell an object.
inline void CheckGridSize(int rows, int columns)
{
    constexpr int kMostCells = 1 << 16;
    if (std::min(rows, columns) < 0 || std::max(rows, columns) > kMostCells ||
        std::int64_t{rows} * columns > kMostCells)
        throw Fault("a grid of {} rows and {} columns is out of range", rows, columns);
}

/// Drops elements from the end, or appends new objects.
template<class T>
void ResizeWithNew(const List<Ref<T>>& list, int count)
{
    while (list.Count() < count)
        list.Add(New<T>());
    list.Items().resize(count);
}

} // namespace host
