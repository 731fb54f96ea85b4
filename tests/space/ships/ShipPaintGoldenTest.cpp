#include "engine/core/ServiceSlot.h"
#include "game/records/PaintJob.h"
#include "platform/video/Surface.h"
#include "space/SpaceSpriteSet.h"
#include "space/ships/GOtherShip.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/space/ships/ShipFixtures.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/GoldenPng.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 96;
constexpr uint32_t kBackground = 0xFF101828u;

// The picture as RGB bytes, row by row.
std::vector<uint8_t> RgbOf(const Platform::Surface& surface)
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t pixel = surface.Pixel(x, y);
            rgb.push_back(static_cast<uint8_t>(pixel >> 16));
            rgb.push_back(static_cast<uint8_t>(pixel >> 8));
            rgb.push_back(static_cast<uint8_t>(pixel));
        }
    return rgb;
}

// The Falcon hull of the sample installation in a red paint of its second style,
// drawn by the remote ship onto a dark field. The hull is drawn without its normal
// map so that the paint goes through the tinted blit, as an unlit ship's does.
TEST(ShipPaintGoldenTest, PaintedFalconMatchesItsGolden)
{
    KvTest::TempDir folder(true);
    KvTest::TestHost host;
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    std::remove("data/Ships/Falcon64_NORMAL.png");
    SpaceSpriteSet sprites;
    Brisk::ScopedService<const SpaceSpriteSet> spritesInstalled(sprites);
    KvTest::ShipWorld world;

    GOtherShip ship(Brisk::Vector2(0.0f, 1000.0f), Brisk::Vector2(0.0f, 0.0f), 0.0f);
    ship.SetHullType(6);
    ASSERT_EQ(ship.FrameCount(), 1u);
    ship.MoveTo(16, 16, false);
    ship.SetClipRect(Brisk::Rect{0, 0, kSize, kSize});
    auto unpainted = KvTest::MakeSurface(kSize, kSize, kBackground);
    ship.DrawTo(unpainted.get());
    Common::Ship::PaintJob job;
    for (int i = 0; i < 6; ++i)
        job.SetByte(i, std::array<uint8_t, 6>{200, 40, 30, 220, 1, 0}[static_cast<size_t>(i)]);
    ship.SetPaintJob(job);
    EXPECT_EQ(ship.GetCurrentBitmap()->PaintMaskWidth(), 64);
    auto surface = KvTest::MakeSurface(kSize, kSize, kBackground);
    ship.DrawTo(surface.get());
    const std::vector<uint8_t> drawn = RgbOf(*surface);

    const KvTest::GoldenCheck check =
        KvTest::CompareWithGoldenPng(KvTest::SurfacePixels(*surface), "tests/space/ships/golden/ship_paint_job.png");
    if (check.outcome == KvTest::GoldenCheck::Written)
        GTEST_SKIP() << check.message;
    EXPECT_EQ(check.outcome, KvTest::GoldenCheck::Matches) << check.message;
    // The paint changes the hull where the style's mask has weight and nowhere else.
    const std::vector<uint8_t>& mask = ship.GetCurrentBitmap()->PaintMask();
    ASSERT_EQ(mask.size(), 64u * 64u);
    const std::vector<uint8_t> plain = RgbOf(*unpainted);
    int painted = 0, unmaskedChanged = 0, redder = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const size_t at = (static_cast<size_t>(y + 16) * kSize + static_cast<size_t>(x + 16)) * 3;
            const bool changed = drawn[at] != plain[at] || drawn[at + 1] != plain[at + 1] || drawn[at + 2] != plain[at + 2];
            if (mask[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)] > 8) {
                painted += changed ? 1 : 0;
                redder += drawn[at] - drawn[at + 1] > plain[at] - plain[at + 1] ? 1 : 0;
            } else if (mask[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)] == 0) {
                unmaskedChanged += changed ? 1 : 0;
            }
        }
    EXPECT_GT(painted, 500);
    EXPECT_GT(redder, painted / 2);
    EXPECT_EQ(unmaskedChanged, 0);
}

}  // namespace
