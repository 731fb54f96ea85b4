// The planet surface through the session and the real handlers: the map message
// (87) builds the ground and the take-off tunnel, the surface's walls answer the
// weapons and the free-place questions, and the planet's ground-object records (43)
// and the dome records (7, kind 12) put their objects on it.
#include "space/arena/ArenaView.h"
#include "space/arena/SurfaceTerrain.h"
#include "space/session/SessionStep.h"
#include "space/ships/AutopilotCourses.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/terrain/TerrainMap.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/weapons/GAlien.h"
#include "game/colony/ClientColony.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GTurret.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/space/TunnelAnimation.h"
#include "space/session/PlayerShipLink.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <memory>
#include <vector>

namespace FileShownPlaceSessionSurfaceTest {
namespace {

using namespace WorldTest;

// The system that SetUp fills with a record and planets and that each map message names. It has to
// be one of the four systems SetUp creates.
constexpr uint32_t kSystem = 2;
using TileMap = std::array<uint8_t, GPlanetSurface::TileCount>;

// Tiles are 128 units square, so the centre lies 64 units past the tile's left and top edges. Tile
// (10, 10) spans 1280 to 1408 on both axes and its centre is (1344, 1344).
Brisk::Vector2 Centre(int column, int row)
{
    return Brisk::Vector2(128.0f * float(column) + 64.0f, 128.0f * float(row) + 64.0f);
}

// The null check is fatal only to this helper: it returns early and the calling test goes on, so a
// caller that uses the object afterwards needs its own ASSERT.
void ExpectAt(const GObj* object, int column, int row)
{
    ASSERT_NE(object, nullptr);
    EXPECT_FLOAT_EQ(object->GetX(), Centre(column, row).x);
    EXPECT_FLOAT_EQ(object->GetY(), Centre(column, row).y);
}

// Compresses the map with zlib, the form in which the map message carries its tiles.
std::vector<uint8_t> Packed(const TileMap& tiles)
{
    // compressBound gives the largest size the output can need. compress2 then overwrites size
    // with the bytes really written, and the resize below cuts off the unused tail, which would
    // otherwise go out with the message.
    uLongf size = compressBound(uLong(tiles.size()));
    std::vector<uint8_t> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, tiles.data(), uLong(tiles.size()), 9), Z_OK);
    packed.resize(size);
    return packed;
}

// One ground-object record as message 43 and the defences' list carry it.
struct Ground {
    // The column and row are tile numbers, not world units; the tests expect the object at the
    // centre of that tile.
    uint8_t column = 0;
    uint8_t row = 0;
    // The kind picks the class made: the tests below get turrets from 0 and 1, a mine from 2 and
    // aliens from 6 and 12.
    uint8_t kind = 0;
    // The meaning depends on the kind. A mine of grade 2 comes out as level 3, while an alien of
    // grade 0 is a pickup. The default of 1 keeps an alien record from becoming a pickup by
    // accident.
    uint8_t grade = 1;
    uint32_t id = 0;
    uint32_t owner = 0;
    uint32_t team = 0;
    // Sent behind a 32-bit count, so an empty list still writes a zero. For a turret these become
    // its member ids.
    std::vector<uint32_t> ids;
};

