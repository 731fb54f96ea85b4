#include "engine/draw/MergedCellDraw.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListElement.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>
#include <typeinfo>

namespace Brisk {
namespace {

bool mergedCellsForcedOff = false;

}  // namespace

bool MergedCellDraw::Applies(const DrawListElement& element)
{
    // Derived sprites draw their own way; only the plain class's drawing is known.
    if (mergedCellsForcedOff || typeid(element) != typeid(Sprite))
        return false;
    const auto& sprite = static_cast<const Sprite&>(element);
    if (sprite.IsLit() || sprite.IsTinted())
        return false;
    const Bitmap* frame = sprite.GetCurrentBitmap();
    if (!frame)
        return true;
    if (frame->GetLightMap().words)
        return false;
    return !frame->HasPerPixelAlpha() ||
           (sprite.GetX() + frame->Width() <= BlitBoundsWidth() && sprite.GetY() + frame->Height() <= BlitBoundsHeight());
}

void MergedCellDraw::ForcePerCell(bool on)
{
    mergedCellsForcedOff = on;
}

int64_t MergedCellDraw::Draw(DrawListElement& element, const uint8_t* grid, int32_t columns, int32_t firstColumn,
                             int32_t lastColumn, int32_t firstRow, int32_t lastRow)
{
    blocks_.clear();
    // blocks_[open, end) reached the row above and may grow down; the ones before are done.
    size_t open = 0;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const uint8_t* cells = grid + size_t(row) * size_t(columns);
        const size_t openEnd = blocks_.size();
        for (int32_t column = firstColumn; column <= lastColumn;) {
            if (cells[column] == 0) {
                ++column;
                continue;
            }
            const int32_t first = column;
            while (column <= lastColumn && cells[column] != 0)
                ++column;
            const int32_t last = column - 1;
            const auto end = blocks_.begin() + ptrdiff_t(openEnd);
            const auto above = std::find_if(blocks_.begin() + ptrdiff_t(open), end,
                                            [&](const CellBlock& b) { return b.firstColumn == first && b.lastColumn == last; });
            if (above != end)
                above->lastRow = row;
            else
                blocks_.push_back(CellBlock{first, last, row, row});
        }
        // The blocks that did not reach this row move to the front of the open part and
        // are done; disjoint blocks may be drawn in any order.
        const auto done = std::partition(blocks_.begin() + ptrdiff_t(open), blocks_.end(),
                                         [row](const CellBlock& b) { return b.lastRow != row; });
        open = size_t(done - blocks_.begin());
    }
    for (const CellBlock& block : blocks_) {
        element.Draw(Rect{block.firstColumn * DrawList::kCellSize, block.firstRow * DrawList::kCellSize,
                          (block.lastColumn + 1) * DrawList::kCellSize, (block.lastRow + 1) * DrawList::kCellSize});
        element.PostDraw();
    }
    return int64_t(blocks_.size());
}

}  // namespace Brisk
