// The session's travel state, its small queries, and the roles it
// installs for the world model and the handlers, reached through their slots as
// their callers reach them.
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/ShownPlace.h"
#include "game/SunlightLevels.h"
#include "game/colony/PlanetTypeNames.h"
#include "game/galaxy/PlanetObjects.h"
#include "game/galaxy/StarSystemRefresh.h"
#include "game/galaxy/StationRefresh.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "protocol/roles/SessionState.h"
#include "space/session/SessionAdapter.h"
#include "tests/space/ConnectedSessionFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "space/session/PlayerCondition.h"

namespace {

using ArenaViewLocationTest = SpaceTest::ConnectedSessionFixture;

}  // namespace

TEST_F(ArenaViewLocationTest, TravelStatesByTheTable)
{
    struct Case {
        int32_t state;
        bool warpEngaged, inWarp, inTransition, settled;
    };
    // Transition and settled are not opposites: states 3 and 4 are both, 5 is neither, and 6 is in
    // transition without being settled. State 5 is also in warp without counting as a transition,
    // so callers must ask for the exact property they need.
    const Case cases[] = {
        {0, false, false, false, true}, {1, true, false, false, false}, {2, true, false, false, false},
        {3, true, true, true, true},    {4, false, true, true, true},   {5, true, true, false, false},
        {6, false, false, true, false},
    };
    for (const Case& c : cases) {
        view->SetTravelState(c.state);
        EXPECT_EQ(view->GetTravelState(), c.state);
        EXPECT_EQ(view->IsWarpEngaged(), c.warpEngaged) << c.state;
        EXPECT_EQ(view->Place().IsInWarp(), c.inWarp) << c.state;
        EXPECT_EQ(view->IsInTransition(), c.inTransition) << c.state;
        EXPECT_EQ(view->IsSettled(), c.settled) << c.state;
    }
    // The loop's last row leaves the state at 6, and the check below depends on that: the refused
    // change to 1 must leave 6 standing.
    view->SetGameConnected(false);
    view->SetTravelState(1);
    EXPECT_EQ(view->GetTravelState(), 6) << "no change while the connection is down";
}

TEST_F(ArenaViewLocationTest, AScreenCloseDuringATransitionWaitsForItsEnd)
{
    // These are the three states the table marks as in transition.
    for (const int32_t state : {3, 4, 6}) {
        view->SetTravelState(state);
        timers.screenCloseDeferred = true;
        // Moves straight to another transition state, 6 to 3 and the rest to 6. The deferred close
        // must survive this, because the transition has changed but not ended.
        view->SetTravelState(state == 6 ? 3 : 6);
        EXPECT_TRUE(timers.screenCloseDeferred) << state;
        // State 0 is outside any transition, so arriving there releases the deferred close. It
        // also gives the next pass a fresh start.
        view->SetTravelState(0);
        EXPECT_FALSE(timers.screenCloseDeferred) << state;
    }
}

TEST_F(ArenaViewLocationTest, TheArenaByPlace)
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    view->GetArenaBounds(minX, minY, maxX, maxY);
    // In space the bounds are a square centred on the origin, 5000 to each side.
    EXPECT_EQ(minX, -5000.0f);
    EXPECT_EQ(maxY, 5000.0f);
    EXPECT_FLOAT_EQ(view->GetPickRange(), 10000.0f);
    // The bounds alone do not decide this. (3000, 3000) is about 4243 from the centre and passes;
    // (4000, 4000) is about 5657 away and fails, though each coordinate is below 5000.
    EXPECT_TRUE(view->IsInsideArena(3000.0f, 3000.0f));
    EXPECT_FALSE(view->IsInsideArena(4000.0f, 4000.0f)) << "inside the square, outside the system's circle";
    view->Place().SetOnSurface(true);
    view->GetArenaBounds(minX, minY, maxX, maxY);
    // On a surface the square starts at the origin instead of being centred on it, so negative
    // coordinates fall outside.
    EXPECT_EQ(minX, 0.0f);
    EXPECT_EQ(maxX, 8192.0f);
    // This is the diagonal of the surface, 8192 times the square root of 2, which reaches from one
    // corner to the opposite one.
    EXPECT_FLOAT_EQ(view->GetPickRange(), 11585.237f);
    // No circle applies on a surface: this point near the far corner is inside.
    EXPECT_TRUE(view->IsInsideArena(8000.0f, 8000.0f));
    EXPECT_FALSE(view->IsInsideArena(-1.0f, 10.0f));
}

