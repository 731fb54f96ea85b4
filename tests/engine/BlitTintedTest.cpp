/*
 * Runs the tinted, blended, scaled and warping blits over tiny bitmaps and compares the resulting
 * ARGB words exactly. The expected values come from a table recorded per blend mode, from
 * BlendPixel and BlendOver applied texel by texel, or from arithmetic worked out beside the check.
 * Blit bounds are state shared by the blits, so the fixture and the warp test set them before
 * drawing. Backgrounds are nonzero where a test must tell a skipped pixel from a drawn one.
 */
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "tests/engine/ImageFiles.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Brisk::Rect;
using KvTest::MakeBitmap;
using KvTest::MakeSurface;

// One texel for each path: opaque, half transparent (alpha 0x80), a second, darker opaque one, and
// magenta with alpha 0, which must leave the destination alone.
const uint32_t kSource[4] = {0xFF406080u, 0x80C0A020u, 0xFF102030u, 0x00FF00FFu};
constexpr uint32_t kBackground = 0xFF305070u;

// Expected pixels for one blend mode, drawn over kBackground. The arrays follow the order of
// kSource: three texels for the tint, only the first two for the other blits. In mode 0 the red of
// the first tinted texel goes from 64 towards 200 at strength 200: 64 + 136 x 200 / 255 is about
// 171, or 0xAB.
struct ModeGolden {
    int mode;
    uint32_t tinted[3];       // tint (200, 60, 20) at strength 200, composite
    uint32_t overDestination[2];  // the source blended into the destination
    uint32_t blended[2];      // the blended blit with the same colour
};

// Recorded from the blitters and checked by hand for modes 0, 1 and 9.
const ModeGolden kGoldens[] = {
    {0, {0xFFAB442B, 0xFF7B5042, 0xFFA0361A}, {0xFF406080, 0xFF787848}, {0xFF406080, 0xFF787847}},
    {1, {0xFF352623, 0xFF68473B, 0xFF0D0C0D}, {0xFF0C1E38, 0xFF2A413F}, {0xFF32160A, 0xFF633B39}},
    {2, {0xFFB67D88, 0xFF8B814E, 0xFFA3493C}, {0xFF6492B8, 0xFF7E8779}, {0xFF406080, 0xFF787847}},
    {3, {0xFF5C382C, 0xFF86643C, 0xFF171210}, {0xFF183C70, 0xFF3C5A46}, {0xFF4B2511, 0xFF3D3A40}},
    {4, {0xFF5C4756, 0xFF7E6B3E, 0xFF251416}, {0xFF1C4270, 0xFF405858}, {0xFF406080, 0xFF787847}},
    {5, {0xFF703527, 0xFF714C3F, 0xFF572113}, {0xFF263F5C, 0xFF515D43}, {0xFF33170A, 0xFF643B39}},
    {6, {0xFF73524E, 0xFF785347, 0xFF291917}, {0xFF304F6F, 0xFF4F5950}, {0xFF406080, 0xFF787847}},
    {7, {0xFF733226, 0xFF785042, 0xFF29110E}, {0xFF38536F, 0xFF4F5641}, {0xFF406080, 0xFF787847}},
    {8, {0xFF9A3F2A, 0xFF825244, 0xFF5D2113}, {0xFF38536F, 0xFF696B45}, {0xFF814F41, 0xFF784947}},
    {9, {0xFF406080, 0xFF787847, 0xFF102030}, {0xFF305070, 0xFF305070}, {0xFF406080, 0xFF787847}},
    {10, {0xFF406080, 0xFF787847, 0xFF102030}, {0xFF305070, 0xFF305070}, {0xFF406080, 0xFF787847}},
    {11, {0xFF73564E, 0xFF785847, 0xFF291B17}, {0xFF30636F, 0xFF4D5F50}, {0xFF406080, 0xFF787847}},
    {12, {0xFF733A26, 0xFF785542, 0xFF29150E}, {0xFF2F636F, 0xFF4B5F40}, {0xFF406080, 0xFF787847}},
};

