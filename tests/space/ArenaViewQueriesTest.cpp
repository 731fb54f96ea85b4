// The roles the session installs for the world model and the handlers, reached
// through their slots as their callers reach them.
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

using ArenaViewQueriesTest = SpaceTest::ConnectedSessionFixture;

}  // namespace

TEST_F(ArenaViewQueriesTest, TheWorldModelAndTheHandlersReachTheSessionThroughTheirSlots)
{
    ShownPlace* world = Brisk::ServiceSlot<ShownPlace>::Get();
    StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get();
    const PlanetTypeNames* typeNames = Brisk::ServiceSlot<PlanetTypeNames>::Get();
    const SunlightLevels* sunlight = Brisk::ServiceSlot<SunlightLevels>::Get();
    SessionState* state = Brisk::ServiceSlot<SessionState>::Get();
    // Six of the roles are one object, the place session, and the seventh is the message session.
    // Comparing converts the session's address to the role's base class, so a match holds wherever
    // that base lies inside the object. A wrong or empty slot ends the test here, before the
    // pointers are used.
    ASSERT_EQ(world, &view->PlaceSession());
    ASSERT_EQ(refresh, &view->PlaceSession());
    ASSERT_EQ(typeNames, &view->PlaceSession());
    ASSERT_EQ(sunlight, &view->PlaceSession());
    ASSERT_EQ(Brisk::ServiceSlot<PlanetObjects>::Get(), &view->PlaceSession());
    ASSERT_EQ(Brisk::ServiceSlot<StationRefresh>::Get(), &view->PlaceSession());
    ASSERT_EQ(state, &view->Messages());
    EXPECT_EQ(world->ShownStarSystemId(), -1);
    EXPECT_FALSE(world->IsInSpace());
    EXPECT_EQ(typeNames->PlanetTypeName(0, 0), "~{green}~earthlike");
    EXPECT_FLOAT_EQ(sunlight->SolarIntensity(100.0f, -10.0f, 0), 1.0f) << "no system: full light";

    // The system lives on the stack while the session refers to it. The Removed refresh below
    // makes the session drop it, and the view is reset before this local goes out of scope.
    ClientStarSystem system(nullptr, 6);
    view->PlaceSession().EnterStarSystem(&system);
    EXPECT_EQ(world->ShownStarSystemId(), 6);
    EXPECT_TRUE(world->IsInSpace());
    EXPECT_EQ(world->CurrentLocation(), MakeLocation(6, -1, -1, -1, false));
    // Docking changes only the second part of the location, from -1 to 10; the system stays shown
    // though the player is no longer in space.
    view->Place().SetDockedScreenUp(true);
    EXPECT_FALSE(world->IsInSpace());
    EXPECT_EQ(world->CurrentLocation(), MakeLocation(6, 10, -1, -1, false)) << "docked at the port";
    view->Place().SetDockedScreenUp(false);
    // The shown system's record goes: the session lets go of it.
    refresh->RefreshStarSystem(6, SystemRefresh::Removed);
    EXPECT_EQ(world->ShownStarSystemId(), -1);
    EXPECT_EQ(view->Place().ShownStarSystem(), nullptr);

    // A value above zero first, so that ClearEnergy has something to clear.
    view->Condition().SetEnergy(500.0f);
    state->ClearEnergy();
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 0.0f);
    auto* ship = new GObj;
    ship->SetId(3);
    view->World().AddObject(ship);
    view->World().SetPlayerShip(ship);
    // The ship is both in the object list and held as the player ship; spectating ends the first
    // and keeps the second.
    state->SetSpectateMode(true);
    EXPECT_EQ(view->World().PlayerShip(), ship) << "kept as the camera's carrier";
    EXPECT_FALSE(view->World().Objects().Contains(ship)) << "out of the arena";
    state->SetSpectateMode(false);

    // The role pointers taken at the top point into the view and dangle after this, so the slots
    // are asked again; each must be empty rather than keep an old address.
    view.reset();
    EXPECT_EQ(Brisk::ServiceSlot<ShownPlace>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<StarSystemRefresh>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<PlanetObjects>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<StationRefresh>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<SunlightLevels>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<PlanetTypeNames>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<SessionState>::Get(), nullptr);
}
