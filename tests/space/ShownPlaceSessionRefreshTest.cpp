// The shown system's bodies as the world model's records arrive and change under a
// real session: a placement that came before the planet list, planet and station
// records that change, go or name a system the session does not show, and the
// screen refreshes the session passes to its owner.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/LocationId.h"
#include "game/galaxy/StationRefresh.h"
#include "game/records/ClientCommodity.h"
#include "net/PacketReader.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/GWharfhold.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/ShownSystemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace WorldTest;

using Shown = SpaceTest::ShownBodies;

// System 2 (at 100, 200) linked to system 3; the session is told of the records as
// the galaxy handlers tell it, through the roles it installs.
class ShownPlaceSessionRefreshTest : public SpaceTest::ShownSystemFixture {
protected:
    void SetUp() override
    {
        view->Step().SetGameConnected(true);
        ASSERT_TRUE(galaxy.CreateStarSystems(5));
        ReadSystem({.x = 100.0f, .y = 200.0f, .id = 2, .starType = 2, .starSize = 1.5f, .links = {3}});
        ReadSystem({.x = 200.0f, .y = 200.0f, .id = 3, .links = {2}, .name = "Sirius"});
        ReadSystem({.x = 100.0f, .y = 300.0f, .id = 4, .name = "Deneb"});
    }

    // Every planet and moon record of the system has exactly one body, standing where
    // the record puts it.
    void ExpectBodiesOnRecords(const Shown& shown, int id) const
    {
        const ClientStarSystem& system = *galaxy.GetStarSystem(id);
        std::set<const ClientPlanet*> records;
        for (int i = 0; i < system.GetPlanetCount(); ++i)
            for (int j = -1; j < system.GetMoonCount(i); ++j)
                records.insert(j < 0 ? system.GetPlanet(i) : system.GetMoon(i, j));
        std::set<const ClientPlanet*> seen;
        for (const GPlanet* planet : shown.planets) {
            ASSERT_EQ(records.count(planet->GetPlanet()), 1u);
            EXPECT_TRUE(seen.insert(planet->GetPlanet()).second) << "one body per record";
            EXPECT_EQ(planet->GetX(), planet->GetPlanet()->GetX());
            EXPECT_EQ(planet->GetY(), planet->GetPlanet()->GetY());
        }
        EXPECT_EQ(seen.size(), records.size());
    }
};

}  // namespace

TEST_F(ShownPlaceSessionRefreshTest, APlacementBeforeThePlanetsIsBuiltWhenTheyArriveAndFollowsLaterLists)
{
    ClientStarSystem& system = *galaxy.GetStarSystem(2);
    view->PlaceSession().AwaitStarSystem(system);
    EXPECT_TRUE(view->PlaceSession().IsAwaitingSystem());
    EXPECT_EQ(view->Place().GetStarSystemId(), 2);
    EXPECT_TRUE(Count().stars.empty()) << "nothing to build before the planet list";

    PortSpec port;
    port.name = "Haven";
    ReadPlanets(2, SamplePlanets(), &port);
    EXPECT_FALSE(view->PlaceSession().IsAwaitingSystem());
    const Shown built = Count();
    ASSERT_EQ(built.stars.size(), 1u);
    EXPECT_EQ(view->World().StarObject(), built.stars[0]);
    EXPECT_EQ(built.planets.size(), 5u) << "three planets, the second with two moons";
    ExpectBodiesOnRecords(built, 2);
    ASSERT_EQ(built.stations.size(), 1u);
    EXPECT_EQ(built.stations[0]->GetPort(), system.GetWharfhold());
    EXPECT_EQ(built.stations[0]->GetX(), 1200.0f);
    EXPECT_EQ(built.stations[0]->GetY(), 1300.0f);
    EXPECT_EQ(built.belts.size(), 1u);
    EXPECT_EQ(built.tunnels.size(), 1u);

    // A longer list adds the new planet's body and keeps the others; the station
    // moves with its port.
    std::vector<PlanetSpec> more = SamplePlanets();
    more.push_back(more[0]);
    more.back().body.x = -2500.0f;
    more.back().body.y = 700.0f;
    port.x = -1500.0f;
    ReadPlanets(2, more, &port);
    const Shown grown = Count();
    EXPECT_EQ(grown.planets.size(), 6u);
    ExpectBodiesOnRecords(grown, 2);
    for (GPlanet* planet : built.planets)
        EXPECT_NE(std::find(grown.planets.begin(), grown.planets.end(), planet), grown.planets.end())
            << "a body already right is kept";
    ASSERT_EQ(grown.stations.size(), 1u);
    EXPECT_EQ(grown.stations[0], built.stations[0]);
    EXPECT_EQ(grown.stations[0]->GetX(), -1500.0f);

    // A shorter list without the port drops the bodies past its end and the station.
    std::vector<PlanetSpec> fewer = SamplePlanets();
    fewer.pop_back();
    ReadPlanets(2, fewer, nullptr);
    view->World().Objects().FlushDeletes();
    const Shown shrunk = Count();
    EXPECT_EQ(shrunk.planets.size(), 4u);
    ExpectBodiesOnRecords(shrunk, 2);
    EXPECT_TRUE(shrunk.stations.empty());
    EXPECT_EQ(shrunk.stars.size(), 1u);
}

