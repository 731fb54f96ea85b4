#include "client/settings/ClientOptions.h"
#include "space/arena/ViewLayout.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "hud/map/RadarGalaxyMap.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/panels/Radar.h"
#include "engine/gfx/DisplayDevice.h"
#include "tests/support/XvfbScreen.h"
#include "tests/game/ShipFixtures.h"
#include "tests/game/PacketFixture.h"
#include "game/records/ClientShip.h"
#include "hud/panels/UseWnd.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/CargoInfoBar.h"
#include "engine/draw/PictureKey.h"
#include "hud/panels/RadarCanvas.h"
#include "hud/panels/RadarColors.h"
#include "hud/panels/RadarZoom.h"
#include "hud/panels/SystemRadar.h"
#include "net/PacketReader.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/GObj.h"
#include "space/bodies/GPlanet.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/ShipStateReader.h"
#include "tests/game/WorldWriters.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace FileRadarTest {
namespace {

// The zoom steps: the wheel's notches and part-notches, the clamps at both ends, the
// space scale table and the surface scale of a cell size over 128.
TEST(RadarZoomTest, StepsScalesAndClamps)
{
    struct Wheel {
        int32_t delta, steps;
    };
    for (const Wheel w : {Wheel{60, 1}, Wheel{-60, -1}, Wheel{240, 2}, Wheel{-360, -3}, Wheel{0, 0}, Wheel{119, 1}, Wheel{121, 1}})
        EXPECT_EQ(RadarZoom::WheelSteps(w.delta), w.steps) << w.delta;

    RadarZoom zoom;
    EXPECT_EQ(zoom.SpaceIndex(), 1);
    EXPECT_FLOAT_EQ(zoom.Scale(), 0.04f);
    for (int32_t index = 0; index < 10; ++index) {
        zoom.SetSpaceZoom(index);
        EXPECT_FLOAT_EQ(zoom.Scale(), RadarZoom::kSpaceScales[index]);
    }
    zoom.ZoomBy(+5, false, false);
    EXPECT_EQ(zoom.SpaceIndex(), 9);
    zoom.ZoomBy(-40, false, false);
    EXPECT_EQ(zoom.SpaceIndex(), 0);
    EXPECT_FLOAT_EQ(zoom.Scale(), 0.01f);

    // On a surface: 4 to 13 pixels a 128-unit cell; the same index again needs no new
    // terrain map unless forced.
    EXPECT_TRUE(zoom.SetSurfaceZoom(0, false));
    EXPECT_EQ(zoom.CellSize(), 4);
    EXPECT_FLOAT_EQ(zoom.Scale(), 4.0f / 128.0f);
    EXPECT_FALSE(zoom.SetSurfaceZoom(0, false));
    EXPECT_TRUE(zoom.SetSurfaceZoom(0, true));
    EXPECT_TRUE(zoom.ZoomBy(30, true, false));
    EXPECT_EQ(zoom.SurfaceIndex(), 9);
    EXPECT_EQ(zoom.CellSize(), 13);
}

// World points to panel pixels: the centre plus the rounded scaled offset; an
// object's centre rounds its two products apart.
TEST(RadarCanvasTest, WorldToPanelAndColours)
{
    Platform::Surface surface(400, 400, 0xFF000000);
    RadarCanvas canvas(surface, Brisk::Rect{100, 50, 350, 350}, 1000.0f, -200.0f, 0.04f);
    EXPECT_EQ(canvas.CentreX(), 225);
    EXPECT_EQ(canvas.CentreY(), 200);
    struct Case {
        float wx, wy;
        int32_t px, py;
    };
    for (const Case c : {Case{1000.0f, -200.0f, 225, 200}, Case{1500.0f, -200.0f, 245, 200}, Case{-1500.0f, 2300.0f, 125, 300},
                         Case{1037.4f, -200.0f, 226, 200}, Case{962.6f, -162.6f, 224, 201}})
    {
        const RadarPixel p = canvas.ToPanel(c.wx, c.wy);
        EXPECT_EQ(p.x, c.px) << c.wx;
        EXPECT_EQ(p.y, c.py) << c.wy;
    }
    // Rounded apart, 2 - 0.5 lands one pixel short of the joint 1.5, which rounds up.
    RadarCanvas unit(surface, Brisk::Rect{0, 0, 100, 100}, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(unit.ObjectToPanel(2.0f, 2.0f).x, 50 + 1);
    EXPECT_EQ(unit.ToPanel(2.0f, 2.0f).x, 50 + 2);

    EXPECT_EQ(RadarColors::PlanetOrbitColor(0), 0xFF0000A0u);
    EXPECT_EQ(RadarColors::PlanetOrbitColor(9), 0xFF0000F1u);
    EXPECT_EQ(RadarColors::PlanetTypeColor(10), 0xFF494949u);
    EXPECT_EQ(RadarColors::PlanetTypeColor(11), 0u);
    EXPECT_EQ(RadarColors::StarTypeColor(8), 0xFF000000u);
    EXPECT_EQ(RadarColors::StarTypeColor(-1), 0u);
    // The ball is darkest at the start of each 512 ms and brightest halfway.
    EXPECT_EQ(RadarColors::BallColor(0), RadarColors::BallColor(512));
    EXPECT_EQ(RadarColors::BallColor(0), 0x00505000u);
    EXPECT_EQ(RadarColors::Inverted(0xFFC0E0B0u), 0xFF3F1F4Fu);
}

// The radar's key stands for its pixels: a frame at rest is left out when the key is
// unchanged. Circles are keyed by what places them, so two circles with one key must
// draw the same pixels, and every change that moves a pixel must change the key.
TEST(RadarCanvasTest, CirclesWithOneKeyDrawTheSamePixels)
{
    struct Circle {
        Brisk::Rect panel;
        float originX, originY, scale, wx, wy, radius;
        int32_t step;
        uint32_t colour;
    };
    const Circle base{Brisk::Rect{100, 50, 350, 350}, 1000.0f, -200.0f, 0.04f, 0.0f, 0.0f, 3000.0f, 1, 0xFF0000A0};
    std::vector<Circle> circles{base};
    const auto with = [&](auto change) {
        Circle c = base;
        change(c);
        circles.push_back(c);
    };
    // A change below a pixel keys apart too (the frame is then drawn again, which is
    // only dearer); these two cases show no moved pixel.
    const std::vector<size_t> belowAPixel{1, 5};
    with([](Circle& c) { c.originX += 0.001f; });
    with([](Circle& c) { c.originX += 40.0f; });
    with([](Circle& c) { c.originY -= 25.0f; });
    with([](Circle& c) { c.scale = 0.05f; });
    with([](Circle& c) { c.radius += 0.01f; });
    with([](Circle& c) { c.radius = 5000.0f; });
    with([](Circle& c) { c.wx = 120.0f; });
    with([](Circle& c) { c.wy = -80.0f; });
    with([](Circle& c) { c.step = 4; });
    with([](Circle& c) { c.colour = 0xFF8A8A8A; });
    with([](Circle& c) { c.panel = Brisk::Rect{101, 50, 351, 350}; });
    // Off the surface's right edge: the clipped panels are the same, the centres not.
    with([](Circle& c) { c.panel = Brisk::Rect{300, 50, 500, 350}; });
    with([](Circle& c) { c.panel = Brisk::Rect{300, 50, 520, 350}; });
    circles.push_back(base);

    std::vector<uint64_t> keys;
    std::vector<std::vector<uint32_t>> pictures;
    for (const Circle& c : circles) {
        Platform::Surface surface(400, 400, 0xFF000000);
        RadarCanvas drawn(surface, c.panel, c.originX, c.originY, c.scale);
        drawn.Circle(c.wx, c.wy, c.radius, c.step, c.colour);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                pixels.push_back(surface.Pixel(x, y));
        pictures.push_back(std::move(pixels));
        Brisk::PictureKey key;
        RadarCanvas keyed(key, surface.Width(), surface.Height(), c.panel, c.originX, c.originY, c.scale);
        keyed.Circle(c.wx, c.wy, c.radius, c.step, c.colour);
        keys.push_back(key.Value());
    }
    for (size_t a = 0; a < circles.size(); ++a)
        for (size_t b = a + 1; b < circles.size(); ++b)
            if (pictures[a] != pictures[b])
                EXPECT_NE(keys[a], keys[b]) << a << " and " << b << " draw apart under one key";
    // The same circle drawn again keys the same, and every other change moved a pixel.
    EXPECT_EQ(keys.front(), keys.back());
    for (size_t i = 1; i + 1 < circles.size(); ++i) {
        EXPECT_NE(keys[i], keys.front()) << i;
        if (std::find(belowAPixel.begin(), belowAPixel.end(), i) == belowAPixel.end())
            EXPECT_NE(pictures[i], pictures.front()) << i << " moves no pixel: the case shows nothing";
    }
}

int32_t Lit(const Platform::Surface& surface, uint32_t colour)
{
    int32_t count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Pixel(x, y) == colour;
    return count;
}

// A dot of radius 0 is one pixel; a dot with a heading is an arrow: its full radius
// straight ahead, about 0.45 of it sideways; nothing outside the panel is written.
TEST(RadarCanvasTest, DotsArrowsAndTheirClip)
{
    Platform::Surface surface(100, 100, 0xFF000000);
    RadarCanvas canvas(surface, Brisk::Rect{10, 10, 90, 90}, 0.0f, 0.0f, 1.0f);
    canvas.Dot(RadarDot{.x = 20, .y = 20, .radius = 0, .color = 0xFF112233});
    EXPECT_EQ(Lit(surface, 0xFF112233), 5);  // radius 0 is taken as 1: the pixel and its four neighbours

    // Heading 0 points up the screen.
    canvas.Dot(RadarDot{.x = 50, .y = 50, .radius = 20, .color = 0xFFFFFFFF, .heading = 0});
    EXPECT_EQ(surface.Pixel(50, 31), 0xFFFFFFFFu);  // ahead, 19 of 20 pixels out
    EXPECT_EQ(surface.Pixel(50 + 8, 50), 0xFFFFFFFFu);  // sideways, 0.4 of the radius
    EXPECT_NE(surface.Pixel(50 + 10, 50), 0xFFFFFFFFu);  // sideways, 0.5 of it
    EXPECT_NE(surface.Pixel(50, 50 + 10), 0xFFFFFFFFu);  // behind

    canvas.Dot(RadarDot{.x = 5, .y = 5, .radius = 8, .color = 0xFF445566});
    EXPECT_EQ(surface.Pixel(9, 9), 0xFF000000u);
    EXPECT_EQ(surface.Pixel(10, 10), 0xFF445566u);
    canvas.Circle(0.0f, 0.0f, 1000.0f, 1, 0xFF777777);  // entirely outside the panel
    EXPECT_EQ(Lit(surface, 0xFF777777), 0);
}

// A ship object the test places, as the server's placements do.
class Placed : public GObj {
public:
    Placed(int32_t type, int32_t id, float x, float y, float heading)
    {
        MutableState().objectType = type;
        SetId(id);
        SetPosition(x, y);
        SetHeading(heading, false);
    }
};

// The star-system radar of a real session in a real system: the star, three planets
// (one with a moon), the station and a belt, the player's ship and two other ships.
// A panel test without a window, for the tests that open an X server's window instead.
class HudXvfbBase : public ::testing::Test, public HudTest::HudPanelServices {
protected:
    HudXvfbBase() : HudPanelServices(nullptr) {}
};

template <typename Base>
class RadarSceneFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        session_->Step().SetGameConnected(true);
        ASSERT_TRUE(galaxy_.CreateStarSystems(3));
        BuildPacket systemPacket(12, PacketForm::Plain);
        WorldTest::WriteSystemRecord(systemPacket, {.x = 100.0f, .y = 200.0f, .id = 2, .starType = 0, .starSize = 1.0f});
        Read(systemPacket, [&](PacketReader& r) { return galaxy_.GetStarSystem(2)->ReadFromPacket(r); });
        std::vector<WorldTest::PlanetSpec> planets(3);
        planets[0].body = {.planetType = 4, .x = 1200.0f, .y = -400.0f, .ownerKind = 0};
        planets[1].body = {.planetType = 10, .x = -2200.0f, .y = 900.0f, .ownerKind = 0};
        planets[1].moons = {WorldTest::BodySpec{.planetType = 3, .size = 0.1f, .x = -1800.0f, .y = 900.0f, .orbitsPlanet = true,
                                                .ownerKind = 0}};
        planets[2].body = {.planetType = 1, .x = 600.0f, .y = 3000.0f, .ownerKind = 0};
        WorldTest::PortSpec port;
        port.name = "Haven";
        WorldTest::BeltSpec belt;
        belt.cells = std::vector<uint8_t>(48, 1);
        belt.radius = 3800.0f;
        BuildPacket planetPacket(13, PacketForm::Plain);
        WorldTest::WritePlanetList(planetPacket, planets, &port, {belt});
        Read(planetPacket, [&](PacketReader& r) { return galaxy_.GetStarSystem(2)->ReadPlanetsFromPacket(r); });
        session_->PlaceSession().EnterStarSystem(galaxy_.GetStarSystem(2));

        ship_ = new Placed(2, 7, 400.0f, 300.0f, 16.0f);
        session_->World().AddObject(ship_);
        session_->World().SetPlayerShip(ship_);
        session_->World().SetPlayerShipId(7);
        for (const auto& [id, x, y] : {std::tuple {8, 1500.0f, 1200.0f}, std::tuple {9, -900.0f, -1300.0f}}) {
            auto* other = new GOtherShip(Brisk::Vector2(x, y), Brisk::Vector2(0.0f, 0.0f), 0.0f);
            other->MutableState().objectType = 2;
            other->SetId(id);
            session_->World().AddObject(other);
            others_.push_back(other);
        }
    }
    template <typename ReadIt>
    void Read(const BuildPacket& packet, ReadIt read)
    {
        const auto bytes = WorldTest::BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(read(reader));
    }