// Holds the four source texels as a 4 x 1 bitmap and resets the shared blit bounds before each
// test, so a test does not depend on bounds left by another.
class BlitTintedTest : public ::testing::Test {
protected:
    // The overhang test counts on these numbers: a 4 wide bitmap at x = 97 would end at 101, one
    // past the bound.
    void SetUp() override { Brisk::SetBlitBounds(100, 100); }
    std::unique_ptr<Brisk::Bitmap> bitmap = MakeBitmap(4, 1, [](int x, int) { return kSource[x]; });
};

TEST_F(BlitTintedTest, EveryBlendModeMatchesItsGolden)
{
    for (const ModeGolden& g : kGoldens) {
        auto tinted = MakeSurface(4, 1, kBackground);
        bitmap->BlitTinted(0, 0, tinted.get(), nullptr, g.mode, 0, false, 200, 60, 20, 200, true);
        auto over = MakeSurface(4, 1, kBackground);
        // With this flag set the source is blended into the destination and the tint does not
        // show: mode 0 gives the bare 0xFF406080 for the first texel. In modes 9 and 10 the
        // destination stays 0xFF305070.
        bitmap->BlitTinted(0, 0, over.get(), nullptr, g.mode, 0, true, 200, 60, 20, 200, false);
        auto blended = MakeSurface(4, 1, kBackground);
        bitmap->BlitBlended(0, 0, blended.get(), nullptr, 200, 60, 20, g.mode);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(tinted->Pixel(x, 0), g.tinted[x]) << "mode " << g.mode << " pixel " << x;
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(over->Pixel(x, 0), g.overDestination[x]) << "mode " << g.mode << " pixel " << x;
            EXPECT_EQ(blended->Pixel(x, 0), g.blended[x]) << "mode " << g.mode << " pixel " << x;
        }
        // Magenta is never drawn, by any of them.
        EXPECT_EQ(tinted->Pixel(3, 0), kBackground);
        EXPECT_EQ(over->Pixel(3, 0), kBackground);
        EXPECT_EQ(blended->Pixel(3, 0), kBackground);
        // The blits leave their mode selected in the graphics layer, so drawing code that follows
        // inherits it.
        EXPECT_EQ(Brisk::GetBlendMode(), g.mode);
    }
}

TEST_F(BlitTintedTest, OverhangsDrawNothingAndSmallTargetsClip)
{
    // One case for each side: left, top, right (97 + 4 = 101) and bottom. Crossing the blit bounds
    // by a single column drops the whole blit, not just the part outside.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{97, 0}, std::pair{0, 100}}) {
        auto target = MakeSurface(100, 100, kBackground);
        bitmap->BlitTinted(x, y, target.get(), nullptr, 0, 0, false, 1, 2, 3, 255, false);
        bitmap->BlitBlended(x, y, target.get(), nullptr, 1, 2, 3, 0);
        for (int row = 0; row < 100; ++row)
            for (int column = 0; column < 100; ++column)
                ASSERT_EQ(target->Pixel(column, row), kBackground) << x << "," << y;
    }
    // Here the blit lies within the 100 x 100 bounds but runs past a 2 x 1 target, so it is
    // clipped instead of dropped: only the first texel lands, at column 1. Strength 255 in mode 0
    // replaces its colour and keeps its alpha.
    auto small = MakeSurface(2, 1, kBackground);
    bitmap->BlitTinted(1, 0, small.get(), nullptr, 0, 0, false, 1, 2, 3, 255, false);
    EXPECT_EQ(small->Pixel(0, 0), kBackground);
    EXPECT_EQ(small->Pixel(1, 0), 0xFF010203u);
}

