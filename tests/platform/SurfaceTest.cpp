#include "platform/video/Surface.h"
#include "platform/system/SimdLevel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

TEST(SurfaceTest, PitchCoversWidthWithPadding)
{
    for (int width : {1, 15, 16, 640, 1024}) {
        Platform::Surface s(width, 3);
        EXPECT_GT(s.Pitch(), width * 4) << width;
        EXPECT_EQ(s.Pitch() % 4, 0);
    }
}

// A cleared surface, one made filled with a colour and one whose pixels its maker
// writes (made over memory just used and left dirty, as the heap hands it back): the
// pixels are what each promises, and the rows' padding is clear in every one.
TEST(SurfaceTest, EveryWayOfMakingOneKeepsThePaddingClear)
{
    constexpr uint32_t kColour = 0x12345678;
    for (int width : {0, 1, 15, 16, 17, 300})
        for (int height : {0, 1, 5}) {
            const size_t bytes = size_t(((std::max(width, 1) * 4 + 63) / 64 + 1) * 64) * size_t(std::max(height, 1));
            void* dirty = std::malloc(bytes);
            ASSERT_NE(dirty, nullptr);
            std::memset(dirty, 0xA5, bytes);
            std::free(dirty);
            Platform::Surface unfilled(width, height, Platform::Surface::Unfilled {});
            Platform::Surface cleared(width, height);
            Platform::Surface filled(width, height, kColour);
            for (const Platform::Surface* surface : {&unfilled, &cleared, &filled})
                for (int y = 0; y < std::max(height, 1); ++y)
                    for (int x = height > 0 ? width : 0; x < surface->Pitch() / 4; ++x)
                        ASSERT_EQ(surface->Row(y)[x], 0u) << width << " x " << height << " at " << x << ", " << y;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(cleared.Pixel(x, y), 0u) << width << " x " << height;
                    ASSERT_EQ(filled.Pixel(x, y), kColour) << width << " x " << height;
                }
        }
}

TEST(SurfaceTest, SecondLockIsBusyAndLostSurfacesRefuse)
{
    Platform::Surface s(4, 4);
    Platform::Surface::Lock lock, again;
    ASSERT_TRUE(s.LockPixels(lock));
    EXPECT_EQ(lock.pitch, s.Pitch());
    EXPECT_FALSE(s.LockPixels(again));
    EXPECT_FALSE(s.FillAll(1));
    s.UnlockPixels();
    EXPECT_TRUE(s.FillAll(0xFF123456));
    s.MarkLost();
    EXPECT_FALSE(s.LockPixels(lock));
    s.Restore();
    EXPECT_TRUE(s.LockPixels(lock));
    EXPECT_EQ(lock.pixels[0], 0u);
}

TEST(SurfaceTest, FillClipsToSurface)
{
    Platform::Surface s(4, 3);
    s.FillAll(0);
    s.Fill(2, -1, 10, 2, 7);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.Pixel(x, y), (x >= 2 && y == 0) ? 7u : 0u) << x << "," << y;
}

// A fill at each SIMD level the processor has, of rectangles starting anywhere in a
// row and of every width around the wide stores' steps: the rectangle takes the
// colour, every other pixel of a surface of random pixels keeps its own, and the
// rows' padding stays clear.
TEST(SurfaceTest, FillWritesExactlyItsRectangleAtEveryLevel)
{
    using Platform::SimdLevel;
    constexpr int kWidth = 211, kHeight = 4;
    constexpr uint32_t kColour = 0xFF0A1B2C;
    std::mt19937 random(77);
    Platform::Surface surface(kWidth, kHeight);
    std::vector<uint32_t> before(size_t(kWidth) * kHeight);
    for (SimdLevel level : {SimdLevel::kPlain, SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512}) {
        if (!Platform::ProcessorHas(level))
            continue;
        Platform::ForceSimdLevel(level);
        for (int left : {-3, 0, 1, 5, 15, 16, 17})
            for (int width : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 200, 240}) {
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        surface.Row(y)[x] = before[size_t(y) * kWidth + x] = uint32_t(random());
                ASSERT_TRUE(surface.Fill(left, 1, width, 2, kColour));
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const bool inside = y >= 1 && y < 3 && x >= left && x < left + width;
                        ASSERT_EQ(surface.Pixel(x, y), inside ? kColour : before[size_t(y) * kWidth + x])
                            << "level " << int(level) << " left " << left << " width " << width << " at " << x << ", " << y;
                    }
                    for (int x = kWidth; x < surface.Pitch() / 4; ++x)
                        ASSERT_EQ(surface.Row(y)[x], 0u) << "padding, level " << int(level) << " width " << width;
                }
            }
    }
    Platform::ClearForcedSimdLevel();
}

TEST(SurfaceTest, KeyedBlitSkipsMagentaWhateverTheAlphaAndClips)
{
    Platform::Surface source(3, 2), target(4, 4);
    source.SetColorKey(0xFF00FF);
    const uint32_t pixels[2][3] = {{0xFF00FF00, 0x00FF00FF, 0xFFFF00FF}, {0x11111111, 0x22222222, 0x33333333}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.Row(y)[x] = pixels[y][x];
    target.FillAll(0xAAAAAAAA);
    ASSERT_TRUE(target.Blit(2, 3, source, Platform::PixelRect{0, 0, 3, 2}, true));
    EXPECT_EQ(target.Pixel(2, 3), 0xFF00FF00u);
    EXPECT_EQ(target.Pixel(3, 3), 0xAAAAAAAAu);  // keyed out
    EXPECT_EQ(target.Pixel(1, 3), 0xAAAAAAAAu);

    // Negative placement clips the source's top-left away.
    target.FillAll(0);
    ASSERT_TRUE(target.Blit(-1, -1, source, Platform::PixelRect{0, 0, 3, 2}, false));
    EXPECT_EQ(target.Pixel(0, 0), 0x22222222u);
    EXPECT_EQ(target.Pixel(1, 0), 0x33333333u);
    EXPECT_EQ(target.Pixel(2, 0), 0u);
    EXPECT_FALSE(target.Blit(0, 0, target, Platform::PixelRect{0, 0, 1, 1}, false));
}

}  // namespace
