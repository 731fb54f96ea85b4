#include "client/StarFieldBackground.h"

#include "client/StarLanes.h"

#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "platform/system/SimdLevel.h"
#include "platform/video/Surface.h"
#include "tests/ui/UiTestServices.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace FileStarFieldBackgroundTest {
namespace {

using Star = StarFieldBackground::Star;
constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kInside = StarFieldBackground::kAreaBits | StarFieldBackground::kFullColourBits;

// A star field over a 1024 x 768 view, made from generators seeded with `seed`.
class StarField : public ::testing::Test {
protected:
    void Make(int32_t galaxyId, uint32_t seed = 99)
    {
        Brisk::Reseed(seed);
        Brisk::SharedCRand().Seed(seed);
        field_.Init(Brisk::Rect{0, 0, kWidth, kHeight});
        field_.Generate(galaxyId);
    }
    std::vector<uint32_t> Draw(bool plain)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0);
        const Brisk::Rect clip{-50, -50, kWidth + 50, kHeight + 50};  // wider than the surface
        if (plain)
            field_.DrawStarsPlain(pixels.data(), kWidth * 4, kWidth, kHeight, clip);
        else
            field_.DrawStars(pixels.data(), kWidth * 4, kWidth, kHeight, clip);
        return pixels;
    }

    StarFieldBackground field_;
};

bool SameStars(const std::vector<Star>& a, const std::vector<Star>& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(Star) * a.size()) == 0;
}

TEST_F(StarField, TheGalaxyIdShapesTheBand)
{
    EXPECT_EQ(StarFieldBackground::ArmsValue(0), 6);
    EXPECT_EQ(StarFieldBackground::ArmsValue(14), 6);
    EXPECT_EQ(StarFieldBackground::ArmsValue(13), 19);
    EXPECT_EQ(StarFieldBackground::ArmsValue(-1), 19);
    // Ids with the same arms value give the same stars from the same generators...
    Make(0);
    const std::vector<Star> first = field_.Stars();
    Make(14);
    EXPECT_TRUE(SameStars(first, field_.Stars()));
    // ...and other stars from generators seeded otherwise.
    Make(14, 100);
    EXPECT_FALSE(SameStars(first, field_.Stars()));
    EXPECT_TRUE(SameStars(field_.Stars(), field_.HomeStars()));

    // An even arms value runs the band along x (x is a whole pixel of the width); an
    // odd one along y (y is the position along the band times the aspect).
    const float aspect = float(kHeight) / float(kWidth);
    for (const Star& star : field_.Stars()) {
        ASSERT_EQ(star.x, std::floor(star.x));
        ASSERT_GE(star.x, 0.0f);
        ASSERT_LT(star.x, float(kWidth));
    }
    Make(1);
    for (const Star& star : field_.Stars()) {
        const float along = star.y / aspect;
        ASSERT_NEAR(along, std::round(along), 0.01f);
        ASSERT_GE(star.y, 0.0f);
        ASSERT_LT(star.y, float(kHeight));
    }
}

TEST_F(StarField, OnlyTheLastNineteenStarsAreOfTheNearestClass)
{
    Make(3);
    const std::vector<Star>& stars = field_.Stars();
    for (int n = 0; n < StarFieldBackground::kStars; ++n) {
        const Star& star = stars[static_cast<size_t>(n)];
        ASSERT_EQ(star.starClass == 11, n >= 31981) << n;
        ASSERT_GE(star.starClass, 0);
        ASSERT_EQ(star.colour & StarFieldBackground::kFullColourBits, StarFieldBackground::kFullColourBits);
        ASSERT_EQ(star.colour & StarFieldBackground::kAreaBits, 0u);
        if (star.starClass >= 10) {
            // The near classes are grey.
            const uint32_t r = star.colour >> 16 & 0xFF, g = star.colour >> 8 & 0xFF, b = star.colour & 0xFF;
            ASSERT_TRUE(r == g && g == b) << n;
        }
    }
    EXPECT_EQ(stars[0].starClass, 0);
    EXPECT_EQ(stars[31980].starClass, 10);
}

