/*
 * Bounds-checked reads, freeing and deep copying for the list; Clear leaves the extra int as it
 * was.
 */
#include "game/galaxy/IntArray.h"

#include <cstddef>

int IntArray::At(int index) const
{
    return index >= 0 && index < Count() ? items[static_cast<std::size_t>(index)] : 0;
}

void IntArray::Clear()
{
    items.clear();
    items.shrink_to_fit();
}

void IntArray::Assign(const IntArray& other)
{
    items = other.items;
    extra = other.extra;
}