// Runs a real ArenaView against the global galaxy. Tests hand message bodies to the dispatcher,
// the attached handlers change the galaxy and the view, and the checks read both.
class ShownPlaceSessionSurfaceTest : public ::testing::Test {
protected:
    // The order matters: the handlers are attached before anything is dispatched, the systems are
    // created before their records are read, and the planet list is read before planet 0 is looked
    // up.
    void SetUp() override
    {
        ProtocolHandlers::AttachAll(dispatcher);
        view->Step().SetGameConnected(true);
        // The handlers reach the galaxy through a global, so it is reset for each test instead of
        // being a member of the fixture.
        ClientGalaxy& galaxy = ResetClientGalaxy();
        ASSERT_TRUE(galaxy.CreateStarSystems(4));
        BuildPacket record(12, PacketForm::Plain);
        WriteSystemRecord(record, SystemSpec{.id = int(kSystem), .name = "Vega"});
        auto bytes = BodyBytes(record);
        PacketReader systemReader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(int(kSystem))->ReadFromPacket(systemReader));
        BuildPacket planets(13, PacketForm::Plain);
        // The list is written with no port and no asteroid belts.
        WritePlanetList(planets, SamplePlanets(), nullptr, {});
        bytes = BodyBytes(planets);
        PacketReader planetReader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(int(kSystem))->ReadPlanetsFromPacket(planetReader));
        system = galaxy.GetStarSystem(int(kSystem));
        planet = system->GetPlanet(0);
        ASSERT_NE(planet, nullptr);
    }
    // The global galaxy does not go away with the fixture, so it is destroyed here. The system and
    // planet pointers lead into it and must not be used after this point.
    void TearDown() override { DestroyClientGalaxy(); }

    // Sends one body through the dispatcher. The check on the remaining bytes catches a body laid
    // out differently from what the handler reads, even when the handler reports success.
    void Send(GameMessage type, const std::vector<uint8_t>& body)
    {
        PacketReader reader(body.data(), body.size());
        ASSERT_TRUE(dispatcher.Dispatch(uint16_t(type), reader));
        EXPECT_EQ(reader.Remaining(), 0u);
    }
    // The map of planet 0 with its landing tile.
    void SendMap(const TileMap& tiles, uint32_t column, uint32_t row)
    {
        Send(GameMessage::PlanetSurface, GameTest::Body([&](BuildPacket& p) {
                 p.AddU32(kSystem);
                 p.AddU32(0);
                 p.AddU32(0xFFFFFFFFu);
                 const std::vector<uint8_t> packed = Packed(tiles);
                 // The length goes out as 16 bits, so the packed map has to stay below 65536
                 // bytes. The handler needs it to find where the tiles end and the landing tile
                 // begins.
                 p.AddU16(uint16_t(packed.size()));
                 for (uint8_t byte : packed)
                     p.AddU8(byte);
                 // The landing tile follows the packed bytes. The tests expect the take-off tunnel
                 // on its centre.
                 p.AddU32(column);
                 p.AddU32(row);
             }));
    }
    // Writes the four byte fields first, then id, owner, team and the counted id list. The body
    // carries no system or planet, so the record applies to the ground the player stands on.
    void SendGround(const Ground& g)
    {
        Send(GameMessage::SurfaceObjects, GameTest::Body([&](BuildPacket& p) {
                 for (uint8_t byte : {g.column, g.row, g.kind, g.grade})
                     p.AddU8(byte);
                 p.AddU32(g.id);
                 p.AddU32(g.owner);
                 p.AddU32(g.team);
                 p.AddU32(uint32_t(g.ids.size()));
                 for (uint32_t id : g.ids)
                     p.AddU32(id);
             }));
    }
    // An object record of a surface building (kind 12) of the subtype.
    void SendDome(uint32_t id, uint16_t subtype, const Brisk::Vector2& place)
    {
        // The place is the first two of the five floats; the other three stay zero. Owner and team
        // are fixed, since the tests vary just the id, the subtype and the place.
        Send(GameMessage::NewObject, GameTest::Body([&](BuildPacket& p) {
                 p.AddU32(0);
                 p.AddU16(12);
                 p.AddU32(id);
                 p.AddU16(subtype);
                 for (float value : {place.x, place.y, 0.0f, 0.0f, 0.0f})
                     p.AddFloat(value);
                 // The dome test reads these two values back as owner 77 and team 3.
                 p.AddU32(77);
                 p.AddU32(3);
                 p.AddFloat(0.0f);
                 p.AddU32(0);
             }));
    }
    // Counts the live tunnels among the fixed bodies. A tunnel flagged as removed is left out, so
    // one that has been replaced but is still listed does not look like a second tunnel.
    int TunnelCount() const
    {
        int count = 0;
        for (GObj* body : view->ShipLink().FixedBodies())
            count += body->Is(ObjectKind::WarpTunnel) && !body->State().removed;
        return count;
    }

    MessageDispatcher dispatcher;
    // The timers, the tile cache and the client are declared ahead of the view because members are
    // destroyed in reverse order: the view holds pointers to the first two and must go before
    // them.
    SessionTimers timers;
    TerrainTileCache tiles;
    KvTest::RecordingArenaClient client;
    // Installs the recording client as the ArenaClient service for the life of the fixture, before
    // the view is built.
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(
        Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers, .terrainTiles = &tiles});
    // Both pointers are borrowed from the global galaxy and set at the end of SetUp.
    ClientStarSystem* system = nullptr;
    ClientPlanet* planet = nullptr;
};