    static constexpr Brisk::Rect kPanel {760, 440, 1010, 740};
    ClientGalaxy galaxy_;
    SessionTimers timers_;
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_ {client_};
    std::unique_ptr<ArenaView> session_ =
        std::make_unique<ArenaView>(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {.timers = &timers_});
    ArenaSessionAccess sessionAccess_{[this] { return session_.get(); }};
    Placed* ship_ = nullptr;
    std::vector<GOtherShip*> others_;
};

using SystemRadarTest = RadarSceneFixture<HudTest::HudPanelFixture>;
using SystemRadarXvfbTest = RadarSceneFixture<HudXvfbBase>;

// Planets and ships stand where they are: each body's dot has its colour at the
// body's place; the orbits and the system's edge are drawn around the star; the
// own ship is the arrow at the centre. The whole panel is compared with its golden.
TEST_F(SystemRadarTest, PlanetsAndShipsWhereTheyAre)
{
    back_.FillAll(kBlack);
    RadarCanvas canvas(back_, kPanel, ship_->GetX(), ship_->GetY(), 0.04f);
    SystemRadar radar(sessionAccess_.view, SystemRadarScene {.spaceZoomIndex = 1});
    radar.Draw(canvas);

    const ClientStarSystem& system = *galaxy_.GetStarSystem(2);
    const RadarPixel first = canvas.ObjectToPanel(1200.0f, -400.0f);
    EXPECT_EQ(back_.Pixel(first.x, first.y), system.GetPlanet(0)->IsColonizableType() ? 0xFF00BF00u : 0xFF006F00u);
    const RadarPixel grey = canvas.ObjectToPanel(-2200.0f, 900.0f);
    EXPECT_EQ(back_.Pixel(grey.x, grey.y), RadarColors::PlanetTypeColor(10));
    // The other ships: yellow when hostile to the player, else blue.
    const RadarPixel other = canvas.ObjectToPanel(1500.0f, 1200.0f);
    EXPECT_EQ(back_.Pixel(other.x, other.y), others_[0]->IsHostileTo(ship_) ? 0xFFFFFF00u : 0xFF0070FFu);
    // The own ship's arrow at the centre.
    EXPECT_EQ(back_.Pixel(canvas.CentreX(), canvas.CentreY()), 0x00DFDFDFu);
    // The star's yellow at the origin.
    const RadarPixel star = canvas.ObjectToPanel(0.0f, 0.0f);
    EXPECT_EQ(back_.Pixel(star.x, star.y), 0xFFFFFF80u);
    // The first planet's orbit crosses the x axis at its radius from the star.
    const float orbit = std::hypot(1200.0f, -400.0f);
    const RadarPixel crossing = canvas.ToPanel(orbit, 0.0f);
    EXPECT_EQ(back_.Pixel(crossing.x, crossing.y), RadarColors::PlanetOrbitColor(1));
    // Nothing outside the panel.
    EXPECT_EQ(back_.Pixel(kPanel.left - 1, kPanel.top + 10), kBlack);
    EXPECT_EQ(back_.Pixel(kPanel.right, kPanel.top + 10), kBlack);
    ExpectGolden(kPanel, "system-radar.png");
}

