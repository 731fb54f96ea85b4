/*
 * Draws a textured planet as a disc with the sphere blits and compares pixels of the target with
 * values worked out from the texture. Texel gives each texel a colour that spells out its
 * position, so a pixel read back says where in the texture it came from. The fixture keeps the
 * host, the planet tables and the texture alive during the blits; a separate test leaves the
 * tables out and expects an untouched target and a log line for each call.
 */
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/HsvTables.h"
#include "engine/gfx/blitters/LightState.h"
#include "engine/gfx/blitters/SphereTables.h"
#include "space/PlanetTables.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Brisk::Rect;
using Brisk::SphereTables;
using KvTest::MakeBitmap;
using KvTest::MakeSurface;

// A 64 x 64 texture whose texel names its own row and column.
uint32_t Texel(int column, int row)
{
    // The column is in the blue byte and the row in the green one: Texel(32, 40) is 0xFF002820.
    // The alpha byte is full, so no texel equals the 0 that most targets start with.
    return 0xFF000000u | uint32_t(row) << 8 | uint32_t(column);
}

// The sphere blits drawing with the planet tables the client builds.
class BlitSphereTest : public ::testing::Test {
protected:
    KvTest::TestHost host;
    const std::unique_ptr<PlanetTables> tables = PlanetTables::Build();
    std::unique_ptr<Brisk::Bitmap> planet = MakeBitmap(64, 64, Texel);
    const Rect whole{0, 0, 64, 64};
};

TEST_F(BlitSphereTest, TheDiscTurnsWithThePhase)
{
    // Pixel (x, y) of the disc shows the texel the rotation table names at the phase:
    // worked out by hand for no turn, a quarter and a half turn.
    struct Case {
        int phase;
        int (*column)(int x, int y);
        int (*row)(int x, int y);
    };
    // A quarter turn is 32 phases. Pixel (10, 20) shows column 9, row 19 at phase 0, column 43,
    // row 9 at phase 32, and column 53, row 43 at phase 64. The max keeps the first column or row
    // at 0 instead of -1.
    for (const Case& c : {
             Case{0, [](int x, int) { return std::max(x - 1, 0); }, [](int, int y) { return std::max(y - 1, 0); }},
             Case{32, [](int, int y) { return 63 - y; }, [](int x, int) { return std::max(x - 1, 0); }},
             Case{64, [](int x, int) { return 63 - x; }, [](int, int y) { return 63 - y; }},
         }) {
        auto target = MakeSurface(64, 64, 0);
        planet->BlitSphere(0, 0, c.phase, target.get(), whole);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const PlanetTables::DiscRow& disc = tables->Row(y);
                const bool onDisc = x >= disc.firstColumn && x < disc.firstColumn + disc.count;
                ASSERT_EQ(target->Pixel(x, y), onDisc ? Texel(c.column(x, y), c.row(x, y)) : 0u)
                    << "phase " << c.phase << " at " << x << "," << y;
            }
    }
    // Row 0 covers columns 29 to 34 only.
    auto target = MakeSurface(64, 64, 0);
    planet->BlitSphere(0, 0, 0, target.get(), whole);
    EXPECT_EQ(target->Pixel(28, 0), 0u);
    EXPECT_NE(target->Pixel(29, 0), 0u);
    EXPECT_NE(target->Pixel(34, 0), 0u);
    EXPECT_EQ(target->Pixel(35, 0), 0u);
    // Phases past either end draw as the end.
    auto high = MakeSurface(64, 64, 0), last = MakeSurface(64, 64, 0), low = MakeSurface(64, 64, 0), first = MakeSurface(64, 64, 0);
    // Phases are held to 0 to 127 and do not wrap round: 500 has to match 127, where wrapping at
    // 128 would give 116, and -3 has to match 0.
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

TEST(BlitSphereWithoutTablesTest, DrawsNothingAndLogsIt)
{
    KvTest::TempDir folder(true);
    KvTest::TestHost host;
    auto planet = MakeBitmap(64, 64, Texel);
    auto target = MakeSurface(64, 64, 0xFF808080u);
    const Rect whole{0, 0, 64, 64};
    planet->BlitSphere(0, 0, 0, target.get(), whole);
    planet->BlitSphereShadow(0, 0, 0, target.get(), 0, 0, 64, 64, 1);
    planet->BlitSphereScaled(0, 0, 64, 64, 0, target.get(), nullptr);
    planet->BlitSphereScaledColored(0, 0, 64, 64, 0, target.get(), nullptr, 100, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(target->Pixel(x, y), 0xFF808080u);
    const std::string log = KvTest::ReadFile("debug.log");
    // The newline after the name makes the match exact, as BlitSphere alone would also be found in
    // the line for BlitSphereShadow.
    for (const char* call : {"BlitSphere", "BlitSphereShadow", "BlitSphereScaled", "BlitSphereScaledColored"})
        EXPECT_NE(log.find(std::string("not handled: SphereTables::") + call + "\n"), std::string::npos) << call;
}

TEST_F(BlitSphereTest, PartsOfTheSphereAndTargetEdges)
{
    auto full = MakeSurface(64, 64, 0);
    planet->BlitSphere(0, 0, 5, full.get(), whole);
    // The lower right quarter, drawn off the target's top-left corner.
    auto small = MakeSurface(20, 20, 0);
    // The part starts at sphere (32, 32) and is drawn 10 pixels off the corner, so the target's
    // (0, 0) shows sphere (42, 42) and its (19, 19) shows (61, 61), hence the offset of 42 in the
    // comparison.
    planet->BlitSphere(-10, -10, 5, small.get(), Rect{32, 32, 64, 64});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(small->Pixel(x, y), (x + 32 - 22 < 64 && y + 32 - 22 < 64) ? full->Pixel(x + 42, y + 42) : 0u) << x << "," << y;
    // A texture smaller than 64 x 64 is never read past its end.
    auto tiny = MakeBitmap(8, 8, Texel);
    auto out = MakeSurface(64, 64, 0);
    // Nothing is compared after these two calls; they only have to return.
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
            // This loop checks only the pixels that must stay grey: those off the disc and those
            // with an even x + y. A darkened one is sampled after it, at (33, 32), whose sum 65 is
            // odd.
            const SphereTables& spans = tables->Rotation();
            const bool onDisc = x >= spans.SpanStart(y) && x < spans.SpanStart(y) + spans.SpanWidth(y);
            if (!onDisc || ((x + y) & 1) == 0) {
                ASSERT_EQ(target->Pixel(x, y), 0xFF808080u) << x << "," << y;
            }
        }
    EXPECT_EQ(target->Pixel(33, 32), 0u);
    // Partly off the target: the visible part only.
    auto corner = MakeSurface(10, 10, 0xFF808080);
    planet->BlitSphereShadow(-30, -30, 0, corner.get(), 0, 0, 64, 64, 1);
    EXPECT_EQ(corner->Pixel(3, 2), 0u);  // sphere (33, 32)
    EXPECT_EQ(corner->Pixel(3, 3), 0xFF808080u);
}

