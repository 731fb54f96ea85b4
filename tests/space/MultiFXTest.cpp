/*
 * Checks a particle burst from its creation to its pixels: how it counts itself in the shared
 * store, moves, fades, measures its radius and draws. Each test starts from the same random seeds,
 * because a burst picks its particles' velocities when it is constructed. The drawing tests share
 * a helper that builds a burst and ages it by three ticks; one compares the result with a stored
 * picture, the other compares the two drawing routines pixel by pixel. The spark bitmap stays with
 * the test, which must keep it alive as long as the burst draws.
 */
#include "space/effects/MultiFX.h"

#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"
#include "space/world/EffectStore.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/GoldenPng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace {

class MultiFXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both generators are shared by the whole process, so without these seeds a burst would
        // depend on which tests ran before.
        Brisk::Reseed(7);
        Brisk::SharedCRand().Seed(7);
        // The tinting blits stay inside the screen's bounds, which the display sets.
        boundsBefore = {Brisk::BlitBoundsWidth(), Brisk::BlitBoundsHeight()};
        // Larger than any target drawn here, the biggest being 160 x 120, so only the clip
        // rectangle and the surface limit the drawing.
        Brisk::SetBlitBounds(2048, 2048);
    }
    // The bounds are global, so they are put back for the tests that follow.
    void TearDown() override { Brisk::SetBlitBounds(boundsBefore.first, boundsBefore.second); }

    std::pair<int, int> boundsBefore;

    // A 3 x 3 spark: an orange cross with keyed corners.
    std::unique_ptr<Brisk::Bitmap> MakeSpark()
    {
        auto spark = std::make_unique<Brisk::Bitmap>();
        spark->CreateSurface(3, 3, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
        Platform::Surface& s = *spark->GetSurface();
        Platform::Surface::Lock lock;
        if (s.LockPixels(lock)) {
            // Only the five pixels of the middle row and column are written; the four corners keep
            // the key colour from the fill.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x)
                    if (x == 1 || y == 1)
                        s.Row(y)[x] = (x == 1 && y == 1) ? 0xFFFFF0A0u : 0xFFF08020u;
            s.UnlockPixels();
        }
        return spark;
    }

    // The world's store the bursts count their particles in.
    EffectStore store{nullptr};
};

TEST_F(MultiFXTest, ABurstCountsItsParticlesInItsStoreWhileItLives)
{
    {
        // The inner scope ends the burst before the last check, which expects its 250 particles to
        // be taken off the store again. Its start is 100 + 10 * 0.5 = 105 across and 50 - 20 * 0.5
        // = 40 down.
        MultiFX burst(ParticleBurst{.x = 100.0f, .y = 50.0f, .vx = 10.0f, .vy = -20.0f, .speed = 300.0f, .count = 250.0f, .leadTime = 0.5f, .drag = 0.1f}, &store);
        EXPECT_EQ(store.GetParticleCount(), 250);
        EXPECT_EQ(burst.GetParticleCount(), 250);
        // It starts where the centre will be after the lead time, hidden until then.
        EXPECT_FLOAT_EQ(burst.GetX(), 105.0f);
        EXPECT_FLOAT_EQ(burst.GetY(), 40.0f);
        EXPECT_FLOAT_EQ(burst.GetStartDelay(), 0.5f);
        EXPECT_FLOAT_EQ(burst.GetVelocity().x, 10.0f);
        EXPECT_FLOAT_EQ(burst.GetDragX(), 0.1f);
        EXPECT_EQ(burst.GetParticleColor(), MultiFX::kStartColor);
        // Speeds cluster round a hundredth of the spread with a sine-shaped spread.
        for (int i = 0; i < burst.GetParticleCount(); ++i) {
            // The limit is the speed of 300 plus a hundredth of it, 303, with 0.01 left for
            // rounding.
            const Brisk::Vector2 v = burst.GetParticle(i).velocity;
            EXPECT_LE(std::hypot(v.x, v.y), 303.01f);
            EXPECT_EQ(burst.GetParticle(i).offset.x, 0.0f);
        }
    }
    EXPECT_EQ(store.GetParticleCount(), 0);
}

