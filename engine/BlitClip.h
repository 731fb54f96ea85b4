#pragma once

#include "engine/Rect.h"

#include <algorithm>
#include <vector>

namespace Brisk {

// Clips a placement of `source` at (x, y) to the clip rectangle, moving the
// source's left and top by what is cut off; false when nothing remains.
inline bool ClipPlacement(int& x, int& y, Rect& source, const Rect& clip)
{
    int w = source.Width(), h = source.Height();
    if (x < clip.left) {
        source.left += clip.left - x;
        w -= clip.left - x;
        x = clip.left;
    }
    if (y < clip.top) {
        source.top += clip.top - y;
        h -= clip.top - y;
        y = clip.top;
    }
    w = std::min(w, clip.right - x);
    h = std::min(h, clip.bottom - y);
    if (w <= 0 || h <= 0)
        return false;
    source.right = source.left + w;
    source.bottom = source.top + h;
    return true;
}

// The intersection of two rectangles (possibly empty).
inline Rect Intersect(const Rect& a, const Rect& b)
{
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace Brisk

namespace Brisk {

// The software blits that refuse placements overhanging the screen: nothing is
// drawn at a negative position or past the screen bounds.
bool FitsBlitBounds(int x, int y, const Rect& source);

// Nearest-neighbour sampling of a picture of `sourceSize` texels drawn over
// `destinationSize` pixels starting at `origin`: the texel under each of the
// pixels first .. first + count - 1, rounded half to even and kept inside.
std::vector<int> ScaledTexels(int origin, int first, int count, int sourceSize, int destinationSize);

}  // namespace Brisk
