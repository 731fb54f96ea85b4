/*
 * Make takes the most recently ended station's room first and otherwise the next unused room of
 * the newest chunk, while End links each room it empties into that free list.
 */
#include "game/galaxy/StationPool.h"

#include <memory>
#include <new>

StationPool::~StationPool()
{
    for (ClientWharfhold* chunk : chunks_)
        allocator_.deallocate(chunk, StationsPerChunk);
}

ClientWharfhold* StationPool::Make()
{
    void* room = nullptr;
    if (freeRooms_) {
        room = freeRooms_;
        freeRooms_ = freeRooms_->next;
    } else {
        if (usedInLastChunk_ == StationsPerChunk) {
            // Room in the list first, so a failed allocation leaves the pool as it was.
            chunks_.reserve(chunks_.size() + 1);
            chunks_.push_back(allocator_.allocate(StationsPerChunk));
            usedInLastChunk_ = 0;
        }
        room = chunks_.back() + usedInLastChunk_;
        ++usedInLastChunk_;
    }
    ++live_;
    return ::new (room) ClientWharfhold();
}

void StationPool::End(ClientWharfhold* station)
{
    // The station must be destroyed first, since the free-list link is then written into its own
    // memory.
    std::destroy_at(station);
    freeRooms_ = ::new (static_cast<void*>(station)) FreeStationRoom {freeRooms_};
    --live_;
}
