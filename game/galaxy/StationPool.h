#pragma once

#include "game/galaxy/ChunkPool.h"
#include "game/galaxy/ClientWharfhold.h"

#include <cstddef>

// Storage for the trading stations of one galaxy's star systems. Every fifth system
// or so has one, made with its first planet list at every log-in and ended with the
// galaxy at the next, and one allocation each was a fair share of the allocator's
// time in reading the lists; the pool carves them from chunks instead. A station keeps
// its address until it is ended (the session's station object points at it), and an
// ended station's room is reused by the next one made. The chunks are freed with the
// pool, so the pool must outlive every station it made (the galaxy ends its systems
// before its pool). Making fails as a chunk pool's does.
class StationPool : public ChunkPool<ClientWharfhold, 16> {
public:
    static constexpr std::size_t StationsPerChunk = RecordsPerChunk;
};
