#pragma once

#include "game/galaxy/ChunkPool.h"
#include "game/galaxy/BodyRow.h"

#include <cstddef>

// Storage for the moon rows of one galaxy's star systems. A planet's row of five moons
// is made with its first moon, hundreds of them at every log-in, and one allocation
// each was a large share of reading the planet lists; the pool carves them from
// chunks instead. A row keeps its address until it is ended, and an ended row's room
// is reused by the next one made. The chunks are freed with the pool, so the pool
// must outlive every row it made (the galaxy ends its systems before its pool).
// Making fails as a chunk pool's does.
class MoonRowPool : public ChunkPool<BodyRow<5>, 32> {
public:
    using Row = BodyRow<5>;
    static constexpr std::size_t RowsPerChunk = RecordsPerChunk;
};
