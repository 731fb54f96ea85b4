/*
 * Converts between pixels, colours and marker corners with truncating integer steps, the picks
 * undoing the marker functions to within about a step.
 */
#include "screens/player/ColorPlaneMath.h"

#include <algorithm>

namespace ColorPlaneMath {
namespace {

// Saturation and value run 0-100 in 101 steps over a plane's side.
constexpr int32_t kSteps = 101;
constexpr double kHues = 360.0;

int32_t AtLeastOne(int32_t size)
{
    return std::max(size, 1);
}

}  // namespace

int32_t SquareSaturation(int32_t column, int32_t width)
{
    // Columns inside the plane never exceed 100 (359 * 101 / 360 = 100); the minimum catches a
    // column at or past the right edge.
    return std::min(100, column * kSteps / AtLeastOne(width));
}

int32_t SquareValue(int32_t row, int32_t height)
{
    return 100 - row * kSteps / AtLeastOne(height);
}

int32_t StripHue(int32_t row, int32_t height)
{
    // At height 360 row 0 gives 359 and row 359 gives 0.
    return static_cast<int32_t>((height - 1 - row) / (AtLeastOne(height) / kHues));
}

void SquareMarker(const PlaneRect& plane, int32_t saturation, int32_t value, int32_t& x, int32_t& y)
{
    x = plane.x + kSquareMarkerDx + plane.width * saturation / kSteps;
    y = plane.y + plane.height + kMarkerDy - plane.height * value / kSteps;
}

int32_t StripMarkerY(const PlaneRect& plane, int32_t hue)
{
    const int32_t h = AtLeastOne(plane.height);
    // Dividing by h + 1 below keeps hue 0 inside the strip: at height 360, 360 * 360 / 361 = 359.
    const int32_t fromBottom = static_cast<int32_t>(h - h * hue / kHues);
    return plane.y + kMarkerDy + plane.height * fromBottom / (h + 1);
}

// Saturation 50 on a 360-wide square is marked 178 pixels in and picks back as 17978 / 360 = 49.
void SquarePick(const PlaneRect& plane, int32_t x, int32_t y, int32_t& saturation, int32_t& value)
{
    const int32_t width = AtLeastOne(plane.width);
    const int32_t height = AtLeastOne(plane.height);
    saturation = (x - kSquareMarkerDx - plane.x) * kSteps / width;
    value = (plane.y + height + kMarkerDy - y) * kSteps / height;
}

int32_t StripPick(const PlaneRect& plane, int32_t y)
{
    const int32_t h = AtLeastOne(plane.height);
    const int32_t rows = (plane.y + h + kMarkerDy - y) * (h + 1) / h;
    return static_cast<int32_t>(rows / (h / kHues));
}

}  // namespace ColorPlaneMath
