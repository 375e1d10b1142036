#pragma once

#include <QMap>

#include <limits>

// A key for a new entry of a map keyed by positive ids: one above the largest
// in use, or, when that is the largest int (a hostile document can hold it),
// the lowest positive key not in use. Never overflows.
template<typename T>
int nextFreeKey(const QMap<int, T> &used)
{
    if (used.isEmpty() || used.lastKey() < 1)
        return 1;
    if (used.lastKey() < std::numeric_limits<int>::max())
        return used.lastKey() + 1;
    int candidate = 1;
    for (auto it = used.lowerBound(1); it != used.end() && it.key() == candidate; ++it)
        ++candidate;
    return candidate;
}