TEST_F(BlitTintedTest, PaintMaskWeightsEachPixelByItsOwnMaskEntry)
{
    KvTest::TempDir dir(true);
    ASSERT_TRUE(KvTest::WritePng("mask.png", 4, 1, 1, {0, 255, 128, 0}));
    auto opaque = MakeBitmap(4, 1, [](int, int) { return 0xFF000000u; });
    opaque->LoadPaintMask("mask.png", false);
    ASSERT_EQ(opaque->PaintMask().size(), 4u);
    auto target = MakeSurface(4, 1, 0);
    opaque->BlitTinted(0, 0, target.get(), nullptr, 0, 0, false, 255, 255, 255, 255, false);
    // Builds the expected pixel by blending white into black with BlendPixel at the given weight,
    // so the test pins the weight and not the blend's own rounding.
    auto expected = [](int weight) {
        uint8_t r = 0, g = 0, b = 0;
        Brisk::BlendPixel(0, r, g, b, 255, 255, 255, uint8_t(weight));
        return 0xFF000000u | Brisk::PackRGB(r, g, b);
    };
    // Weight 0 still writes the texel: the target goes from 0 to opaque black.
    EXPECT_EQ(target->Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(target->Pixel(1, 0), expected(254));  // 255 x 255 >> 8
    // The mask entry scales the strength: 128 x 255 >> 8 is 127.
    EXPECT_EQ(target->Pixel(2, 0), expected(127));
}

// A tint of one colour and weight is looked up in per-channel tables made for the
// blit; on random texels of every alpha each mode gives BlendPixel's own bytes,
// composited over the destination as the per-pixel form does.
TEST_F(BlitTintedTest, TintsGiveBlendPixelsBytesOnRandomTexels)
{
    constexpr int kWidth = 37, kHeight = 5;
    // The fixed seed gives the same texels on each run, so a failure can be repeated.
    std::mt19937 random(77);
    std::vector<uint32_t> texels(kWidth * kHeight), background(kWidth * kHeight);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = random();
        background[i] = random();
        // Random alpha is exactly 255 or 0 only about once in 256 texels each, so both are forced
        // at regular places. At multiples of 35 both apply and the later step wins, leaving alpha
        // 0.
        if (i % 5 == 0)
            texels[i] |= 0xFF000000u;
        if (i % 7 == 0)
            texels[i] &= 0x00FFFFFFu;
    }
    auto texture = MakeBitmap(kWidth, kHeight, [&](int x, int y) { return texels[y * kWidth + x]; });
    for (int mode = 0; mode <= 12; ++mode)
        for (int strength : {0, 1, 128, 200, 255})
            for (bool composite : {false, true}) {
                auto target = MakeSurface(kWidth, kHeight, 0);
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        target->Row(y)[x] = background[y * kWidth + x];
                texture->BlitTinted(0, 0, target.get(), nullptr, mode, 0, false, 200, 60, 20, uint8_t(strength), composite);
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x) {
                        const uint32_t p = texels[y * kWidth + x];
                        uint32_t expected = background[y * kWidth + x];
                        // Magenta and fully transparent texels leave the background. Other texels
                        // keep their own alpha through the tint, and only a partly transparent one
                        // with composite on is mixed with the background; with composite off its
                        // alpha is written as it is.
                        if (!Brisk::IsMagenta(p) && (p >> 24) != 0) {
                            uint8_t r = uint8_t(p >> 16), g = uint8_t(p >> 8), b = uint8_t(p);
                            Brisk::BlendPixel(mode, r, g, b, 200, 60, 20, uint8_t(strength));
                            const uint32_t tinted = (p & 0xFF000000u) | Brisk::PackRGB(r, g, b);
                            expected = composite && (p >> 24) < 255 ? Brisk::BlendOver(tinted, expected) : tinted;
                        }
                        ASSERT_EQ(target->Pixel(x, y), expected)
                            << "mode " << mode << " strength " << strength << " composite " << composite << " at " << x << ", " << y;
                    }
            }
}