// A planet's surface drags by its planet type's figure, the same for every object kind
// but a fast shot (kind 2) on type 8, and open space drags nothing.
TEST_F(ShownPlaceSessionSurfaceTest, TheSurfaceDragIsThePlanetTypesFigure)
{
    struct Case {
        // An index of -1 stands for open space in this table; the others are planet indices passed
        // to EnterSurface.
        int planetIndex;
        int32_t objectKind;
        // The expected drag is a common factor times the type's own figure: 5.7 * 0.012 = 0.0684
        // for planet 0 and 5.7 * 0.045 = 0.2565 for planet 1.
        float drag;
    };
    // Sample planet 0 is of type 4, planet 1 of type 6.
    const Case cases[] = {{-1, 2, 0.0f}, {0, 2, 5.7f * 0.012f}, {0, 17, 5.7f * 0.012f}, {1, 2, 5.7f * 0.045f}};
    // One view goes through the cases in turn, so each entry also has to replace the figure left
    // by the place before it.
    for (const Case& c : cases) {
        if (c.planetIndex < 0)
            view->PlaceSession().EnterStarSystem(system);
        else
            view->PlaceSession().EnterSurface(system, c.planetIndex, 255, 0);
        EXPECT_FLOAT_EQ(view->Place().SurfaceCoefficient(c.objectKind), c.drag) << "planet " << c.planetIndex << ", kind " << c.objectKind;
    }
}

// An engagement is timed only in a shown system outside U.N. protected space: an
// object's timer keeps its -1 (off) anywhere else.
TEST_F(ShownPlaceSessionSurfaceTest, EngagementsAreTimedOnlyOutsideProtectedSpace)
{
    // SetUp creates system 1 but reads no record for it. The protected flag has to come from a
    // record, so one is written and read here.
    ClientStarSystem* haven = GetClientGalaxy()->GetStarSystem(1);
    BuildPacket record(12, PacketForm::Plain);
    WriteSystemRecord(record, SystemSpec{.id = 1, .isProtected = true, .name = "Haven"});
    const auto bytes = BodyBytes(record);
    PacketReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(haven->ReadFromPacket(reader));

    struct Case {
        const ClientStarSystem* shown;
        float timer;
    };
    // No system and the protected one both leave the timer off; Vega, whose record is not marked
    // protected, lets the 60 through.
    for (const Case c : {Case{nullptr, -1.0f}, Case{haven, -1.0f}, Case{system, 60.0f}}) {
        view->Place().SetStarSystem(c.shown);
        KvTest::KindObject ship(KvTest::KindObject::Ship);
        // The ship learns about its place through the roles the view hands out, so SetSession has
        // to come before the timer is set.
        ship.SetSession(view->GetObjectRoles());
        SetEngagementTimer(ship, 60.0f);
        EXPECT_FLOAT_EQ(ship.State().engagementTimer, c.timer) << (c.shown ? c.shown->GetName() : std::string("no system"));
    }
}

