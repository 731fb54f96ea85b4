/*
 * Narrows a shot's search to nearby objects through one grid per scanned list. Build copies each
 * object's position and radius and files its number under the cells its box touches; Query walks
 * the cells under the shot's box, repeats the exact box test on what it finds and returns the
 * survivors in list order. Build must come before the first Query, since the cell tables are empty
 * until then, and the returned pointers refer to entries that the next Build replaces.
 */
#include "space/weapons/ShotTargetIndex.h"

#include "engine/core/MathUtil.h"
#include "space/GObj.h"

#include <algorithm>
#include <cmath>

// Boxes that merely touch still meet, because the comparisons are strict.
bool ShotBoxesMeet(const Brisk::Vector2& point, float radius, float x, float y, float r)
{
    // Written as the skip conditions of the shot's step, so that a comparison with a
    // value that is no number lets the object through just the same.
    if (point.x - radius > x + r || x - r > point.x + radius)
        return false;
    if (point.y - radius > y + r || y - r > point.y + radius)
        return false;
    return true;
}

int ShotTargetIndex::GridIndex(ShotList list)
{
    switch (list) {
    case ShotList::Ships:
        return 0;
    case ShotList::FixedBodies:
        return 1;
    case ShotList::Targets:
        return 2;
    case ShotList::Bullets:
        break;
    }
    // Bullets have no grid; callers turn -1 into a size of 0 or an empty answer.
    return -1;
}

int ShotTargetIndex::CellOf(float coordinate)
{
    // Coordinate 300 falls in cell 33, as (300 + 8192) / 256 is about 33.2; results past the ends
    // are clamped to 0 or 63.
    return Brisk::SaturatingInt(std::floor((coordinate - kGridOrigin) / kCellSize), 0, kGridSize - 1);
}

namespace {

bool IsPlaced(float x, float y, float r)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(r);
}

}  // namespace

void ShotTargetIndex::Build(const ObjectRegistry& registry)
{
    const ShotList lists[3] = {ShotList::Ships, ShotList::FixedBodies, ShotList::Targets};
    for (ShotList list : lists) {
        Grid& grid = grids_[GridIndex(list)];
        grid.entries.clear();
        registry.ForEachListed(list, [&grid](GObj& object) {
            grid.entries.push_back(Entry{&object, object.GetX(), object.GetY(), object.GetRadius()});
            return true;
        });
        BuildGrid(grid);
    }
}

void ShotTargetIndex::BuildGrid(Grid& grid)
{
    constexpr int cells = kGridSize * kGridSize;
    grid.unplaced.clear();
    grid.cellStart.assign(cells + 1, 0);
    grid.stamps.assign(grid.entries.size(), 0);
    grid.stamp = 0;
    // Two passes: count per cell, then place; entries stay in list order per cell.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> fill;
        if (pass == 1) {
            // Counts were stored one place up, so summing them yields starts: counts 2, 0, 3
            // become 0, 2, 2, 5, and the last value is the total to allocate.
            for (int c = 0; c < cells; ++c)
                grid.cellStart[c + 1] += grid.cellStart[c];
            grid.cellEntries.assign(grid.cellStart[cells], 0);
            // Holds the next free place per cell; cellStart itself must stay intact for Query.
            fill.assign(grid.cellStart.begin(), grid.cellStart.end() - 1);
        }
        for (uint32_t i = 0; i < grid.entries.size(); ++i) {
            const Entry& e = grid.entries[i];
            if (!IsPlaced(e.x, e.y, e.radius)) {
                if (pass == 0)
                    grid.unplaced.push_back(i);
                continue;
            }
            const int x0 = CellOf(e.x - e.radius);
            const int x1 = CellOf(e.x + e.radius);
            const int y0 = CellOf(e.y - e.radius);
            const int y1 = CellOf(e.y + e.radius);
            // A negative radius would swap the ends, so the loop orders them first.
            for (int cy = std::min(y0, y1); cy <= std::max(y0, y1); ++cy)
                for (int cx = std::min(x0, x1); cx <= std::max(x0, x1); ++cx) {
                    const int c = cy * kGridSize + cx;
                    if (pass == 0)
                        ++grid.cellStart[c + 1];
                    else
                        grid.cellEntries[fill[c]++] = i;
                }
        }
    }
}

size_t ShotTargetIndex::Size(ShotList list) const
{
    const int g = GridIndex(list);
    return g < 0 ? 0 : grids_[g].entries.size();
}

const std::vector<const ShotTargetIndex::Entry*>& ShotTargetIndex::Query(ShotList list, const Brisk::Vector2& point,
                                                                          float radius) const
{
    answer_.clear();
    scratch_.clear();
    const int g = GridIndex(list);
    if (g < 0)
        return answer_;
    const Grid& grid = grids_[g];
    // No cell can be worked out for such a query, so it tests the whole list.
    if (!IsPlaced(point.x, point.y, radius)) {
        for (const Entry& e : grid.entries)
            if (ShotBoxesMeet(point, radius, e.x, e.y, e.radius))
                answer_.push_back(&e);
        return answer_;
    }
    // An object spanning several cells is met repeatedly; a stamp equal to the current one marks
    // it as already tested. When the counter wraps to 0 the old stamps are cleared, or they could
    // match again.
    if (++grid.stamp == 0) {
        std::fill(grid.stamps.begin(), grid.stamps.end(), 0);
        grid.stamp = 1;
    }
    auto take = [&](uint32_t i) {
        if (grid.stamps[i] == grid.stamp)
            return;
        grid.stamps[i] = grid.stamp;
        const Entry& e = grid.entries[i];
        if (ShotBoxesMeet(point, radius, e.x, e.y, e.radius))
            scratch_.push_back(i);
    };
    for (uint32_t i : grid.unplaced)
        take(i);
    const int x0 = CellOf(point.x - radius);
    const int x1 = CellOf(point.x + radius);
    const int y0 = CellOf(point.y - radius);
    const int y1 = CellOf(point.y + radius);
    for (int cy = std::min(y0, y1); cy <= std::max(y0, y1); ++cy)
        for (int cx = std::min(x0, x1); cx <= std::max(x0, x1); ++cx) {
            const int c = cy * kGridSize + cx;
            for (uint32_t k = grid.cellStart[c]; k < grid.cellStart[c + 1]; ++k)
                take(grid.cellEntries[k]);
        }
    // Entry numbers follow list order, which the walk by cells has mixed up.
    std::sort(scratch_.begin(), scratch_.end());
    for (uint32_t i : scratch_)
        answer_.push_back(&grid.entries[i]);
    return answer_;
}
