#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace Brisk {

// Clips a placement of `source` at (x, y) to the clip rectangle, moving the
// source's left and top by what is cut off; false when nothing remains.
inline bool ClipPlacement(int& x, int& y, Rect& source, const Rect& clip)
{
    ClipBlit(x, y, source, clip);
    return source.Width() > 0 && source.Height() > 0;
}

// The intersection of two rectangles, empty when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b)
{
    Rect out;
    return IntersectRect(a, b, out) ? out : Rect{};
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
