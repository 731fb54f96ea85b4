// The session's drawing of a frame into the program's display device, over a window
// of SDL's dummy video driver: the backdrop, the objects placed by the camera at its
// zoom and clipped to the screen or the strips around an interface screen, the warp,
// the crosshair and the heads-up list, and the sprites' view of the session.
#include "space/arena/ArenaView.h"
#include "space/arena/ViewLayout.h"
#include "space/arena/SurfaceTerrain.h"
#include "space/arena/ViewCamera.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"

#include "client/StarFieldBackground.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpaceView.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/AsteroidBeltRecord.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/system/SimdLevel.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GNamedObj.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/GWharfhold.h"
#include "space/effects/MultiFX.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/ships/ShipStateReader.h"
#include "space/terrain/TerrainMap.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/terrain/TerrainTileSets.h"
#include "tests/engine/ImageFiles.h"
#include "tests/engine/TestHost.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/GoldenPng.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace FileArenaViewDrawTest {
namespace {

constexpr uint32_t kKey = 0xFFFF00FFu;
constexpr uint32_t kShipColour = 0xFF30E060u;
constexpr uint32_t kBodyColour = 0xFF3070F0u;
constexpr uint32_t kRockColour = 0xFFE08020u;
constexpr uint32_t kGrey = 0xFF404040u;

uint32_t Rgb(uint32_t pixel)
{
    return pixel & 0xFFFFFFu;
}

// Every pixel of a surface with its alpha, row by row.
std::vector<uint32_t> AllPixels(const Platform::Surface& surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

// A space object with one picture of `width` x `height`, `colour` inside the ellipse
// that fills it and the transparent key around it, at a world point.
GObj* MakeObject(int width, int height, uint32_t colour, float x, float y, bool round = true)
{
    auto* object = new GObj;
    object->AddFrame(KvTest::MakeBitmap(width, height,
                                        [=](int px, int py) {
                                            if (!round)
                                                return colour;
                                            const float dx = (float(px) + 0.5f) / float(width) - 0.5f;
                                            const float dy = (float(py) + 0.5f) / float(height) - 0.5f;
                                            return dx * dx + dy * dy <= 0.25f ? colour : kKey;
                                        })
                         .release(),
                     false);
    object->SetPosition(x, y);
    return object;
}

// A session over a screen of the given size: the program's display device over a
// window of SDL's dummy driver, the screen layout at that size, the camera at a zoom
// level and a player's ship at the origin that the camera follows. Everything global
// it changes (layout, blit bounds, the device's surfaces) goes back at the end.
class ArenaViewDrawTest : public ::testing::Test {
protected:
    void Start(int width, int height, int zoomLevel, ClientOptions* options = nullptr, TerrainTileCache* tiles = nullptr,
               std::function<bool()> surfaceOverlayByRange = {})
    {
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        layout.width = width;
        layout.height = height;
        layout.Update();
        Platform::WindowOptions windowOptions;
        windowOptions.title = "view drawing";
        windowOptions.width = width;
        windowOptions.height = height;
        std::string error;
        window = Platform::Window::Create(windowOptions, error);
        ASSERT_TRUE(window) << error;
        ASSERT_EQ(Display().Init(*window, width, height, false), 0);
        Brisk::Reseed(7);
        Brisk::SharedCRand().Seed(7);
        timers.worldDrawEnabled = true;
        view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, width, height},
                                           ArenaView::Collaborators{.options = options,
                                                                    .sprites = sprites,
                                                                    .timers = &timers,
                                                                    .terrainTiles = tiles,
                                                                    .surfaceOverlayByRange = std::move(surfaceOverlayByRange)});
        view->Step().SetGameConnected(true);
        view->Camera().CreateCamera();
        view->Camera().SetZoomLevel(zoomLevel);
        ship = MakeObject(24, 24, kShipColour, 0.0f, 0.0f);
        view->World().AddObject(ship);
        view->World().SetPlayerShip(ship);
    }

    void TearDown() override
    {
        view.reset();
        Display().ReleaseSurfaces();
        window.reset();
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        layout.width = savedWidth;
        layout.height = savedHeight;
        layout.Update();
        Brisk::SetBlitBounds(savedBoundsWidth, savedBoundsHeight);
    }

    static Brisk::DisplayDevice& Display() { return Brisk::GetDisplayDevice(); }
    static Platform::Surface& Back() { return *Display().BackSurface(); }
    static uint32_t At(int x, int y) { return Rgb(Back().Pixel(x, y)); }
    // The pictures of one tile set, every tile one plain colour, in both sizes.
    static void WriteGroundTiles(int tileSet)
    {
        for (int index = 0; index < TerrainTileSets::kTilesPerSet; ++index) {
            std::string stem = TerrainTileSets::TilePathStem(tileSet, index);
            for (char& c : stem)
                if (c == '\\')
                    c = '/';
            std::filesystem::create_directories(std::filesystem::path(stem).parent_path());
            for (const int size : {8, 128}) {
                std::vector<uint8_t> rgb;
                for (int i = 0; i < size * size; ++i)
                    rgb.insert(rgb.end(), {90, 140, 60});
                ASSERT_TRUE(KvTest::WriteTga(stem + (size == 8 ? "_8.tga" : ".tga"), size, size, 3, rgb));
            }
        }
    }
    static void FillBack(uint32_t colour) { Back().FillAll(colour); }

    KvTest::TempDir folder{true};
    KvTest::TestHost host;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    SessionTimers timers;
    // The named skins the session takes (the Enter Mode halo); none unless a test sets it.
    const Brisk::SpriteRegistry* sprites = nullptr;
    int savedWidth = Brisk::GlobalScreenLayout().width;
    int savedHeight = Brisk::GlobalScreenLayout().height;
    int savedBoundsWidth = Brisk::BlitBoundsWidth();
    int savedBoundsHeight = Brisk::BlitBoundsHeight();
    // Pictures that objects sharing their frames (bursts, belts) draw; they outlive every view.
    std::vector<std::unique_ptr<Brisk::Bitmap>> sharedPictures;
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<ArenaView> view;
    GObj* ship = nullptr;
};

// At half zoom on a 320 x 240 screen: the star field behind, a round body up and to
// the left, a rock cut by the right edge and the ship at the centre; an object far
// off the screen leaves no trace.
TEST_F(ArenaViewDrawTest, ASmallSceneMatchesItsGolden)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 3));
    // The stars take their places for the ship's position, as the first step does.
    view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    view->World().AddObject(MakeObject(64, 64, kBodyColour, -200.0f, -100.0f));
    view->World().AddObject(MakeObject(80, 40, kRockColour, 300.0f, 100.0f));
    view->World().AddObject(MakeObject(64, 64, kRockColour, 2000.0f, 2000.0f));
    FillBack(kGrey);
    view->Draw();

    EXPECT_EQ(At(160, 120), Rgb(kShipColour));
    EXPECT_EQ(At(60, 70), Rgb(kBodyColour));
    EXPECT_EQ(At(319, 170), Rgb(kRockColour));
    const KvTest::GoldenCheck check = KvTest::CompareWithGoldenPng(KvTest::SurfacePixels(Back()), "tests/space/golden/view-small-scene.png");
    if (check.outcome == KvTest::GoldenCheck::Written)
        GTEST_SKIP() << check.message;
    EXPECT_EQ(check.outcome, KvTest::GoldenCheck::Matches) << check.message;
}

