#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace Brisk {

class DrawListElement;

// The draw list's way of drawing a plain sprite over its dirty cells: once per
// rectangle of them (the runs of dirty cells in each grid row, merged with the same run
// of the rows below) instead of once per cell, which is the same pixels for far fewer
// draw calls, clippings and locks. It applies only where that holds: a sprite of the
// plain class that blits its frame keyed, copied or alpha-blended (each pixel from its
// own source and destination pixel, nothing outside the clip), not lit, light-mapped or
// tinted, and not an alpha frame reaching past the blit bounds, of which the alpha blit
// skips every part that reaches past them. Every other element is drawn cell by cell.
class MergedCellDraw {
public:
    // Whether `element` is drawn alike over merged cells.
    static bool Applies(const DrawListElement& element);
    // Tests: nothing applies, so every element is drawn once per dirty cell.
    static void ForcePerCell(bool on);

    // Draws the element over the dirty cells (non-zero entries of `grid`, `columns`
    // a row) of the cell range, both ends inclusive; answers the draw calls made.
    int64_t Draw(DrawListElement& element, const uint8_t* grid, int32_t columns, int32_t firstColumn, int32_t lastColumn,
                 int32_t firstRow, int32_t lastRow);

private:
    // A rectangle of cells, both ends inclusive.
    struct CellBlock {
        int32_t firstColumn, lastColumn, firstRow, lastRow;
    };

    std::vector<CellBlock> blocks_;  // scratch, kept between passes
};

}  // namespace Brisk
