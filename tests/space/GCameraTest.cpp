/*
 * Checks how a camera turns world points into screen pixels and back. The forward path scales the
 * point and the centre by the zoom, rounds each to a whole pixel and adds the difference to the
 * middle of the view; the reverse path divides the pixel's offset by the zoom. The tests build
 * their own cameras and share no state, so they can run in any order. Unusable zooms and positions
 * are covered too, since both can reach the arithmetic as infinity or NaN.
 */
#include "space/GCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Pixel {
    int32_t x, y;
};

Pixel Project(const GCamera& camera, float x, float y)
{
    Pixel p{0, 0};
    camera.WorldToScreen(x, y, p.x, p.y);
    return p;
}

}  // namespace

// The middle is the size halved in whole numbers, so 1023 x 767 gives (511, 383). A point equal to
// the centre is rounded the same way as the centre, so the two cancel even at a fractional
// position such as (1234.5, -987.25).
TEST(GCameraTest, TheCentreLandsOnTheMiddlePixelAtEveryZoom)
{
    struct Case {
        int32_t width, height;
        float centreX, centreY;
        Pixel middle;
    };
    const std::vector<Case> cases = {
        {1024, 768, 0.0f, 0.0f, {512, 384}},
        {1023, 767, 0.0f, 0.0f, {511, 383}},
        {1024, 768, 1234.5f, -987.25f, {512, 384}},
        {1023, 767, -3.3f, 7777.7f, {511, 383}},
        {1600, 900, 0.5f, -0.5f, {800, 450}},
    };
    for (const Case& c : cases) {
        GCamera camera(c.width, c.height);
        camera.SetCenter(c.centreX, c.centreY);
        for (float zoom : GCamera::kZoomSteps) {
            camera.SetZoom(zoom);
            const Pixel p = Project(camera, c.centreX, c.centreY);
            EXPECT_EQ(p.x, c.middle.x) << c.width << " zoom " << zoom;
            EXPECT_EQ(p.y, c.middle.y) << c.height << " zoom " << zoom;
        }
    }
}

// At zoom 2.5 a point at x = 20 with the centre at 10 gives 50 - 25 = 25 pixels right of the
// middle.
TEST(GCameraTest, PointAndCentreAreScaledAndRoundedApartWithTiesToEven)
{
    struct Case {
        float zoom, centreX, centreY, x, y;
        Pixel expected;
    };
    const std::vector<Case> cases = {
        // 37.5 rounds to the even 38, on either side.
        {0.375f, 0.0f, 0.0f, 100.0f, 0.0f, {512 + 38, 384}},
        {0.375f, 0.0f, 0.0f, -100.0f, 0.0f, {512 - 38, 384}},
        // 2.5 rounds to the even 2, -2.5 to -2.
        {0.5f, 0.0f, 0.0f, 5.0f, -5.0f, {514, 382}},
        // round(1.5) - round(0.5) = 2: rounding the difference would give 1.
        {0.5f, 1.0f, 1.0f, 3.0f, 3.0f, {514, 386}},
        {2.5f, 10.0f, -10.0f, 20.0f, 0.0f, {512 + 25, 384 + 25}},
        {1.0f, 0.0f, 0.0f, -600.0f, 500.0f, {-88, 884}},
    };
    for (const Case& c : cases) {
        GCamera camera(1024, 768);
        camera.SetZoom(c.zoom);
        camera.SetCenter(c.centreX, c.centreY);
        const Pixel p = Project(camera, c.x, c.y);
        EXPECT_EQ(p.x, c.expected.x) << c.zoom << " (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(p.y, c.expected.y) << c.zoom << " (" << c.x << ", " << c.y << ")";
    }
}

// The pixels include (-40, 900), outside the view: the conversion must not clamp to the screen.
TEST(GCameraTest, APixelTurnedIntoAWorldPointComesBackToItself)
{
    GCamera camera(1023, 767);
    camera.SetCenter(96.0f, -96.0f);
    const std::vector<Pixel> pixels = {{0, 0}, {511, 383}, {1022, 766}, {17, 700}, {-40, 900}};
    for (float zoom : GCamera::kZoomSteps) {
        camera.SetZoom(zoom);
        for (const Pixel& pixel : pixels) {
            float wx = 0.0f, wy = 0.0f;
            camera.ScreenToWorld(pixel.x, pixel.y, wx, wy);
            const Pixel back = Project(camera, wx, wy);
            EXPECT_EQ(back.x, pixel.x) << "zoom " << zoom;
            EXPECT_EQ(back.y, pixel.y) << "zoom " << zoom;
        }
    }
    // At half zoom a pixel covers two world units, so 10 pixels right and 20 up become +20 and -40
    // from the centre.
    camera.SetZoom(0.5f);
    float wx = 0.0f, wy = 0.0f;
    camera.ScreenToWorld(511 + 10, 383 - 20, wx, wy);
    EXPECT_FLOAT_EQ(wx, 96.0f + 20.0f);
    EXPECT_FLOAT_EQ(wy, -96.0f - 40.0f);
}

TEST(GCameraTest, AZoomThatIsNotPositiveIsRefused)
{
    GCamera camera(1024, 768);
    EXPECT_FLOAT_EQ(camera.GetZoom(), 1.0f);
    camera.SetZoom(1.5f);
    // NaN fails every ordered comparison, so a test for "zero or less" alone would let it through,
    // and infinity is positive; both need refusing.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        camera.SetZoom(bad);
        EXPECT_FLOAT_EQ(camera.GetZoom(), 1.5f) << bad;
    }
    float wx = 0.0f, wy = 0.0f;
    camera.ScreenToWorld(0, 0, wx, wy);
    EXPECT_TRUE(std::isfinite(wx) && std::isfinite(wy));
}

TEST(GCameraTest, APositionFromABadRecordLandsFarOffScreen)
{
    GCamera camera(1024, 768);
    camera.SetZoom(2.5f);
    const float huge = 1.0e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Pixel p = Project(camera, huge, -huge);
    EXPECT_GT(p.x, 1 << 24);
    // The result has to keep its sign and stay far outside the view; a plain conversion of 2.5e30
    // to int32_t is undefined.
    EXPECT_LT(p.y, -(1 << 24));
    p = Project(camera, nan, std::numeric_limits<float>::infinity());
    // A NaN coordinate counts as no offset and lands on the middle column, 1024 / 2 = 512.
    EXPECT_EQ(p.x, 512);
    EXPECT_GT(p.y, 1 << 24);
    // With point and centre at opposite extremes their difference is larger than either, so the
    // subtraction must not wrap to the other side.
    camera.SetCenter(-huge, huge);
    p = Project(camera, huge, -huge);
    EXPECT_GT(p.x, 1 << 24);
    EXPECT_LT(p.y, -(1 << 24));
}
