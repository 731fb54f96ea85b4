/*
 * Keeps one bit for each cell drawn over, 64 cells to a word. Reset sizes the grid to a view, Mark
 * clips rectangles to that view and sets their bits, and SameMarks compares two grids. The range
 * of marked rows lets clearing and comparing skip rows that hold nothing.
 */
#include "space/arena/DrawnCells.h"

#include <algorithm>
#include <cstring>

void DrawnCells::Reset(const Brisk::Rect& area)
{
    const int width = std::max(area.Width(), 0), height = std::max(area.Height(), 0);
    // Rounds up to whole words of 512 pixels: a width of 1000 gives 1511 / 512 = 2.
    const int words = (width + kCellWidth * 64 - 1) / (kCellWidth * 64);
    const size_t size = static_cast<size_t>(words) * static_cast<size_t>(height);
    if (words != wordsPerRow_ || bits_.size() != size) {
        bits_.assign(size, 0);
    } else if (firstRow_ < endRow_) {
        // Only the rows marked since the last reset hold anything.
        std::memset(bits_.data() + static_cast<size_t>(firstRow_) * static_cast<size_t>(words), 0,
                    static_cast<size_t>(endRow_ - firstRow_) * static_cast<size_t>(words) * sizeof(uint64_t));
    }
    area_ = area;
    wordsPerRow_ = words;
    // An inverted range means empty; the first Mark replaces both ends through its min and max.
    firstRow_ = height;
    endRow_ = 0;
}

void DrawnCells::Mark(const Brisk::Rect& drawn)
{
    Brisk::Rect r = drawn;
    r.ClipTo(area_);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const int firstCell = (r.left - area_.left) / kCellWidth;
    // The end is exclusive: pixels 5 up to 17 give cells 0 up to 3.
    const int endCell = (r.right - 1 - area_.left) / kCellWidth + 1;
    const int top = r.top - area_.top, bottom = r.bottom - area_.top;
    for (int w = firstCell / 64; w <= (endCell - 1) / 64; ++w) {
        const int from = std::max(firstCell - w * 64, 0), to = std::min(endCell - w * 64, 64);
        // A shift by 64 is undefined, so a full word is a case of its own. Cells 60 up to 70 set
        // bits 60 to 63 of word 0 and bits 0 to 5 of word 1.
        const uint64_t upTo = to == 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1;
        const uint64_t bits = upTo & (~uint64_t(0) << from);
        uint64_t* word = bits_.data() + static_cast<size_t>(top) * static_cast<size_t>(wordsPerRow_) + static_cast<size_t>(w);
        for (int row = top; row < bottom; ++row, word += wordsPerRow_)
            *word |= bits;
    }
    firstRow_ = std::min(firstRow_, top);
    endRow_ = std::max(endRow_, bottom);
}

bool DrawnCells::SameMarks(const DrawnCells& other) const
{
    if (!Brisk::RectsEqual(area_, other.area_) || wordsPerRow_ != other.wordsPerRow_ || bits_.size() != other.bits_.size())
        return false;
    if (Empty() || other.Empty())
        return Empty() && other.Empty();
    if (firstRow_ != other.firstRow_ || endRow_ != other.endRow_)
        return false;
    // Rows outside [firstRow_, endRow_) are clear in both.
    const size_t first = static_cast<size_t>(firstRow_) * static_cast<size_t>(wordsPerRow_);
    const size_t count = static_cast<size_t>(endRow_ - firstRow_) * static_cast<size_t>(wordsPerRow_);
    return std::memcmp(bits_.data() + first, other.bits_.data() + first, count * sizeof(uint64_t)) == 0;
}
