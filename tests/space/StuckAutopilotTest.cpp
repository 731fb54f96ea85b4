// The autopilot of a ship stuck in open space, through the real session: the player's
// ship flown by the fixed step, its own flight bouncing it off what stands in its way,
// until the autopilot's detours bring it around a planet, or through the gap of an
// asteroid belt, to its point.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/ships/AutopilotCourses.h"
#include "space/session/SessionAdapter.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "protocol/roles/ShipClient.h"
#include "protocol/roles/SpaceObjects.h"
#include "space/GObj.h"
#include "space/ships/AutopilotPair.h"
#include "tests/game/WorldReading.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"

namespace FileStuckAutopilotTest {
namespace {

using namespace WorldTest;

class StuckAutopilotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ships.record.SetModel(1);
        ships.record.SetModeLevel(3.0f);
        view->Step().SetGameConnected(true);
        ASSERT_TRUE(galaxy.CreateStarSystems(3));
        ASSERT_TRUE(ReadSystemInto(galaxy, SystemSpec{.id = 1, .name = "Vega"}));
    }
    void ReadBodies(const std::vector<PlanetSpec>& planets, const std::vector<BeltSpec>& belts, const PortSpec* port = nullptr)
    {
        ASSERT_TRUE(ReadBodiesInto(galaxy, 1, planets, port, belts));
        view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(1));
        view->World().SetPlayerShipId(1000);
        view->Messages().CreateOrUpdate(SpaceObjectRecord{.kind = 2, .id = 1000});
        ASSERT_NE(view->World().PlayerShip(), nullptr);
    }
    // Fixed steps of 1/60 s, the energy kept full, until the ship is within 60 of
    // the point; false after `seconds`.
    bool FliesTo(const Brisk::Vector2& point, double seconds)
    {
        for (int step = 0; step < int(seconds * 60.0); ++step) {
            view->Condition().SetEnergy(view->Condition().GetMaxEnergy());
            view->Step().FixedStep(1.0 / 60.0);
            if (view->World().PlayerShip()->GetPosition().DistanceTo(point) < 60.0f)
                return true;
        }
        return false;
    }

    ClientGalaxy galaxy;
    SessionTimers timers;
    std::vector<MovementReport> outbox;
    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> installedShips{ships};
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(
        Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.controlOutbox = &outbox, .timers = &timers});
};

// A point straight behind the system's station (a body without a pull of its own):
// the ship runs into the station, makes no headway, and the autopilot sends it to a
// free point beside it, then on to the point.
TEST_F(StuckAutopilotTest, AShipStuckBehindAStationFliesAroundIt)
{
    const PortSpec port{.x = 2500.0f, .y = 0.0f};
    ReadBodies({}, {}, &port);
    GObj* station = nullptr;
    for (GObj* object : view->ShipLink().Objects())
        if (object->Is(ObjectKind::Wharfhold))
            station = object;
    ASSERT_NE(station, nullptr);
    const float reach = station->GetRadius() + 80.0f;
    GObj& ship = *view->World().PlayerShip();
    ship.SetPosition(2500.0f - reach, 0.0f);
    const Brisk::Vector2 point(2500.0f + reach + 150.0f, 0.0f);
    ASSERT_FALSE(view->Courses().IsSegmentClear(ship.GetPosition(), point, false)) << "the station stands in the way";
    Autopilot& autopilot = view->GetAutopilot().Active();
    autopilot.NoteShipPosition(ship.GetPosition());
    autopilot.GoToPoint(point.x, point.y, AutopilotPointOrder{.reset = true});
    EXPECT_TRUE(FliesTo(point, 90.0)) << "the ship is at (" << ship.GetX() << ", " << ship.GetY() << ")";
}

// A point outside an asteroid belt from a ship inside it, the belt solid but for one
// gap: the autopilot finds the gap and flies through it.
TEST_F(StuckAutopilotTest, AShipInsideABeltLeavesThroughItsGap)
{
    // A ring of 64 cells around the star at 1800 (cell 0 above the star, on clockwise),
    // solid but for cells 18 to 26: a gap from 11 to 56 degrees below the ship's way out.
    BeltSpec belt;
    belt.cells.assign(64, 1);
    for (int cell = 18; cell <= 26; ++cell)
        belt.cells[size_t(cell)] = 0;
    belt.radius = 1800.0f;
    belt.width = 200.0f;
    ReadBodies({}, {belt});
    GObj& ship = *view->World().PlayerShip();
    ship.SetPosition(1400.0f, 0.0f);
    const Brisk::Vector2 point(2300.0f, 0.0f);
    ASSERT_FALSE(view->Courses().IsSegmentClear(ship.GetPosition(), point, false)) << "the belt stands in the way";
    Autopilot& autopilot = view->GetAutopilot().Active();
    autopilot.NoteShipPosition(ship.GetPosition());
    autopilot.GoToPoint(point.x, point.y, AutopilotPointOrder{.reset = true});
    EXPECT_TRUE(FliesTo(point, 120.0)) << "the ship is at (" << ship.GetX() << ", " << ship.GetY() << ")";
}

// A ship held against a heavy planet by its pull (stronger there than the ship's
// thrust) stays stuck whatever it tries: its detours pile up to four and are then
// dropped for a fresh search, so the queue never grows past that.
TEST_F(StuckAutopilotTest, DetoursThatKeepTheShipStuckAreDroppedAfterFour)
{
    ReadBodies({PlanetSpec{.body = {.size = 1.0f, .x = 2500.0f, .y = 0.0f}}}, {});
    GObj& ship = *view->World().PlayerShip();
    ship.SetPosition(2260.0f, 0.0f);
    const Brisk::Vector2 point(2900.0f, 0.0f);
    Autopilot& autopilot = view->GetAutopilot().Active();
    autopilot.NoteShipPosition(ship.GetPosition());
    autopilot.GoToPoint(point.x, point.y, AutopilotPointOrder{.reset = true});
    size_t most = 0;
    bool dropped = false;
    size_t before = 0;
    for (int step = 0; step < 90 * 60; ++step) {
        view->Condition().SetEnergy(view->Condition().GetMaxEnergy());
        view->Step().FixedStep(1.0 / 60.0);
        const size_t queued = autopilot.QueuedCount();
        most = std::max(most, queued);
        dropped = dropped || (before >= 4 && queued < before);
        before = queued;
    }
    EXPECT_GE(most, 4u) << "the detours were tried";
    EXPECT_LE(most, 5u);
    EXPECT_TRUE(dropped);
}

}  // namespace
}  // namespace FileStuckAutopilotTest
