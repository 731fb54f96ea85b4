/*
 * Checks the arithmetic between galaxy units and pixels for a 496 x 446 map over a chart 100000
 * units wide. The tests that need a view build their own, move it with CentreOn, SetLevel or
 * Scroll and read back its centre, edges or converted points, so no state passes between them. The
 * expected numbers are worked out from the scale, in pixels per unit, and must be worked out again
 * if the scales or the map size change.
 */
#include "hud/map/GalaxyMapGeometry.h"

#include <gtest/gtest.h>

namespace FileGalaxyMapGeometryTest {
namespace {

constexpr int kMapWidth = 496;
constexpr int kMapHeight = 446;

// Level 4's limit is 69999, not 70000: its single-precision scale lies just above 0.0125.
TEST(GalaxyMapGeometryTest, ZoomLevelsHaveTheirScalesAndViewLimits)
{
    // The limit is half the chart plus 250 pixels in galaxy units, cut to a whole number: at level
    // 15, 50000 + 250 / 0.15 gives 51666.
    struct Case {
        int level;
        float scale;
        int limit;
    };
    for (const Case& c : {Case{0, 0.003f, 133333}, Case{4, 0.0125f, 69999}, Case{7, 0.0296f, 58445}, Case{8, 0.038f, 56578},
                          Case{15, 0.15f, 51666}}) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(GalaxyMapGeometry::ZoomScales()[c.level], c.scale, 1e-6f);
        EXPECT_EQ(GalaxyMapGeometry::ViewLimits()[c.level], c.limit);
    }
}

TEST(GalaxyMapGeometryTest, GalaxyAndMapPointsTransformBothWays)
{
    GalaxyMapGeometry view(kMapWidth, kMapHeight, 15);
    view.CentreOn(20000.0f, 30000.0f);
    float mx = 0, my = 0;
    view.GalaxyToMap(20000.0f, 30000.0f, mx, my);
    EXPECT_FLOAT_EQ(mx, 248.0f);
    EXPECT_FLOAT_EQ(my, 223.0f);
    // 100 units at 0.15 are 15 pixels, so the point lands at 248 + 15 = 263 and 223 - 15 = 208; y
    // is not flipped.
    view.GalaxyToMap(20100.0f, 29900.0f, mx, my);
    EXPECT_NEAR(mx, 263.0f, 1e-3f);
    EXPECT_NEAR(my, 208.0f, 1e-3f);
    float gx = 0, gy = 0;
    view.MapToGalaxy(mx, my, gx, gy);
    EXPECT_NEAR(gx, 20100.0f, 0.01f);
    EXPECT_NEAR(gy, 29900.0f, 0.01f);
    float w = 0, h = 0;
    view.ViewExtent(w, h);
    EXPECT_NEAR(w, 3306.7f, 0.1f);
    EXPECT_NEAR(h, 2973.3f, 0.1f);
}

// The view's edges go at most 250 screen pixels beyond the chart: at level 0 the
// whole chart fits and the view reaches 83333 units past its edge; at level 15 the
// view moves over the whole chart and stops 1666 units past it.
TEST(GalaxyMapGeometryTest, TheViewStopsTwoHundredFiftyPixelsBeyondTheChart)
{
    struct Case {
        int level;
        float askX, askY;
        int left, top, right, bottom;
    };
    // At level 15 half the view is 496 / 0.15 / 2 = 1653 units, so centring on -100 would put the
    // left edge at -1753. It is held at -1666, and the right edge follows to 1640.
    for (const Case& c : {Case{0, -10000.0f, -10000.0f, -83333, -83333, 81999, 65333},
                          Case{0, 200000.0f, 200000.0f, 18000, 34666, 183333, 183333},
                          Case{15, -100.0f, 50000.0f, -1666, 48513, 1640, 51486},
                          Case{15, 100500.0f, 100500.0f, 98359, 98693, 101666, 101666},
                          Case{15, 40000.0f, 60000.0f, 38346, 58513, 41653, 61486}}) {
        SCOPED_TRACE(::testing::Message() << c.level << " " << c.askX << "," << c.askY);
        GalaxyMapGeometry view(kMapWidth, kMapHeight, c.level);
        view.CentreOn(c.askX, c.askY);
        EXPECT_NEAR(view.ViewLeft(), c.left, 1);
        EXPECT_NEAR(view.ViewTop(), c.top, 1);
        EXPECT_NEAR(view.ViewRight(), c.right, 1);
        EXPECT_NEAR(view.ViewBottom(), c.bottom, 1);
    }
}

TEST(GalaxyMapGeometryTest, ZoomKeepsTheCentreAndRefusesLevelsOutsideTheRange)
{
    GalaxyMapGeometry view(kMapWidth, kMapHeight, 7);
    view.CentreOn(31000.0f, 42000.0f);
    EXPECT_TRUE(view.SetLevel(9));
    EXPECT_FLOAT_EQ(view.CentreX(), 31000.0f);
    EXPECT_FLOAT_EQ(view.CentreY(), 42000.0f);
    EXPECT_FALSE(view.SetLevel(16));
    EXPECT_FALSE(view.SetLevel(-1));
    EXPECT_EQ(view.Level(), 9);
    // One step is 120 and the rest is dropped towards zero: -119 gives 0, where rounding down
    // would give -1.
    for (auto [delta, steps] : {std::pair{240, 2}, std::pair{120, 1}, std::pair{60, 0}, std::pair{-119, 0}, std::pair{-360, -3}})
        EXPECT_EQ(GalaxyMapGeometry::WheelSteps(delta), steps) << delta;
}

TEST(GalaxyMapGeometryTest, ScrollBarsRunInGalaxyUnitsOverTheAllowedRange)
{
    GalaxyMapGeometry view(kMapWidth, kMapHeight, 15);
    view.CentreOn(50000.0f, 50000.0f);
    const GalaxyMapGeometry::ScrollRange range = view.ScrollBars();
    EXPECT_EQ(range.step, 247);
    EXPECT_EQ(range.count, (2 * 51666 + 1) / 247);
    EXPECT_EQ(range.visibleVertical, 12);
    EXPECT_EQ(range.visibleHorizontal, 13);
    // The position counts from the lowest allowed edge, 50000 - 51666 = -1666, so a view resting
    // there is at 0.
    EXPECT_EQ(range.positionVertical, view.ViewTop() + 1666);
    // The bar's far end puts the view's right edge on the limit; its start on the left.
    view.Scroll(1.0f, false);
    EXPECT_NEAR(view.ViewRight(), 101666, 1);
    view.Scroll(0.0f, false);
    EXPECT_NEAR(view.ViewLeft(), -1666, 1);
    // Half way, the top edge lies midway between -1666 and 101666 - 2973 = 98693, which centres
    // the view on 50000.
    view.Scroll(0.5f, true);
    EXPECT_NEAR(view.CentreY(), 50000.0f, 1.0f);
}

}  // namespace
}  // namespace FileGalaxyMapGeometryTest