// The map may come before the landing or after it; either way the ground is built
// from it and one take-off tunnel stands on the landing tile.
TEST_F(ShownPlaceSessionSurfaceTest, TheMapBuildsTheGroundAndOneTakeOffTunnel)
{
    // The braces zero the whole map, which leaves open ground apart from the one tile set next.
    TileMap map{};
    // Tiles are stored row by row, 64 to a row, so column 3 of row 4 is index 3 + 64 * 4 = 259.
    map[size_t(3 + 64 * 4)] = 10;
    // This test lands first and sends the map second; the tests further down do it the other way
    // round.
    view->PlaceSession().EnterSurface(system, 0, 255, 0);
    ASSERT_TRUE(view->IsOnSurface());
    EXPECT_EQ(view->Place().ShownSurface(), nullptr) << "no map yet";
    EXPECT_EQ(TunnelCount(), 0);

    SendMap(map, 20, 30);
    ASSERT_NE(view->Place().ShownSurface(), nullptr);
    // The place must show the planet's own surface object, not a copy, so the address is compared.
    EXPECT_EQ(view->Place().ShownSurface(), &planet->GetSurface());
    ASSERT_NE(view->Terrain().GetTerrain(), nullptr);
    EXPECT_NE(view->Terrain().GetTerrain()->GetImage(), nullptr) << "the ground was rendered";
    EXPECT_EQ(view->Terrain().GetTerrain()->GetTileSet(), TerrainTileSets::TerrainTileSetFor(planet->GetPlanetType(), planet->GetLook()));
    ASSERT_EQ(TunnelCount(), 1);
    // The take-off tunnel is looked up by the id -1. The cast also proves that the object found is
    // a GWarpTunnel.
    auto* tunnel = dynamic_cast<GWarpTunnel*>(view->Courses().FindWarpTunnel(-1));
    ASSERT_NE(tunnel, nullptr);
    ExpectAt(tunnel, 20, 30);
    EXPECT_EQ(tunnel->GetTypeName(), "Blast Off");
    // Its first animation step comes a second after it was made.
    EXPECT_GE(SpaceTest::TicksToFirstTunnelStep(*tunnel), 20);

    // Landing again, and a new map, move the one tunnel.
    view->PlaceSession().EnterSurface(system, 0, -1, 0);
    // Tile (5, 6) differs from the first landing tile, so a tunnel that had merely been left
    // standing would fail the position check, and an added one would fail the count.
    SendMap(map, 5, 6);
    EXPECT_EQ(TunnelCount(), 1);
    ExpectAt(view->Courses().FindWarpTunnel(-1), 5, 6);

    // The ground's objects are cleared before the move to open space, the same order the session
    // tests use when changing systems.
    view->PlaceSession().ClearObjects(false);
    view->PlaceSession().EnterStarSystem(system);
    EXPECT_EQ(view->Place().ShownSurface(), nullptr) << "open space has no walls";
}

TEST_F(ShownPlaceSessionSurfaceTest, FreeSpotsStayClearOfWallsAndHostileGround)
{
    // Without a surface the answer is no, even for a spot that could be open ground. A caller
    // cannot read false as proof of a wall.
    EXPECT_FALSE(view->Place().IsSurfaceSpotFree(Centre(1, 1), 10.0f, nullptr, false)) << "no surface";
    TileMap map{};
    // Index 10 + 64 * 10 = 650, a single wall tile that spans 1280 to 1408 on both axes.
    map[size_t(10 + 64 * 10)] = 10;
    SendMap(map, 1, 1);
    view->PlaceSession().EnterSurface(system, 0, -1, 0);
    const Brisk::Vector2 wall = Centre(10, 10);
    struct Case {
        const char* name;
        Brisk::Vector2 point;
        // The radius counts as well as the point. At 70 units left of the centre, x is 1274 and a
        // radius of 5 reaches 1279, one unit short of the wall. At 100 units left, x is 1244 and a
        // radius of 40 reaches 1284, four units into it.
        float radius;
        bool free;
    };
    const Case cases[] = {
        {"open ground", Centre(5, 5), 40.0f, true},
        {"inside the wall", wall, 1.0f, false},
        {"a small circle beside the wall", wall + Brisk::Vector2(-70.0f, 0.0f), 5.0f, true},
        {"a large circle touching the wall", wall + Brisk::Vector2(-100.0f, 0.0f), 40.0f, false},
        {"off the map", Brisk::Vector2(-50.0f, 100.0f), 1.0f, false},
    };
    for (const Case& c : cases) {
        // The surface's own question and the general one that objects ask must agree for each
        // case, so both run on the same points.
        EXPECT_EQ(view->Place().IsSurfaceSpotFree(c.point, c.radius, nullptr, false), c.free) << c.name;
        EXPECT_EQ(view->Place().IsFreeLocation(c.point, c.radius, nullptr, false), c.free) << c.name;
    }
}

