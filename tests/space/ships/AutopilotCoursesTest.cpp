// The autopilot's courses through the session: a course to another star system flies
// to the warp tunnel of the next hop and carries on after each arrival, a point in
// another system is flown to once there, and the corridor test sees the system's
// bodies in the way.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/ships/AutopilotCourses.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/GObj.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/ships/AutopilotPair.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace FileAutopilotCoursesTest {
namespace {

using namespace WorldTest;

// System 2 with planets, linked to systems 3 and 4; system 3 linked back to 2 only;
// system 5 linked to nothing.
class AutopilotCoursesTest : public ::testing::Test {
protected:
    // The systems must be created before their records are read, because ReadSystem looks each one
    // up by its id. Systems and planets both arrive as packets written here and read back by the
    // galaxy's own readers, so the links that the routes depend on come in that way too.
    void SetUp() override
    {
        view->Step().SetGameConnected(true);
        ASSERT_TRUE(galaxy.CreateStarSystems(6));
        ReadSystem({.x = 100.0f, .y = 200.0f, .id = 2, .links = {3, 4}, .name = "Vega"});
        ReadSystem({.x = 200.0f, .y = 200.0f, .id = 3, .links = {2}, .name = "Sirius"});
        ReadSystem({.x = 100.0f, .y = 300.0f, .id = 4, .links = {2}, .name = "Deneb"});
        ReadSystem({.x = 900.0f, .y = 900.0f, .id = 5, .name = "Lonely"});
        BuildPacket packet(13, PacketForm::Plain);
        WritePlanetList(packet, SamplePlanets(), nullptr, {});
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(2)->ReadPlanetsFromPacket(reader));
    }

    // A failed ASSERT leaves this helper but not the calling SetUp, which goes on to the next
    // system with the failure recorded.
    void ReadSystem(const SystemSpec& spec)
    {
        BuildPacket packet(12, PacketForm::Plain);
        WriteSystemRecord(packet, spec);
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(spec.id)->ReadFromPacket(reader));
    }

    // Shows a system's open space, as a placement there does.
    void Enter(int32_t systemId)
    {
        // One view shows several systems in turn, so the objects of the last one are cleared
        // before the next one's are put in.
        view->PlaceSession().ClearObjects(false);
        view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(systemId));
    }

    // Finds the tunnel among the objects of the system now shown, so Enter must have run for the
    // system the tunnel starts from. With no such tunnel the failure is recorded and a default
    // point returned, which lets the test go on without following a null pointer.
    Brisk::Vector2 TunnelTo(int32_t systemId) const
    {
        const GObj* tunnel = view->Courses().FindWarpTunnel(systemId);
        EXPECT_NE(tunnel, nullptr) << systemId;
        return tunnel != nullptr ? tunnel->GetPosition() : Brisk::Vector2();
    }

    Autopilot& Active() { return view->GetAutopilot().Active(); }

    // Members are destroyed in reverse order, so the view goes first, while the timers it was
    // given a pointer to, the client and the galaxy's systems still exist. Keep the view last.
    ClientGalaxy galaxy;
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

TEST_F(AutopilotCoursesTest, ACourseAnswersWhyItCannotBeSet)
{
    // An autopilot made outside a view has no session to plan with, and says so even for a system
    // id that is valid in the galaxy.
    Autopilot alone;
    EXPECT_EQ(alone.SetCourseToSystem(3, true, false), Autopilot::kCourseNoSession);

    struct Case {
        const char* name;
        int32_t from;
        int32_t to;
        Autopilot::CourseResult result;
        bool engaged;
    };
    // The two-hop row has to stay last: the checks after the loop read the route and the
    // destination it leaves behind.
    const Case cases[] = {
        {"negative id", 2, -4, Autopilot::kCourseBadSystem, false},
        {"already there", 2, 2, Autopilot::kCourseAlreadyThere, false},
        {"no way there", 2, 5, Autopilot::kCourseNoRoute, false},
        {"a neighbour", 2, 3, Autopilot::kCourseSet, true},
        {"two hops", 3, 4, Autopilot::kCourseSet, true},
    };
    for (const Case& c : cases) {
        Enter(c.from);
        // Drops the course of the row before, so that the engaged flags checked below come from
        // this row's order.
        Active().Reset();
        EXPECT_EQ(Active().SetCourseToSystem(c.to, true, false), c.result) << c.name;
        EXPECT_EQ(Active().IsEngaged(), c.engaged) << c.name;
        EXPECT_EQ(Active().IsOnSystemCourse(), c.engaged) << c.name;
    }
    // The route lists the start as well as the end. System 3 is linked to 2 only, so the way to 4
    // has to pass through 2.
    EXPECT_EQ(Active().GetRoute(), (std::vector<int32_t>{3, 2, 4}));
    EXPECT_EQ(Active().GetDestination().DistanceTo(TunnelTo(2)), 0.0f) << "first to the tunnel towards 2";
}

