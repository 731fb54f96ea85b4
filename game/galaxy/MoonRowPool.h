#pragma once

#include "game/galaxy/BodyRow.h"

#include <cstddef>
#include <memory>
#include <vector>

// Storage for the moon rows of one galaxy's star systems. A planet's row of five moons
// is made with its first moon, hundreds of them at every log-in, and one allocation
// each was a large share of reading the planet lists; the pool carves them from
// chunks instead. A row keeps its address until it is ended, and an ended row's room
// is reused by the next one made. The chunks are freed with the pool, so the pool
// must outlive every row it made (the galaxy ends its systems before its pool).
// Making fails only as allocation fails (std::bad_alloc, nothing changed). Main
// thread only.
class MoonRowPool {
public:
    using Row = BodyRow<5>;
    static constexpr size_t RowsPerChunk = 32;

    MoonRowPool() = default;
    ~MoonRowPool();
    MoonRowPool(const MoonRowPool&) = delete;
    MoonRowPool& operator=(const MoonRowPool&) = delete;

    // An empty row.
    Row* Make();
    // Ends a row made by Make, with its moons.
    void End(Row* row);
    size_t LiveCount() const { return live_; }
    size_t ChunkCount() const { return chunks_.size(); }

private:
    // An ended row's room while it waits to be reused.
    struct FreeRoom {
        FreeRoom* next;
    };
    static_assert(sizeof(Row) >= sizeof(FreeRoom) && alignof(Row) >= alignof(FreeRoom));

    std::allocator<Row> allocator_;
    std::vector<Row*> chunks_;
    size_t usedInLastChunk_ = RowsPerChunk;
    FreeRoom* freeRooms_ = nullptr;
    size_t live_ = 0;
};
