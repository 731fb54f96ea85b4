#include "screens/colony/BurstPreview.h"

#include "tests/support/GoldenPng.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>
#include <vector>

namespace FileBurstPreviewTest {
namespace {

constexpr int kSize = 180;

struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kSize) * kSize, 0);
    BurstPreview::Pixels View() { return {pixels.data(), kSize, kSize, kSize}; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * kSize + size_t(x)]; }
    int Count(uint32_t color) const
    {
        int n = 0;
        for (uint32_t p : pixels)
            n += p == color;
        return n;
    }
};

}  // namespace

TEST(BurstPreviewTest, TheMilitarySetsThePaceOfTheBursts)
{
    struct Case {
        float strength;
        float interval;
        int bursts;
    };
    // The timer must exceed the interval: one second shows 6 bursts in 7 seconds.
    const Case cases[] = {{0.0f, 1.0f, 6}, {10000.0f, 0.5f, 14}, {50000.0f, 0.5f, 14}, {2500.0f, 0.75f, 9}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BurstPreview::BurstInterval(c.strength), c.interval) << c.strength;
        EXPECT_EQ(BurstPreview::BurstCount(c.interval), c.bursts) << c.strength;
    }
}

TEST(BurstPreviewTest, OneShotABurstFliesStraightUpWhateverTheStyle)
{
    for (int style = 0; style < 8; ++style) {
        Canvas canvas;
        BurstPreview::Draw(canvas.View(), 1.0f, 1, style);
        // Every bright dot pixel lies in the two columns right of the centre, above it.
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (canvas.At(x, y) == BurstPreview::BrightDot()) {
                    EXPECT_TRUE(x == 90 || x == 91) << style << ": " << x << "," << y;
                    EXPECT_LT(y, 90) << style;
                }
            }
        }
        // Six bursts of one dot; the marker at the top of the ring covers part of the last.
        EXPECT_GE(canvas.Count(BurstPreview::BrightDot()), 5 * 4) << style;
    }
}

TEST(BurstPreviewTest, NoShotsLeaveOnlyTheRingAndTheMarks)
{
    Canvas canvas;
    BurstPreview::Draw(canvas.View(), 1.0f, 0, 3);
    EXPECT_EQ(canvas.Count(BurstPreview::BrightDot()), 0);
    EXPECT_EQ(canvas.Count(BurstPreview::DarkDot()), 0);
    EXPECT_GT(canvas.Count(BurstPreview::kRing), 200);
    EXPECT_EQ(canvas.Count(BurstPreview::kCannon), 25);
    EXPECT_EQ(canvas.Count(BurstPreview::kMarker), 25);
    EXPECT_EQ(canvas.At(90, 90), BurstPreview::kCannon);
    EXPECT_EQ(canvas.At(0, 0), BurstPreview::kTransparent);

    // Figures from the server that make no sense draw what is safe: no buffer, a
    // negative interval, a vast shot count, a tiny canvas.
    BurstPreview::Draw({}, 1.0f, 5, 2);
    BurstPreview::Draw(canvas.View(), -1.0f, 5, 2);
    BurstPreview::Draw(canvas.View(), 0.5f, 1 << 30, 99);
    std::vector<uint32_t> tiny(4, 0);
    BurstPreview::Draw({tiny.data(), 2, 2, 2}, 0.5f, 7, 7);
    EXPECT_EQ(tiny[0], BurstPreview::kTransparent);
}

TEST(BurstPreviewTest, AWideBurstMatchesItsPicture)
{
    Canvas canvas;
    BurstPreview::Draw(canvas.View(), 0.75f, 5, 3);
    KvTest::ScreenPixels drawing;
    drawing.width = drawing.height = kSize;
    for (uint32_t p : canvas.pixels)
        drawing.pixels.push_back(p & 0xFFFFFFu);
    const KvTest::GoldenCheck check = KvTest::CompareWithGoldenPng(drawing, "tests/screens/colony/golden/burst_wide.png");
    EXPECT_NE(check.outcome, KvTest::GoldenCheck::Differs) << check.message;
    EXPECT_NE(check.outcome, KvTest::GoldenCheck::Unreadable) << check.message;
}

}  // namespace FileBurstPreviewTest
