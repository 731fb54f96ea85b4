#pragma once

#include "engine/Rect.h"

#include <algorithm>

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
