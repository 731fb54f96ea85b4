/*
 * Checks bitmap drawing pixel by pixel: plain, keyed, alpha, stretched and darkened blits, bitmap
 * copies, outlines and lines. A test usually generates texels from a small function, draws them
 * onto an in-memory surface with a known fill, and compares the result with values worked out in
 * the test itself. The fill matters as much as the picture, because a pixel still holding it
 * proves that clipping or keying left it alone. The blit bounds and the line colour are set
 * through free functions rather than on a bitmap, so the tests that depend on them set them before
 * drawing.
 */
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Brisk::Bitmap;
using Brisk::Rect;
using KvTest::MakeBitmap;
using KvTest::MakeSurface;

// Packs a texel's own coordinates into its colour, so a wrong pixel shows which texel was taken:
// Ramp(3, 2) is 0xFF030240. Both coordinates must stay below 256 or they spill into the
// neighbouring byte.
uint32_t Ramp(int x, int y)
{
    return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x40;
}

TEST(ByteTablesTest, ConversionsAtTheirEnds)
{
    EXPECT_EQ(Brisk::UnitToByte(1.0f), 255);
    EXPECT_EQ(Brisk::FloatToByte(1.0f), 255);
    EXPECT_EQ(Brisk::FloatToByte(0.5f), 128);
    EXPECT_EQ(Brisk::FloatToByte(-3.0f), 0);
    EXPECT_EQ(Brisk::ByteToUnit(255), 1.0f);
    EXPECT_EQ(Brisk::ByteToSigned(255), 1.0f);
    EXPECT_EQ(Brisk::ByteToFraction(128), 0.5f);
    EXPECT_EQ(Brisk::PackRGB(255, 0, 255), 0xFF00FFu);
}