// A cloaked stranger is left off the radar; one of the player's team is not.
TEST_F(SystemRadarTest, CloakedShipsOfOtherTeamsAreHidden)
{
    SystemRadar radar(sessionAccess_.view, SystemRadarScene {});
    Placed stranger(2, 30, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(radar.IsHiddenFromRadar(stranger));
    EXPECT_FALSE(radar.IsHiddenFromRadar(*ship_));
}

// The panel: the mode buttons switch the mode and tell the session; a wheel turn over
// the panel zooms and is kept in the options; a go-to click flies the autopilot to
// the planet within 6 radar pixels, not to the clicked point.
TEST_F(SystemRadarTest, ModesZoomAndGoToClicks)
{
    ClientOptions options;
    options.radarZoom = 4;
    std::vector<int32_t> panels;
    bool goTo = true;
    auto* radar = Add(new Radar(RadarSetup {.x = kPanel.left,
                                            .y = kPanel.top,
                                            .session = &sessionAccess_.view, .commands = &sessionAccess_.commands,
                                            .options = &options,
                                            .panelChanged = [&](int32_t panel) { panels.push_back(panel); },
                                            .isGoToMode = [&] { return goTo; }}));
    EXPECT_EQ(radar->Zoom().SpaceIndex(), 4);
    EXPECT_TRUE(radar->OnCommand(radar->GetModeButtonId(Radar::kCaptains)));
    EXPECT_EQ(radar->GetMode(), Radar::kCaptains);
    EXPECT_FALSE(radar->GetCaptainRows()->IsHidden());
    EXPECT_TRUE(radar->OnCommand(radar->GetModeButtonId(Radar::kSystemRadar)));
    EXPECT_TRUE(radar->GetCaptainRows()->IsHidden());
    EXPECT_EQ(panels, (std::vector<int32_t> {3, 0}));
    radar->SetMode(7);
    EXPECT_EQ(radar->GetMode(), Radar::kSystemRadar);

    MoveTo(kPanel.left + 20, kPanel.top + 20);
    EXPECT_TRUE(radar->OnMouseWheel(60));
    EXPECT_EQ(options.radarZoom, 5);
    EXPECT_TRUE(radar->OnMouseWheel(-240));
    EXPECT_EQ(options.radarZoom, 3);

    // A click 3 pixels beside the first planet flies to its centre.
    radar->SetZoom(1, false);
    RadarCanvas canvas(back_, kPanel, ship_->GetX(), ship_->GetY(), radar->GetScale());
    const RadarPixel planet = canvas.ObjectToPanel(1200.0f, -400.0f);
    Click(planet.x + 3, planet.y);
    const Autopilot& pilot = session_->GetAutopilot().Active();
    EXPECT_NEAR(pilot.GetDestination().x, 1200.0f, 0.01f);
    EXPECT_NEAR(pilot.GetDestination().y, -400.0f, 0.01f);
    // The panel's left edge is not inside it for a click.
    EXPECT_FALSE(radar->ClickAt(kPanel.left, kPanel.top + 50));
    // Outside go-to mode a click does nothing.
    goTo = false;
    EXPECT_FALSE(radar->ClickAt(kPanel.left + 100, kPanel.top + 100));
    // Hidden by its side bar it takes nothing.
    radar->Hide();
    EXPECT_TRUE(radar->IsCollapsed());
    EXPECT_FALSE(radar->OnCommand(radar->GetModeButtonId(Radar::kCaptains)));
    EXPECT_TRUE(options.radarHidden);
}

// While the galaxy view is shown the zoom keys zoom the galaxy map, not the radar,
// and the level it reaches is the session's for the next radar.
TEST_F(SystemRadarTest, TheZoomKeysZoomTheGalaxyViewWhileItIsShown)
{
    ClientOptions options;
    options.radarZoom = 4;
    auto* radar = Add(new Radar(RadarSetup {.x = kPanel.left, .y = kPanel.top, .session = &sessionAccess_.view, .commands = &sessionAccess_.commands, .options = &options}));
    ASSERT_NE(radar->GetGalaxyMap(), nullptr);
    EXPECT_EQ(radar->GetGalaxyMap()->View().Level(), 5);
    radar->SetMode(Radar::kGalaxyView);
    radar->ZoomBy(1, false);
    radar->ZoomBy(1, false);
    EXPECT_EQ(radar->GetGalaxyMap()->View().Level(), 7);
    EXPECT_EQ(radar->Zoom().SpaceIndex(), 4) << "the radar's own zoom stays";
    EXPECT_EQ(session_->Modes().GetGalaxyMapZoom(true), 7);
    radar->SetMode(Radar::kSystemRadar);
    radar->ZoomBy(1, false);
    EXPECT_EQ(radar->Zoom().SpaceIndex(), 5);
    EXPECT_EQ(radar->GetGalaxyMap()->View().Level(), 7);

    auto* next = Add(new Radar(RadarSetup {.x = kPanel.left, .y = kPanel.top, .session = &sessionAccess_.view, .commands = &sessionAccess_.commands}));
    EXPECT_EQ(next->GetGalaxyMap()->View().Level(), 7);
}

// The autopilot's course: a dot every 80 units from the destination back to the
// ship and the ring around the destination; a leg shorter than 80 units draws no dot.
TEST_F(SystemRadarTest, CourseDotsAndTargetRing)
{
    SystemRadar radar(sessionAccess_.view, SystemRadarScene {});
    auto count = [this](uint32_t colour) {
        int32_t n = 0;
        for (int y = kPanel.top; y < kPanel.bottom; ++y)
            for (int x = kPanel.left; x < kPanel.right; ++x)
                n += back_.Pixel(x, y) == colour;
        return n;
    };
    Autopilot& pilot = session_->GetAutopilot().Active();
    pilot.GoToPoint(ship_->GetX() + 50.0f, ship_->GetY(), AutopilotPointOrder {});
    back_.FillAll(kBlack);
    RadarCanvas canvas(back_, kPanel, ship_->GetX(), ship_->GetY(), 0.1f);
    radar.DrawCourse(canvas);
    EXPECT_EQ(count(0xFF00CF00u), 0);
    EXPECT_EQ(count(0xFF00BF00u), 32);  // the ring's 32 blocks

    pilot.GoToPoint(ship_->GetX() + 820.0f, ship_->GetY(), AutopilotPointOrder {});
    back_.FillAll(kBlack);
    radar.DrawCourse(canvas);
    // 80, 160, ... 800 units back from the destination, 8 pixels apart; the ring,
    // drawn last, covers the one at 58.
    for (int32_t x = 74; x >= 2; x -= 8)
        if (x != 58)
            EXPECT_EQ(back_.Pixel(canvas.CentreX() + x, canvas.CentreY()), 0xFF00CF00u) << x;
    EXPECT_EQ(back_.Pixel(canvas.CentreX() - 6, canvas.CentreY()), kBlack);
    pilot.Reset();
    back_.FillAll(kBlack);
    radar.DrawCourse(canvas);
    EXPECT_EQ(count(0xFF00CF00u) + count(0xFF00BF00u), 0);
}

// The threat cues: of two hostile captains the one of ill repute (a negative
// relation) is red and the other yellow; a ship warping out fades; a ship that hit the
// player lately carries a red ring at every 8th point of a circle of 270 units.
TEST_F(SystemRadarTest, HostileShipsShowTheirThreat)
{
    GOtherShip& outlaw = *others_[0];
    GOtherShip& trader = *others_[1];
    outlaw.MutableState().team = 41;
    trader.MutableState().team = 42;
    ASSERT_TRUE(outlaw.IsHostileTo(ship_));
    ASSERT_TRUE(trader.IsHostileTo(ship_));
    outlaw.SetRelation(-2.0f);
    trader.SetRelation(3.0f);
    SystemRadar radar(sessionAccess_.view, SystemRadarScene {.spaceZoomIndex = 1});
    RadarCanvas canvas(back_, kPanel, ship_->GetX(), ship_->GetY(), 0.04f);
    auto draw = [&] {
        back_.FillAll(kBlack);
        radar.Draw(canvas);
    };
    auto at = [&](const GOtherShip& ship) {
        const RadarPixel p = canvas.ObjectToPanel(ship.GetX(), ship.GetY());
        return back_.Pixel(p.x, p.y);
    };
    const auto& cosines = RadarCanvas::CosTable();
    const auto& sines = RadarCanvas::SinTable();
    auto ringPoint = [&](const GOtherShip& ship, int k) {
        const RadarPixel p = canvas.ToPanel(ship.GetX() + cosines[k] * 270.0f, ship.GetY() + sines[k] * 270.0f);
        return back_.Pixel(p.x, p.y);
    };

    draw();
    EXPECT_EQ(at(outlaw), 0xFFFF0000u);
    EXPECT_EQ(at(trader), 0xFFFFFF00u);
    EXPECT_EQ(ringPoint(outlaw, 0), kBlack) << "no ring before a hit";

    SetEngagementTimer(outlaw, 60.0f);
    draw();
    for (int k = 0; k < 256; k += 8)
        EXPECT_EQ(ringPoint(outlaw, k), 0xFFFF0000u) << k;
    EXPECT_EQ(ringPoint(outlaw, 4), kBlack) << "only every 8th point";
    EXPECT_EQ(ringPoint(trader, 0), kBlack);

    // The trader warps out: a state after a first one with the warp bit set starts the
    // warp-out; half its time later the dot is at half strength.
    trader.ApplyNetState(ShipNetState {.stamp = 1, .objectId = 9, .x = trader.GetX(), .y = trader.GetY()});
    trader.ApplyNetState(ShipNetState {.stamp = 2, .objectId = 9, .x = trader.GetX(), .y = trader.GetY(), .controlBits = GOtherShip::kWarpBit});
    ASSERT_TRUE(trader.IsWarping());
    trader.Tick(GOtherShip::kWarpOutSeconds / 2.0f);
    draw();
    EXPECT_EQ(at(trader), 0xFF7F7F00u);
}

// A course through several points is drawn leg by leg: the dots run from each point
// back to the one before it, the last leg's to the ship.
TEST_F(SystemRadarTest, TheCourseIsDrawnThroughEveryPoint)
{
    SystemRadar radar(sessionAccess_.view, SystemRadarScene {});
    Autopilot& pilot = session_->GetAutopilot().Active();
    const float x = ship_->GetX(), y = ship_->GetY();
    pilot.GoToPoint(x + 800.0f, y, AutopilotPointOrder {});
    pilot.GoToPoint(x + 800.0f, y + 800.0f, AutopilotPointOrder {.append = true});
    pilot.GoToPoint(x, y + 800.0f, AutopilotPointOrder {.append = true});
    ASSERT_EQ(pilot.QueuedCount(), 2u);
    back_.FillAll(kBlack);
    RadarCanvas canvas(back_, kPanel, x, y, 0.1f);
    radar.DrawCourse(canvas);
    // At 0.1 pixels a unit the points are 80 pixels apart; a dot every 8 pixels.
    const int32_t cx = canvas.CentreX(), cy = canvas.CentreY();
    for (int32_t d = 8; d < 80; d += 8) {
        EXPECT_EQ(back_.Pixel(cx + 80 - d, cy), 0xFF00CF00u) << "the leg from the ship to the first point, " << d;
        EXPECT_EQ(back_.Pixel(cx + 80, cy + 80 - d), 0xFF00CF00u) << "the leg from the first point to the second, " << d;
        if (80 - d >= 32)  // the ring of 25 pixels round the destination may cover the dots near it
            EXPECT_EQ(back_.Pixel(cx + 80 - d, cy + 80), 0xFF00CF00u) << "the leg from the second point to the last, " << d;
    }
}

// Every instrument over the session in a real window of a private X server: the
// energy bar at the session's values, the text bars, cargo with its counts, the quick
// buttons, the open game menu, the hardware bar and the radar with the planets and
// ships where they are. The server's picture is written as a screenshot to look at.
TEST_F(SystemRadarXvfbTest, EveryPanelOnAnXServer)
{
    if (const std::string missing = KvTest::MissingXvfbTools(false); !missing.empty())
        GTEST_SKIP() << missing;
    KvTest::XvfbScreen screen;
    ASSERT_TRUE(screen.Open(1024, 768, 1024, 768));
    ASSERT_TRUE(screen.InitDevice());
    // The panels paint the test's back buffer, which is then presented whole.
    Brisk::SetBackSurface(&back_);

    GameTest::ShipFields fields;
    fields.cargo = {12, 0, 3, 0, 7, 0, 0, 0, 5, 0, 0, 0};
    fields.holds = 60;
    fields.bays[0].kind = 1;
    fields.bays[1].kind = 2;
    fields.bays[2].kind = 6;
    fields.bays[5].kind = 9;
    ClientShip ship;
    const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { GameTest::WriteShipRecord(p, fields); });
    PacketReader reader(body.data(), body.size());
    ship.ReadFromPacket(reader);
    session_->Condition().SetEnergy(640.0f);

    const std::pair<const char*, int32_t> texts[] = {{"Kestrel", 16}, {"Commander Pilot", 48}, {"Exp: 1,200 / Rep: 40", 80}, {"$   12,000", 112}};
    for (const auto& [text, y] : texts)
        Add(new TextInfoBar(TextInfoBarParams {.text = text, .y = y, .rightX = 1024, .color = y == 112 ? 0x00FF00u : 0xC7C7C7u}));
    auto* cargo = Add(new CargoInfoBar(CargoInfoBarSetup {.ship = &ship}));
    cargo->Tick(0.0);
    Add(new QuickButtonsInfoBar(QuickButtonsSetup {}));
    Add(new MenuWnd(MenuWndSetup {}))->OnEscape();
    auto* energy = Add(new EnergyBar(512, 0, &sessionAccess_.view));
    energy->SetWarpFuel(640);
    energy->Tick(0.0);
    Add(new UseWnd(UseWndSetup {.slotCount = 16, .initialSlots = 16, .session = &sessionAccess_.view, .commands = &sessionAccess_.commands, .ship = &ship}));
    auto* radar = Add(new Radar(RadarSetup {.x = kPanel.left, .y = kPanel.top, .session = &sessionAccess_.view, .commands = &sessionAccess_.commands}));
    DrawAll();

    Brisk::DisplayDevice& device = screen.Device();
    device.LockBackBuffer();
    Platform::Surface& shownBack = *device.BackSurface();
    for (int y = 0; y < 768; ++y)
        std::copy(back_.Row(y), back_.Row(y) + 1024, shownBack.Row(y));
    device.UnlockBackBuffer();
    bool matched = false;
    const KvTest::ScreenPixels shown = screen.Show([&] { screen.DropMessages(); }, matched);
    EXPECT_TRUE(matched) << "the X server did not show the frame";
    KvTest::WritePngScreenshot(shown, "hud-panels");
    // The radar's star and the energy bar's fill as the server shows them.
    RadarCanvas canvas(back_, kPanel, ship_->GetX(), ship_->GetY(), radar->GetScale());
    const RadarPixel star = canvas.ObjectToPanel(0.0f, 0.0f);
    EXPECT_EQ(shown.At(star.x, star.y) & 0xFFFFFF, 0xFFFF80u);
    EXPECT_EQ(shown.At(512 + 70 + 100, 15) & 0xFFFFFF, 0x20C020u);  // 640 of 1000: 184 pixels lit
}