// Where the camera puts a 40 x 20 body at (40, -20) with the ship at the origin: its
// centre moves by the zoomed offset from the screen's centre and its picture takes the
// zoomed size, from the farthest zoom to the closest.
TEST_F(ArenaViewDrawTest, BodiesArePlacedAndSizedByTheZoom)
{
    struct Case {
        int level;
        float zoom;
    };
    for (const Case c : {Case{0, 0.375f}, Case{3, 0.5f}, Case{11, 1.0f}, Case{18, 1.5f}, Case{22, 2.5f}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(Start(400, 300, c.level));
        GObj* body = MakeObject(40, 20, kBodyColour, 40.0f, -20.0f, false);
        view->World().AddObject(body);
        FillBack(kGrey);
        view->Draw();

        const int width = int(std::lround(40.0f * c.zoom)), height = int(std::lround(20.0f * c.zoom));
        const int centreX = 200 + int(std::nearbyint(40.0f * c.zoom)), centreY = 150 + int(std::nearbyint(-20.0f * c.zoom));
        EXPECT_EQ(body->Brisk::DrawListElement::GetWidth(), width);
        EXPECT_EQ(body->Brisk::DrawListElement::GetHeight(), height);
        EXPECT_EQ(body->GetLeft(), centreX - int(std::lround(40.0f * c.zoom * 0.5f)));
        EXPECT_EQ(body->GetTop(), centreY - int(std::lround(20.0f * c.zoom * 0.5f)));
        const int left = body->GetLeft(), top = body->GetTop();
        EXPECT_EQ(At(left, top), Rgb(kBodyColour));
        EXPECT_EQ(At(left + width - 1, top + height - 1), Rgb(kBodyColour));
        EXPECT_NE(At(left - 1, top), Rgb(kBodyColour));
        EXPECT_NE(At(left + width, top + height - 1), Rgb(kBodyColour));
        EXPECT_NE(At(left, top + height), Rgb(kBodyColour));
        TearDown();
    }
}

// The frame walks the object list as it was when its set last changed: an object
// destroyed between two frames is no longer drawn (the walk kept from the frame before
// would still reach it), and then an object added and one put in a new place of the
// order draw as a view made with the list as it now is draws them.
TEST_F(ArenaViewDrawTest, ObjectsAddedDestroyedAndReorderedBetweenFramesDrawAsInAFreshView)
{
    constexpr uint32_t kLateColour = 0xFFC030B0u;
    struct Placed {
        int width, height;
        uint32_t colour;
        float x, y;
        int32_t z;
    };
    const Placed low{40, 40, kBodyColour, -60.0f, -30.0f, 10};
    const Placed over{40, 30, kRockColour, -45.0f, -20.0f, 20};
    const Placed late{36, 36, kLateColour, 30.0f, -40.0f, 30};
    const Placed far{30, 30, kRockColour, 90.0f, 60.0f, 40};
    auto add = [this](const Placed& p) {
        GObj* object = MakeObject(p.width, p.height, p.colour, p.x, p.y);
        object->SetZ(p.z, false);
        view->World().AddObject(object);
        return object;
    };
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 11));
    view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    GObj* moved = add(low);
    GObj* destroyed = add(over);
    add(far);
    FillBack(kGrey);
    view->Draw();
    ASSERT_EQ(At(160 - 45, 120 - 20), Rgb(kRockColour));

    // Destroyed alone: the set changed only by what went.
    Brisk::DrawList& list = view->World().Objects();
    list.Remove(destroyed);
    list.FlushDeletes();
    FillBack(kGrey);
    view->Draw();
    ASSERT_EQ(At(160 - 45, 120 - 20), Rgb(kBodyColour));
    add(late);
    list.Detach(moved);
    moved->SetZ(50, false);
    list.Add(moved, false);
    FillBack(kGrey);
    view->Draw();
    std::vector<uint32_t> kept;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            kept.push_back(Back().Pixel(x, y));
    EXPECT_EQ(Rgb(kept[size_t((120 - 20) * 320 + 160 - 45)]), Rgb(kBodyColour));
    TearDown();

    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 11));
    view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    add(far);
    add(late);
    add(Placed{low.width, low.height, low.colour, low.x, low.y, 50});
    FillBack(kGrey);
    view->Draw();
    int lateDrawn = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(Back().Pixel(x, y), kept[size_t(y * 320 + x)]) << x << "," << y;
            lateDrawn += Rgb(Back().Pixel(x, y)) == Rgb(kLateColour);
        }
    EXPECT_GT(lateDrawn, 500);
}

// Objects cut by each edge of the screen draw what lies inside, up to the last pixel,
// and nothing past it (the surface's memory ends there: a write past it would be
// caught by the address sanitizer).
TEST_F(ArenaViewDrawTest, ObjectsAreClippedAtTheScreensEdges)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 11));
    struct Case {
        float x, y;
        int insideX, insideY;
    };
    const Case cases[] = {
        {-170.0f, 0.0f, 0, 120},   // spans x -30..10
        {170.0f, 0.0f, 319, 120},  // spans x 310..350
        {0.0f, -130.0f, 160, 0},   // spans y -20..0
        {0.0f, 130.0f, 160, 239},  // spans y 240..
        {-165.0f, -125.0f, 0, 0},  // the top-left corner
    };
    for (const Case& c : cases)
        view->World().AddObject(MakeObject(40, 40, kRockColour, c.x, c.y, false));
    view->World().AddObject(MakeObject(40, 40, kRockColour, 175.0f, 125.0f, false));
    FillBack(kGrey);
    view->Draw();

    for (const Case& c : cases)
        EXPECT_EQ(At(c.insideX, c.insideY), Rgb(kRockColour)) << c.x << ", " << c.y;
    EXPECT_EQ(At(319, 239), Rgb(kRockColour));
    EXPECT_EQ(At(9, 120), Rgb(kRockColour));
    EXPECT_NE(At(10, 120), Rgb(kRockColour));
}

// With an interface screen over the view the world shows only in the strips around
// the panel (widened by 16 toward it): a rock half inside the panel shows in the
// strip only, one wholly inside the panel is left out even where the widened strip
// would show it, and the panel's inside keeps what was there.
TEST_F(ArenaViewDrawTest, AnInterfaceScreenLimitsTheViewToTheStrips)
{
    ClientOptions options;
    options.screenX = 50;
    options.screenY = 46;
    ASSERT_NO_FATAL_FAILURE(Start(1024, 768, 11, &options));
    EXPECT_EQ(view->Layout().GetHudRects()[4].right, 66);
    EXPECT_EQ(view->Layout().GetHudRects()[5].bottom, 62);
    EXPECT_EQ(view->Layout().GetHudRects()[6].left, 874);
    EXPECT_EQ(view->Layout().GetHudRects()[7].top, 606);
    // Screen point = world point + (512, 384).
    GObj* half = MakeObject(40, 40, kRockColour, 50.0f - 512.0f, 300.0f - 384.0f, false);  // x 30..70
    GObj* inside = MakeObject(8, 8, kBodyColour, 60.0f - 512.0f, 200.0f - 384.0f, false);   // x 56..64
    view->World().AddObject(half);
    view->World().AddObject(inside);
    view->Layout().SetInterfaceScreenOpen(true);
    FillBack(kGrey);
    view->Draw();

    EXPECT_EQ(At(35, 300), Rgb(kRockColour));
    EXPECT_EQ(At(65, 300), Rgb(kRockColour));
    EXPECT_EQ(At(66, 300), Rgb(kGrey));
    EXPECT_EQ(At(69, 300), Rgb(kGrey));
    EXPECT_EQ(At(60, 200), 0u);
    // The ship at the centre is inside the panel: nothing there was drawn or cleared.
    EXPECT_EQ(At(512, 384), Rgb(kGrey));
    EXPECT_EQ(At(20, 20), 0u);

    view->Layout().SetInterfaceScreenOpen(false);
    view->Draw();
    EXPECT_EQ(At(60, 200), Rgb(kBodyColour));
    EXPECT_EQ(At(512, 384), Rgb(kShipColour));
}