TEST_F(StarField, TheColourTables)
{
    const std::vector<std::pair<int, int>> rolls = {{99, 0}, {77, 0}, {76, 1}, {62, 1}, {61, 2}, {45, 2}, {44, 3}, {42, 3}, {41, 4},
        {28, 4}, {27, 5}, {6, 5}, {5, 6}, {1, 6}, {0, 7}};
    for (const auto& [roll, type] : rolls)
        EXPECT_EQ(StarFieldBackground::ColourTypeFor(roll), type) << roll;
    EXPECT_EQ(StarFieldBackground::TintForType(2), (std::array<int32_t, 3>{255, 64, 64}));
    EXPECT_FLOAT_EQ(StarFieldBackground::ClassFactor(6), 0.125f * 0.35f);
    EXPECT_TRUE(StarFieldBackground::IsFrontNebulaFrame(5));
    EXPECT_FALSE(StarFieldBackground::IsFrontNebulaFrame(8));
}

TEST_F(StarField, NormalFlightMovesOnlyTheNearStars)
{
    Make(4);
    const std::vector<Star> before = field_.Stars();
    field_.Scroll(10.0f, -4.0f, 0.0f, 0.0f);
    const std::vector<Star>& after = field_.Stars();
    for (size_t i = 0; i < after.size(); ++i) {
        const Star& was = before[i];
        const Star& now = after[i];
        if (was.starClass < 10) {
            ASSERT_EQ(now.x, was.x);
            ASSERT_EQ(now.y, was.y);
        } else {
            const float w = float((i % 256) * (i % 256)) * 0.000025f + 0.25f;
            ASSERT_FLOAT_EQ(now.x, was.x + StarFieldBackground::ClassFactor(was.starClass) * 10.0f * w);
        }
    }
}

TEST_F(StarField, TheFlyingAreaAndTheInnerZone)
{
    Make(5);
    const float cx = field_.CentreX(), cy = field_.CentreY();
    // Class 5 stars at world distances 100 (inner zone), 400 (inside) and 5001 (outside)
    // from the system's centre, the ship at the centre; a class 1 star far out.
    field_.SetStar(0, Star{cx + 100.0f, cy, 0x123456u, 5});
    field_.SetStar(2, Star{cx + 400.0f, cy, 0x123456u, 5});
    field_.SetStar(4, Star{cx, cy + 5001.0f, 0x123456u, 5});
    field_.SetStar(6, Star{cx, cy + 9000.0f, 0x123456u, 1});
    field_.Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    const std::vector<Star>& stars = field_.Stars();
    EXPECT_EQ(stars[0].colour & kInside, StarFieldBackground::kFullColourBits);
    EXPECT_EQ(stars[2].colour & kInside, kInside);
    EXPECT_EQ(stars[4].colour & kInside, StarFieldBackground::kFullColourBits);
    EXPECT_EQ(stars[6].colour & kInside, kInside);
    // Without an inner zone nothing near the centre is left out.
    field_.SetInnerRadius(0.0f);
    field_.Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(stars[0].colour & kInside, kInside);
    // Behind the radar the stars are dimmed.
    field_.SetRadarCorner(cx + 50.0f, cy - 10.0f);
    field_.Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(stars[0].colour & kInside, StarFieldBackground::kAreaBits);
    EXPECT_EQ(stars[6].colour & kInside, kInside);
}