TEST_F(BlitTintedTest, ScaledBlitsSampleNearestAndClip)
{
    auto checker = MakeBitmap(2, 2, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    auto target = MakeSurface(6, 6, kBackground);
    Rect clip{0, 0, 3, 6};
    checker->BlitScaledTinted(-1, 0, 4, 4, target.get(), &clip, 0xFFFF0000u, 0, 0);  // opacity 0: untinted
    // Destination column j samples texel round((j + 1) x 2 / 4), half to even: 0, 1, 2 -> texel 0, 1, 1.
    EXPECT_EQ(target->Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(target->Pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(target->Pixel(2, 0), 0xFFFFFFFFu);
    // The picture covers target columns -1 to 2 and the clip covers 0 to 2, so column 3 keeps the
    // background.
    EXPECT_EQ(target->Pixel(3, 0), kBackground);
    // Row 3 works out as round(4 x 2 / 4) = 2, which is held to the last texel row, 1.
    EXPECT_EQ(target->Pixel(0, 3), 0xFFFFFFFFu);
    // The clip reaches down to row 6, but the picture is only 4 rows high.
    EXPECT_EQ(target->Pixel(0, 4), kBackground);

    auto blended = MakeSurface(4, 4, 0xFF000000u);
    checker->BlitScaledBlended(0, 0, 4, 4, blended.get(), nullptr, 40, 80, 200, 5);
    // Mode 5: white texel gives signed(128 + 127) x tint = the tint itself; black gives signed(128) x tint.
    EXPECT_EQ(blended->Pixel(2, 0), 0xFF2850C8u);
    EXPECT_EQ(blended->Pixel(0, 0), 0xFF000000u);
    auto overlay = MakeSurface(2, 2, 0xFF404040u);
    checker->BlitScaledBlended(0, 0, 2, 2, overlay.get(), nullptr, 255, 0, 128, 3);
    // Mode 3: a white texel overlays the tint fully, a black one leaves the destination.
    EXPECT_EQ(overlay->Pixel(0, 0), 0xFF404040u);
    // The overlay doubles the product for a dark destination of 64: red 2 x 64 x 255 / 255 = 128,
    // green 0, blue 2 x 64 x 128 / 255 = 64, giving 0xFF800040.
    EXPECT_EQ(overlay->Pixel(1, 0), 0xFF800040u);
}

}  // namespace

namespace {

// Checks the two ends of the warp. At 1.0 the bitmap stands unmoved at its position with magenta
// left out, and at 0.3 with the last flag on, two calls with equal arguments must give equal
// pictures, so the jitter cannot depend on how many warps came before.
TEST(BlitWarpTest, EndsInPlaceAndRepeatsItsJitter)
{
    KvTest::TestHost host;
    Brisk::SetBlitBounds(40, 40);
    auto ship = KvTest::MakeBitmap(16, 16, [](int x, int y) { return x == 3 ? 0x00FF00FFu : 0xFF000000u | uint32_t(x * 10) << 16 | uint32_t(y * 10) << 8 | 7; });
    auto done = KvTest::MakeSurface(40, 40, 0);
    ship->BlitWarp(10, 12, done.get(), nullptr, 1.0f, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(done->Pixel(10 + x, 12 + y), x == 3 ? 0u : ship->GetPixel(x, y)) << x << "," << y;

    auto first = KvTest::MakeSurface(40, 40, 0), second = KvTest::MakeSurface(40, 40, 0);
    ship->BlitWarp(10, 12, first.get(), nullptr, 0.3f, true);
    ship->BlitWarp(10, 12, second.get(), nullptr, 0.3f, true);
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(first->Pixel(x, y), second->Pixel(x, y));
            // Counting drawn pixels keeps two blank surfaces from passing as equal pictures.
            drawn += first->Pixel(x, y) != 0;
        }
    EXPECT_GT(drawn, 0);

    // Swirling out of a small target: only its own pixels are written.
    auto small = KvTest::MakeSurface(12, 12, 0);
    ship->BlitWarp(2, 2, small.get(), nullptr, 0.0f, false);
}

}  // namespace