// A kind of object that draws past its picture (a strip to its left), as names,
// shields and beams do, and does not say where.
class ObjectWithAStripBeside : public GObj {
public:
    void DrawToScreen() override
    {
        GObj::DrawToScreen();
        if (!IsHidden())
            Brisk::GetDisplayDevice().FillRect(Brisk::GetBackSurface(), Brisk::Rect{GetLeft() - 30, GetTop(), GetLeft() - 10, GetTop() + 10},
                                               kBodyColour);
    }
};

// The things a run of frames changes between frames; made again for each run.
struct BackdropScene {
    GObj* drifter = nullptr;
    MultiFX* burst = nullptr;
    GAsteroidBelt* belt = nullptr;
    GObj* strip = nullptr;
    Brisk::Sprite* badge = nullptr;
};

// A frame at rest copies back the backdrop kept from an earlier one, or only what the
// objects drew over in the frame before; either way it must be the frame drawn whole.
// The same frames are drawn twice from a fresh session, once with the backdrop kept
// and once drawn whole every frame over a grey back buffer, and compared frame by
// frame: through rest, objects, particles and a belt moving over the kept backdrop,
// something else writing over the view, a heads-up element drawn over it, an object
// that cannot tell where it draws, scrolls, zoom and camera changes. Only frames at
// rest with a kept copy were copied back, and only those after a frame whose every
// drawing was bounded and left the back buffer as it was copied back in part.
TEST_F(ArenaViewDrawTest, AKeptBackdropGivesTheDrawnBackdropsPixels)
{
    BackdropScene scene;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool restored;
        bool partly;
    };
    const std::vector<Step> steps = {
        {"the first frame", [] {}, false, false},
        {"the same backdrop again: kept", [] {}, false, false},
        {"at rest", [] {}, true, true},
        {"an object moved", [&] { scene.drifter->SetPosition(120.0f, 70.0f); }, true, true},
        {"the particles flew on", [&] { scene.burst->Tick(1.0 / 60.0); }, true, true},
        {"the particles and the object moved", [&] {
             scene.burst->SetPosition(-150.0f, 40.0f);
             scene.drifter->SetPosition(-60.0f, -90.0f);
         }, true, true},
        {"the particles cut by the view's edge", [&] { scene.burst->SetPosition(315.0f, -230.0f); }, true, true},
        {"the belt moved", [&] { scene.belt->SetPosition(380.0f, 20.0f); }, true, true},
        {"an object hidden", [&] { scene.drifter->SetHidden(true); }, true, true},
        {"the view written over by something else", [] { FillBack(kGrey); }, true, false},
        {"at rest after it", [] {}, true, true},
        {"the near stars scrolled", [&] { view->GetStarField().Scroll(6.0f, -4.0f, 10.0f, 5.0f); }, false, false},
        {"at rest after the scroll", [] {}, false, false},
        {"at rest again", [] {}, true, true},
        {"a step that scrolls by nothing", [&] { view->GetStarField().Scroll(0.0f, 0.0f, 10.0f, 5.0f); }, true, true},
        {"a new zoom", [&] { view->Camera().SetZoomLevel(5); }, false, false},
        {"at rest at the new zoom", [] {}, false, false},
        {"at rest at the new zoom again", [] {}, true, true},
        {"a heads-up element drawn over the view", [&] { scene.badge->SetHidden(false); }, true, true},
        {"at rest under it", [] {}, true, false},
        {"the heads-up element hidden", [&] { scene.badge->SetHidden(true); }, true, false},
        {"at rest without it", [] {}, true, true},
        {"an object that cannot tell where it draws", [&] {
             scene.strip = new ObjectWithAStripBeside;
             scene.strip->AddFrame(KvTest::MakeBitmap(16, 16, [](int, int) { return kRockColour; }).release(), false);
             scene.strip->SetPosition(-100.0f, 60.0f);
             view->World().AddObject(scene.strip);
         }, true, true},
        {"it moved", [&] { scene.strip->SetPosition(-120.0f, 30.0f); }, true, false},
        {"it hidden", [&] { scene.strip->SetHidden(true); }, true, false},
        {"the ship and the camera moved", [&] { ship->SetPosition(40.0f, -25.0f); }, false, false},
        {"a star put in the view", [&] { view->GetStarField().SetStar(0, StarFieldBackground::Star{.x = 100.0f, .y = 80.0f, .colour = 0xFFFFFFFFu, .starClass = 11}); },
         false, false},
        {"at rest with it", [] {}, false, false},
        // The hidden object that cannot tell where it draws is still drawn.
        {"at rest with it again", [] {}, true, false},
    };
    auto run = [&](bool kept) {
        view.reset();
        Display().ReleaseSurfaces();
        window.reset();
        Start(320, 240, 3);
        view->SetBackdropKept(kept);
        view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
        view->World().AddObject(MakeObject(64, 64, kBodyColour, -200.0f, -100.0f));
        view->World().AddObject(MakeObject(80, 40, kRockColour, 300.0f, 100.0f));
        scene.drifter = MakeObject(30, 30, kRockColour, 100.0f, 60.0f);
        view->World().AddObject(scene.drifter);
        scene.burst = new MultiFX(ParticleBurst{.x = -40.0f, .y = 50.0f, .speed = 200.0f, .count = 200.0f, .drag = 0.8f},
                                  &view->World().Effects());
        sharedPictures.push_back(KvTest::MakeBitmap(3, 3, [](int, int) { return kShipColour; }));
        scene.burst->AddFrame(sharedPictures.back().get(), false);
        scene.burst->SetFrameDuration(1e9f);
        for (int t = 0; t < 10; ++t)
            scene.burst->Tick(1.0 / 60.0);
        view->World().AddObject(scene.burst);
        scene.belt = new GAsteroidBelt;
        AsteroidBeltRecord record;
        record.cells.assign(64, 1);
        record.cells[10] = 0;
        record.radius = 400.0f;
        record.width = 80.0f;
        record.x = 400.0f;
        record.id = 1;
        EXPECT_TRUE(scene.belt->ConfigureFromRecord(record));
        sharedPictures.push_back(KvTest::MakeBitmap(12, 12, [](int x, int y) { return (x + y) % 5 == 0 ? kKey : kRockColour; }));
        scene.belt->AddFrame(sharedPictures.back().get(), false);
        view->World().AddObject(scene.belt);
        scene.badge = new Brisk::Sprite;
        scene.badge->AddFrame(KvTest::MakeBitmap(10, 10, [](int, int) { return kBodyColour; }).release(), false);
        scene.badge->MoveTo(5, 5, false);
        scene.badge->SetHidden(true);
        view->GetHudDrawList().Add(scene.badge, true);
        std::vector<std::vector<uint32_t>> frames;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            const int64_t restored = view->Backdrop().RestoredFrames(), partly = view->Backdrop().PartlyRestoredFrames();
            if (!kept)
                FillBack(kGrey);
            view->Draw();
            EXPECT_EQ(view->Backdrop().RestoredFrames() - restored, kept && step.restored ? 1 : 0);
            EXPECT_EQ(view->Backdrop().PartlyRestoredFrames() - partly, kept && step.partly ? 1 : 0);
            frames.push_back(AllPixels(Back()));
        }
        return frames;
    };
    const std::vector<std::vector<uint32_t>> kept = run(true);
    const std::vector<std::vector<uint32_t>> drawn = run(false);
    ASSERT_EQ(kept.size(), steps.size());
    ASSERT_EQ(drawn.size(), steps.size());
    for (size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE(steps[n].what);
        ASSERT_EQ(kept[n].size(), drawn[n].size());
        size_t differing = 0, starPixels = 0, rockPixels = 0;
        for (size_t i = 0; i < kept[n].size(); ++i) {
            differing += kept[n][i] != drawn[n][i];
            const uint32_t rgb = Rgb(drawn[n][i]);
            starPixels += rgb != 0 && rgb != Rgb(kBodyColour) && rgb != Rgb(kRockColour) && rgb != Rgb(kShipColour);
            rockPixels += rgb == Rgb(kRockColour);
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(starPixels, 100u);
        // The belt's asteroids are in the view.
        EXPECT_GT(rockPixels, 500u);
    }
}