// The ground objects land on their tiles' centres with their ids; a second record
// for an id updates the object, records for another body or of the dome kinds make
// nothing, and a tile off the grid is dropped.
TEST_F(ShownPlaceSessionSurfaceTest, GroundRecordsPlaceTurretsMinesAndAliens)
{
    // A map of zeros has no walls, so nothing on the ground can get in the way of the records.
    SendMap(TileMap{}, 1, 1);
    // Set before the turret records arrive. At this strength both turret kinds are expected to
    // fire every 0.5 seconds.
    planet->SetDefenceStrength(10000.0f);
    view->PlaceSession().EnterSurface(system, 0, -1, 0);
    // The full record: its owner, team and member ids are read back from the turret below. The
    // later records vary kind and grade and leave those fields at their defaults.
    SendGround({.column = 4, .row = 5, .kind = 0, .id = 300, .owner = 9, .team = 2, .ids = {9, 11}});
    SendGround({.column = 6, .row = 5, .kind = 1, .id = 301});
    SendGround({.column = 7, .row = 5, .kind = 2, .grade = 2, .id = 302});
    SendGround({.column = 8, .row = 5, .kind = 12, .id = 303});
    // This record and the next differ in grade, besides tile and id: grade 1 gives an alien, grade
    // 0 a pickup.
    SendGround({.column = 9, .row = 5, .kind = 6, .grade = 1, .id = 304});
    SendGround({.column = 9, .row = 6, .kind = 6, .grade = 0, .id = 305});
    // Kind 23 is the subtype the dome test sends in an object record; as a ground record it must
    // make nothing.
    SendGround({.column = 9, .row = 7, .kind = 23, .id = 306});
    // Column 200 is past the 64 columns of the grid, so no object 307 may appear.
    SendGround({.column = 200, .row = 7, .kind = 0, .id = 307});

    auto* turret = dynamic_cast<GTurret*>(view->World().FindObjectById(300, false, false));
    ASSERT_NE(turret, nullptr);
    ExpectAt(turret, 4, 5);
    EXPECT_EQ(turret->GetTurretKind(), 0);
    EXPECT_EQ(turret->State().ownerId, 9);
    EXPECT_EQ(turret->State().team, 2);
    EXPECT_EQ(turret->GetMemberIds(), (std::vector<int32_t>{9, 11}));
    auto* laser = dynamic_cast<GTurret*>(view->World().FindObjectById(301, false, false));
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->GetTurretKind(), 1);
    EXPECT_FLOAT_EQ(turret->GetFireInterval(), 0.5f) << "the planet's full defences";
    EXPECT_FLOAT_EQ(laser->GetFireInterval(), 0.5f) << "the laser turret too";
    auto* mine = dynamic_cast<GMine*>(view->World().FindObjectById(302, false, false));
    ASSERT_NE(mine, nullptr);
    // The mine's level is one above the grade in its record: grade 2 gives level 3.
    EXPECT_EQ(mine->GetMineLevel(), 3);
    auto* pickup = dynamic_cast<GAlien*>(view->World().FindObjectById(303, false, false));
    ASSERT_NE(pickup, nullptr);
    // The alien's own kind is not the record's number: record kind 12 arrives as alien kind 8.
    EXPECT_EQ(pickup->GetKind(), 8);
    EXPECT_TRUE(pickup->Is(ObjectKind::AlienVariant)) << "kinds 12-19 are pickups at once";
    auto* alien = dynamic_cast<GAlien*>(view->World().FindObjectById(304, false, false));
    ASSERT_NE(alien, nullptr);
    EXPECT_FALSE(alien->Is(ObjectKind::AlienVariant));
    auto* spent = dynamic_cast<GAlien*>(view->World().FindObjectById(305, false, false));
    ASSERT_NE(spent, nullptr);
    EXPECT_TRUE(spent->Is(ObjectKind::AlienVariant)) << "grade 0: a pickup";
    EXPECT_EQ(view->World().FindObjectById(306, false, false), nullptr);
    EXPECT_EQ(view->World().FindObjectById(307, false, false), nullptr);

    SendGround({.column = 10, .row = 11, .kind = 0, .id = 300, .owner = 9, .team = 4});
    // Comparing pointers shows that the turret was changed in place, so pointers to it held
    // elsewhere stay good.
    EXPECT_EQ(view->World().FindObjectById(300, false, false), turret) << "updated, not made twice";
    ExpectAt(turret, 10, 11);
    EXPECT_EQ(turret->State().team, 4);

    // The planet's record while the player is on a moon is not for this ground.
    view->PlaceSession().EnterSurface(system, 1, 0, 0);
    // The record goes straight to the PlanetObjects service because a body from SendGround has no
    // location field. Its key is that of planet 0, while the player is now on a moon of planet 1.
    SurfaceObjectRecord elsewhere;
    elsewhere.id = 320;
    elsewhere.location = planet->GetLocationKey();
    Brisk::ServiceSlot<PlanetObjects>::Get()->PlaceSurfaceObject(elsewhere);
    EXPECT_EQ(view->World().FindObjectById(320, false, false), nullptr);
}