TEST_F(StarField, StarsBeyondTheAreaFormARingOfEvenStars)
{
    Make(6);
    const float cx = field_.CentreX(), cy = field_.CentreY();
    for (int i = 0; i < StarFieldBackground::kStars; ++i)
        field_.SetStar(i, Star{-100.0f, -100.0f, kInside, 5});  // inside the area, off the surface
    field_.UpdateView(0.0f, 0.0f, 20.0f);  // zoomed out: the edge (radius 5000) is 250 pixels out
    field_.SetStar(10, Star{cx + 250.025f, cy, 0x0F204080u, 5});  // 5000.5 units out, even: on the ring
    field_.SetStar(11, Star{cx, cy - 250.025f, 0x0F204080u, 5});  // odd: not drawn
    field_.SetStar(12, Star{cx + 10.0f, cy + 10.0f, 0x0F00FF00u, 5});  // inside the area without its bits: not drawn
    field_.SetStar(14, Star{cx - 450.0f, cy, 0x0F808080u, 10});  // 9000 out: on the ring, with its right neighbour
    const std::vector<uint32_t> pixels = Draw(false);
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] != 0)
                lit.emplace_back(x, y);
    ASSERT_EQ(lit.size(), 3u);
    for (const auto& [x, y] : lit) {
        EXPECT_EQ(y, int(cy));
        EXPECT_TRUE(std::abs(x - int(cx + 250.0f)) <= 1 || std::abs(x - int(cx - 250.0f)) <= 2) << x;
    }
    EXPECT_EQ(pixels[static_cast<size_t>(lit[0].second) * kWidth + static_cast<size_t>(lit[0].first)], 0xFF808080u);
    EXPECT_EQ(pixels[static_cast<size_t>(lit[1].second) * kWidth + static_cast<size_t>(lit[1].first)], 0xFF404040u);
    EXPECT_EQ(pixels[static_cast<size_t>(lit[2].second) * kWidth + static_cast<size_t>(lit[2].first)], 0xFF204080u);
}

TEST_F(StarField, PlainDrawingGreysDimmedStars)
{
    Make(7);
    for (int i = 0; i < StarFieldBackground::kStars; ++i)
        field_.SetStar(i, Star{0.0f, 0.0f, 0, 5});
    field_.SetStar(0, Star{10.0f, 10.0f, StarFieldBackground::kAreaBits | 0x4080C8u, 5});
    field_.SetStar(1, Star{20.0f, 10.0f, kInside | 0x4080C8u, 11});
    field_.SetStar(2, Star{1023.0f, 767.0f, kInside | 0x4080C8u, 11});  // its neighbours fall off the surface
    const std::vector<uint32_t> plain = Draw(true);
    EXPECT_EQ(plain[10 * kWidth + 10], 0xFF323232u);
    EXPECT_EQ(plain[10 * kWidth + 20], 0xFF4080C8u);
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_EQ(plain[static_cast<size_t>(10 + dy) * kWidth + 20 + dx], 0xFF204064u);
    const std::vector<uint32_t> full = Draw(false);
    EXPECT_EQ(full[10 * kWidth + 10], 0xFF306096u);  // three quarters of each channel
}

// Stars wholly inside the clip are drawn without a test per pixel, the others pixel
// by pixel: a view drawn in narrow strips, whose edges cut through many stars, holds
// exactly the pixels of the view drawn at once, stars of every class among them.
TEST_F(StarField, AViewDrawnInStripsEqualsTheViewDrawnWhole)
{
    Make(3);
    // Every class, on and next to the strips' edges, the dimmed ones too.
    for (int i = 0; i < 400; ++i) {
        const uint32_t bits = i % 3 == 0 ? StarFieldBackground::kAreaBits : kInside;
        field_.SetStar(i, Star{float(i * 61 % kWidth) + float(i % 3) - 1.0f, float(i * 47 % kHeight) + float(i % 5) - 2.0f,
                               bits | (0x102030u * uint32_t(i % 7 + 1)), i % StarFieldBackground::kClasses});
    }
    const std::vector<uint32_t> whole = Draw(false);
    for (const bool columns : {true, false}) {
        std::vector<uint32_t> strips(static_cast<size_t>(kWidth) * kHeight, 0);
        const int step = columns ? 61 : 47, end = columns ? kWidth : kHeight;
        for (int from = -1; from < end; from += step) {
            const Brisk::Rect clip = columns ? Brisk::Rect{from, 0, from + step, kHeight} : Brisk::Rect{0, from, kWidth, from + step};
            field_.DrawStars(strips.data(), kWidth * 4, kWidth, kHeight, clip);
        }
        for (size_t i = 0; i < whole.size(); ++i)
            ASSERT_EQ(strips[i], whole[i]) << (columns ? "columns" : "rows") << " at " << i % kWidth << "," << i / kWidth;
    }
}

