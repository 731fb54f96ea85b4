#pragma once

#include "engine/core/Geometry.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Where one frame drew over a view, as a grid of cells eight pixels wide and one row
// high: a rectangle marks every cell it touches, so rectangles that overlap or touch
// become one. It is read back row by row, top to bottom, as runs of marked cells
// widened to whole cells and cut to the view, runs at most `gapCells` cells apart
// joined into one: whoever copies a picture back over the runs also copies some
// pixels nobody drew over, so it is meant for copies where those already hold what is
// copied. Rectangles are cut to the view; nothing of the view marked gives no run.
class DrawnCells {
public:
    static constexpr int kCellWidth = 8;

    // Empties the grid and sizes it to `area` (kept when the size is the same).
    void Reset(const Brisk::Rect& area);
    // Marks the cells `drawn` touches inside the view.
    void Mark(const Brisk::Rect& drawn);
    bool Empty() const { return firstRow_ >= endRow_; }
    // Whether `other` covers the same view and marks exactly the same cells.
    bool SameMarks(const DrawnCells& other) const;

    // Calls `run(y, left, right)` for each run of each row in memory order, in the
    // view's own coordinates (`area`'s, not relative to it), `left` < `right`.
    template <class Run>
    void ForEachRun(int gapCells, Run&& run) const
    {
        for (int row = firstRow_; row < endRow_; ++row) {
            const uint64_t* words = bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(wordsPerRow_);
            int start = -1, end = -1;
            for (int w = 0; w < wordsPerRow_; ++w) {
                uint64_t bits = words[w];
                while (bits != 0) {
                    const int low = std::countr_zero(bits);
                    const uint64_t below = bits | ((uint64_t(1) << low) - 1);
                    const int high = below == ~uint64_t(0) ? 64 : std::countr_zero(~below);
                    bits = high == 64 ? 0 : bits & (~uint64_t(0) << high);
                    const int cellStart = w * 64 + low, cellEnd = w * 64 + high;
                    if (end >= 0 && cellStart - end <= gapCells) {
                        end = cellEnd;
                        continue;
                    }
                    if (end >= 0)
                        EmitRun(row, start, end, run);
                    start = cellStart;
                    end = cellEnd;
                }
            }
            if (end >= 0)
                EmitRun(row, start, end, run);
        }
    }

private:
    template <class Run>
    void EmitRun(int row, int start, int end, Run& run) const
    {
        const int left = area_.left + start * kCellWidth;
        const int right = area_.left + end * kCellWidth;
        run(area_.top + row, left, right < area_.right ? right : area_.right);
    }

    Brisk::Rect area_;
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;
    // The rows marked since the last reset lie in [firstRow_, endRow_).
    int firstRow_ = 0;
    int endRow_ = 0;
};
