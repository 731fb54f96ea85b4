#pragma once

#include "game/galaxy/ClientWharfhold.h"

#include <cstddef>
#include <memory>
#include <vector>

// Storage for the trading stations of one galaxy's star systems. Every fifth system
// or so has one, made with its first planet list at every log-in and ended with the
// galaxy at the next, and one allocation each was a fair share of the allocator's
// time in reading the lists; the pool carves them from chunks instead. A station keeps
// its address until it is ended (the session's station object points at it), and an
// ended station's room is reused by the next one made. The chunks are freed with the
// pool, so the pool must outlive every station it made (the galaxy ends its systems
// before its pool). Making fails only as allocation fails (std::bad_alloc, nothing
// changed). Main thread only.
class StationPool {
public:
    static constexpr size_t StationsPerChunk = 16;

    StationPool() = default;
    ~StationPool();
    StationPool(const StationPool&) = delete;
    StationPool& operator=(const StationPool&) = delete;

    // A station with default values.
    ClientWharfhold* Make();
    // Ends a station made by Make.
    void End(ClientWharfhold* station);
    size_t LiveCount() const { return live_; }
    size_t ChunkCount() const { return chunks_.size(); }

private:
    // An ended station's room while it waits to be reused.
    struct FreeStationRoom {
        FreeStationRoom* next;
    };
    static_assert(sizeof(ClientWharfhold) >= sizeof(FreeStationRoom)
                  && alignof(ClientWharfhold) >= alignof(FreeStationRoom));

    std::allocator<ClientWharfhold> allocator_;
    std::vector<ClientWharfhold*> chunks_;
    size_t usedInLastChunk_ = StationsPerChunk;
    FreeStationRoom* freeRooms_ = nullptr;
    size_t live_ = 0;
};