// The stars looked at eight at a time (StarLanes: the plain ones stored at once, the
// unseen ones passed over, the rest drawn one by one in order) give exactly the
// pixels of every star drawn one by one, as a processor without AVX2 draws them:
// a whole generated field (off the view, in the inner zone, on the flying area's
// ring when zoomed out, dimmed behind the radar) and stars put at and around every
// edge of each clip, of every class and shape, at one pixel in both orders (a plain
// star under a cross and over it), not plottable (NaN, infinite, 1e8 and past) and
// with some of their state bits only; fields whose size is no multiple of eight or
// of a block; clips wider than, inside, off the corner of the surface and a few
// pixels wide; the warp's drawing of the home stars too. Drawn into a patterned
// surface, so a pixel written that should not be shows.
TEST(StarFieldLanes, StarsLookedAtEightAtATimeGiveTheStarsDrawnOneByOne)
{
    constexpr int kViewWidth = 320, kViewHeight = 200;
    const std::vector<Brisk::Rect> clips = {{-50, -50, kViewWidth + 50, kViewHeight + 50}, {0, 0, kViewWidth, kViewHeight}, {17, 9, 200, 150},
                                            {-30, 180, 40, 260}, {100, 100, 101, 101}, {100, 100, 103, 103}, {5, 5, 7, 190}};
    const float weird[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.0e8f,
                           -1.0e8f, 99999992.0f, -99999992.0f, 9.9e7f, -0.0f, -0.5f, -1.5f};
    const uint32_t states[] = {StarFieldBackground::kAreaBits | StarFieldBackground::kFullColourBits, StarFieldBackground::kAreaBits,
                               StarFieldBackground::kFullColourBits, 0x70000000u | StarFieldBackground::kFullColourBits, 0xF7000000u, 0u};
    const int32_t classes[] = {-1, 0, 5, 9, 10, 11, 12};
    const auto pattern = [] {
        std::vector<uint32_t> pixels(static_cast<size_t>(kViewWidth) * kViewHeight);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0x01000000u * uint32_t(i % 5) + uint32_t(i % 253);
        return pixels;
    };
    const auto draw = [&](const StarFieldBackground& field, const Brisk::Rect& clip, bool eightAtATime, bool warp) {
        if (eightAtATime)
            Platform::ClearForcedSimdLevel();
        else
            Platform::ForceSimdLevel(Platform::SimdLevel::kSse2);
        EXPECT_EQ(StarLanes::Available(), eightAtATime && Platform::ProcessorHas(Platform::SimdLevel::kAvx2));
        std::vector<uint32_t> pixels = pattern();
        if (warp)
            field.DrawStarsWarp(pixels.data(), kViewWidth * 4, kViewWidth, kViewHeight, clip);
        else
            field.DrawStars(pixels.data(), kViewWidth * 4, kViewWidth, kViewHeight, clip);
        Platform::ClearForcedSimdLevel();
        return pixels;
    };
    for (const int32_t count : {32000, 1003, 7, 256, 263}) {
        Brisk::Reseed(41);
        Brisk::SharedCRand().Seed(41);
        StarFieldBackground field(count);
        field.Init(Brisk::Rect{0, 0, kViewWidth, kViewHeight});
        field.Generate(9);
        field.SetRadarCorner(250.0f, 150.0f);
        field.UpdateView(40.0f, -30.0f, 30.0f);  // zoomed far out: the flying area's edge crosses the view
        field.Scroll(0.0f, 0.0f, 40.0f, -30.0f);
        int32_t n = 0;
        const auto put = [&](float x, float y, uint32_t state, int32_t starClass, uint32_t colour) {
            if (n < count)
                field.SetStar(n, Star{x, y, state | colour, starClass});
            n += 3;  // generated stars stay between the ones put
        };
        for (const Brisk::Rect& clip : clips)
            for (const int dx : {-2, -1, 0, 1, 2})
                for (const int32_t starClass : classes) {
                    put(float(clip.left + dx), float((clip.top + clip.bottom) / 2), states[0], starClass, 0x102030u);
                    put(float(clip.right - 1 + dx), float(clip.top + 1 + dx), states[0], starClass, 0x203040u);
                    put(float(clip.left + 3), float(clip.top + dx), states[0], starClass, 0x304050u);
                    put(float(clip.right - 3) + 0.75f, float(clip.bottom - 1 + dx), states[0], starClass, 0x405060u);
                }
        for (const float value : weird)
            for (const uint32_t state : states) {
                put(value, 50.0f, state, 3, 0x506070u);
                put(60.0f, value, state, 11, 0x607080u);
            }
        for (const uint32_t state : states)
            for (const int32_t starClass : classes)
                put(150.5f + float(starClass), 80.5f, state, starClass, 0x708090u);
        // At one pixel in both orders: a plain star, a cross over it, a plain star over the cross's arm.
        for (int k = 0; k < 20; ++k) {
            const float x = 30.0f + float(k * 13), y = 20.0f + float(k * 7);
            put(x, y, states[0], 4, 0x111111u * uint32_t(k % 7 + 1));
            if (n - 2 < count)
                field.SetStar(n - 2, Star{x, y, states[0] | 0xEEEEEEu, 11});
            put(x + 1.0f, y, states[0], 2, 0x0F0F0Fu);
            put(x, y - 1.0f, states[0], 0, 0x1F1F1Fu);
        }
        for (const bool warp : {false, true}) {
            if (warp) {
                // A scroll reads each class's own shift: the classes past the ends go.
                const std::vector<Star> stars = field.Stars();
                for (size_t i = 0; i < stars.size(); ++i)
                    if (stars[i].starClass < 0 || stars[i].starClass >= StarFieldBackground::kClasses)
                        field.SetStar(int32_t(i), Star{stars[i].x, stars[i].y, stars[i].colour, 4});
                field.StartWarpStreak();
                field.Scroll(30.0f, 20.0f, 40.0f, -30.0f);
                field.StartWarpReturn();
            }
            for (const Brisk::Rect& clip : clips) {
                SCOPED_TRACE(::testing::Message() << count << " stars, clip " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom
                                                  << (warp ? ", warp" : ""));
                const std::vector<uint32_t> oneByOne = draw(field, clip, false, warp);
                const std::vector<uint32_t> eight = draw(field, clip, true, warp);
                size_t differing = 0;
                for (size_t i = 0; i < oneByOne.size(); ++i)
                    differing += oneByOne[i] != eight[i];
                EXPECT_EQ(differing, 0u);
            }
        }
        // The stars drew something in the view.
        const std::vector<uint32_t> drawn = draw(field, clips[0], false, false);
        EXPECT_TRUE(drawn != pattern());
    }
}

