/*
 * Draws a 64 x 64 texture as a disc-shaped sphere through the plain, shadow, scaled, coloured and
 * lit blits, and reads single pixels back from small surfaces. A texel carries its own row and
 * column, so a drawn pixel tells which part of the texture was sampled. The fixture's host
 * supplies the sphere tables and the shared light map, which the lit test replaces before it
 * draws. Surfaces start at 0 or at a flat grey, so an untouched pixel still shows that value.
 */
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/HsvTables.h"
#include "engine/gfx/LightState.h"
#include "engine/gfx/SphereTables.h"
#include "tests/engine/BlitFixtures.h"
#include "tests/engine/TestHost.h"

#include <gtest/gtest.h>

namespace {

using Brisk::Rect;
using Brisk::SphereTables;
using KvTest::MakeBitmap;
using KvTest::MakeSurface;

// A 64 x 64 texture whose texel names its own row and column.
uint32_t Texel(int column, int row)
{
    // The row sits in the green byte and the column in the blue one: Texel(32, 40) is 0xFF002820.
    // Red stays 0, so no texel here is the magenta that the blits skip.
    return 0xFF000000u | uint32_t(row) << 8 | uint32_t(column);
}

class BlitSphereTest : public ::testing::Test {
protected:
    // Members are built in order of declaration, so the host exists before the bitmap and outlives
    // it.
    KvTest::TestHost host;
    std::unique_ptr<Brisk::Bitmap> planet = MakeBitmap(64, 64, Texel);
    const Rect whole{0, 0, 64, 64};
};

TEST(SphereTablesTest, SpansFormADiscAndIndicesStayInTheTexture)
{
    SphereTables tables;
    EXPECT_LT(tables.SpanWidth(0), tables.SpanWidth(16));
    EXPECT_EQ(tables.SpanWidth(31), 64);
    EXPECT_EQ(tables.SpanStart(0) + tables.SpanWidth(0) / 2, 32);
    for (int row = 0; row < SphereTables::kRows; ++row) {
        // The disc mirrors about its middle: row 0 pairs with row 63, and row 31 with row 32.
        EXPECT_EQ(tables.SpanWidth(row), tables.SpanWidth(63 - row));
        for (int phase : {0, 77, 127})
            for (int i = 0; i < tables.SpanWidth(row); ++i)
                ASSERT_LT(tables.Index(phase, row, i), 64 * 64);
    }
}

TEST_F(BlitSphereTest, TheCentreTurnsWithThePhase)
{
    for (int phase : {0, 10, 64, 126}) {
        auto target = MakeSurface(64, 64, 0);
        planet->BlitSphere(0, 0, phase, target.get(), whole);
        const uint32_t centre = target->Pixel(32, 32);
        EXPECT_EQ(centre & 0xFF, uint32_t(phase / 2)) << phase;  // 128 phases over 64 columns
        EXPECT_EQ((centre >> 8) & 0xFF, 32u) << phase;
        EXPECT_EQ(target->Pixel(0, 0), 0u);  // outside the disc
        EXPECT_EQ(target->Pixel(1, 63), 0u);
    }
    auto high = MakeSurface(64, 64, 0), last = MakeSurface(64, 64, 0), low = MakeSurface(64, 64, 0), first = MakeSurface(64, 64, 0);
    // Phases outside 0 to 127 are clamped, not wrapped: wrapping would turn 500 into 116 and -3
    // into 125.
    planet->BlitSphere(0, 0, 500, high.get(), whole);
    planet->BlitSphere(0, 0, 127, last.get(), whole);
    planet->BlitSphere(0, 0, -3, low.get(), whole);
    planet->BlitSphere(0, 0, 0, first.get(), whole);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(high->Pixel(x, y), last->Pixel(x, y));
            ASSERT_EQ(low->Pixel(x, y), first->Pixel(x, y));
        }
}

TEST_F(BlitSphereTest, PartsOfTheSphereAndTargetEdges)
{
    auto full = MakeSurface(64, 64, 0);
    planet->BlitSphere(0, 0, 5, full.get(), whole);
    // The lower right quarter, drawn off the target's top-left corner.
    auto small = MakeSurface(20, 20, 0);
    // Sphere pixel (32, 32) lands at (-10, -10), so target (0, 0) shows sphere pixel (42, 42) and
    // target (19, 19) shows (61, 61).
    planet->BlitSphere(-10, -10, 5, small.get(), Rect{32, 32, 64, 64});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(small->Pixel(x, y), (x + 32 - 22 < 64 && y + 32 - 22 < 64) ? full->Pixel(x + 42, y + 42) : 0u) << x << "," << y;
    // A texture smaller than 64 x 64 is never read past its end.
    auto tiny = MakeBitmap(8, 8, Texel);
    auto out = MakeSurface(64, 64, 0);
    // No pixel is compared here. The draws only have to finish, with 64 texels behind tables whose
    // indices run up to 4095.
    tiny->BlitSphere(0, 0, 0, out.get(), whole);
    tiny->BlitSphereScaled(0, 0, 64, 64, 0, out.get(), nullptr);
}