// A surface placement before the planet list shows the system and enters the named
// body's surface when the list comes; open space asked for later drops that wait.
TEST_F(ShownPlaceSessionRefreshTest, ASurfacePlacementBeforeThePlanetsEntersTheSurfaceWhenTheyArrive)
{
    ClientStarSystem& system = *galaxy.GetStarSystem(2);
    view->PlaceSession().AwaitSurface(system, 1, 1, 3);
    EXPECT_TRUE(view->PlaceSession().IsAwaitingSystem());
    EXPECT_EQ(view->Place().GetStarSystemId(), 2);
    EXPECT_FALSE(view->IsOnSurface()) << "no body to land on before the planet list";

    ReadPlanets(2, SamplePlanets(), nullptr);
    EXPECT_FALSE(view->PlaceSession().IsAwaitingSystem());
    ASSERT_TRUE(view->IsOnSurface());
    EXPECT_EQ(view->Place().GetPlanetIndex(), 1);
    EXPECT_EQ(view->Place().GetMoonIndex(), 1);
    EXPECT_EQ(view->Place().GetSurfaceVariant(), 3);
    EXPECT_EQ(view->Place().CurrentPlanet(), system.GetMoon(1, 1));
    EXPECT_EQ(view->Place().GetLocationId(), uint32_t(MakeLocation(2, 1, 1, -1, false)));
    EXPECT_TRUE(Count().stars.empty()) << "a surface shows no open-space bodies";

    // The player leaves for open space of another system still without its list: the
    // list that comes builds open space, not the surface named before.
    view->PlaceSession().ClearObjects(true);
    view->PlaceSession().AwaitSurface(*galaxy.GetStarSystem(3), 0, -1, 0);
    view->PlaceSession().ClearObjects(true);
    view->PlaceSession().AwaitStarSystem(*galaxy.GetStarSystem(3));
    ReadPlanets(3, SamplePlanets(), nullptr);
    EXPECT_FALSE(view->PlaceSession().IsAwaitingSystem());
    EXPECT_FALSE(view->IsOnSurface());
    EXPECT_EQ(view->Place().GetStarSystemId(), 3);
    EXPECT_EQ(Count().stars.size(), 1u);

    // With the list already there the surface is entered at once.
    view->PlaceSession().ClearObjects(true);
    view->PlaceSession().AwaitSurface(system, 2, -1, 0);
    EXPECT_FALSE(view->PlaceSession().IsAwaitingSystem());
    EXPECT_TRUE(view->IsOnSurface());
    EXPECT_EQ(view->Place().CurrentPlanet(), system.GetPlanet(2));
}

