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
    if (live != 0)
        return false;
    if (count <= capacity)
        return true;
    Release();
    slots = allocator.allocate(count);
    capacity = count;
    return true;
}

ClientStarSystem* StarSystemBlock::Make(size_t index, ClientGalaxy* galaxy, int id)
{
    ClientStarSystem* system = std::construct_at(slots + index, galaxy, id);
    ++live;
    return system;
}

void StarSystemBlock::End(ClientStarSystem* system)
{
    std::destroy_at(system);
    --live;
}

void StarSystemBlock::Release()
{
    if (slots)
        allocator.deallocate(slots, capacity);
    slots = nullptr;
    capacity = 0;
}
