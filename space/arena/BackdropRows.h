#pragma once

#include "platform/video/FilledRows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Platform {
class Surface;
}

// The kept backdrop of the in-space view read row by row as one colour (the view's
// clear) and the few pixels that differ from it (the stars), so that a stretch of a
// row is put back as a fill, the stores alone, and the stars after it, where a copy
// from the kept picture reads as many pixels as it writes. Filling a stretch leaves
// out its stars: whoever fills writes them back afterwards (`ForEachStar` finds
// them). A row is indexed when the colour at its start, its middle or its end holds
// all but one pixel in kMostDifferingShare; any other row (a nebula's), and every row
// of a picture that could not be read (locked or lost), is not: its stretches are
// copied.
class BackdropRows {
public:
    static constexpr int kMostDifferingShare = 16;

    // Indexes the rows of `copy`; false (no row indexed) when it is locked or lost.
    bool Index(const Platform::Surface& copy);
    void Clear();

    // Whether `row` (of the indexed picture) is put back as a fill.
    bool IsFilled(int row) const { return row >= 0 && static_cast<size_t>(row) < rows_.size() && rows_[static_cast<size_t>(row)].filled; }
    // Fills `width` pixels from `target` with the colour of `row`, which IsFilled.
    // Inline: it is called for every run of a frame at rest.
    void Fill(int row, uint32_t* target, int width) const
    {
        const uint32_t colour = rows_[static_cast<size_t>(row)].colour;
        // A colour of four equal bytes (the clear's black) is the byte fill's, which
        // costs least for a short stretch.
        if (colour == (colour & 0xFFu) * 0x01010101u)
            std::memset(target, static_cast<int>(colour & 0xFFu), static_cast<size_t>(width) * 4);
        else
            Platform::FillRows(target, 0, width, 1, colour);
    }
    // Calls `star(column, pixel)` for each star of `row` (a filled one; none for any
    // other) in columns [left, right), left to right.
    template <class Star>
    void ForEachStar(int row, int left, int right, Star&& star) const
    {
        if (!IsFilled(row))
            return;
        const Row& r = rows_[static_cast<size_t>(row)];
        const int32_t* const begin = columns_.data() + r.first;
        const int32_t* const end = columns_.data() + r.end;
        for (const int32_t* column = std::lower_bound(begin, end, left); column != end && *column < right; ++column)
            star(*column, colours_[static_cast<size_t>(column - columns_.data())]);
    }

private:
    struct Row {
        uint32_t colour = 0;
        // The row's stars lie in [first, end) of columns_ and colours_.
        uint32_t first = 0, end = 0;
        bool filled = false;
    };

    std::vector<Row> rows_;
    // The stars' columns and pixels, row after row.
    std::vector<int32_t> columns_;
    std::vector<uint32_t> colours_;
};