TEST_F(BlitSphereTest, ShadowDarkensTheDitherOnTheDiscOnly)
{
    auto target = MakeSurface(64, 64, 0xFF808080);
    planet->GetSurface()->Row(2)[5] = 0x00FF00FFu;  // magenta texels cast no shadow
    planet->BlitSphereShadow(0, 0, 0, target.get(), 0, 0, 64, 64, 1);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const SphereTables& tables = host.spheres;
            const bool onDisc = x >= tables.SpanStart(y) && x < tables.SpanStart(y) + tables.SpanWidth(y);
            // With the last argument 1, only pixels whose x + y is odd may darken; (33, 32) sums
            // to 65 and goes to 0.
            if (!onDisc || ((x + y) & 1) == 0) {
                ASSERT_EQ(target->Pixel(x, y), 0xFF808080u) << x << "," << y;
            }
        }
    EXPECT_EQ(target->Pixel(33, 32), 0u);
    // Partly off the target: the visible part only.
    auto corner = MakeSurface(10, 10, 0xFF808080);
    // Moving by -30 on both axes keeps x + y even or odd as it was, so the dither falls alike
    // whether counted from the target or from the sphere.
    planet->BlitSphereShadow(-30, -30, 0, corner.get(), 0, 0, 64, 64, 1);
    EXPECT_EQ(corner->Pixel(3, 2), 0u);  // sphere (33, 32)
    EXPECT_EQ(corner->Pixel(3, 3), 0xFF808080u);
}

TEST_F(BlitSphereTest, ScaledSphereTurnsInThePictureAndScales)
{
    auto target = MakeSurface(64, 64, 0);
    planet->BlitSphereScaled(0, 0, 64, 64, 0, target.get(), nullptr);
    EXPECT_EQ(target->Pixel(32, 32), Texel(32, 32));
    EXPECT_EQ(target->Pixel(40, 32), Texel(40, 32));
    planet->BlitSphereScaled(0, 0, 64, 64, 32, target.get(), nullptr);  // a quarter turn
    // Phase 32 of 128 is 90 degrees about the centre: the pixel 8 to the right of it now shows the
    // texel 8 below it.
    EXPECT_EQ(target->Pixel(40, 32), Texel(32, 40));
    auto half = MakeSurface(32, 32, 0);
    planet->BlitSphereScaled(0, 0, 32, 32, 0, half.get(), nullptr);
    EXPECT_EQ(half->Pixel(16, 16), Texel(32, 32));
    EXPECT_EQ(half->Pixel(0, 0), 0u);
    auto clipped = MakeSurface(64, 64, 0);
    Rect clip{0, 0, 32, 64};
    planet->BlitSphereScaled(0, 0, 64, 64, 0, clipped.get(), &clip);
    // The clip's right edge is exclusive: column 31 is drawn and column 32 is not.
    EXPECT_EQ(clipped->Pixel(31, 32), Texel(31, 32));
    EXPECT_EQ(clipped->Pixel(32, 32), 0u);
}

TEST_F(BlitSphereTest, ScaledColouredShadowAndLit)
{
    auto coloured = MakeSurface(64, 64, 0);
    planet->BlitSphereScaledColored(0, 0, 64, 64, 0, coloured.get(), nullptr, 100, 100, 100);  // grey: its own value and saturation
    const uint32_t grey = Brisk::RGBToHSV(100, 100, 100);
    // The expected colour takes the same trip through the HSV tables, since their rounding need
    // not give back exactly 100, 100, 100.
    const uint32_t expected = 0xFF000000u | Brisk::HSVToRGB(Brisk::HSVGetHue(grey), Brisk::HSVGetSaturation(grey), Brisk::HSVGetValue(grey));
    EXPECT_EQ(coloured->Pixel(20, 30), expected);
    EXPECT_EQ(coloured->Pixel(50, 40), expected);

    auto shadow = MakeSurface(64, 64, 0xFF808080);
    planet->BlitSphereScaledShadow(0, 0, 64, 64, 300, shadow.get(), nullptr, 3);
    EXPECT_EQ(shadow->Pixel(33, 32), 0u);
    EXPECT_EQ(shadow->Pixel(32, 32), 0xFF808080u);  // (32 + 32) AND 3 is 0

    // Lit with a light map of normals facing the viewer.
    std::vector<uint32_t> words(64 * 64, 0x00808080u | 0xFFu);
    // The view is made from a bare pointer into words, so the vector has to live through the lit
    // draws below.
    host.sharedLightMap = Brisk::LightMapView{words.data(), 64, 64};
    planet->SetUseGlobalLight(true);
    Brisk::SetDrawColorFloats(1.0f, 1.0f, 1.0f);
    auto lit = MakeSurface(64, 64, 0);
    planet->BlitSphereScaledLit(0, 0, 64, 64, 0, lit.get(), nullptr, Brisk::SphereLight{.intensity = 1.0f, .blendMode = 5, .alphaLevel = 77});
    // The lit blit leaves its alpha level on the bitmap and its blend mode selected in the
    // graphics layer; a later draw starts from both.
    EXPECT_EQ(planet->AlphaLevel(), 77);
    EXPECT_EQ(Brisk::GetBlendMode(), 5);
    const uint32_t centre = lit->Pixel(32, 32);
    EXPECT_EQ(centre >> 24, 255u);
    EXPECT_GT(centre & 0xFF, 0u);
    EXPECT_EQ(lit->Pixel(0, 0), 0u);
    auto sphereLit = MakeSurface(64, 64, 0);
    planet->BlitSphereLit(0, 0, 3, sphereLit.get(), whole, 0, 0, 1.0f);
    EXPECT_EQ(sphereLit->Pixel(32, 32) >> 24, 255u);
    EXPECT_EQ(sphereLit->Pixel(0, 0), 0u);
    // A shared light map smaller than the bitmap is not used at all.
    host.sharedLightMap = Brisk::LightMapView{words.data(), 8, 8};
    auto none = MakeSurface(64, 64, 0);
    planet->BlitSphereLit(0, 0, 3, none.get(), whole, 0, 0, 1.0f);
    EXPECT_EQ(none->Pixel(32, 32), 0u);
}

}  // namespace
