#pragma once

#include "engine/core/Geometry.h"
#include "space/world/ObjectRegistry.h"

#include <array>
#include <cstdint>
#include <vector>

class GObj;

// The ships, fixed bodies and targets of one fixed step, sorted into a coarse grid
// once so that each shot looks only at the objects whose boxes can meet its own,
// instead of at every object of the session. A query answers exactly the objects of
// a list the shot's box test would let through, in the list's order, so a shot steps
// the same through the index as through the plain lists.
//
// The index holds the positions and radii it was built with: it is right only while
// the listed objects hold still (the session builds it after the ships moved and
// before the shots do). Objects or queries with a position or radius that is not a
// finite number are never pruned, as the plain box test does not prune them either.
// Main thread only: a query reuses the index's scratch space.
class ShotTargetIndex {
public:
    struct Entry {
        GObj* object = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
    };

    // Cells of 256 units over -8192..8192 on each axis; anything beyond goes to the
    // edge cells.
    static constexpr int kGridSize = 64;
    static constexpr float kCellSize = 256.0f;
    static constexpr float kGridOrigin = -8192.0f;

    // Reads the world's three scanned lists.
    void Build(const ObjectRegistry& registry);
    // The list's objects whose box meets the box of radius `radius` around `point`,
    // in list order. The answer lives until the next query.
    const std::vector<const Entry*>& Query(ShotList list, const Brisk::Vector2& point, float radius) const;
    size_t Size(ShotList list) const;

private:
    struct Grid {
        std::vector<Entry> entries;
        // Entries whose place is no number: candidates of every query.
        std::vector<uint32_t> unplaced;
        // Cell c holds cellEntries[cellStart[c] .. cellStart[c + 1]).
        std::vector<uint32_t> cellStart;
        std::vector<uint32_t> cellEntries;
        mutable std::vector<uint32_t> stamps;
        mutable uint32_t stamp = 0;
    };

    static int GridIndex(ShotList list);
    static int CellOf(float coordinate);
    void BuildGrid(Grid& grid);

    std::array<Grid, 3> grids_;
    mutable std::vector<uint32_t> scratch_;
    mutable std::vector<const Entry*> answer_;
};

// The plain box test of a shot at `point` with radius `radius` against an object:
// true when the boxes meet (or anything is not a number).
bool ShotBoxesMeet(const Brisk::Vector2& point, float radius, float x, float y, float r);