TEST_F(StarField, WarpStreaksAndReturnsAlongItsPath)
{
    Make(8);
    const std::vector<Star> start = field_.Stars();
    field_.StartWarpStreak();
    EXPECT_EQ(field_.GetMode(), StarFieldBackground::kStreaking);
    for (int i = 0; i < 3; ++i)
        field_.Scroll(20.0f, 5.0f, 0.0f, 0.0f);
    EXPECT_EQ(field_.PathSlotCount(), 8);
    // The far stars streaked, the near ones stayed; the home copy kept the start.
    ASSERT_EQ(start[20000].starClass, 3);
    EXPECT_NE(field_.Stars()[20000].x, start[20000].x);
    EXPECT_EQ(field_.Stars()[31990].x, start[31990].x);
    EXPECT_TRUE(SameStars(field_.HomeStars(), start));

    field_.StartWarpReturn();
    EXPECT_EQ(field_.GetMode(), StarFieldBackground::kReturning);
    EXPECT_TRUE(SameStars(field_.Stars(), start));
    // The return replays the path on the home copy, then normal flight resumes.
    int steps = 0;
    while (field_.GetMode() == StarFieldBackground::kReturning && steps < 100) {
        field_.Scroll(0.0f, 0.0f, 0.0f, 0.0f);
        ++steps;
    }
    EXPECT_EQ(field_.GetMode(), StarFieldBackground::kNormal);
    EXPECT_LT(steps, 100);
    EXPECT_NE(field_.Stars()[20000].x, start[20000].x);
    EXPECT_TRUE(SameStars(field_.Stars(), field_.HomeStars()));
}

