/*
 * Keeps one array of raw room in which Make constructs a system at a given index and End destroys
 * it. Make checks no bounds, so Reserve must come first with a count above the highest index used.
 */
#include "game/galaxy/StarSystemBlock.h"

#include "game/galaxy/ClientStarSystem.h"

#include <memory>

StarSystemBlock::~StarSystemBlock()
{
    // The galaxy's handles to the systems end before its block does.
    Release();
}

bool StarSystemBlock::Reserve(size_t count)
{
    // Replacing the array would leave living systems in freed memory.
    if (live_ != 0)
        return false;
    if (count <= capacity_)
        return true;
    // Resets pointer and capacity first, so a throwing allocation leaves an empty block.
    Release();
    slots_ = allocator_.allocate(count);
    capacity_ = count;
    return true;
}

ClientStarSystem* StarSystemBlock::Make(size_t index, ClientGalaxy* galaxy, int id, MoonRowPool* moonRows,
                                        StationPool* stations)
{
    ClientStarSystem* system = std::construct_at(slots_ + index, galaxy, id, moonRows, stations);
    ++live_;
    return system;
}

void StarSystemBlock::End(ClientStarSystem* system)
{
    std::destroy_at(system);
    --live_;
}

void StarSystemBlock::Release()
{
    if (slots_)
        allocator_.deallocate(slots_, capacity_);
    slots_ = nullptr;
    capacity_ = 0;
}
