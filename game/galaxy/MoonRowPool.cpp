/*
 * Hands out room for rows, first from the list of ended rows' rooms, then from the unused end of
 * the last chunk. An ended row's own memory holds the link to the next free room, so the list
 * needs no storage of its own.
 */
#include "game/galaxy/MoonRowPool.h"

#include <memory>
#include <new>

MoonRowPool::~MoonRowPool()
{
    // Gives back memory without running any row's destructor.
    for (Row* chunk : chunks_)
        allocator_.deallocate(chunk, RowsPerChunk);
}

MoonRowPool::Row* MoonRowPool::Make()
{
    void* room = nullptr;
    if (freeRooms_) {
        room = freeRooms_;
        freeRooms_ = freeRooms_->next;
    } else {
        if (usedInLastChunk_ == RowsPerChunk) {
            // Room in the list first, so a failed allocation leaves the pool as it was.
            chunks_.reserve(chunks_.size() + 1);
            chunks_.push_back(allocator_.allocate(RowsPerChunk));
            usedInLastChunk_ = 0;
        }
        room = chunks_.back() + usedInLastChunk_;
        ++usedInLastChunk_;
    }
    ++live_;
    return ::new (room) Row();
}

void MoonRowPool::End(Row* row)
{
    std::destroy_at(row);
    freeRooms_ = ::new (static_cast<void*>(row)) FreeRoom {freeRooms_};
    --live_;
}