TEST_F(ArenaViewLocationTest, TheWorldModelAndTheHandlersReachTheSessionThroughTheirSlots)
{
    ShownPlace* world = Brisk::ServiceSlot<ShownPlace>::Get();
    StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get();
    const PlanetTypeNames* typeNames = Brisk::ServiceSlot<PlanetTypeNames>::Get();
    const SunlightLevels* sunlight = Brisk::ServiceSlot<SunlightLevels>::Get();
    SessionState* state = Brisk::ServiceSlot<SessionState>::Get();
    // One object fills six of the roles, while the session state belongs to the message side.
    // Comparing through each role's type lets the compiler adjust the pointers, so equality means
    // the same object even where the base addresses differ.
    ASSERT_EQ(world, &view->PlaceSession());
    ASSERT_EQ(refresh, &view->PlaceSession());
    ASSERT_EQ(typeNames, &view->PlaceSession());
    ASSERT_EQ(sunlight, &view->PlaceSession());
    ASSERT_EQ(Brisk::ServiceSlot<PlanetObjects>::Get(), &view->PlaceSession());
    ASSERT_EQ(Brisk::ServiceSlot<StationRefresh>::Get(), &view->PlaceSession());
    ASSERT_EQ(state, &view->Messages());
    // With no system entered, the id is -1 and the session is not in space.
    EXPECT_EQ(world->ShownStarSystemId(), -1);
    EXPECT_FALSE(world->IsInSpace());
    EXPECT_EQ(typeNames->PlanetTypeName(0, 0), "~{green}~earthlike");
    EXPECT_FLOAT_EQ(sunlight->SolarIntensity(100.0f, -10.0f, 0), 1.0f) << "no system: full light";

    // The system lives on the test's stack, so the session must have let go of it before the test
    // returns.
    ClientStarSystem system(nullptr, 6);
    view->PlaceSession().EnterStarSystem(&system);
    EXPECT_EQ(world->ShownStarSystemId(), 6);
    EXPECT_TRUE(world->IsInSpace());
    // Unused parts of a location are -1. Docking fills the second part with 10 and leaves the
    // system's id in place.
    EXPECT_EQ(world->CurrentLocation(), MakeLocation(6, -1, -1, -1, false));
    view->Place().SetDockedScreenUp(true);
    EXPECT_FALSE(world->IsInSpace());
    EXPECT_EQ(world->CurrentLocation(), MakeLocation(6, 10, -1, -1, false)) << "docked at the port";
    view->Place().SetDockedScreenUp(false);
    // The shown system's record goes: the session lets go of it.
    refresh->RefreshStarSystem(6, SystemRefresh::Removed);
    EXPECT_EQ(world->ShownStarSystemId(), -1);
    EXPECT_EQ(view->Place().ShownStarSystem(), nullptr);

    view->Condition().SetEnergy(500.0f);
    state->ClearEnergy();
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 0.0f);
    auto* ship = new GObj;
    ship->SetId(3);
    // The ship is put among the world's objects before it becomes the player's, so that its later
    // absence from them is the work of spectate mode.
    view->World().AddObject(ship);
    view->World().SetPlayerShip(ship);
    state->SetSpectateMode(true);
    EXPECT_EQ(view->World().PlayerShip(), ship) << "kept as the camera's carrier";
    EXPECT_FALSE(view->World().Objects().Contains(ship)) << "out of the arena";
    state->SetSpectateMode(false);

    // Destroying the view must empty all seven slots. The role pointers fetched above dangle from
    // here on, so the slots are asked afresh.
    view.reset();
    EXPECT_EQ(Brisk::ServiceSlot<ShownPlace>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<StarSystemRefresh>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<PlanetObjects>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<StationRefresh>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<SunlightLevels>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<PlanetTypeNames>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<SessionState>::Get(), nullptr);
}