// The frame drawn with the stars looked at eight at a time (client/StarLanes, where
// the processor has AVX2) is the frame drawn with every star drawn one by one (the
// SIMD level forced down to SSE2, as a processor without AVX2 draws it; the blits
// have their own comparisons). The same frames, the backdrop drawn every time as in
// flight, are drawn from a fresh session at each level and compared: stars put at
// the view's edges and at one pixel, the near stars scrolled, zooms, the camera far
// out (stars on the flying area's ring), the jump point and a warp.
TEST_F(ArenaViewDrawTest, StarsLookedAtEightAtATimeGiveTheFrameOfStarsDrawnOneByOne)
{
    int32_t placed = 0;
    const auto put = [&](float x, float y, uint32_t colour, int32_t starClass) {
        const uint32_t state = StarFieldBackground::kAreaBits | StarFieldBackground::kFullColourBits;
        view->GetStarField().SetStar(placed++, StarFieldBackground::Star{.x = x, .y = y, .colour = state | colour, .starClass = starClass});
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the first frame", [] {}},
        {"stars at the view's edges and at one pixel", [&] {
             for (const float edge : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, 237.0f, 238.0f, 239.0f, 240.0f}) {
                 for (const int32_t starClass : {0, 9, 10, 11}) {
                     put(edge, 100.0f, 0x405060u, starClass);
                     put(edge + 80.0f, edge, 0x506070u, starClass);
                     put(318.0f + edge / 100.0f, edge, 0x607080u, starClass);
                 }
                 put(150.0f, edge, 0x111111u, 3);
                 put(150.0f, edge, 0xEEEEEEu, 11);
                 put(151.0f, edge, 0x222222u, 1);
             }
         }},
        {"the near stars scrolled", [&] { view->GetStarField().Scroll(6.0f, -4.0f, 10.0f, 5.0f); }},
        {"a new zoom", [&] { view->Camera().SetZoomLevel(5); }},
        {"zoomed out", [&] { view->Camera().SetZoomLevel(14); }},
        {"the camera far out", [&] {
             ship->SetPosition(4900.0f, 300.0f);
             view->GetStarField().Scroll(0.0f, 0.0f, 4900.0f, 300.0f);
         }},
        {"the jump point", [&] { view->Step().SetTravelState(5); }},
        {"in warp", [&] { view->Step().SetTravelState(4); }},
        {"out of the warp", [&] { view->Step().SetTravelState(0); }},
    };
    auto run = [&](bool eightAtATime) {
        view.reset();
        Display().ReleaseSurfaces();
        window.reset();
        placed = 0;
        Start(320, 240, 3);
        view->SetBackdropKept(false);
        view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
        view->World().AddObject(MakeObject(64, 64, kBodyColour, -200.0f, -100.0f));
        std::vector<std::vector<uint32_t>> frames;
        for (const auto& [what, change] : steps) {
            SCOPED_TRACE(what);
            change();
            FillBack(kGrey);
            if (!eightAtATime)
                Platform::ForceSimdLevel(Platform::SimdLevel::kSse2);
            view->Draw();
            Platform::ClearForcedSimdLevel();
            frames.push_back(AllPixels(Back()));
        }
        return frames;
    };
    const std::vector<std::vector<uint32_t>> eight = run(true);
    const std::vector<std::vector<uint32_t>> oneByOne = run(false);
    ASSERT_EQ(eight.size(), steps.size());
    ASSERT_EQ(oneByOne.size(), steps.size());
    for (size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE(steps[n].first);
        size_t differing = 0, starPixels = 0;
        for (size_t i = 0; i < oneByOne[n].size(); ++i) {
            differing += eight[n][i] != oneByOne[n][i];
            const uint32_t rgb = Rgb(oneByOne[n][i]);
            starPixels += rgb != 0 && rgb != Rgb(kBodyColour) && rgb != Rgb(kShipColour) && rgb != Rgb(kGrey);
        }
        EXPECT_EQ(differing, 0u);
        if (n + 3 < steps.size() || n + 1 == steps.size())
            EXPECT_GT(starPixels, 100u);
    }
}

// The things a run of frames over changed areas changes between frames.
struct ChangedAreasScene {
    GObj* drifter = nullptr;
    MultiFX* burst = nullptr;
    GAsteroidBelt* belt = nullptr;
    Brisk::Sprite* badge = nullptr;
};