TEST_F(BlitSphereTest, ScaledSphereTurnsInThePictureAndScales)
{
    auto target = MakeSurface(64, 64, 0);
    planet->BlitSphereScaled(0, 0, 64, 64, 0, target.get(), nullptr);
    // Unlike BlitSphere, which shows texel 31 at pixel 32 for phase 0, the scaled blit maps the
    // centre to itself.
    EXPECT_EQ(target->Pixel(32, 32), Texel(32, 32));
    EXPECT_EQ(target->Pixel(40, 32), Texel(40, 32));
    planet->BlitSphereScaled(0, 0, 64, 64, 32, target.get(), nullptr);  // a quarter turn
    EXPECT_EQ(target->Pixel(40, 32), Texel(32, 40));
    auto half = MakeSurface(32, 32, 0);
    planet->BlitSphereScaled(0, 0, 32, 32, 0, half.get(), nullptr);
    // At half size each pixel stands for two texels across, so 16 lands on 32.
    EXPECT_EQ(half->Pixel(16, 16), Texel(32, 32));
    EXPECT_EQ(half->Pixel(0, 0), 0u);
    auto clipped = MakeSurface(64, 64, 0);
    Rect clip{0, 0, 32, 64};
    planet->BlitSphereScaled(0, 0, 64, 64, 0, clipped.get(), &clip);
    // The clip's right edge is exclusive: column 31 is drawn, 32 is not.
    EXPECT_EQ(clipped->Pixel(31, 32), Texel(31, 32));
    EXPECT_EQ(clipped->Pixel(32, 32), 0u);
}

TEST_F(BlitSphereTest, ScaledColouredShadowAndLit)
{
    auto coloured = MakeSurface(64, 64, 0);
    planet->BlitSphereScaledColored(0, 0, 64, 64, 0, coloured.get(), nullptr, 100, 100, 100);  // grey: its own value and saturation
    // The expected colour goes through the conversion to HSV and back, so its rounding is
    // included. The two pixels sampled cover different texels, yet one colour is expected for
    // both.
    const uint32_t grey = Brisk::RGBToHSV(100, 100, 100);
    const uint32_t expected = 0xFF000000u | Brisk::HSVToRGB(Brisk::HSVGetHue(grey), Brisk::HSVGetSaturation(grey), Brisk::HSVGetValue(grey));
    EXPECT_EQ(coloured->Pixel(20, 30), expected);
    EXPECT_EQ(coloured->Pixel(50, 40), expected);

    auto shadow = MakeSurface(64, 64, 0xFF808080);
    planet->BlitSphereScaledShadow(0, 0, 64, 64, 300, shadow.get(), nullptr, 3);
    EXPECT_EQ(shadow->Pixel(33, 32), 0u);
    EXPECT_EQ(shadow->Pixel(32, 32), 0xFF808080u);  // (32 + 32) AND 3 is 0

    // Lit with a light map of normals facing the viewer.
    std::vector<uint32_t> words(64 * 64, 0x00808080u | 0xFFu);
    // The light map view is given a bare pointer to words, so the vector has to outlive the lit
    // blits.
    host.sharedLightMap = Brisk::LightMapView{words.data(), 64, 64};
    planet->SetUseGlobalLight(true);
    Brisk::SetDrawColorFloats(1.0f, 1.0f, 1.0f);
    auto lit = MakeSurface(64, 64, 0);
    planet->BlitSphereScaledLit(0, 0, 64, 64, 0, lit.get(), nullptr, Brisk::SphereLight{.intensity = 1.0f, .blendMode = 5, .alphaLevel = 77});
    // The lit blit leaves its settings behind: the alpha level on the bitmap and the blend mode in
    // global state.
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
    // The 8 x 8 map cannot cover the 64 x 64 bitmap, and then the lit blit leaves the centre empty
    // instead of drawing it unlit.
    planet->BlitSphereLit(0, 0, 3, none.get(), whole, 0, 0, 1.0f);
    EXPECT_EQ(none->Pixel(32, 32), 0u);
}

}  // namespace
