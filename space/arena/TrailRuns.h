#pragma once

#include "space/arena/DrawnCells.h"

#include <vector>

// The runs of a trail's marked cells, kept from the frame that last walked them. At
// rest every frame marks the same cells (the same objects in the same places), and
// comparing the grid with the one the runs came from costs far less than walking its
// bits again; any other grid is walked, and its runs and a copy of it kept.
class TrailRuns {
public:
    struct Run {
        int y = 0;
        int left = 0;
        int right = 0;
    };

    // The runs of `cells` with gaps of at most `gapCells` joined, in the order
    // `DrawnCells::ForEachRun` gives them.
    const std::vector<Run>& Of(const DrawnCells& cells, int gapCells);
    // Walks made: how often the kept runs could not serve. A change of it tells that
    // the runs are new (whoever keeps anything found under them finds it again).
    int64_t Walks() const { return walks_; }

private:
    DrawnCells cells_;
    int gapCells_ = -1;
    std::vector<Run> runs_;
    int64_t walks_ = 0;
};