TEST_F(AutopilotCoursesTest, EachArrivalFliesOnToTheNextTunnelAndTheLastEndsTheCourse)
{
    Enter(3);
    ASSERT_EQ(Active().SetCourseToSystem(4, true, false), Autopilot::kCourseSet);

    // Through the tunnel: the server places the ship in system 2.
    Enter(2);
    // The test plays the server's part: the new system is entered first and the placement reported
    // after it, because the next tunnel, here the one towards 4, belongs to the system just
    // entered. The first argument 0 is an ordinary arrival.
    Active().OnShipPlaced(0, 4400.0f, 0.0f);
    EXPECT_TRUE(Active().IsEngaged());
    EXPECT_TRUE(Active().IsFlying());
    EXPECT_EQ(Active().GetDestination().DistanceTo(TunnelTo(4)), 0.0f);

    Enter(4);
    Active().OnShipPlaced(0, 0.0f, 4400.0f);
    EXPECT_FALSE(Active().IsEngaged()) << "arrived, and no point to fly to";

    // Any placement other than an ordinary arrival ends a course at once.
    Enter(3);
    ASSERT_EQ(Active().SetCourseToSystem(4, true, false), Autopilot::kCourseSet);
    Active().OnShipPlaced(8, 0.0f, 0.0f);
    EXPECT_FALSE(Active().IsEngaged());
}

TEST_F(AutopilotCoursesTest, APointInAnotherSystemIsFlownToOnArrivalAndAPointHereAtOnce)
{
    Enter(2);
    Active().GoToPointInSystem(2, 700.0f, 800.0f, false);
    EXPECT_FALSE(Active().IsOnSystemCourse());
    EXPECT_EQ(Active().GetDestination().DistanceTo(Brisk::Vector2(700.0f, 800.0f)), 0.0f);

    // For a point elsewhere the destination is at first the tunnel, not the point. The system's id
    // can be read from the low 16 bits of the target location, and the point itself comes back as
    // the destination after the arrival.
    Active().GoToPointInSystem(3, -600.0f, 300.0f, false);
    EXPECT_TRUE(Active().IsOnSystemCourse());
    EXPECT_EQ(Active().GetDestination().DistanceTo(TunnelTo(3)), 0.0f);
    EXPECT_EQ(Active().GetTargetLocation() & 0xFFFF, 3);

    Enter(3);
    Active().OnShipPlaced(0, -4400.0f, 0.0f);
    EXPECT_TRUE(Active().IsEngaged());
    EXPECT_FALSE(Active().IsOnSystemCourse()) << "now an order for a point";
    EXPECT_EQ(Active().GetDestination().DistanceTo(Brisk::Vector2(-600.0f, 300.0f)), 0.0f);
}

TEST_F(AutopilotCoursesTest, TheCorridorIsBlockedByABodyAcrossItAndClearBesideIt)
{
    Enter(2);
    // Takes a body that is not a moon, which has a negative moon index, and is more than 20 in
    // radius. The loop does not stop at a match, so the last one found is used.
    const GPlanet* planet = nullptr;
    for (Brisk::DrawListElement* element : view->World().Objects().Elements())
        if (auto* body = dynamic_cast<GPlanet*>(element); body && body->GetMoonIndex() < 0 && body->GetRadius() > 20.0f)
            planet = body;
    ASSERT_NE(planet, nullptr);
    const Brisk::Vector2 centre = planet->GetPosition();
    // Both ends of each corridor lie at least 200 outside the planet's edge, so a blocked answer
    // comes from the stretch between them and not from an end inside the body.
    const float reach = planet->GetRadius() + 200.0f;
    struct Case {
        const char* name;
        Brisk::Vector2 from;
        Brisk::Vector2 to;
        bool clear;
    };
    // The second line passes 20 outside the planet's edge, so it is blocked only if the ship's own
    // width counts. The third passes 200 outside the edge and is clear.
    const Case cases[] = {
        {"straight across", centre + Brisk::Vector2(-reach, 0.0f), centre + Brisk::Vector2(reach, 0.0f), false},
        {"grazing by less than the ship's radius",
         centre + Brisk::Vector2(-reach, planet->GetRadius() + 20.0f),
         centre + Brisk::Vector2(reach, planet->GetRadius() + 20.0f), false},
        {"well beside it", centre + Brisk::Vector2(-reach, reach), centre + Brisk::Vector2(reach, reach), true},
    };
    for (const Case& c : cases) {
        Active().NoteShipPosition(c.from);
        EXPECT_EQ(Active().IsCorridorClear(c.to, false), c.clear) << c.name;
    }
}

