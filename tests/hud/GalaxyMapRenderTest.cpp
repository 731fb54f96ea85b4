/*
 * Draws small galaxies into an off-screen bitmap and judges them by single pixels, by the flag
 * counts that Render returns and, for the sample galaxy, by a stored picture. A drawing test fills
 * the client galaxy, places a GalaxyMapGeometry, describes the rest in a GalaxyMapScene and passes
 * them to GalaxyMapRenderer; the same geometry then tells which pixel to read. StarFrame and
 * GridStyle are called directly, with no drawing. Colours and offsets rely on the shapes PaintIcon
 * draws, so a change there can move the expected pixels.
 */
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "hud/map/GalaxyMap.h"
#include "hud/map/GalaxyMapGeometry.h"
#include "hud/map/GalaxyMapRenderer.h"
#include "tests/hud/GalaxyIconSheet.h"
#include "tests/hud/GalaxyTestSystems.h"
#include "tests/hud/SampleGalaxyFixture.h"
#include "tests/support/GoldenPng.h"

#include <gtest/gtest.h>

namespace FileGalaxyMapRenderTest {
namespace {

using HudTest::AddSystem;
using HudTest::SystemSpec;

constexpr int kMapWidth = 496;
constexpr int kMapHeight = 446;

std::unique_ptr<Brisk::Bitmap> MapBitmap(int width = kMapWidth, int height = kMapHeight)
{
    auto map = std::make_unique<Brisk::Bitmap>();
    map->CreateSurface(width, height, Brisk::SurfaceOptions{.systemMemory = true});
    Brisk::SetBlitBounds(1024, 768);
    return map;
}

// Drops the top byte so that comparisons concern the colour alone; a check for a key pixel has to
// read GetPixel itself.
uint32_t Rgb(const Brisk::Bitmap& map, int x, int y)
{
    return map.GetPixel(x, y) & 0xFFFFFFu;
}

// The sample galaxy's two systems as the map shows them at level 15: Kestrel (the
// player's system, flagged red) and Marrow (selected), the link between them, the
// route to Marrow and the grid.
class GalaxyMapSampleRenderTest : public HudTest::SampleGalaxyFixture {};

TEST_F(GalaxyMapSampleRenderTest, TheSampleGalaxyMatchesItsGolden)
{
    ClientGalaxy* galaxy = GetClientGalaxy();
    ASSERT_NE(galaxy, nullptr);
    ClientStarSystem* kestrel = galaxy->GetStarSystem(0);
    ClientStarSystem* marrow = galaxy->GetStarSystem(1);
    kestrel->SetMapMark(2);
    GalaxyMapGeometry view(kMapWidth, kMapHeight, 15);
    view.CentreOn((kestrel->GetX() + marrow->GetX()) / 2, (kestrel->GetY() + marrow->GetY()) / 2);
    const auto icons = HudTest::MakeGalaxyIcons();
    auto map = MapBitmap();
    GalaxyMapScene scene;
    scene.shownSystem = 0;
    scene.selectedSystem = 1;
    scene.flagRows = 8;
    scene.panelRoute = {0, 1};
    const GalaxyMapRenderer::Result result = GalaxyMapRenderer().Render(*map, *galaxy, view, icons.get(), scene);
    EXPECT_EQ(result.flagCounts[2], 1);

    const KvTest::GoldenCheck check = KvTest::CompareWithGoldenPng(KvTest::SurfacePixels(*map->GetSurface()),
                                                                   "tests/hud/golden/galaxy-map-sample.png");
    // A run that has just written the picture has compared nothing, so it counts as skipped and
    // not as passed.
    if (check.outcome == KvTest::GoldenCheck::Written)
        GTEST_SKIP() << check.message;
    EXPECT_EQ(check.outcome, KvTest::GoldenCheck::Matches) << check.message;
}

// The galaxy is reset before each test, so ids can start at 0 again. galaxy_ does not own it and
// is not to be used after TearDown.
class GalaxyMapRenderTest : public ::testing::Test {
protected:
    void SetUp() override { galaxy_ = &ResetClientGalaxy(); }
    void TearDown() override { DestroyClientGalaxy(); }