// A frame over a still camera drawn over its changed areas only (the kept backdrop
// copied back there, the objects touching them drawn again, the heads-up list over
// them) must be the frame drawn whole. The same frames are drawn twice from a fresh
// session, once with such frames permitted and once drawn whole every frame over a
// grey back buffer, and compared frame by frame: an object moving, under another,
// under a heads-up window, across the view's edge and back, a shot appearing, an
// object hidden, and the changes that must draw the frame whole (particles that flew
// on, a burst appearing, the belt moving, something else writing over the view, the
// camera moving, a heads-up window hidden, an object that cannot tell where it
// draws). Every pixel that changed from the frame before lies in the areas drawn,
// which are all a frame so drawn would present.
TEST_F(ArenaViewDrawTest, AFrameDrawnOverItsChangedAreasGivesTheWholeFramesPixels)
{
    ChangedAreasScene scene;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool overAreas;
    };
    const std::vector<Step> steps = {
        {"the first frame", [] {}, false},
        {"the same backdrop again: kept", [] {}, false},
        {"at rest: nothing changed", [] {}, true},
        {"an object moved", [&] { scene.drifter->SetPosition(120.0f, 70.0f); }, true},
        {"it moved under another object", [&] { scene.drifter->SetPosition(10.0f, -20.0f); }, true},
        {"it moved under the heads-up window", [&] { scene.drifter->SetPosition(-140.0f, 80.0f); }, true},
        {"it moved across the view's right edge", [&] { scene.drifter->SetPosition(158.0f / view->GetZoom(), 30.0f); }, true},
        {"it moved back into the view", [&] { scene.drifter->SetPosition(60.0f, 40.0f); }, true},
        {"a shot appeared", [&] { view->World().AddObject(MakeObject(6, 6, kShipColour, -30.0f, -40.0f)); }, true},
        {"the particles flew on", [&] { scene.burst->Tick(1.0 / 60.0); }, false},
        {"at rest after them", [] {}, true},
        {"a particle burst appeared", [&] {
             // The burst's particles are drawn from the shared generators, and each
             // drawing of the belt reseeds the main one from the clock: both runs seed
             // them here, so they make the same burst however the clock went.
             Brisk::Reseed(11);
             Brisk::SharedCRand().Seed(11);
             auto* burst = new MultiFX(ParticleBurst{.x = 80.0f, .y = -60.0f, .speed = 150.0f, .count = 60.0f, .drag = 0.8f}, &view->World().Effects());
             burst->AddFrame(sharedPictures.front().get(), false);
             burst->SetFrameDuration(1e9f);
             burst->Tick(1.0 / 60.0);
             view->World().AddObject(burst);
         }, false},
        {"an object hidden", [&] { scene.drifter->SetHidden(true); }, true},
        {"the belt moved", [&] { scene.belt->SetPosition(380.0f, 20.0f); }, false},
        {"the view written over by something else", [] { FillBack(kGrey); }, false},
        {"at rest after it", [] {}, true},
        {"the object shown again", [&] { scene.drifter->SetHidden(false); }, true},
        {"the ship and the camera moved", [&] { ship->SetPosition(40.0f, -25.0f); }, false},
        {"at rest there: the backdrop kept", [] {}, false},
        {"at rest there again", [] {}, true},
        {"the heads-up window hidden", [&] { scene.badge->SetHidden(true); }, false},
        {"an object that cannot tell where it draws", [&] {
             GObj* strip = new ObjectWithAStripBeside;
             strip->AddFrame(KvTest::MakeBitmap(16, 16, [](int, int) { return kRockColour; }).release(), false);
             strip->SetPosition(-100.0f, 60.0f);
             view->World().AddObject(strip);
         }, false},
        {"at rest with it", [] {}, false},
    };
    auto run = [&](bool overAreas) {
        view.reset();
        Display().ReleaseSurfaces();
        window.reset();
        sharedPictures.clear();
        Start(320, 240, 3);
        view->Changes().Permit(overAreas);
        view->SetBackdropKept(overAreas);
        view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
        view->World().AddObject(MakeObject(64, 64, kBodyColour, -200.0f, -100.0f));
        view->World().AddObject(MakeObject(80, 40, kRockColour, 300.0f, 100.0f));
        scene.drifter = MakeObject(30, 30, kRockColour, 100.0f, 60.0f);
        view->World().AddObject(scene.drifter);
        // Drawn after the drifter, so over it where they meet.
        view->World().AddObject(MakeObject(40, 40, kShipColour, 0.0f, -20.0f));
        sharedPictures.push_back(KvTest::MakeBitmap(3, 3, [](int, int) { return kShipColour; }));
        scene.burst = new MultiFX(ParticleBurst{.x = -40.0f, .y = 50.0f, .speed = 200.0f, .count = 200.0f, .drag = 0.8f}, &view->World().Effects());
        scene.burst->AddFrame(sharedPictures.back().get(), false);
        scene.burst->SetFrameDuration(1e9f);
        for (int t = 0; t < 10; ++t)
            scene.burst->Tick(1.0 / 60.0);
        view->World().AddObject(scene.burst);
        scene.belt = new GAsteroidBelt;
        AsteroidBeltRecord record;
        record.cells.assign(64, 1);
        record.radius = 400.0f;
        record.width = 80.0f;
        record.x = 400.0f;
        record.id = 1;
        EXPECT_TRUE(scene.belt->ConfigureFromRecord(record));
        sharedPictures.push_back(KvTest::MakeBitmap(12, 12, [](int x, int y) { return (x + y) % 5 == 0 ? kKey : kRockColour; }));
        scene.belt->AddFrame(sharedPictures.back().get(), false);
        view->World().AddObject(scene.belt);
        // A heads-up window over the lower left of the view, part of it the key.
        scene.badge = new Brisk::Sprite;
        scene.badge->AddFrame(KvTest::MakeBitmap(90, 60, [](int x, int y) { return (x / 6 + y / 6) % 3 == 0 ? kKey : kBodyColour; }).release(), false);
        scene.badge->MoveTo(20, 150, false);
        view->GetHudDrawList().Add(scene.badge, true);
        std::vector<std::vector<uint32_t>> frames;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            const int64_t over = view->Changes().FramesOverAreas();
            std::vector<uint32_t> before = AllPixels(Back());
            if (!overAreas)
                FillBack(kGrey);
            view->Draw();
            frames.push_back(AllPixels(Back()));
            if (!overAreas)
                continue;
            EXPECT_EQ(view->Changes().FramesOverAreas() - over, step.overAreas ? 1 : 0);
            if (!view->Changes().LastFrameOverAreas())
                continue;
            // What changed is inside the areas drawn.
            const std::vector<Brisk::Rect>& areas = view->Changes().Areas();
            size_t outside = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x)
                    if (before[size_t(y) * 320 + size_t(x)] != frames.back()[size_t(y) * 320 + size_t(x)] &&
                        std::none_of(areas.begin(), areas.end(), [x, y](const Brisk::Rect& r) { return r.Contains(x, y); }))
                        ++outside;
            EXPECT_EQ(outside, 0u);
            const std::string_view what = step.what;
            if (what == "at rest: nothing changed") {
                EXPECT_TRUE(areas.empty());
            } else if (what == "it moved under the heads-up window") {
                EXPECT_TRUE(Brisk::RectsOverlap(scene.drifter->GetRect(), scene.badge->GetRect()));
            } else if (what == "it moved across the view's right edge") {
                EXPECT_GT(scene.drifter->GetLeft() + scene.drifter->Brisk::DrawListElement::GetWidth(), 320);
            }
        }
        return frames;
    };
    const std::vector<std::vector<uint32_t>> over = run(true);
    const std::vector<std::vector<uint32_t>> whole = run(false);
    ASSERT_EQ(over.size(), steps.size());
    ASSERT_EQ(whole.size(), steps.size());
    for (size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE(steps[n].what);
        ASSERT_EQ(over[n].size(), whole[n].size());
        size_t differing = 0, rockPixels = 0;
        for (size_t i = 0; i < over[n].size(); ++i) {
            differing += over[n][i] != whole[n][i];
            rockPixels += Rgb(whole[n][i]) == Rgb(kRockColour);
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(rockPixels, 500u);
    }
}

// One kind of space object that is commonly in view, made with a picture at a
// world point (a name where the kind has one, the shield text where it shows).
struct DrawnKind {
    const char* name;
    std::function<GObj*(float x, float y)> make;
    // Whether it draws beside its picture (a label or the shield text).
    bool drawsBeside;
};

GObj* WithPicture(GObj* object, int width, int height, uint32_t colour, float x, float y)
{
    object->AddFrame(KvTest::MakeBitmap(width, height,
                                        [=](int px, int py) {
                                            const float dx = (float(px) + 0.5f) / float(width) - 0.5f;
                                            const float dy = (float(py) + 0.5f) / float(height) - 0.5f;
                                            return dx * dx + dy * dy <= 0.25f ? colour : kKey;
                                        })
                         .release(),
                     false);
    object->SetPosition(x, y);
    return object;
}

std::vector<DrawnKind> DrawnKinds()
{
    return {
        {"a star", [](float x, float y) { return WithPicture(new GStar(0), 96, 96, kBodyColour, x, y); }, false},
        {"a planet", [](float x, float y) { return WithPicture(new GPlanet(0, 0, -1), 64, 64, kBodyColour, x, y); }, false},
        {"a station", [](float x, float y) { return WithPicture(new GWharfhold, 72, 48, kRockColour, x, y); }, false},
        {"a named object",
         [](float x, float y) {
             auto* named = new GNamedObj(160, 30, "Courier", 15, false);
             named->SetLabel("Beacon Of The Reach", 0xFFFFFF);
             return WithPicture(named, 30, 30, kRockColour, x, y);
         },
         true},
        {"a warp tunnel",
         [](float x, float y) {
             auto* tunnel = new GWarpTunnel(1);
             tunnel->SetLabel("Warp to Marrow", 0xFFFFFF);
             return WithPicture(tunnel, 48, 48, kBodyColour, x, y);
         },
         true},
        {"another ship with its name and shields",
         [](float x, float y) {
             auto* other = new GOtherShip(Brisk::Vector2(x, y), Brisk::Vector2(0.0f, 0.0f), 0.0f);
             WithPicture(other, 40, 40, kRockColour, x, y);
             other->ApplyNetState(ShipNetState{.stamp = 1, .objectId = 7, .x = x, .y = y});
             other->SetLabel("Captain Orin Vale", 0xFFFFFF);
             return other;
         },
         true},
        {"a player's ship showing its shields",
         [](float x, float y) {
             auto* own = new GPlayerShip;
             WithPicture(own, 40, 40, kShipColour, x, y);
             // A hit shows the shield text under it for a while.
             own->SetHealth(100.0f);
             own->SetHealth(60.0f);
             return own;
         },
         true},
    };
}

