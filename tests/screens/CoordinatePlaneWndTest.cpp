#include "screens/player/CoordinatePlaneWnd.h"

#include "engine/gfx/HsvTables.h"
#include "screens/player/ColorPlaneMath.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Every pixel of a drawn plane against a lookup of its own colour: the square looks up
// each colour once a row, and must draw exactly what a lookup per pixel gives.
TEST(CoordinatePlaneWndTest, PlanesDrawExactlyTheColourOfEachPixel)
{
    const struct {
        int32_t width, height;
    } squareSizes[] = {{360, 360}, {256, 256}, {101, 37}, {7, 300}, {400, 20}, {1, 1}};
    for (const auto& size : squareSizes) {
        CoordinatePlaneWnd square(CoordinatePlaneWnd::kSquare, 5, 9, size.width, size.height);
        for (int32_t hue : {0, 59, 60, 181, 359, 360}) {
            square.SetHue(hue, false);
            square.Render();
            const Brisk::Bitmap& bitmap = square.GetPlaneBitmap();
            for (int32_t row = 0; row < size.height; ++row)
                for (int32_t column = 0; column < size.width; ++column)
                    ASSERT_EQ(bitmap.GetPixel(column, row),
                              kOpaque | Brisk::HSVToRGB(hue, ColorPlaneMath::SquareSaturation(column, size.width),
                                                        ColorPlaneMath::SquareValue(row, size.height)))
                        << size.width << "x" << size.height << " hue " << hue << " at " << column << "," << row;
        }
    }
    const struct {
        int32_t height, saturation, value;
    } strips[] = {{360, 20, 80}, {256, 100, 100}, {360, 0, 50}, {1, 50, 50}};
    for (const auto& c : strips) {
        CoordinatePlaneWnd strip(CoordinatePlaneWnd::kStrip, 5, 9, 32, c.height);
        strip.SetSaturation(c.saturation, false);
        strip.SetValue(c.value, false);
        strip.Render();
        for (int32_t row = 0; row < c.height; ++row)
            for (int32_t column = 0; column < 32; ++column)
                ASSERT_EQ(strip.GetPlaneBitmap().GetPixel(column, row),
                          kOpaque | Brisk::HSVToRGB(ColorPlaneMath::StripHue(row, c.height), c.saturation, c.value))
                    << "height " << c.height << " at " << column << "," << row;
    }
}

// Values outside the ranges are held at their ends, and a plane not yet given a
// colour draws as hue, saturation and value 0.
TEST(CoordinatePlaneWndTest, ColoursAreHeldInTheirRanges)
{
    CoordinatePlaneWnd square(CoordinatePlaneWnd::kSquare, 0, 0, 10, 10);
    EXPECT_EQ(square.GetHue(), -1);
    square.SetHue(999, false);
    square.SetSaturation(-4, false);
    square.SetValue(101, false);
    EXPECT_EQ(square.GetHue(), 360);
    EXPECT_EQ(square.GetSaturation(), 0);
    EXPECT_EQ(square.GetValue(), 100);
    CoordinatePlaneWnd strip(CoordinatePlaneWnd::kStrip, 0, 0, 32, 10);
    strip.Render();
    EXPECT_EQ(strip.GetPlaneBitmap().GetPixel(0, 0), kOpaque | Brisk::HSVToRGB(0, 0, 0));
}

}  // namespace