TEST_F(AutopilotCoursesTest, OnASurfaceAPointBehindAWallIsReachedThroughTheTurnsOfATilePath)
{
    // A wall down column 10 from the top to row 20; the way round passes below it.
    std::array<uint8_t, GPlanetSurface::TileCount> map{};
    // Tiles are stored row by row, 64 to a row: column 10 of row 20 is entry 10 + 64 * 20 = 1290.
    // Every other tile stays 0, which is open ground here.
    for (int row = 0; row <= 20; ++row)
        map[size_t(10 + 64 * row)] = 10;
    ClientStarSystem* system = galaxy.GetStarSystem(2);
    ASSERT_NE(system->GetPlanet(0), nullptr);
    system->GetPlanet(0)->GetSurface().SetTiles(map);
    view->PlaceSession().EnterSurface(system, 0, -1, 0);
    ASSERT_TRUE(view->IsOnSurface());

    // Tiles are 128 units wide and orders are given in units, so tile (5, 5) has its centre at
    // (704, 704).
    auto centre = [](int column, int row) {
        return Brisk::Vector2(128.0f * float(column) + 64.0f, 128.0f * float(row) + 64.0f);
    };
    Active().NoteShipPosition(centre(5, 5));
    EXPECT_TRUE(Active().GoToPoint(centre(8, 5).x, centre(8, 5).y, AutopilotPointOrder{.planAroundObstacles = true}))
        << "this side of the wall the way is clear";
    EXPECT_EQ(Active().GetState(), Autopilot::kFly);

    // False says that the straight way is blocked, not that the order was refused: the autopilot
    // has taken it and follows a tile path instead.
    EXPECT_FALSE(Active().GoToPoint(centre(15, 5).x, centre(15, 5).y, AutopilotPointOrder{.planAroundObstacles = true}));
    EXPECT_EQ(Active().GetState(), Autopilot::kFollowPath);
    const std::vector<AutopilotTile>& waypoints = Active().GetWaypoints();
    ASSERT_GE(waypoints.size(), 3u);
    EXPECT_EQ(waypoints.front(), (AutopilotTile{5, 5}));
    EXPECT_EQ(waypoints.back(), (AutopilotTile{15, 5}));
    bool passedBelow = false;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        EXPECT_FALSE(waypoints[i].column == 10 && waypoints[i].row <= 20) << "a waypoint in the wall";
        passedBelow = passedBelow || waypoints[i].row > 20;
        // The first and last waypoints are the ship's tile and the target, so only those between
        // must be turns. Of (5, 5), (5, 9) and (5, 21), for example, the middle one would fail, as
        // all three share a column.
        if (i > 0 && i + 1 < waypoints.size()) {
            const AutopilotTile& before = waypoints[i - 1];
            const AutopilotTile& after = waypoints[i + 1];
            const bool straightOn = (before.column == waypoints[i].column && after.column == waypoints[i].column) ||
                                    (before.row == waypoints[i].row && after.row == waypoints[i].row);
            EXPECT_FALSE(straightOn) << "only the turns are kept";
        }
    }
    EXPECT_TRUE(passedBelow);

    // Without planning around walls the blocked order is flown straight.
    EXPECT_FALSE(Active().GoToPoint(centre(15, 5).x, centre(15, 5).y, AutopilotPointOrder{.reset = true}));
    EXPECT_EQ(Active().GetState(), Autopilot::kFly);
}

}  // namespace
}  // namespace FileAutopilotCoursesTest