// Each kind of object commonly in view tells where its drawing writes: drawn over a
// frame without it, every pixel that changed lies inside the areas it told, and the
// kinds with a label or shield text wrote outside their picture too.
TEST_F(ArenaViewDrawTest, EachKindDrawsOnlyInsideTheAreasItTells)
{
    for (const DrawnKind& kind : DrawnKinds()) {
        SCOPED_TRACE(kind.name);
        view.reset();
        Display().ReleaseSurfaces();
        window.reset();
        ASSERT_NO_FATAL_FAILURE(Start(320, 240, 3));
        view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
        FillBack(kGrey);
        view->Draw();
        const std::vector<uint32_t> without = AllPixels(Back());
        GObj* object = kind.make(-90.0f, -60.0f);
        view->World().AddObject(object);
        FillBack(kGrey);
        view->Draw();
        const std::vector<uint32_t> with = AllPixels(Back());
        std::vector<Brisk::Rect> areas;
        ASSERT_TRUE(object->AddDrawnAreas(areas, false));
        ASSERT_FALSE(areas.empty());
        const Brisk::Rect picture = object->DrawnBounds();
        size_t changed = 0, outside = 0, beside = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                const size_t i = size_t(y) * 320 + size_t(x);
                if (without[i] == with[i])
                    continue;
                ++changed;
                outside += std::none_of(areas.begin(), areas.end(), [x, y](const Brisk::Rect& r) { return r.Contains(x, y); });
                beside += !picture.Contains(x, y);
            }
        }
        EXPECT_GT(changed, 100u);
        EXPECT_EQ(outside, 0u);
        if (kind.drawsBeside)
            EXPECT_GT(beside, 20u) << "its label drew";
        else
            EXPECT_EQ(beside, 0u);
    }
}

// Each of those kinds moving, turning its label off and on, over a still camera:
// the frames drawn over their changed areas, where the object told before drawing
// where it would draw, are the frames drawn whole, pixel for pixel.
TEST_F(ArenaViewDrawTest, EachKindMovingOverAStillCameraGivesTheWholeFramesPixels)
{
    for (const DrawnKind& kind : DrawnKinds()) {
        SCOPED_TRACE(kind.name);
        GObj* object = nullptr;
        struct Step {
            const char* what;
            std::function<void()> change;
        };
        const std::vector<Step> steps = {
            {"the first frame", [] {}},
            {"the same backdrop again: kept", [] {}},
            {"at rest", [] {}},
            {"it moved", [&] { object->SetPosition(60.0f, 40.0f); }},
            {"it moved under the other object", [&] { object->SetPosition(0.0f, -10.0f); }},
            {"it moved across the view's left edge", [&] { object->SetPosition(-318.0f, 20.0f); }},
            {"it moved back", [&] { object->SetPosition(-80.0f, 70.0f); }},
            {"at rest there", [] {}},
        };
        const auto run = [&](bool overAreas) {
            view.reset();
            Display().ReleaseSurfaces();
            window.reset();
            Start(320, 240, 3);
            view->Changes().Permit(overAreas);
            view->SetBackdropKept(overAreas);
            view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);
            object = kind.make(-90.0f, -60.0f);
            view->World().AddObject(object);
            view->World().AddObject(MakeObject(50, 50, kRockColour, 10.0f, -20.0f));
            std::vector<std::vector<uint32_t>> frames;
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                step.change();
                const int64_t over = view->Changes().FramesOverAreas();
                if (!overAreas)
                    FillBack(kGrey);
                view->Draw();
                frames.push_back(AllPixels(Back()));
                const std::string_view what = step.what;
                if (overAreas && what != "the first frame" && what != "the same backdrop again: kept")
                    EXPECT_EQ(view->Changes().FramesOverAreas() - over, 1);
            }
            return frames;
        };
        const std::vector<std::vector<uint32_t>> over = run(true);
        const std::vector<std::vector<uint32_t>> whole = run(false);
        ASSERT_EQ(over.size(), steps.size());
        ASSERT_EQ(whole.size(), steps.size());
        for (size_t n = 0; n < steps.size(); ++n) {
            SCOPED_TRACE(steps[n].what);
            size_t differing = 0;
            for (size_t i = 0; i < over[n].size(); ++i)
                differing += over[n][i] != whole[n][i];
            EXPECT_EQ(differing, 0u);
        }
    }
}

// The areas a frame draws again are kept as rectangles that do not overlap (a
// heads-up window drawn over each is blended once): they cover exactly the pixels of
// the rectangles given, each once.
TEST_F(ArenaViewDrawTest, TheChangedAreasCoverEachPixelOnce)
{
    const std::vector<std::vector<Brisk::Rect>> cases = {
        {},
        {Brisk::Rect{2, 3, 10, 9}},
        {Brisk::Rect{2, 3, 10, 9}, Brisk::Rect{2, 3, 10, 9}},
        {Brisk::Rect{0, 0, 20, 20}, Brisk::Rect{5, 5, 10, 10}},
        {Brisk::Rect{0, 0, 10, 10}, Brisk::Rect{5, 5, 15, 15}, Brisk::Rect{12, 0, 30, 4}},
        {Brisk::Rect{0, 0, 10, 10}, Brisk::Rect{10, 0, 20, 10}, Brisk::Rect{0, 10, 20, 12}},
        {Brisk::Rect{3, 3, 3, 9}, Brisk::Rect{1, 1, 4, 2}, Brisk::Rect{25, 20, 31, 31}, Brisk::Rect{0, 28, 40, 29}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const std::vector<Brisk::Rect> cover = ViewChanges::DisjointCover(cases[n]);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = std::any_of(cases[n].begin(), cases[n].end(), [x, y](const Brisk::Rect& r) { return r.Contains(x, y); });
                const auto count = std::count_if(cover.begin(), cover.end(), [x, y](const Brisk::Rect& r) { return r.Contains(x, y); });
                EXPECT_EQ(count, inside ? 1 : 0) << x << "," << y;
            }
        }
    }
}

// At the jump point the fifth frame drawn turns the warp to its start; during a warp
// only the player's ship is drawn, over what the frames before left.
TEST_F(ArenaViewDrawTest, TheWarpDrawsOnlyTheShipAndTheJumpPointEndsAtTheFifthFrame)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 11));
    GObj* rock = MakeObject(20, 20, kRockColour, 60.0f, 0.0f, false);
    view->World().AddObject(rock);
    view->Draw();
    EXPECT_EQ(At(220, 120), Rgb(kRockColour));

    view->Step().SetTravelState(5);
    for (int frame = 1; frame <= 4; ++frame) {
        view->Draw();
        EXPECT_EQ(view->Step().GetTravelState(), 5) << frame;
    }
    view->Draw();
    EXPECT_EQ(view->Step().GetTravelState(), 3);

    FillBack(kGrey);
    view->Draw();
    EXPECT_EQ(At(160, 120), Rgb(kShipColour));
    EXPECT_EQ(At(220, 120), Rgb(kGrey));
}

