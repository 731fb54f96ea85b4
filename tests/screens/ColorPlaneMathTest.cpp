/*
 * Checks the arithmetic between pixels, colours and marker corners on the two planes, with no
 * window involved. Tables pin each direction by itself, and a last test chains placing and picking
 * to bound the rounding error. Results are whole numbers cut off towards zero, so the two
 * directions are not exact inverses.
 */
#include "screens/player/ColorPlaneMath.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ColorPlaneMath::PlaneRect;

// The profile's square and strip, and the paint shop's square.
constexpr PlaneRect kSquare{20, 35, 360, 360};
// On the strip just the row carries a colour; its width plays no part in the expected hues.
constexpr PlaneRect kStrip{405, 35, 32, 360};
constexpr PlaneRect kSmallSquare{12, 12, 256, 256};

TEST(ColorPlaneMathTest, PixelsToColours)
{
    // The numbers fit position * 101 / size, which gives 101 steps: 356 * 101 / 360 is 99 and 357
    // gives 100. In the last case 5 * 101 / 1 = 505, so saturation stops at 100 while value runs
    // on to 100 - 505 = -405.
    const struct {
        int32_t position, size, saturation, value;
    } squareCases[] = {
        {0, 360, 0, 100},    {1, 360, 0, 100},    {4, 360, 1, 99},  {180, 360, 50, 50},
        {356, 360, 99, 1},   {357, 360, 100, 0},  {359, 360, 100, 0}, {128, 256, 50, 50},
        {255, 256, 100, 0},  {0, 1, 0, 100},      {5, 0, 100, -405},  // a plane without size counts as 1 wide
    };
    for (const auto& c : squareCases) {
        EXPECT_EQ(ColorPlaneMath::SquareSaturation(c.position, c.size), c.saturation) << c.position << " of " << c.size;
        EXPECT_EQ(ColorPlaneMath::SquareValue(c.position, c.size), c.value) << c.position << " of " << c.size;
    }
    // Hue grows upwards from 0 in the bottom row: (256 - 1 - 128) * 360 / 256 = 178.
    const struct {
        int32_t row, height, hue;
    } stripCases[] = {
        {359, 360, 0}, {0, 360, 359}, {180, 360, 179}, {255, 256, 0}, {0, 256, 358}, {128, 256, 178},
    };
    for (const auto& c : stripCases)
        EXPECT_EQ(ColorPlaneMath::StripHue(c.row, c.height), c.hue) << c.row << " of " << c.height;
}

TEST(ColorPlaneMathTest, ColoursToMarkers)
{
    // The marker's corner lies 7 pixels left of and above its point. Saturation 50 gives 50 * 360
    // / 101 = 178, so x = 20 - 7 + 178 = 191.
    const struct {
        PlaneRect plane;
        int32_t saturation, value, x, y;
    } squareCases[] = {
        {kSquare, 0, 100, 13, 32},      {kSquare, 100, 0, 369, 388},    {kSquare, 50, 50, 191, 210},
        {kSquare, 0, 0, 13, 388},       {kSmallSquare, 100, 100, 258, 8}, {kSmallSquare, 25, 75, 68, 71},
    };
    for (const auto& c : squareCases) {
        int32_t x = 0, y = 0;
        ColorPlaneMath::SquareMarker(c.plane, c.saturation, c.value, x, y);
        EXPECT_EQ(x, c.x) << c.saturation << "," << c.value;
        EXPECT_EQ(y, c.y) << c.saturation << "," << c.value;
    }
    const struct {
        int32_t hue, y;
    } stripCases[] = {{0, 387}, {360, 28}, {180, 207}, {90, 297}, {359, 28}, {1, 386}};
    for (const auto& c : stripCases)
        EXPECT_EQ(ColorPlaneMath::StripMarkerY(kStrip, c.hue), c.y) << "hue " << c.hue;
}

TEST(ColorPlaneMathTest, MarkersToColours)
{
    // Picks are not limited here: a marker outside the plane gives 101 or -3, so a caller has to
    // clamp.
    const struct {
        PlaneRect plane;
        int32_t x, y, saturation, value;
    } squareCases[] = {
        {kSquare, 13, 32, 0, 99},     {kSquare, 369, 388, 99, 0},   {kSquare, 372, 28, 100, 101},
        {kSquare, 191, 211, 49, 49},  {kSquare, 0, 400, -3, -3},    {kSmallSquare, 258, 15, 99, 97},
    };
    for (const auto& c : squareCases) {
        int32_t saturation = 0, value = 0;
        ColorPlaneMath::SquarePick(c.plane, c.x, c.y, saturation, value);
        EXPECT_EQ(saturation, c.saturation) << c.x << "," << c.y;
        EXPECT_EQ(value, c.value) << c.x << "," << c.y;
    }
    const struct {
        int32_t y, hue;
    } stripCases[] = {{387, 1}, {28, 361}, {207, 181}, {386, 2}, {388, 0}, {297, 91}};
    for (const auto& c : stripCases)
        EXPECT_EQ(ColorPlaneMath::StripPick(kStrip, c.y), c.hue) << "y " << c.y;
}

// A colour placed on a plane and picked back moves by at most one step on the square
// and two on the strip.
TEST(ColorPlaneMathTest, PlacedAndPickedBackMovesAtMostOneStep)
{
    // Rounding down twice costs the step: saturation 100 is placed at x = 369, which picks 99.
    for (int32_t saturation = 0; saturation <= 100; ++saturation) {
        for (int32_t value = 0; value <= 100; ++value) {
            int32_t x = 0, y = 0, s = 0, v = 0;
            ColorPlaneMath::SquareMarker(kSquare, saturation, value, x, y);
            ColorPlaneMath::SquarePick(kSquare, x, y, s, v);
            ASSERT_LE(std::abs(s - saturation), 1) << saturation << "," << value;
            ASSERT_LE(std::abs(v - value), 1) << saturation << "," << value;
        }
    }
    // Hue 359 shows the full two steps: it is placed at y = 28, which picks 361.
    for (int32_t hue = 0; hue <= 360; ++hue) {
        const int32_t picked = ColorPlaneMath::StripPick(kStrip, ColorPlaneMath::StripMarkerY(kStrip, hue));
        ASSERT_LE(std::abs(picked - hue), 2) << "hue " << hue;
    }
}

}  // namespace