TEST_F(StarField, ALongWarpStopsRecordingAtThePathsEnd)
{
    Make(9);
    field_.StartWarpStreak();
    for (int i = 0; i < 800; ++i)
        field_.Scroll(1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(field_.PathSlotCount(), StarFieldBackground::kPathSlots);
}

TEST_F(StarField, NebulaeKeepClearOfTheMiddleAndDraw)
{
    std::vector<UiTest::SkinSpec> skins = {{"BackgroundNebulae", 15, 64, 48, 0, 0, 0xFF203040u}};
    UiTest::SkinRegistry registry(skins);
    Make(2);
    for (const StarFieldBackground::Nebula& nebula : field_.Nebulae()) {
        EXPECT_EQ(nebula.right - nebula.left, 64.0f);
        if (!StarFieldBackground::IsFrontNebulaFrame(nebula.frame)) {
            EXPECT_EQ(nebula.layerClass, 10);
            EXPECT_GE(std::hypot(nebula.left - 412.0f, nebula.top - 324.0f), 300.0f);
        }
    }
    Platform::Surface surface(kWidth, kHeight);
    field_.DrawFrontNebulae(Brisk::Rect{0, 0, kWidth, kHeight}, &surface);
    // Each front picture on screen shows at its corner unless a later one covers it;
    // no back picture is drawn (frames 0, 7 and 8 have colours no front frame shares).
    auto colourOf = [](int frame) { return UiTest::FrameColor(frame, 0xFF203040u) & 0xFFFFFF; };
    int shown = 0;
    for (const StarFieldBackground::Nebula& nebula : field_.Nebulae())
        if (StarFieldBackground::IsFrontNebulaFrame(nebula.frame) && nebula.rect.left >= 0 && nebula.rect.top >= 0
            && nebula.rect.right <= kWidth && nebula.rect.bottom <= kHeight)
            shown += (surface.Pixel(nebula.rect.left + 1, nebula.rect.top + 1) & 0xFFFFFF) == colourOf(nebula.frame);
    EXPECT_GT(shown, 0);
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            for (int frame : {0, 7, 8})
                ASSERT_NE(surface.Pixel(x, y) & 0xFFFFFF, colourOf(frame)) << x << "," << y;
}

// A small view's field stepped twice in step, once walking only what moved and once
// walking every star as the plain step does: through rest, flight across the inner zone
// and past the area's edge, zooms, radar corners, inner radii, long scrolls that wrap
// the nebulae, a warp's streak and return, and replaced stars, both draw exactly the
// same pixels after every step (stars in each of the three ways, nebulae in both
// layers), and a step that leaves the picture's version as it was changed no pixel.
TEST(StarFieldSteps, WalkingWhatMovedDrawsThePlainStepsPixels)
{
    constexpr int kViewWidth = 320, kViewHeight = 240;
    std::vector<UiTest::SkinSpec> skins = {{"BackgroundNebulae", 15, 24, 16, 0, 0, 0xFF203040u}};
    UiTest::SkinRegistry registry(skins);
    StarFieldBackground fast(8000), plain(8000);
    plain.ForcePlainScroll(true);
    for (StarFieldBackground* field : {&fast, &plain}) {
        Brisk::Reseed(31);
        Brisk::SharedCRand().Seed(31);
        field->Init(Brisk::Rect{0, 0, kViewWidth, kViewHeight});
        field->Generate(5);
    }
    auto draw = [&](StarFieldBackground& field) {
        const Brisk::Rect clip{-8, -8, kViewWidth + 8, kViewHeight + 8};
        std::vector<uint32_t> pixels(static_cast<size_t>(kViewWidth) * kViewHeight * 3, 0);
        field.DrawStars(pixels.data(), kViewWidth * 4, kViewWidth, kViewHeight, clip);
        field.DrawStarsWarp(pixels.data() + kViewWidth * kViewHeight, kViewWidth * 4, kViewWidth, kViewHeight, clip);
        field.DrawStarsPlain(pixels.data() + 2 * kViewWidth * kViewHeight, kViewWidth * 4, kViewWidth, kViewHeight, clip);
        Platform::Surface nebulae(kViewWidth, kViewHeight);
        nebulae.FillAll(0xFF000000u);
        field.DrawBackNebulae(clip, &nebulae);
        field.DrawFrontNebulae(clip, &nebulae);
        for (int y = 0; y < kViewHeight; ++y)
            pixels.insert(pixels.end(), nebulae.Row(y), nebulae.Row(y) + kViewWidth);
        return pixels;
    };

    Brisk::CRand rand(3);
    auto between = [&rand](float low, float high) { return low + (high - low) * float(rand.Next()) / 32767.0f; };
    float shipX = 0.0f, shipY = 0.0f, inverseZoom = 4.0f;
    uint64_t lastVersion = fast.PictureVersion();
    std::vector<uint32_t> lastPixels = draw(fast);
    int drawnDifferently = 0;
    for (int step = 0; step < 420; ++step) {
        const int phase = step / 30;
        float dx = 0.0f, dy = 0.0f;
        auto both = [&](const std::function<void(StarFieldBackground&)>& change) {
            change(fast);
            change(plain);
        };
        if (step % 30 == 0) {
            // Each phase opens with a change of what the view is.
            switch (phase % 7) {
            case 1: both([](StarFieldBackground& f) { f.SetRadarCorner(200.0f, 150.0f); }); break;
            case 2: both([](StarFieldBackground& f) { f.SetInnerRadius(800.0f); }); break;
            case 3: both([](StarFieldBackground& f) { f.StartWarpStreak(); }); break;
            case 4: both([](StarFieldBackground& f) { f.StartWarpReturn(); }); break;
            case 5:
                both([](StarFieldBackground& f) {
                    f.SetStar(7, Star{100.0f, 100.0f, kInside | 0x405060u, 4});
                    f.SetStar(9, Star{std::numeric_limits<float>::quiet_NaN(), 50.0f, kInside | 0x405060u, 5});
                    f.SetStar(11, Star{160.0f, std::numeric_limits<float>::infinity(), kInside | 0x405060u, 11});
                });
                break;
            case 6: both([](StarFieldBackground& f) { f.ResetStars(StarFieldBackground::kNormal); }); break;
            default: both([](StarFieldBackground& f) { f.SetRadarCorner(1.0e9f, 1.0e9f); }); break;
            }
        }
        switch (step % 6) {
        case 0:  // at rest
        case 1: break;
        case 2:  // a zoom
            inverseZoom = step % 12 == 2 ? between(0.5f, 30.0f) : 4.0f;
            break;
        case 3:  // a long scroll: the nebulae wrap
            dx = between(-3000.0f, 3000.0f);
            dy = between(-2000.0f, 2000.0f);
            break;
        default:  // flight, the ship sweeping out past the area's edge and back through the middle
            dx = between(-6.0f, 6.0f);
            dy = between(-6.0f, 6.0f);
            shipX = step % 60 < 30 ? shipX + between(-50.0f, 400.0f) : shipX * 0.5f;
            shipY = step % 60 < 30 ? shipY + between(-50.0f, 200.0f) : shipY * 0.5f;
            break;
        }
        both([&](StarFieldBackground& f) {
            f.UpdateView(shipX, shipY, inverseZoom);
            f.Scroll(dx, dy, shipX, shipY);
        });
        const std::vector<uint32_t> pixels = draw(fast);
        ASSERT_EQ(pixels, draw(plain)) << "step " << step;
        if (fast.PictureVersion() == lastVersion)
            ASSERT_EQ(pixels, lastPixels) << "step " << step;
        drawnDifferently += pixels != lastPixels;
        lastVersion = fast.PictureVersion();
        lastPixels = pixels;
    }
    // The steps did change the picture, and the warp ended in normal flight.
    EXPECT_GT(drawnDifferently, 200);
    EXPECT_EQ(fast.GetMode(), StarFieldBackground::kNormal);
}

}  // namespace

}  // namespace FileStarFieldBackgroundTest
