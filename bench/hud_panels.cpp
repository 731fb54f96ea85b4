// The HUD's instruments: the star-system radar painted with 250 objects around the
// player's ship, and a whole frame of the session (its objects drawn into the back
// buffer) with the HUD's panels drawn over it (side bars, quick buttons, cargo,
// menu, energy bar, hardware bar and the radar with its content), beside the same
// frame without the HUD, in the same run.
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/RadarCanvas.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "hud/panels/SystemRadar.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "platform/video/Surface.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/GObj.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/ui/UiTestServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Counts the player's ship as well: the ship takes id 1 and the loop in Scene adds 249 more
// objects with ids 2 to 250.
constexpr int kObjects = 250;

// An object of the given type (no star, planet, port or belt: the system brings those) with a 16 x 16 picture, spread around the origin.
class Dot : public GObj {
public:
    // The id doubles as a colour offset, so each object's picture differs from the others. Id 1
    // fills with 0xFF808081; id 250 (0xFA) carries into the next byte and gives 0xFF80817A, with
    // the top byte still 0xFF.
    Dot(int32_t type, int32_t id, float x, float y)
    {
        MutableState().objectType = type;
        SetId(id);
        SetPosition(x, y);
        auto* frame = new Brisk::Bitmap();
        frame->CreateSurface(16, 16, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
        frame->Fill(0xFF808080u + static_cast<uint32_t>(id));
        AddFrame(frame, false);
    }
};

// A session of 250 objects, the panels' skins as plain frames and a back buffer.
struct Scene {
    // The member initialisers have run before this body starts, so saved already holds the earlier
    // back surface when back takes its place. The rest builds the world from the outside in:
    // galaxy, star system, its bodies, then the ship and the other objects.
    Scene()
    {
        Brisk::SetBackSurface(&back);
        Brisk::SetBlitBounds(1024, 768);
        session.Step().SetGameConnected(true);
        // A system of five planets, two with a moon, and a belt, entered as the session does.
        galaxy.CreateStarSystems(3);
        // The system and its bodies go through the same packet readers the client uses, so the
        // radar meets a star system filled by the real parsing code.
        BuildPacket system(12, PacketForm::Plain);
        WorldTest::WriteSystemRecord(system, {.id = 2});
        Read(system, [&](PacketReader& r) { return galaxy.GetStarSystem(2)->ReadFromPacket(r); });
        std::vector<WorldTest::PlanetSpec> planets(5);
        for (int i = 0; i < 5; ++i) {
            // Planets step outwards along a slanted line. For i = 1 the planet lies at (1800,
            // -300) and its moon 300 further right at (2100, -300); only i = 1 and i = 3 get a
            // moon.
            planets[i].body = {.x = 900.0f * static_cast<float>(i + 1), .y = -300.0f * static_cast<float>(i)};
            if (i % 2 == 1)
                planets[i].moons = {WorldTest::BodySpec{.size = 0.1f, .x = 900.0f * static_cast<float>(i + 1) + 300.0f,
                                                        .y = -300.0f * static_cast<float>(i), .orbitsPlanet = true}};
        }
        WorldTest::BeltSpec belt;
        belt.cells = std::vector<uint8_t>(256, 1);
        belt.radius = 3500.0f;
        BuildPacket bodies(13, PacketForm::Plain);
        WorldTest::WritePlanetList(bodies, planets, nullptr, {belt});
        Read(bodies, [&](PacketReader& r) { return galaxy.GetStarSystem(2)->ReadPlanetsFromPacket(r); });
        session.PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
        // The ship sits at the origin, the point the other objects circle and the radar canvas is
        // given as 0, 0. Its id 1 has to agree with the one passed to SetPlayerShipId below.
        auto* ship = new Dot(2, 1, 0.0f, 0.0f);
        session.World().AddObject(ship);
        session.World().SetPlayerShip(ship);
        session.World().SetPlayerShipId(1);
        for (int i = 1; i < kObjects; ++i) {
            // Each object turns 0.7 radians further and lies 18 units further out than the one
            // before, which gives a spiral without overlapping centres: reach is 218 for i = 1 and
            // 4682 for i = 249.
            const float angle = static_cast<float>(i) * 0.7f, reach = 200.0f + static_cast<float>(i) * 18.0f;
            // Twelve types taken in turn, with type 2 listed three times so that it makes up about
            // a quarter of the objects. For example, i = 3 gives type 5 and i = 249 gives entry 9,
            // type 11.
            static constexpr int32_t kTypes[] = {2, 2, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13};
            session.World().AddObject(new Dot(kTypes[i % 12], i + 1, std::cos(angle) * reach, std::sin(angle) * reach));
        }
    }
    // Turns a written packet back into a reader over its body and hands that to the callback. The
    // bytes are kept in a named local so the pointer given to the reader stays valid until the
    // callback returns.
    template <typename ReadIt>
    static void Read(const BuildPacket& packet, ReadIt read)
    {
        const auto bytes = WorldTest::BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        read(reader);
    }
    // Runs before the members are destroyed, so Brisk stops pointing at back while that surface
    // still exists.
    ~Scene()
    {
        Brisk::SetBackSurface(saved);
        Brisk::SetBlitBounds(0, 0);
    }

