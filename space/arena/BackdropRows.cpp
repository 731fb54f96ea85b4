#include "space/arena/BackdropRows.h"

#include "platform/video/Surface.h"

#include <algorithm>

bool BackdropRows::Index(const Platform::Surface& copy)
{
    Clear();
    if (copy.IsLocked() || copy.IsLost())
        return false;
    const int width = copy.Width(), height = copy.Height();
    rows_.resize(static_cast<size_t>(std::max(height, 0)));
    if (width <= 0)
        return true;
    for (int y = 0; y < height; ++y) {
        const uint32_t* pixels = copy.Row(y);
        // The row's colour, if one holds all but a few of its pixels, is at one of its
        // ends or its middle: those are tried in turn, each with one count of the
        // pixels that differ (a loop the compiler widens), rather than a vote over
        // the row's pixels one branch at a time. Taking a copy costs that once.
        const auto differingFrom = [&](uint32_t colour) {
            int differing = 0;
            for (int x = 0; x < width; ++x)
                differing += pixels[x] != colour ? 1 : 0;
            return differing;
        };
        const uint32_t candidates[] = { pixels[0], pixels[width / 2], pixels[width - 1] };
        bool few = false;
        uint32_t colour = 0;
        for (const uint32_t candidate : candidates) {
            if (few)
                break;
            colour = candidate;
            few = int64_t(differingFrom(candidate)) * kMostDifferingShare <= width;
        }
        if (!few)
            continue;
        Row& row = rows_[static_cast<size_t>(y)];
        row.colour = colour;
        row.first = static_cast<uint32_t>(columns_.size());
        for (int x = 0; x < width; ++x)
            if (pixels[x] != colour) {
                columns_.push_back(x);
                colours_.push_back(pixels[x]);
            }
        row.end = static_cast<uint32_t>(columns_.size());
        row.filled = true;
    }
    return true;
}

void BackdropRows::Clear()
{
    rows_.clear();
    columns_.clear();
    colours_.clear();
}
