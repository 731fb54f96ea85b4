#pragma once

#include <cstdint>

// The arithmetic of the colour picker's two planes: the saturation/value square (grey
// on the left to full saturation on the right, full value at the top to black at the
// bottom, for one hue) and the hue strip (hue 0 at the bottom to about 359 at the
// top, for one saturation and value). It maps pixels to colours, colours to marker
// positions and marker positions back to colours, in the integer steps the picker
// has always used, so a colour placed and picked again may move by one step. Hue
// runs 0-360, saturation and value 0-100. Pure functions; results are not clamped,
// except that a plane of height or width below 1 is treated as 1 high or wide.
namespace ColorPlaneMath {

// The marker's top-left corner relative to the point it marks.
constexpr int32_t kSquareMarkerDx = -7;
constexpr int32_t kStripMarkerDx = -16;
constexpr int32_t kMarkerDy = -7;

// Where a plane lies on the screen.
struct PlaneRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// Saturation and value of the square's pixel at (column, row), row 0 at the top.
int32_t SquareSaturation(int32_t column, int32_t width);
int32_t SquareValue(int32_t row, int32_t height);
// Hue of the strip's row, row 0 at the top.
int32_t StripHue(int32_t row, int32_t height);

// The marker's corner for a colour: both coordinates on the square, the row on the strip.
void SquareMarker(const PlaneRect& plane, int32_t saturation, int32_t value, int32_t& x, int32_t& y);
int32_t StripMarkerY(const PlaneRect& plane, int32_t hue);

// The colour a marker with its corner at (x, y) points at.
void SquarePick(const PlaneRect& plane, int32_t x, int32_t y, int32_t& saturation, int32_t& value);
int32_t StripPick(const PlaneRect& plane, int32_t y);

}  // namespace ColorPlaneMath