    UiTest::RecordingGraphicsHost host;
    KvTest::RecordingArenaClient client;
    // Takes a reference to client, so it is declared after it; members are destroyed in reverse,
    // which ends the installation before the client goes.
    Brisk::ScopedService<ArenaClient> installedClient{client};
    UiTest::SkinRegistry skins{{{"EnergyBarCap", 1, 140, 18},           {"EnergyBarRight", 2, 287, 16},
                                {"EnergyBarLeft", 2, 287, 16},          {"WarpFuelBarLeft", 2, 150, 12},
                                {"WarpFuelBarRight", 2, 150, 12},       {"LeftButtonPurple", 4, 32, 32},
                                {"RightButtonPurple", 4, 32, 32},       {"InfoBarBack300", 1, 300, 32},
                                {"QuickButton", 4, 36, 36},             {"PulldownMenuTitleGame", 2, 224, 24},
                                {"PulldownMenuTitleComputer", 2, 224, 24}, {"PulldownMenuTitleOrders", 2, 224, 24},
                                {"PulldownMenuItem", 2, 224, 24},       {"UseIcons", 13, 64, 64},
                                {"HardwareHUDhoriz", 1, 67, 4},         {"HardwareHUDvert", 1, 3, 580},
                                {"RadarButton", 4, 24, 24},             {"RadarBorderTop", 1, 258, 3},
                                {"RadarBorderBottom", 1, 258, 4},       {"RadarBorderLeft", 1, 4, 300},
                                {"RadarBorderRight", 1, 4, 300}}};
    // The size agrees with the blit bounds set in the constructor and with the rectangle given to
    // session; change all three together.
    Platform::Surface back{1024, 768};
    Platform::Surface* saved = Brisk::GetBackSurface();
    // Declared before session, and so destroyed after it, because the session has entered a star
    // system that this galaxy hands out. The same holds for timers, whose address the session
    // receives.
    ClientGalaxy galaxy;
    SessionTimers timers;
    ArenaView session{Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers}};
    // What the panels are handed of it, as the client hands them.
    ArenaSessionAccess access{[this] { return &session; }};
};

// Draws the radar's content alone, with no world or other panel in the timing. The radar is made
// once, while the canvas is built anew in each pass and counts towards the time.
void BM_SystemRadar250Objects(benchmark::State& state)
{
    Scene scene;
    SystemRadar radar(scene.access.view, SystemRadarScene{.spaceZoomIndex = 1});
    for (auto _ : state) {
        RadarCanvas canvas(scene.back, Brisk::Rect{760, 440, 1010, 740}, 0.0f, 0.0f, 0.04f);
        radar.Draw(canvas);
    }
    // Counting objects instead of passes makes the reported rate read as objects per second.
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SystemRadar250Objects);

// Shared by both frame benchmarks, so the difference between their times is the HUD's cost. The
// fill wipes the previous pass's pixels, and marking the objects again keeps a pass from depending
// on what the last draw left marked.
void DrawWorld(Scene& scene)
{
    scene.back.FillAll(0xFF000000);
    scene.session.World().Objects().InvalidateAll();
    scene.session.World().Objects().Draw();
}

void BM_FrameWithoutHud(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        DrawWorld(scene);
}
BENCHMARK(BM_FrameWithoutHud);

void BM_FrameWithHud(benchmark::State& state)
{
    Scene scene;
    Brisk::DrawList& hud = scene.session.GetHudDrawList();
    // Puts the panel into the list before telling it that it is attached. It returns the plain Wnd
    // pointer, so the two callers that need the concrete type cast it back.
    auto add = [&hud](Wnd* panel) {
        hud.Add(panel, false);
        panel->OnAttached();
        return panel;
    };
    add(new TextInfoBar(TextInfoBarParams{.text = "Kestrel", .y = 16, .rightX = 1024}));
    add(new TextInfoBar(TextInfoBarParams{.text = "Commander Pilot", .y = 48, .rightX = 1024}));
    add(new TextInfoBar(TextInfoBarParams{.text = "Exp: 1,200 / Rep: 40", .y = 80, .rightX = 1024, .fontSize = 18}));
    add(new TextInfoBar(TextInfoBarParams{.text = "$   12,000", .y = 112, .rightX = 1024, .color = 0x00FF00, .fontSize = 20}));
    add(new QuickButtonsInfoBar(QuickButtonsSetup{.y = 201, .rightX = 1024}));
    add(new MenuWnd(MenuWndSetup{}));
    add(new EnergyBar(512, 0, &scene.access.view));
    add(new UseWnd(UseWndSetup{.slotCount = 16, .initialSlots = 16, .session = &scene.access.view, .commands = &scene.access.commands}));
    // Placed at the same corner, 760 and 440, as the canvas of BM_SystemRadar250Objects. It is
    // kept in a variable because the toggle bar must be linked to it.
    auto* radar = static_cast<Radar*>(add(new Radar(RadarSetup{.x = 760, .y = 440, .session = &scene.access.view, .commands = &scene.access.commands})));
    auto* tab = static_cast<RadarToggleInfoBar*>(add(new RadarToggleInfoBar(768 - 306, 1024)));
    tab->LinkPanel(radar);
    for (auto _ : state) {
        DrawWorld(scene);
        hud.Update(0.0);
        // The world has just been painted over the whole surface, so the panels are marked again
        // and drawn after it, on top. The constant 0.0 given to Update keeps the passes alike.
        hud.InvalidateAll();
        hud.Draw();
    }
}
BENCHMARK(BM_FrameWithHud);

}  // namespace
