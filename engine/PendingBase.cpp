/*
 * Computes square roots of byte fractions and tests points against the ellipse inscribed in a
 * rectangle.
 */
#include "engine/PendingBase.h"

#include <algorithm>
#include <cmath>

namespace Brisk {

float SqrtTableAt(uint8_t index)
{
    return index == 255 ? 1.0f : std::sqrt(float(index) / 255.0f);
}

bool PointInEllipse(int x, int y, int left, int top, int right, int bottom)
{
    // Empty rectangles also leave here, so neither radius below is zero.
    if (x < left || x >= right || y < top || y >= bottom)
        return false;
    float rx = (right - left) / 2.0f, ry = (bottom - top) / 2.0f;
    float dx = (x - (left + rx)) / rx, dy = (y - (top + ry)) / ry;
    return dx * dx + dy * dy < 1.0f;
}

}  // namespace Brisk
