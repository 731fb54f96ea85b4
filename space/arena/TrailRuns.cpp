/*
 * Walks the cells only when marks or gap differ from those kept; a new walk overwrites the list
 * returned earlier.
 */
#include "space/arena/TrailRuns.h"

const std::vector<TrailRuns::Run>& TrailRuns::Of(const DrawnCells& cells, int gapCells)
{
    if (gapCells == gapCells_ && cells.SameMarks(cells_))
        return runs_;
    ++walks_;
    runs_.clear();
    cells.ForEachRun(gapCells, [this](int y, int left, int right) { runs_.push_back(Run{y, left, right}); });
    cells_ = cells;
    gapCells_ = gapCells;
    return runs_;
}