// Follows one dome id through its life: refused in open space, made on the surface, renamed with
// its colony and finally destroyed.
TEST_F(ShownPlaceSessionSurfaceTest, DomeRecordsStandOnlyOnTheirSurface)
{
    SendDome(400, 23, Centre(3, 3));
    EXPECT_EQ(view->World().FindObjectById(400, false, false), nullptr) << "in open space a dome record is dropped";

    SendMap(TileMap{}, 1, 1);
    view->PlaceSession().EnterSurface(system, 0, -1, 0);
    // The counter is read before the dome arrives and compared as a difference, since the map and
    // the landing may have moved it already.
    const int32_t changes = view->PlaceSession().GetSurfaceChanges();
    SendDome(400, 23, Centre(3, 3));
    auto* dome = dynamic_cast<GBiodome*>(view->World().FindObjectById(400, false, false));
    ASSERT_NE(dome, nullptr);
    ExpectAt(dome, 3, 3);
    EXPECT_EQ(dome->State().ownerId, 77);
    EXPECT_EQ(dome->State().team, 3);
    EXPECT_EQ(dome->State().objectType, 12);
    EXPECT_TRUE(dome->IsEnterable(true));
    EXPECT_FALSE(planet->IsBiodomeDestroyed());
    EXPECT_EQ(view->PlaceSession().GetSurfaceChanges(), changes + 1);
    // What the hover names it by: the planet while its colony has no name, then the
    // colony's name.
    EXPECT_EQ(dome->GetTypeName(), planet->GetName());
    // The name is taken only with the custom flag set, so the test sets both fields, then sends
    // the dome record again before it asks for the name.
    ClientColony& colony = planet->EnsureColony();
    colony.MutableData().hasCustomName = true;
    colony.MutableData().customName = "New Hope";
    SendDome(400, 23, Centre(3, 3));
    EXPECT_EQ(dome->GetTypeName(), "New Hope");

    // Subtype 24 under the same id turns the standing dome into a destroyed one. The object stays,
    // but the planet is flagged and the dome can no longer be entered.
    SendDome(400, 24, Centre(3, 3));
    EXPECT_EQ(view->World().FindObjectById(400, false, false), dome) << "the same dome, destroyed";
    EXPECT_TRUE(planet->IsBiodomeDestroyed());
    EXPECT_FALSE(dome->IsEnterable(true));
}

}  // namespace
}  // namespace FileShownPlaceSessionSurfaceTest