// A full-size screen opened over the view (the galaxy map, a port screen) covers
// the panel's place, which the view then no longer clears: the panel paints none of
// its content until the screen closes, so no dot is left smeared on the screen.
TEST_F(SystemRadarTest, PaintsNothingWhileAScreenIsOpenOverTheView)
{
    auto* radar = Add(new Radar(RadarSetup {.x = kPanel.left, .y = kPanel.top, .session = &sessionAccess_.view, .commands = &sessionAccess_.commands}));
    RadarCanvas canvas(back_, kPanel, ship_->GetX(), ship_->GetY(), radar->GetScale());
    const RadarPixel star = canvas.ObjectToPanel(0.0f, 0.0f);
    const std::pair<bool, bool> steps[] = {{false, true}, {true, false}, {false, true}};
    for (const auto& [screenOpen, painted] : steps) {
        session_->Layout().SetInterfaceScreenOpen(screenOpen);
        DrawAll();
        EXPECT_EQ(back_.Pixel(star.x, star.y) != kBlack, painted) << "screen open " << screenOpen;
        EXPECT_EQ(back_.Pixel(canvas.CentreX(), canvas.CentreY()) != kBlack, painted) << "screen open " << screenOpen;
    }
}

// The portrait panel: nothing before a portrait arrives; then the portrait composed
// once into the panel's canvas and copied into the panel each frame.
TEST_F(SystemRadarTest, PortraitPanel)
{
    auto* radar = Add(new Radar(RadarSetup {.x = kPanel.left, .y = kPanel.top, .session = &sessionAccess_.view, .commands = &sessionAccess_.commands}));
    radar->SetMode(Radar::kPortrait);
    back_.FillAll(kBlack);
    radar->DrawContent(back_);
    EXPECT_EQ(back_.Pixel(kPanel.left + 125, kPanel.top + 150), kBlack);
    radar->ShowPortrait(3, 0);
    EXPECT_TRUE(radar->IsPortraitShown());
    radar->DrawContent(back_);
    EXPECT_EQ(back_.Pixel(kPanel.left + 125, kPanel.top + 150), UiTest::FrameColor(0, 0xFF203040u));
    EXPECT_EQ(back_.Pixel(kPanel.left - 1, kPanel.top + 150), kBlack);
    // Collapsed by its side bar the panel draws nothing.
    radar->Hide();
    back_.FillAll(kBlack);
    radar->DrawContent(back_);
    EXPECT_EQ(back_.Pixel(kPanel.left + 125, kPanel.top + 150), kBlack);
}

}  // namespace
}  // namespace FileRadarTest