// In the editor's or observer's free camera a blue crosshair of arms 32 long and 2
// thick marks the centre with a gap of 12 pixels each way; a player sees none.
TEST_F(ArenaViewDrawTest, TheFreeCameraShowsACrosshairWithAGapAroundTheCentre)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 11));
    view->DrawCrosshair(100, 100, 32, 2);
    const uint32_t blue = Rgb(ArenaView::kCrosshairColor);
    EXPECT_EQ(At(100, 100 - 44), blue);
    EXPECT_EQ(At(99, 100 - 13), blue);
    EXPECT_NE(At(100, 100 - 12), blue);
    EXPECT_NE(At(100, 100 + 11), blue);
    EXPECT_EQ(At(100, 100 + 12), blue);
    EXPECT_EQ(At(100, 100 + 43), blue);
    EXPECT_NE(At(100, 100 + 44), blue);
    EXPECT_EQ(At(100 + 12, 100), blue);
    EXPECT_NE(At(100 + 11, 100), blue);
    EXPECT_EQ(At(100 - 13, 99), blue);
    EXPECT_NE(At(100 - 12, 99), blue);
    EXPECT_NE(At(101, 100 - 20), blue);

    view->Draw();
    EXPECT_NE(At(160, 120 - 20), blue);
    client.editorOrObserver = true;
    view->Draw();
    EXPECT_EQ(At(160, 120 - 20), blue);
    EXPECT_EQ(At(160, 120 + 20), blue);
}

// The session is the sprites' view for its life: the world's objects draw at the
// zoom while it draws them, the heads-up list's sprites at their own size.
TEST_F(ArenaViewDrawTest, TheSessionIsTheSpritesViewAndOnlyTheWorldIsZoomed)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 3));
    EXPECT_EQ(Brisk::ServiceSlot<Brisk::SpaceView>::Get(), view.get());
    auto* badge = new Brisk::Sprite;
    badge->AddFrame(KvTest::MakeBitmap(10, 10, [](int, int) { return kBodyColour; }).release(), false);
    badge->MoveTo(5, 5, false);
    view->GetHudDrawList().Add(badge, true);
    FillBack(kGrey);
    view->Draw();

    EXPECT_FALSE(view->IsDrawingWorld());
    EXPECT_EQ(At(14, 14), Rgb(kBodyColour));
    EXPECT_NE(At(15, 15), Rgb(kBodyColour));
    EXPECT_EQ(ship->Brisk::DrawListElement::GetWidth(), 12);
    EXPECT_EQ(At(154, 120), Rgb(kShipColour));
    EXPECT_NE(At(152, 120), Rgb(kShipColour));

    view.reset();
    EXPECT_EQ(Brisk::ServiceSlot<Brisk::SpaceView>::Get(), nullptr);
}

// Other ships draw through the session at its zoom once the server gave their
// state; a ship the server has not described yet stays hidden.
TEST_F(ArenaViewDrawTest, OtherShipsDrawAtTheZoomOnceTheirStateCame)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 3));
    auto* described = new GOtherShip(Brisk::Vector2(100.0f, 0.0f), Brisk::Vector2(0.0f, 0.0f), 0.0f);
    described->AddFrame(KvTest::MakeBitmap(40, 40, [](int, int) { return kRockColour; }).release(), false);
    described->ApplyNetState(ShipNetState{.stamp = 1, .objectId = 7, .x = 100.0f});
    ASSERT_TRUE(described->IsReceived());
    auto* unknown = new GOtherShip(Brisk::Vector2(-100.0f, 0.0f), Brisk::Vector2(0.0f, 0.0f), 0.0f);
    unknown->AddFrame(KvTest::MakeBitmap(40, 40, [](int, int) { return kBodyColour; }).release(), false);
    view->World().AddObject(described);
    view->World().AddObject(unknown);
    FillBack(kGrey);
    view->Draw();
    EXPECT_FALSE(described->IsHiddenUntilState());

    // At half zoom the 40-pixel picture is 20 pixels wide around (210, 120).
    EXPECT_EQ(At(200, 120), Rgb(kRockColour));
    EXPECT_EQ(At(219, 120), Rgb(kRockColour));
    EXPECT_NE(At(220, 120), Rgb(kRockColour));
    EXPECT_NE(At(199, 120), Rgb(kRockColour));
    EXPECT_NE(At(110, 120), Rgb(kBodyColour));
}

// In Enter Mode an enterable body gets the halo first: stretched to 1.75 times the
// body's zoomed width and centred on it (one zoom step up and left).
TEST_F(ArenaViewDrawTest, EnterModeRingsTheEnterableBodies)
{
    constexpr uint32_t kHalo = 0xFFF0F0F0u;
    Brisk::SpriteRegistry registry;
    registry.Resize(1);
    registry.At(0)->SetName(ArenaView::kEnterModeHaloSprite);
    registry.At(0)->AddFrame(KvTest::MakeBitmap(16, 16, [](int, int) { return kHalo; }).release(), false);
    registry.IndexName(ArenaView::kEnterModeHaloSprite, 0);
    sprites = &registry;
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 11));
    auto* planet = new KvTest::KindObject(KvTest::KindObject::Planet);
    planet->AddFrame(KvTest::MakeBitmap(40, 40, [](int, int) { return kBodyColour; }).release(), false);
    planet->SetPosition(60.0f, 0.0f);
    view->World().AddObject(planet);
    view->World().AddObject(MakeObject(40, 40, kRockColour, -60.0f, 0.0f, false));
    FillBack(kGrey);
    view->Draw();
    EXPECT_NE(At(186, 86), Rgb(kHalo));

    view->Flight().SetEnterMode(true);
    ASSERT_TRUE(view->Flight().IsEnterModeOn());
    view->Draw();
    // The body spans 200..239; the halo, 70 wide, starts 16 further up and left.
    EXPECT_EQ(At(184, 84), Rgb(kHalo));
    EXPECT_EQ(At(253, 153), Rgb(kHalo));
    EXPECT_NE(At(183, 120), Rgb(kHalo));
    EXPECT_NE(At(254, 120), Rgb(kHalo));
    EXPECT_EQ(At(220, 120), Rgb(kBodyColour));
    // The rock is no body to enter.
    EXPECT_NE(At(84, 84), Rgb(kHalo));
    view.reset();
}

// A docked screen replaces the view and a held-back session draws nothing.
TEST_F(ArenaViewDrawTest, NothingIsDrawnWhileDockedOrHeldBack)
{
    ASSERT_NO_FATAL_FAILURE(Start(320, 240, 11));
    FillBack(kGrey);
    view->Place().SetDockedScreenUp(true);
    view->Render();
    EXPECT_EQ(At(160, 120), Rgb(kGrey));
    view->Place().SetDockedScreenUp(false);
    timers.worldDrawEnabled = false;
    view->Render();
    EXPECT_EQ(At(160, 120), Rgb(kGrey));
    timers.worldDrawEnabled = true;
    view->Render();
    EXPECT_EQ(At(160, 120), Rgb(kShipColour));
}

