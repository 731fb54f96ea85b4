#include "space/SessionTimers.h"

#include "engine/core/ServiceSlot.h"
#include "space/arena/ArenaView.h"
#include "space/ships/GPlayerShip.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

namespace {

// A player ship made in a session's world, which owns it.
GPlayerShip& NewPlayerShip(ArenaView& view)
{
    auto* ship = new GPlayerShip;
    view.World().AddObject(ship);
    return *ship;
}

// The player ship's heading, light and warp animation outlive the session that had
// them in the client's record: the next session's first ship starts from them.
TEST(CarriedWorldStateTest, ThePlayerShipsHeadingLightAndWarpOutliveTheSessionInTheClientsRecord)
{
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    SessionTimers timers;
    Brisk::Vector2 warp;
    {
        ArenaView first(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
        GPlayerShip& ship = NewPlayerShip(first);
        EXPECT_FLOAT_EQ(ship.State().heading, 0.0f) << "the program starts facing 0";
        EXPECT_FLOAT_EQ(ship.GetLightFactor(2), 0.8f);
        ship.SetHeading(40.0f, true);
        ship.SetLightIntensity(0.3f);
        ship.ToSurfaceOffset(300.0f, -100.0f);
        warp = ship.GetWarpDirection();
        EXPECT_NE(warp.x, 0.0f);
        EXPECT_EQ(timers.carried.playerHeading, 40.0f);
    }
    ArenaView second(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
    GPlayerShip& ship = NewPlayerShip(second);
    EXPECT_FLOAT_EQ(ship.State().heading, 40.0f);
    EXPECT_FLOAT_EQ(ship.GetLightFactor(2), 0.3f);
    EXPECT_FLOAT_EQ(ship.GetWarpDirection().x, warp.x);
    EXPECT_FLOAT_EQ(ship.GetWarpDirection().y, warp.y);
    EXPECT_EQ(ship.GetWarpStepCount(), 0);
    EXPECT_EQ(second.GetJumpPointFrames(), 0);
}

}  // namespace