TEST_F(ShownPlaceSessionRefreshTest, RecordChangesReachTheShownBodiesAndAGoneSystemLeavesNone)
{
    ReadPlanets(2, SamplePlanets(), nullptr);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    ClientPlanet& first = *galaxy.GetStarSystem(2)->GetPlanet(0);

    // A planet update moves its body.
    BodySpec moved;
    moved.x = 3000.0f;
    moved.y = -1200.0f;
    BuildPacket packet(14, PacketForm::Plain);
    WriteBody(packet, moved);
    const auto bytes = BodyBytes(packet);
    PacketReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(first.ReadFromPacket(reader));
    ExpectBodiesOnRecords(Count(), 2);
    EXPECT_EQ(first.GetX(), 3000.0f);

    // A new star class gives the star its new look.
    ReadSystem({.x = 100.0f, .y = 200.0f, .id = 2, .starType = 5, .starSize = 1.5f, .links = {3}});
    ASSERT_NE(view->World().StarObject(), nullptr);
    EXPECT_EQ(static_cast<GStar*>(view->World().StarObject())->GetStarClass(), 5);

    // A port that comes later is drawn at once; one that goes takes its station along.
    PortSpec port;
    ReadPlanets(2, SamplePlanets(), &port);
    ASSERT_EQ(Count().stations.size(), 1u);
    view->PlaceSession().RemoveStationObject(2);
    EXPECT_TRUE(Count().stations.empty());

    // The system's record goes: its bodies let go of the records and leave.
    galaxy.RemoveStarSystem(2);
    view->World().Objects().FlushDeletes();
    const Shown gone = Count();
    EXPECT_TRUE(gone.stars.empty());
    EXPECT_TRUE(gone.planets.empty());
    EXPECT_TRUE(gone.stations.empty());
    EXPECT_EQ(view->Place().GetStarSystemId(), -1);
}

TEST_F(ShownPlaceSessionRefreshTest, RecordsOfAnUnknownOrUnshownSystemChangeNothing)
{
    PortSpec port;
    ReadPlanets(2, SamplePlanets(), &port);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    const Shown before = Count();

    for (int id : {77, 3, -1}) {
        for (SystemRefresh what : {SystemRefresh::BoundaryTunnels, SystemRefresh::AsteroidBelts,
                                   SystemRefresh::Background, SystemRefresh::WarpTunnels, SystemRefresh::StarObject,
                                   SystemRefresh::StarLight, SystemRefresh::BeltObjects, SystemRefresh::CachedObjects,
                                   SystemRefresh::Removed})
            view->PlaceSession().RefreshStarSystem(id, what);
        view->PlaceSession().RefreshBodyObject(MakeLocation(id, 0, -1, -1, false));
        view->PlaceSession().SyncStationObject(id);
        view->PlaceSession().RemoveStationObject(id);
        view->PlaceSession().RefreshPortScreens(id);
        view->PlaceSession().RefreshPortCommodity(id, ClientCommodity(40, 0, 777, 3, -1, 9));
    }
    view->World().Objects().FlushDeletes();
    const Shown after = Count();
    EXPECT_EQ(after.stars, before.stars);
    EXPECT_EQ(after.planets, before.planets);
    EXPECT_EQ(after.stations, before.stations);
    EXPECT_EQ(after.belts, before.belts);
    EXPECT_EQ(after.tunnels, before.tunnels);
    EXPECT_EQ(view->Place().GetStarSystemId(), 2);
    EXPECT_TRUE(portRefreshes.empty()) << "port screens are open only at the shown system";

    // The shown system's station data and route table reach the owner's screens; a
    // changed item of the station's goods is named to them, as the world model's
    // handlers name it through the role the session installs.
    view->PlaceSession().RefreshPortScreens(2);
    ASSERT_NE(Brisk::ServiceSlot<StationRefresh>::Get(), nullptr);
    Brisk::ServiceSlot<StationRefresh>::Get()->RefreshPortCommodity(2, ClientCommodity(40, 0, 777, 3, -1, 9));
    EXPECT_EQ(portRefreshes, (std::vector<std::pair<int32_t, int>>{{2, -1}, {2, 40}}));
    BuildPacket table(120, PacketForm::Plain);
    // Two destinations: system 0 and system 1.
    table.AddU32(2);
    table.AddU32(0);
    table.AddU32(1);
    const auto bytes = BodyBytes(table);
    PacketReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(galaxy.GetStarSystem(2)->ReadRouteTable(reader));
    EXPECT_EQ(holdingsRefreshes, 1);
}

TEST_F(ShownPlaceSessionRefreshTest, ASystemShownWithoutItsBodiesLeavesNoEmptyCacheBehind)
{
    ReadPlanets(2, SamplePlanets(), nullptr);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(4));
    view->PlaceSession().ClearObjects(true);
    // Earth or a colony shows the system without entering its open space.
    view->Place().SetStarSystem(galaxy.GetStarSystem(2));
    view->PlaceSession().ClearObjects(true);
    EXPECT_EQ(view->World().Caches().FindSystemCache(2), nullptr);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    const Shown shown = Count();
    EXPECT_EQ(shown.stars.size(), 1u);
    EXPECT_EQ(shown.planets.size(), 5u);
}