// On a surface the terrain is the backdrop, centred on the ship: its tiles fill the
// screen, or only the strips while an interface screen covers the view.
TEST_F(ArenaViewDrawTest, OnASurfaceTheTerrainIsTheBackdrop)
{
    constexpr int kTileSet = 3;
    ASSERT_NO_FATAL_FAILURE(WriteGroundTiles(kTileSet));
    TerrainTileCache tiles;
    tiles.LoadTilesets();
    ClientOptions options;
    options.screenX = 50;
    options.screenY = 46;
    ASSERT_NO_FATAL_FAILURE(Start(1024, 768, 11, &options, &tiles));
    ASSERT_NE(view->Terrain().GetTerrain(), nullptr);
    view->Place().SetOnSurface(true);
    view->Terrain().BuildTerrain(0, kTileSet, std::array<uint8_t, 4096>{});
    ship->SetPosition(2000.0f, 2000.0f);
    FillBack(kGrey);
    view->Draw();

    const uint32_t ground = At(10, 10);
    EXPECT_NE(ground, Rgb(kGrey));
    EXPECT_NE(ground, 0u);
    for (const auto& [x, y] : {std::pair{1023, 767}, std::pair{300, 200}, std::pair{700, 600}})
        EXPECT_EQ(At(x, y), ground) << x << ", " << y;
    EXPECT_EQ(At(512, 384), Rgb(kShipColour));

    view->Layout().SetInterfaceScreenOpen(true);
    FillBack(kGrey);
    view->Draw();
    EXPECT_EQ(At(10, 10), ground);
    EXPECT_EQ(At(65, 300), ground);
    EXPECT_EQ(At(66, 300), Rgb(kGrey));
    EXPECT_EQ(At(512, 384), Rgb(kGrey));
}

// While the terrain effect runs, red crosses mark the open cells in reach of the
// landing tile that see it; after the Biodome Kit was the last hardware tried, the
// cells behind a wall too. Before the effect and once it is over, the ground alone.
TEST_F(ArenaViewDrawTest, WhileTheTerrainEffectRunsTheSurfaceShowsItsCrosses)
{
    constexpr int kTileSet = 3;
    ASSERT_NO_FATAL_FAILURE(WriteGroundTiles(kTileSet));
    TerrainTileCache tiles;
    tiles.LoadTilesets();
    ASSERT_NO_FATAL_FAILURE(Start(1024, 768, 11, nullptr, &tiles));
    // Open ground landed on at (20, 20), with a wall at (20, 21) between the landing
    // tile and (20, 22); the surface's flag asks for the cells in reach.
    ClientStarSystem system(nullptr, 2);
    ClientPlanet planet(nullptr, 0, -1);
    GPlanetSurface& surface = planet.GetSurface();
    std::array<uint8_t, GPlanetSurface::TileCount> raw{};
    raw[size_t(21 * 64 + 20)] = 10;
    surface.SetTiles(raw);
    surface.SetLandingTile(20, 20);
    surface.SetSurfaceFlag(1);
    view->Place().ShowSurface(system, WorldPlace::Surface{.planet = &planet, .ambientLight = 1.0f});
    ASSERT_EQ(view->Place().ShownSurface(), &surface);
    view->Terrain().BuildTerrain(0, kTileSet, TerrainMap::CellsOf(surface));
    // The camera follows the ship at the landing tile's centre: a cell's centre lies
    // 128 pixels from the next one's.
    ship->SetPosition(20 * 128 + 64, 20 * 128 + 64);
    const auto centreOf = [](int column, int row) { return std::pair{512 + (column - 20) * 128, 384 + (row - 20) * 128}; };
    const auto [seenX, seenY] = centreOf(22, 20);
    const auto [hiddenX, hiddenY] = centreOf(20, 22);
    const auto [wallX, wallY] = centreOf(20, 21);
    constexpr uint32_t kCross = 0x780000u;

    struct Case {
        const char* what;
        float effect;
        int32_t lastHardware;
        bool seen;
        bool hidden;
    };
    for (const Case& c : {Case{"no effect", 0.0f, 0, false, false}, Case{"the effect's last tenth", 0.1f, 0, false, false},
                          Case{"the effect", 4.0f, 3, true, false}, Case{"the effect after the Biodome Kit", 4.0f, 5, true, true}}) {
        view->Step().SetTerrainEffectTimer(c.effect);
        view->Modes().SetLastHardwareKind(c.lastHardware);
        FillBack(kGrey);
        view->Draw();
        EXPECT_EQ(At(seenX, seenY) == kCross, c.seen) << c.what << ": the cell that sees the landing tile";
        EXPECT_EQ(At(hiddenX, hiddenY) == kCross, c.hidden) << c.what << ": the cell behind the wall";
        EXPECT_NE(At(wallX, wallY), kCross) << c.what << ": the wall";
        EXPECT_NE(At(wallX, wallY), Rgb(kGrey)) << c.what << ": the ground is drawn";
    }
}

// The galaxy's overlay choice, asked at each frame: without it the crosses mark the
// surface's marked cells wherever they lie; with it, on a surface whose own range flag
// is off, the open cells in reach of the landing tile that see it, and no longer a
// marked cell out of reach.
TEST_F(ArenaViewDrawTest, TheGalaxysOverlayByRangeMovesTheCrossesToTheCellsInReach)
{
    constexpr int kTileSet = 3;
    ASSERT_NO_FATAL_FAILURE(WriteGroundTiles(kTileSet));
    TerrainTileCache tiles;
    tiles.LoadTilesets();
    bool byRange = false;
    ASSERT_NO_FATAL_FAILURE(Start(1024, 768, 11, nullptr, &tiles, [&byRange] { return byRange; }));
    // Landed on at (20, 20); a wall at (22, 20) between the landing tile and (23, 20);
    // a marked cell at (27, 20), seven cells (896 units) off, beyond the reach of 769.
    ClientStarSystem system(nullptr, 2);
    ClientPlanet planet(nullptr, 0, -1);
    GPlanetSurface& surface = planet.GetSurface();
    std::array<uint8_t, GPlanetSurface::TileCount> raw{};
    raw[size_t(20 * 64 + 22)] = 10;
    raw[size_t(20 * 64 + 27)] = 8;
    surface.SetTiles(raw);
    surface.SetLandingTile(20, 20);
    ASSERT_EQ(surface.GetSurfaceFlag(), 0);
    view->Place().ShowSurface(system, WorldPlace::Surface{.planet = &planet, .ambientLight = 1.0f});
    ASSERT_EQ(view->Place().ShownSurface(), &surface);
    view->Terrain().BuildTerrain(0, kTileSet, TerrainMap::CellsOf(surface));
    // The camera follows the ship at the centre of (24, 20).
    ship->SetPosition(24 * 128 + 64, 20 * 128 + 64);
    const auto centreOf = [](int column, int row) { return std::pair{512 + (column - 24) * 128, 384 + (row - 20) * 128}; };
    const auto [seenX, seenY] = centreOf(22, 18);
    const auto [hiddenX, hiddenY] = centreOf(23, 20);
    const auto [markedX, markedY] = centreOf(27, 20);
    constexpr uint32_t kCross = 0x780000u;
    view->Step().SetTerrainEffectTimer(4.0f);
    view->Modes().SetLastHardwareKind(3);

    struct Case {
        const char* what;
        bool byRange;
        bool seen;
        bool marked;
    };
    for (const Case& c : {Case{"the marked cells", false, false, true}, Case{"the cells in reach", true, true, false},
                          Case{"the marked cells again", false, false, true}}) {
        byRange = c.byRange;
        FillBack(kGrey);
        view->Draw();
        EXPECT_EQ(At(seenX, seenY) == kCross, c.seen) << c.what << ": the open cell in reach that sees the landing tile";
        EXPECT_EQ(At(markedX, markedY) == kCross, c.marked) << c.what << ": the marked cell out of reach";
        EXPECT_NE(At(hiddenX, hiddenY), kCross) << c.what << ": the cell in reach behind the wall";
        EXPECT_NE(At(hiddenX, hiddenY), Rgb(kGrey)) << c.what << ": the ground is drawn";
    }
}

}  // namespace
}  // namespace FileArenaViewDrawTest