    ClientGalaxy* galaxy_ = nullptr;
    std::unique_ptr<Brisk::Sprite> icons_ = HudTest::MakeGalaxyIcons();
};

TEST_F(GalaxyMapRenderTest, StarIconsFollowTheDrawnSizeAndTheGalaxysLists)
{
    ClientStarSystem* star = AddSystem(*galaxy_, {.id = 0, .type = 3, .size = 2.0f});
    ASSERT_NE(star, nullptr);
    struct Case {
        int level;
        int frame;
    };
    // z = size x scale x 55: 3.26 at level 7 (medium), 16.5 at level 15 (large), 0.33 at level 0.
    for (const Case& c : {Case{7, 3 + 8}, Case{15, 3}, Case{0, 3 + 16}})
        EXPECT_EQ(GalaxyMapRenderer::StarFrame(*galaxy_, *star, GalaxyMapGeometry::ZoomScales()[c.level]), c.frame) << c.level;
    galaxy_->SetHighlightLists({0}, {});
    EXPECT_EQ(GalaxyMapRenderer::StarFrame(*galaxy_, *star, 0.15f), GalaxyMapRenderer::kListedFrame);
    // System 0 is still in the highlight list here, so this also proves that the featured frame
    // wins over the listed one.
    galaxy_->SetFeaturedSystemId(0);
    EXPECT_EQ(GalaxyMapRenderer::StarFrame(*galaxy_, *star, 0.15f), GalaxyMapRenderer::kFeaturedFrame);
    // Type 8 needs its own answer: taken as a large star it would give frame 8, which is the
    // medium disc of type 0.
    ClientStarSystem* hole = AddSystem(*galaxy_, {.id = 1, .type = 8, .size = 2.0f});
    EXPECT_EQ(GalaxyMapRenderer::StarFrame(*galaxy_, *hole, 0.15f), -1);
}

TEST_F(GalaxyMapRenderTest, GridLinesTakeTheirColourAndPatternByLineAndLevel)
{
    struct Case {
        int k, lines, level;
        uint32_t rgb;
        float pattern;
    };
    // With 11 lines, 0 and 10 are the chart's edges and 5 its middle; with 101 lines the middle is
    // 50, 45 stands for the multiples of five and 3 for the lines between.
    for (const Case& c : {Case{0, 11, 5, 0x00783C, 0.5f}, Case{10, 11, 5, 0x00783C, 0.5f}, Case{5, 11, 5, 0x00783C, 2.0f},
                          Case{3, 11, 2, 0x005A2D, 3.0f}, Case{50, 101, 6, 0x00783C, 1.0f}, Case{45, 101, 6, 0x005A2D, 4.0f},
                          Case{45, 101, 7, 0x00783C, 3.0f}, Case{45, 101, 12, 0x00783C, 2.0f}, Case{3, 101, 6, 0x003C1E, 7.0f},
                          Case{3, 101, 7, 0x005A2D, 7.0f}, Case{3, 101, 8, 0x005A2D, 5.0f}, Case{3, 101, 9, 0x005A2D, 4.0f},
                          Case{3, 101, 10, 0x005A2D, 3.0f}, Case{3, 101, 15, 0x005A2D, 2.0f}}) {
        // No case expects 0 for either value, so a result that GridStyle leaves unset fails.
        uint32_t rgb = 0;
        float pattern = 0;
        GalaxyMapRenderer::GridStyle(c.k, c.lines, c.level, rgb, pattern);
        EXPECT_EQ(rgb, c.rgb) << c.k << " of " << c.lines << " at " << c.level;
        EXPECT_EQ(pattern, c.pattern) << c.k << " of " << c.lines << " at " << c.level;
    }
}

// A black hole shows no star, but its flag; a hidden colour's flag is not drawn and
// still counts, so that colour cannot be removed while in use.
TEST_F(GalaxyMapRenderTest, HiddenFlagsCountAndBlackHolesKeepTheirMarkers)
{
    AddSystem(*galaxy_, {.id = 0, .x = 50000.0f, .y = 50000.0f, .type = 8, .size = 5.0f})->SetMapMark(2);
    AddSystem(*galaxy_, {.id = 1, .x = 50500.0f, .y = 50000.0f, .type = 0, .size = 5.0f})->SetMapMark(3);
    GalaxyMapGeometry view(kMapWidth, kMapHeight, 15);
    view.CentreOn(50250.0f, 50000.0f);
    auto map = MapBitmap();
    GalaxyMapScene scene;
    scene.flagRows = 8;
    // The index is the mark's number: entry 3 hides the flag of system 1, while entry 2 leaves the
    // black hole's flag shown.
    scene.hiddenRows = {false, false, false, true};
    const auto result = GalaxyMapRenderer().Render(*map, *galaxy_, view, icons_.get(), scene);
    EXPECT_EQ(result.flagCounts[2], 1);
    EXPECT_EQ(result.flagCounts[3], 1);

    float hx = 0, hy = 0, sx = 0, sy = 0;
    view.GalaxyToMap(50000.0f, 50000.0f, hx, hy);
    view.GalaxyToMap(50500.0f, 50000.0f, sx, sy);
    EXPECT_EQ(Rgb(*map, int(sx), int(sy)), 0xF0E040u);
    // Star colours repeat every 8 types, so a type 8 system wrongly drawn as a star could show
    // this same yellow.
    EXPECT_NE(Rgb(*map, int(hx), int(hy)), 0xF0E040u);
    // The pennant's pole: 4 pixels right of the frame's left edge, above the star.
    const int poleX = int(hx) + 6 - HudTest::kIconSide / 2 + 4, poleY = int(hy) - HudTest::kIconSide / 2 - 7 + 8;
    // The flag's frame sits 6 pixels right of and 7 above a frame centred on the star. With the
    // hole at 210, 223 its corner is 208, 208, and column 4, row 8 of the pennant is the pole at
    // 212, 216.
    const uint32_t red = Rgb(*map, poleX, poleY);
    EXPECT_GT(red >> 16, 0x80u) << std::hex << red;
    EXPECT_LT(red & 0xFFFFu, 0x1010u) << std::hex << red;
    // The same spot beside the star is 2 pixels right and 7 up, a distance of 7.28 and so just
    // outside the star's disc of radius 7. A green flag there would lift green above red.
    const int greenPoleX = int(sx) + 6 - HudTest::kIconSide / 2 + 4;
    EXPECT_EQ((Rgb(*map, greenPoleX, poleY) >> 8) & 0xFF, Rgb(*map, greenPoleX, poleY) >> 16) << "no green flag drawn";

    // Switching all flags off also stops the counting, unlike hiding one colour.
    scene.showFlags = false;
    const auto hidden = GalaxyMapRenderer().Render(*map, *galaxy_, view, icons_.get(), scene);
    EXPECT_EQ(hidden.flagCounts[2], 0);
    EXPECT_EQ(hidden.flagCounts[3], 0);
}

// Systems more than 40000 units outside the view are skipped: their flags are neither
// drawn nor counted.
TEST_F(GalaxyMapRenderTest, SystemsFarOutsideTheViewAreSkipped)
{
    GalaxyMapGeometry view(kMapWidth, kMapHeight, 15);
    view.CentreOn(50000.0f, 50000.0f);
    // The left edge is 50000 - 1653 = 48346, so the last system still handled lies at 8346 and the
    // one at 8345 is skipped. The first is counted although it is some 6000 pixels off the map.
    const float edge = float(view.ViewLeft() - 40000);
    AddSystem(*galaxy_, {.id = 0, .x = edge, .y = 50000.0f})->SetMapMark(1);
    AddSystem(*galaxy_, {.id = 1, .x = edge - 1.0f, .y = 50000.0f})->SetMapMark(2);
    auto map = MapBitmap();
    GalaxyMapScene scene;
    scene.flagRows = 8;
    const auto result = GalaxyMapRenderer().Render(*map, *galaxy_, view, icons_.get(), scene);
    EXPECT_EQ(result.flagCounts[1], 1);
    EXPECT_EQ(result.flagCounts[2], 0);
}

// The radar's map is transparent around its chart and shows no selection circle; a
// link in U.N. space is drawn in its own colour, doubled from level 4 on.
TEST_F(GalaxyMapRenderTest, TheRadarsMapIsTransparentAndLinksTakeTheirColours)
{
    AddSystem(*galaxy_, {.id = 0, .x = 49000.0f, .y = 50000.0f, .links = {1}, .protectedSpace = true});
    // Only system 0 is in protected space, so one such end is enough to give the link its special
    // colour.
    AddSystem(*galaxy_, {.id = 1, .x = 51000.0f, .y = 50000.0f, .links = {0}});
    GalaxyMapGeometry view(250, 300, 5);
    view.CentreOn(50000.0f, 50000.0f);
    auto map = MapBitmap(250, 300);
    GalaxyMapScene scene;
    scene.radarMap = true;
    scene.selectedSystem = 0;
    GalaxyMapRenderer().Render(*map, *galaxy_, view, icons_.get(), scene);
    // All 32 bits are compared, as the key colour has a zero top byte. MapBitmap asks for no key
    // fill, so Render has to put it there.
    EXPECT_EQ(map->GetPixel(2, 2), 0x00FF00FFu);
    float ax = 0, ay = 0;
    view.GalaxyToMap(50000.0f, 50000.0f, ax, ay);
    EXPECT_EQ(Rgb(*map, int(ax), int(ay)), 0x6C0030u);
    EXPECT_EQ(Rgb(*map, int(ax) + 1, int(ay)), 0x6C0030u);
    float sx = 0, sy = 0;
    view.GalaxyToMap(49000.0f, 50000.0f, sx, sy);
    // The selection ring covers distances from 7 to 8 pixels, so 7 above the centre would be white
    // if it were drawn.
    EXPECT_NE(Rgb(*map, int(sx), int(sy) - 7), 0xFFFFFFu) << "no selection circle on the radar's map";
}

// A route draws only between linked neighbours; the autopilot's is bright from the
// player's system on.
TEST_F(GalaxyMapRenderTest, RoutesJoinLinkedNeighboursOnly)
{
    // Only 0 and 1 are linked. Each leg is read at its midpoint, at least 29 pixels from either
    // star at level 7, so no icon covers it.
    AddSystem(*galaxy_, {.id = 0, .x = 48000.0f, .y = 49000.0f, .links = {1}});
    AddSystem(*galaxy_, {.id = 1, .x = 50000.0f, .y = 49000.0f, .links = {0}});
    AddSystem(*galaxy_, {.id = 2, .x = 50000.0f, .y = 51000.0f, .links = {}});
    AddSystem(*galaxy_, {.id = 3, .x = 52000.0f, .y = 51000.0f, .links = {}});
    GalaxyMapGeometry view(kMapWidth, kMapHeight, 7);
    view.CentreOn(50000.0f, 50000.0f);
    auto map = MapBitmap();
    GalaxyMapScene scene;
    // With the player at 1, the leg from 0 counts as travelled and is dark. The legs after 1 would
    // be bright if drawn, which is why the next checks look for the bright green.
    scene.shownSystem = 1;
    scene.autopilotRoute = {0, 1, 2, 3};
    GalaxyMapRenderer().Render(*map, *galaxy_, view, icons_.get(), scene);
    float x = 0, y = 0;
    view.GalaxyToMap(49000.0f, 49000.0f, x, y);
    EXPECT_EQ(Rgb(*map, int(x), int(y)), 0x009100u) << "travelled part";
    view.GalaxyToMap(50000.0f, 50000.0f, x, y);
    EXPECT_NE(Rgb(*map, int(x), int(y)), 0x00F500u) << "1 -> 2 is not a link";
    view.GalaxyToMap(51000.0f, 51000.0f, x, y);
    EXPECT_NE(Rgb(*map, int(x), int(y)), 0x00F500u) << "2 -> 3 is not a link";
    scene.shownSystem = 0;
    GalaxyMapRenderer().Render(*map, *galaxy_, view, icons_.get(), scene);
    view.GalaxyToMap(49000.0f, 49000.0f, x, y);
    EXPECT_EQ(Rgb(*map, int(x), int(y)), 0x00F500u) << "from the player's system on";
    // x and y still point at the leg that was bright in the last picture, so Render must also
    // paint over what the bitmap held before.
    scene.shownSystem = -1;
    GalaxyMapRenderer().Render(*map, *galaxy_, view, icons_.get(), scene);
    EXPECT_NE(Rgb(*map, int(x), int(y)), 0x00F500u) << "no session, no route";
}

}  // namespace
}  // namespace FileGalaxyMapRenderTest