TEST_F(MultiFXTest, CountsOutsideTheInlineArrayAreClamped)
{
    // Zero, negative and NaN counts give no particles, 65536 is the most a burst holds, and a
    // fraction is cut off, so 3.9 gives 3.
    const struct {
        float count;
        int32_t particles;
    } cases[] = {{0.0f, 0}, {-5.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {65536.0f, 65536}, {1e9f, 65536}, {3.9f, 3}};
    for (const auto& c : cases) {
        auto burst = std::make_unique<MultiFX>(ParticleBurst{.speed = 100.0f, .count = c.count}, &store);
        EXPECT_EQ(burst->GetParticleCount(), c.particles) << c.count;
        // The store must count the clamped number and not the requested one, or the count would
        // not return to 0 when the burst goes.
        EXPECT_EQ(store.GetParticleCount(), c.particles) << c.count;
        burst.reset();
        EXPECT_EQ(store.GetParticleCount(), 0);
    }
}

TEST_F(MultiFXTest, ParticlesDragButTheCentreDriftsFreelyAndTheColourFadesToBlack)
{
    MultiFX burst(ParticleBurst{.vx = 50.0f, .speed = 400.0f, .count = 64.0f, .drag = 0.5f}, &store);
    // Its frames would end it long before the particles fade.
    burst.SetFrameDuration(100.0f);
    const Brisk::Vector2 before = burst.GetParticle(0).velocity;
    burst.Tick(0.1);
    EXPECT_FLOAT_EQ(burst.GetVelocity().x, 50.0f);
    EXPECT_FLOAT_EQ(burst.GetX(), 5.0f);
    const Brisk::Vector2 after = burst.GetParticle(0).velocity;
    // Drag takes 0.5 * 0.1 = 0.05 of the velocity in this tick, which leaves 0.95. The offset
    // below is built from the reduced velocity, so drag comes before the move.
    EXPECT_FLOAT_EQ(after.x, before.x * 0.95f);
    EXPECT_FLOAT_EQ(burst.GetParticle(0).offset.x, after.x * 0.1f);
    // 0.1 s ticks take 11 steps a tick off every channel: 224 lasts 20 ticks and a bit.
    EXPECT_EQ(burst.GetParticleColor(), 0xD5D5D5u);
    // With the tick above this makes 20, and 224 - 20 * 11 = 4. The next tick would go below zero
    // and must stop at 0 instead of wrapping round.
    for (int i = 1; i < 20; ++i)
        burst.Tick(0.1);
    EXPECT_EQ(burst.GetParticleColor(), 0x040404u);
    burst.Tick(0.1);
    EXPECT_EQ(burst.GetParticleColor(), 0u);
}

TEST_F(MultiFXTest, TheRadiusSpansTheParticlesAndHalfThePicture)
{
    auto spark = MakeSpark();
    MultiFX empty(ParticleBurst{.count = 0.0f}, &store);
    EXPECT_FLOAT_EQ(empty.GetRadius(), 0.0f);
    empty.AddFrame(spark.get(), false);
    // Without particles only half the 3 pixel picture is left, 1.5.
    EXPECT_FLOAT_EQ(empty.GetRadius(), 1.5f);

    MultiFX burst(ParticleBurst{.speed = 200.0f, .count = 500.0f}, &store);
    burst.AddFrame(spark.get(), false);
    burst.SetFrameDuration(100.0f);
    burst.Tick(0.25);
    float maxX = -1e9f, minX = 1e9f, maxY = -1e9f, minY = 1e9f;
    for (int i = 0; i < burst.GetParticleCount(); ++i) {
        const Brisk::Vector2 p = burst.GetParticle(i).offset;
        maxX = std::max(maxX, p.x), minX = std::min(minX, p.x), maxY = std::max(maxY, p.y), minY = std::min(minY, p.y);
    }
    // The radius is half the longer side of the box round the particles, not the greatest distance
    // from the centre: offsets spanning 80 by 60 give 40 + 1.5 = 41.5.
    EXPECT_FLOAT_EQ(burst.GetRadius(), std::max(maxX - minX, maxY - minY) * 0.5f + 1.5f);
    EXPECT_TRUE(burst.UsesRadiusHitBox());
}

TEST_F(MultiFXTest, TheTintSwitchFollowsTheAlpha)
{
    MultiFX burst(ParticleBurst{.count = 1.0f}, &store);
    burst.SetTint(10, 20, 30, 0);
    EXPECT_FALSE(burst.IsTintOn());
    // An alpha of 1 is the least that switches the tint on; the colour has no say in it.
    burst.SetTint(10, 20, 30, 1);
    EXPECT_TRUE(burst.IsTintOn());
}

// A burst of 600 sparks 0.3 s after it went off, over a dark blue field.
std::unique_ptr<MultiFX> SeededBurst(Brisk::Bitmap& spark, int width, int height, EffectStore& store)
{
    // The velocities are drawn here, so a caller that needs a repeatable burst must seed both
    // generators first.
    auto burst = std::make_unique<MultiFX>(ParticleBurst{.speed = 180.0f, .count = 600.0f, .drag = 0.4f}, &store);
    burst->AddFrame(&spark, false);
    burst->SetFrameDuration(100.0f);
    burst->SetClipRect(Brisk::Rect{0, 0, width, height});
    burst->MoveTo(width / 2, height / 2, false);
    // Drag works per tick, so the step size matters: three ticks leave 0.96 cubed, about 0.885 of
    // the speed, while a single tick of 0.3 would leave 0.88. Changing the steps changes the
    // golden picture.
    for (int i = 0; i < 3; ++i)
        burst->Tick(0.1);
    return burst;
}

TEST_F(MultiFXTest, ASeededBurstDrawsItsGoldenPicture)
{
    auto spark = MakeSpark();
    auto burst = SeededBurst(*spark, 160, 120, store);
    Platform::Surface target(160, 120, 0xFF101830u);
    burst->DrawTo(&target);
    const KvTest::GoldenCheck check = KvTest::CompareWithGoldenPng(KvTest::SurfacePixels(target), "tests/space/golden/multifx-burst.png");
    // A picture that was only just written has been compared with nothing, so the test is skipped
    // rather than passed.
    if (check.outcome == KvTest::GoldenCheck::Written)
        GTEST_SKIP() << check.message;
    EXPECT_EQ(check.outcome, KvTest::GoldenCheck::Matches) << check.message;
}

TEST_F(MultiFXTest, DrawingGivesThePixelsOfThePlainFormWhereverTheClipCuts)
{
    auto spark = MakeSpark();
    // In turn: the whole target, a window inside it, a strip as narrow as the spark, a clip
    // reaching past the target's edges, and an empty one.
    const Brisk::Rect clips[] = {{0, 0, 160, 120}, {50, 30, 110, 90}, {79, 0, 82, 120}, {-20, -20, 40, 300}, {0, 0, 0, 0}};
    for (const Brisk::Rect& clip : clips) {
        // Seeding again for each clip gives the same burst every time, so only the clip differs
        // between the cases.
        Brisk::Reseed(11);
        Brisk::SharedCRand().Seed(11);
        auto burst = SeededBurst(*spark, 160, 120, store);
        burst->SetClipRect(clip);
        burst->SetTint(40, 200, 90, 255);
        Platform::Surface fast(160, 120, 0xFF000000u), plain(160, 120, 0xFF000000u);
        // No tick runs between the two draws, so both routines see the same particles, over equal
        // black targets.
        burst->DrawTo(&fast);
        burst->DrawToPlain(&plain);
        int drawn = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                ASSERT_EQ(fast.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y << " clip " << clip.left << "," << clip.top;
                drawn += fast.Pixel(x, y) != 0xFF000000u;
                if (!clip.Contains(x, y))
                    ASSERT_EQ(fast.Pixel(x, y), 0xFF000000u) << "outside the clip at " << x << "," << y;
            }
        // Keeps the comparison from passing on two blank pictures; the strip and the empty clip
        // are exempt, as they may show few sparks or none.
        if (clip.Width() > 10)
            EXPECT_GT(drawn, 50);
    }
}

TEST_F(MultiFXTest, AHiddenBurstOrOneWithoutAPictureDrawsNothing)
{
    MultiFX burst(ParticleBurst{.speed = 100.0f, .count = 20.0f, .leadTime = 1.0f}, &store);
    burst.SetClipRect(Brisk::Rect{0, 0, 64, 64});
    burst.MoveTo(32, 32, false);
    // One target takes both draws, so the single scan at the end covers them together.
    Platform::Surface target(64, 64, 0xFF000000u);
    burst.DrawTo(&target);
    auto spark = MakeSpark();
    burst.AddFrame(spark.get(), false);
    burst.Tick(0.1);  // still within the lead time
    burst.DrawTo(&target);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(target.Pixel(x, y), 0xFF000000u);
}

}  // namespace
