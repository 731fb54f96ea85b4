/*
 * Tests whether a placement fits the blit bounds and picks source texels for scaled drawing.
 */
#include "engine/gfx/blitters/BlitClip.h"

#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>
#include <cmath>

namespace Brisk {

bool FitsBlitBounds(int x, int y, const Rect& source)
{
    return x >= 0 && y >= 0 && x + source.Width() <= BlitBoundsWidth() && y + source.Height() <= BlitBoundsHeight();
}

std::vector<int> ScaledTexels(int origin, int first, int count, int sourceSize, int destinationSize)
{
    std::vector<int> texels(size_t(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        // Two texels over four pixels give positions 0, 0.5, 1 and 1.5, which round to 0, 0, 1 and
        // 2; the clamp turns that 2 into 1.
        float position = float(first + k - origin) * float(sourceSize) / float(destinationSize);
        texels[k] = std::clamp(int(std::nearbyint(position)), 0, sourceSize - 1);
    }
    return texels;
}

}  // namespace Brisk