TEST(BlitTest, ClipsAtEveryEdgeOfTheTarget)
{
    auto bitmap = MakeBitmap(32, 8, Ramp);
    struct Case {
        int x, y;
    };
    // In order: 22 columns left at the left edge; 14 columns and 5 rows at the top right corner; a
    // single column cut at the bottom; a 4 by 2 corner at the bottom right; and a placement wholly
    // off the target, which still returns 0.
    for (const Case c : {Case{-10, 0}, Case{50, -3}, Case{-31, 5}, Case{60, 8}, Case{-40, 0}}) {
        auto target = MakeSurface(64, 10, 0xFF000000);
        EXPECT_EQ(bitmap->Blit(c.x, c.y, target.get(), nullptr, false), 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 64; ++x) {
                // Maps the target pixel back to its texel; anything outside the 32 by 8 picture
                // must still hold the fill.
                int u = x - c.x, v = y - c.y;
                uint32_t want = (u >= 0 && u < 32 && v >= 0 && v < 8) ? Ramp(u, v) : 0xFF000000u;
                ASSERT_EQ(target->Pixel(x, y), want) << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST(BlitTest, SourceRectangleIsLimitedToTheBitmap)
{
    auto bitmap = MakeBitmap(4, 4, Ramp);
    auto target = MakeSurface(8, 8, 0);
    // Only columns 0 to 3 of row 2 exist. Cutting the two missing columns on the left does not
    // shift the placement: texel 0 lands at x = 1, not x = 3.
    Rect source{-2, 2, 10, 3};
    bitmap->Blit(1, 1, target.get(), &source, false);
    EXPECT_EQ(target->Pixel(1, 1), Ramp(0, 2));
    EXPECT_EQ(target->Pixel(4, 1), Ramp(3, 2));
    EXPECT_EQ(target->Pixel(5, 1), 0u);
    EXPECT_EQ(target->Pixel(1, 2), 0u);
}

TEST(BlitTest, KeyedCopiesSkipOnlyTransparentMagenta)
{
    // The key is the whole word 0x00FF00FF, so the opaque magenta in the middle is ordinary colour
    // and gets copied.
    auto bitmap = MakeBitmap(3, 1, [](int x, int) { return x == 0 ? 0x00FF00FFu : x == 1 ? 0xFFFF00FFu : 0xFF123456u; });
    auto back = MakeSurface(4, 2, 0xFF000000);
    {
        // While this lock is in scope, a blit with a null target draws on the back buffer.
        KvTest::LockedBackBuffer locked(*back);
        bitmap->Blit(1, 0, nullptr, nullptr, true);
        bitmap->Blit(1, 1, back.get(), nullptr, false);
    }
    EXPECT_EQ(back->Pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(back->Pixel(2, 0), 0xFFFF00FFu);
    EXPECT_EQ(back->Pixel(3, 0), 0xFF123456u);
    EXPECT_EQ(back->Pixel(1, 1), 0x00FF00FFu);
    // Without a locked back buffer a null target draws nothing, and hidden bitmaps never draw.
    EXPECT_EQ(bitmap->Blit(0, 0, nullptr, nullptr, true), 0);
    bitmap->SetHidden(true);
    auto target = MakeSurface(4, 1, 7);
    bitmap->Blit(0, 0, target.get(), nullptr, false);
    EXPECT_EQ(target->Pixel(0, 0), 7u);
}

TEST(BlitAlphaTest, BlendsAndRefusesOverhangs)
{
    KvTest::TempDir dir(true);
    // The alpha blit measures overhangs against these bounds, not against the size of the target
    // it is given.
    Brisk::SetBlitBounds(40, 20);
    auto bitmap = MakeBitmap(32, 2, [](int x, int y) { return y == 0 ? 0x80FFFFFFu : (x == 0 ? 0x80C86400u : x == 1 ? 0u : 0xFF0000FFu); });
    bitmap->SetAlpha(128);
    auto target = MakeSurface(40, 20, 0x11FFFFFF);
    bitmap->GetSurface()->Row(1)[0] = 0x80C86400u;
    bitmap->GetSurface()->Row(1)[1] = 0x00000000u;
    bitmap->GetSurface()->Row(1)[2] = 0xFF0000FFu;
    // Gives the first blended pixel a blue of 100 to mix with, while its red and green start at 0.
    target->Row(1)[0] = 0xFF000064u;
    EXPECT_EQ(bitmap->Blit(0, 0, target.get(), nullptr, false), 0);  // per-pixel alpha goes to the alpha blit
    EXPECT_EQ(target->Pixel(5, 0), 0x11FFFFFFu);                    // white over white stays white
    const float w = 128 / 255.0f;
    // Weights source and destination by the texel's alpha, scales by 256 and truncates; the 255.9
    // cap keeps full white at 255. With w = 128 / 255, 200 over 0 gives 100, 100 over 0 gives 50
    // and 0 over 100 gives 49.
    auto mix = [&](int s, int d) { return uint32_t(std::min((s / 255.0f * w + d / 255.0f * (1 - w)) * 256.0f, 255.9f)); };
    EXPECT_EQ(target->Pixel(0, 1), 0xFF000000u | mix(200, 0) << 16 | mix(100, 0) << 8 | mix(0, 100));
    EXPECT_EQ(target->Pixel(1, 1), 0x11FFFFFFu);
    // An opaque texel replaces the whole pixel, alpha included, whereas the blended pixels keep
    // the destination's alpha byte.
    EXPECT_EQ(target->Pixel(2, 1), 0xFF0000FFu);

    // Each placement crosses one edge of the 40 by 20 bounds: the left, the right (30 + 32 = 62)
    // and the bottom (19 + 2 = 21). Unlike the plain blit, this one then draws nothing at all.
    auto fresh = MakeSurface(40, 20, 0);
    bitmap->BlitAlpha(-1, 0, fresh.get(), nullptr, false);
    bitmap->BlitAlpha(30, 0, fresh.get(), nullptr, false);
    bitmap->BlitAlpha(0, 19, fresh.get(), nullptr, false);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(fresh->Pixel(x, y), 0u);
    EXPECT_TRUE(KvTest::ReadFile("debug.log").ends_with("]: Alpha blit: screenX is 30 srLeft is 0 srRight is 32\n"));
    // Inside the screen bounds but outside a smaller target: clipped to the target.
    auto small = MakeSurface(8, 1, 0);
    bitmap->BlitAlpha(0, 0, small.get(), nullptr, false);
    EXPECT_EQ(small->Pixel(7, 0), 0x00808080u);
}

TEST(BlitStretchedTest, ScalesClipsAndReportsTheClippedRectangle)
{
    auto bitmap = MakeBitmap(4, 2, Ramp);
    auto target = MakeSurface(10, 10, 0);
    Rect destination{-2, 1, 6, 5};  // 2x in both directions, two columns off the left edge
    Rect clip{0, 0, 5, 10};
    // The destination is also an output: it comes back cut to the target and the clip, here
    // columns 0 to 4.
    bitmap->BlitStretched(destination, target.get(), nullptr, &clip, false, 0);
    EXPECT_EQ(destination.left, 0);
    EXPECT_EQ(destination.right, 5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            uint32_t want = 0;
            if (x < 5 && y >= 1 && y < 5)
                want = Ramp(1 + x * 3 / 5, (y - 1) / 2);
            ASSERT_EQ(target->Pixel(x, y), want) << x << "," << y;
        }

    auto keyed = MakeBitmap(2, 1, [](int x, int) { return x == 0 ? 0xFF00FF00u : 0xFF123456u; });
    auto out = MakeSurface(4, 1, 9);
    Rect all{0, 0, 4, 1};
    // The key is compared on colour alone, so the opaque 0xFF00FF00 texel is skipped too.
    keyed->BlitStretched(all, out.get(), nullptr, nullptr, true, 0x00FF00);
    EXPECT_EQ(out->Pixel(0, 0), 9u);
    EXPECT_EQ(out->Pixel(1, 0), 9u);
    EXPECT_EQ(out->Pixel(3, 0), 0xFF123456u);
}

// Keyed stretching of random pixels, up and down in size, on many rows: each
// destination pixel takes the texel at i x source / destination in both directions,
// unless that texel's colour is the key, which keeps the destination.
TEST(BlitStretchedTest, KeyedScalingOfRandomPixelsTakesEachTexelOrKeepsTheDestination)
{
    constexpr int kWide = 13, kHigh = 7;
    // A fixed seed makes a failure repeat with the same pixels.
    std::mt19937 random(9);
    std::vector<uint32_t> texels(kWide * kHigh);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = i % 3 == 0 ? (uint32_t(random()) & 0xFF000000u) | 0x00FF00u : uint32_t(random());
    auto bitmap = MakeBitmap(kWide, kHigh, [&](int x, int y) { return texels[size_t(y * kWide + x)]; });
    // Exact doubling, uneven enlargement, shrinking, the original size, and a mix that widens to
    // 33 columns while squeezing 7 rows into 4.
    for (Rect destination : {Rect{0, 0, 26, 14}, Rect{3, 2, 40, 30}, Rect{1, 1, 9, 5}, Rect{0, 0, 13, 7}, Rect{2, 5, 35, 9}}) {
        auto target = MakeSurface(40, 30, 0);
        std::vector<uint32_t> background(40 * 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                target->Row(y)[x] = background[size_t(y * 40 + x)] = uint32_t(random());
        // The blit may rewrite the rectangle it is given, so the expectations below use the
        // untouched original.
        Rect placed = destination;
        bitmap->BlitStretched(placed, target.get(), nullptr, nullptr, true, 0x00FF00);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                uint32_t want = background[size_t(y * 40 + x)];
                if (x >= destination.left && x < destination.right && y >= destination.top && y < destination.bottom) {
                    // Integer division rounds down: at x = 20 in the 37 wide placement, 17 x 13 /
                    // 37 picks column 5.
                    const int column = (x - destination.left) * kWide / destination.Width();
                    const int row = (y - destination.top) * kHigh / destination.Height();
                    const uint32_t texel = texels[size_t(row * kWide + column)];
                    if ((texel & 0xFFFFFF) != 0x00FF00)
                        want = texel;
                }
                ASSERT_EQ(target->Pixel(x, y), want) << "at " << x << "," << y << " of " << destination.Width() << "x" << destination.Height();
            }
    }
}

TEST(BlitDarkenedTest, DarkensOpaquePixelsAndClips)
{
    auto bitmap = MakeBitmap(3, 1, [](int x, int) { return x == 1 ? 0x00FF00FFu : 0x40FF8010u; });
    auto target = MakeSurface(2, 1, 5);
    bitmap->BlitDarkened(-1, 0, target.get(), nullptr, 128);
    EXPECT_EQ(target->Pixel(0, 0), 5u);
    // Darkening by 128 keeps 127 / 255 of a channel, truncated: 255 becomes 127, 128 becomes 63
    // and 16 becomes 7. The result is opaque although the texel's alpha was 0x40.
    auto channel = [](int c) { return uint32_t(c / 255.0f * 127.0f); };
    EXPECT_EQ(target->Pixel(1, 0), 0xFF000000u | channel(255) << 16 | channel(128) << 8 | channel(16));
}

TEST(BlitCopyTest, CopiesTheOverlapOfDifferentSizes)
{
    auto from = MakeBitmap(5, 3, Ramp);
    // Only the shared 3 by 3 area is copied, so the extra fourth row keeps its 1.
    auto to = MakeBitmap(3, 4, [](int, int) { return 1u; });
    from->BlitCopy(*to);
    EXPECT_EQ(to->GetPixel(2, 2), Ramp(2, 2));
    EXPECT_EQ(to->GetPixel(2, 3), 1u);
}

TEST(FillOutlineTest, FillsTheRunsInsideThePlacement)
{
    auto bitmap = MakeBitmap(3, 3, [](int, int) { return 0xFF000000u; });
    bitmap->BuildOutline();
    auto target = MakeSurface(4, 4, 0);
    Rect source{1, 0, 3, 3};
    EXPECT_EQ(bitmap->FillOutline(2, 1, target.get(), &source, 7), 0);
    // The solid square's outline is its border, so the centre texel (1, 1) leaves the hole at (2,
    // 2). Source column 0 is cut off, and column 1 lands at x = 2.
    const char* expected[] = {"0000", "0077", "0007", "0077"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target->Pixel(x, y), expected[y][x] == '7' ? 7u : 0u) << x << "," << y;
}

TEST(DrawLineTest, DashesClipsAndSteps)
{
    // With a dash of 2, one step is drawn and two are skipped, which gives the pixels at 0, 3, 6
    // and 9 below. A dash of 0 skips nothing.
    EXPECT_FALSE(Bitmap::DashSkip(3, 2.0f));
    EXPECT_TRUE(Bitmap::DashSkip(4, 2.0f));
    EXPECT_TRUE(Bitmap::DashSkip(5, 0.25f));
    EXPECT_FALSE(Bitmap::DashSkip(6, 0.25f));
    EXPECT_FALSE(Bitmap::DashSkip(1, 0.0f));

    Bitmap painter;
    Brisk::SetLineColor(1, 2, 3);
    auto target = MakeSurface(12, 6, 0);
    painter.DrawLine(target.get(), Rect{0, 0, 12, 6}, 0, 0, 9, 0, 2.0f);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(target->Pixel(x, 0), (x % 3 == 0 && x <= 9) ? 0xFF010203u : 0u) << x;
    painter.DrawLine(target.get(), Rect{0, 0, 12, 6}, 6, 5, 0, 3, 0.0f);  // ends swapped, shallow
    for (int x = 0; x <= 6; ++x) {
        // The line climbs two rows over six columns, so y is 3 + x / 3 rounded down, whichever end
        // is given first.
        int y = x < 3 ? 3 : x < 6 ? 4 : 5;
        EXPECT_EQ(target->Pixel(x, y), 0xFF010203u) << x;
    }
    auto clipped = MakeSurface(6, 6, 0);
    painter.DrawLine(clipped.get(), Rect{2, 2, 20, 20}, 0, 0, 9, 9, 0.0f);  // diagonal, clip larger than target
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(clipped->Pixel(x, y), (x == y && x >= 2) ? 0xFF010203u : 0u) << x << "," << y;
    // A line whose two ends coincide still paints its single pixel.
    auto dot = MakeSurface(3, 3, 0);
    painter.DrawLine(dot.get(), Rect{0, 0, 3, 3}, 1, 1, 1, 1, 0.0f);
    EXPECT_EQ(dot->Pixel(1, 1), 0xFF010203u);
}

}  // namespace
