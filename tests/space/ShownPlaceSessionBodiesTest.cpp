// The shown system's bodies as the session builds them on entering open space, keeps
// them on leaving and answers the light and free-place questions with them.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"

#include "client/StarFieldBackground.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/GWharfhold.h"
#include "space/bodies/StarLight.h"
#include "space/ships/PlayerShipSession.h"
#include "space/ships/RemoteShipSession.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/ShownSystemFixture.h"
#include "tests/space/TunnelAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"

namespace {

using namespace WorldTest;

using Census = SpaceTest::ShownBodies;

// System 2 (unprotected, at 100, 200) with the sample planets, a station and a belt,
// linked to the protected system 3 to its right, to system 4 below it and to a
// system the galaxy does not hold; system 3 is linked back.
class ShownPlaceSessionBodiesTest : public SpaceTest::ShownSystemFixture {
protected:
    // Lays down the records alone; no system is shown until a test enters one, so each test
    // chooses the moment the bodies are built and can also check the state before that.
    void SetUp() override
    {
        view->Step().SetGameConnected(true);
        ASSERT_TRUE(galaxy.CreateStarSystems(5));
        ReadSystem({.x = 100.0f, .y = 200.0f, .id = 2, .starType = 2, .starSize = 1.5f, .links = {3, 4, 99}});
        // System 3 has the same y as system 2 and lies 100 further along x, so the direction
        // between them is (1, 0). The tunnel positions expected below rest on these coordinates.
        ReadSystem({.x = 200.0f, .y = 200.0f, .id = 3, .starType = 5, .starSize = 2.0f, .isProtected = true,
                    .links = {2}, .name = "Sirius"});
        // System 4 differs from system 2 in y alone, which puts its tunnel on the y axis. No
        // planet list is read for it, so it also serves as the system without planets or belts.
        ReadSystem({.x = 100.0f, .y = 300.0f, .id = 4, .name = "Deneb"});
        PortSpec port;
        port.name = "Haven";
        ReadPlanets(2, SamplePlanets(), &port);
    }

    // Searches by destination because the tests do not rely on the order of the tunnels. Returns
    // null when no tunnel leads there, so callers assert on the result before using it.
    GWarpTunnel* TunnelTo(const Census& census, int32_t id) const
    {
        for (GWarpTunnel* tunnel : census.tunnels)
            if (tunnel->GetDestinationId() == id)
                return tunnel;
        return nullptr;
    }
};

}  // namespace

TEST_F(ShownPlaceSessionBodiesTest, EnteringASystemBuildsItsBodies)
{
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    // The census is a snapshot and does not follow later changes, so each stage of a test counts
    // again.
    const Census census = Count();

    // This has to be an ASSERT: the lines after it read stars[0], which an empty list does not
    // have.
    ASSERT_EQ(census.stars.size(), 1u);
    EXPECT_EQ(view->World().StarObject(), census.stars[0]);
    EXPECT_EQ(census.stars[0]->GetX(), 0.0f);
    EXPECT_EQ(census.stars[0]->GetY(), 0.0f);
    EXPECT_EQ(census.stars[0]->GetStarClass(), 2);
    // One z value is pinned for each kind: 700 for the star, 1000 for planets and moons, 1030 for
    // the station and 1050 for the tunnels. Changing one can change their order.
    EXPECT_EQ(census.stars[0]->GetZ(), 700);

    // Three planets, the second with two moons.
    ASSERT_EQ(census.planets.size(), 5u);
    // A planet's own body has a negative moon index, so the sum counts moons alone: 5 bodies less
    // 2 moons leaves the 3 planets.
    int moons = 0;
    for (const GPlanet* planet : census.planets) {
        moons += planet->GetMoonIndex() >= 0 ? 1 : 0;
        ASSERT_NE(planet->GetPlanet(), nullptr);
        EXPECT_EQ(planet->GetX(), planet->GetPlanet()->GetX());
        EXPECT_EQ(planet->GetY(), planet->GetPlanet()->GetY());
        EXPECT_EQ(planet->GetZ(), 1000);
        EXPECT_TRUE(view->World().Registry().IsInFixedBodySet(const_cast<GPlanet*>(planet)));
    }
    EXPECT_EQ(moons, 2);

    ASSERT_EQ(census.stations.size(), 1u);
    EXPECT_EQ(census.stations[0]->GetPort(), galaxy.GetStarSystem(2)->GetWharfhold());
    EXPECT_EQ(census.stations[0]->GetZ(), 1030);

    EXPECT_EQ(census.belts.size(), 1u);
    EXPECT_TRUE(view->PlaceSession().AreBeltsCreated());

    // The unknown system 99 gets no tunnel; the others stand 4500 from the star
    // toward their system, labelled where they cross into protected space.
    ASSERT_EQ(census.tunnels.size(), 2u);
    GWarpTunnel* toSirius = TunnelTo(census, 3);
    GWarpTunnel* toDeneb = TunnelTo(census, 4);
    ASSERT_NE(toSirius, nullptr);
    ASSERT_NE(toDeneb, nullptr);
    // From (100, 200) to (200, 200) is (100, 0); scaled to a length of 4500 that gives (4500, 0).
    // The tolerance absorbs float rounding.
    EXPECT_NEAR(toSirius->GetX(), 4500.0f, 0.01f);
    EXPECT_NEAR(toSirius->GetY(), 0.0f, 0.01f);
    EXPECT_EQ(toSirius->GetTypeName(), "To Protected Space");
    EXPECT_EQ(toSirius->GetLabelColor(), 0xB0B000u);
    EXPECT_NEAR(toDeneb->GetX(), 0.0f, 0.01f);
    // Only the distance along y is pinned; either sign passes.
    EXPECT_NEAR(std::abs(toDeneb->GetY()), 4500.0f, 0.01f);
    // Neither system 2 nor system 4 is marked protected, so no border is crossed and the tunnel
    // keeps an empty type name and the default label colour.
    EXPECT_EQ(toDeneb->GetTypeName(), "");
    EXPECT_EQ(toDeneb->GetLabelColor(), GNamedObj::kLabelColor);
    EXPECT_EQ(toDeneb->GetZ(), 1050);

    // Seen from the protected side the same border is the way out.
    view->PlaceSession().ClearObjects(false);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(3));
    const Census across = Count();
    // System 3 links back to system 2 only, and no planet list was read for it. Entering it still
    // builds the star and the tunnel, which need no more than the system records.
    ASSERT_EQ(across.tunnels.size(), 1u);
    EXPECT_EQ(across.tunnels[0]->GetTypeName(), "Leaving Protected Space");
    EXPECT_EQ(across.tunnels[0]->GetLabelColor(), 0x0000B0u);
    EXPECT_TRUE(across.planets.empty());
    EXPECT_TRUE(across.stations.empty());
    EXPECT_EQ(across.stars.size(), 1u);
}

// The session's tunnels rest on their random frame for their first second; a tunnel
// made plainly turns at its first tick.
TEST_F(ShownPlaceSessionBodiesTest, TheSessionsTunnelsWaitASecondBeforeTheirFirstAnimationStep)
{
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    const Census census = Count();
    ASSERT_EQ(census.tunnels.size(), 2u);
    for (GWarpTunnel* tunnel : census.tunnels) {
        const int ticks = SpaceTest::TicksToFirstTunnelStep(*tunnel);
        // The second of rest comes to 20 ticks; the upper bound leaves one tick of slack for where
        // the wait ends.
        EXPECT_GE(ticks, 20) << "to system " << tunnel->GetDestinationId();
        EXPECT_LE(ticks, 21) << "to system " << tunnel->GetDestinationId();
    }
    // The control case: this tunnel is made without the session, so the delay measured above is
    // shown to come from the session and not from the tunnel class.
    GWarpTunnel plain(3);
    EXPECT_EQ(SpaceTest::TicksToFirstTunnelStep(plain), 1);
}

// Goes from system 2 to system 4 and back, comparing star pointers to tell a kept body from a
// rebuilt one.
TEST_F(ShownPlaceSessionBodiesTest, ASystemLeftKeepsItsBodiesAndGetsFreshBeltsAndTunnelsOnReturn)
{
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    const Census first = Count();

    view->PlaceSession().ClearObjects(true);
    // The world lets go of its star pointer at once, although the star itself lives on in the
    // cache.
    EXPECT_EQ(view->World().StarObject(), nullptr);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(4));
    const Census elsewhere = Count();
    ASSERT_EQ(elsewhere.stars.size(), 1u);
    // The first star is still alive in the cache, so its address cannot have been reused and a
    // different pointer does mean a different star.
    EXPECT_NE(elsewhere.stars[0], first.stars[0]);
    EXPECT_TRUE(elsewhere.planets.empty());
    EXPECT_TRUE(elsewhere.belts.empty());

    view->PlaceSession().ClearObjects(true);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    const Census back = Count();
    // Entering the system uses up its cache entry, so the bodies now shown are not also held
    // there.
    EXPECT_EQ(view->World().Caches().FindSystemCache(2), nullptr);
    ASSERT_EQ(back.stars.size(), 1u);
    EXPECT_EQ(back.stars[0], first.stars[0]) << "the cached star is re-used, not rebuilt";
    EXPECT_EQ(view->World().StarObject(), first.stars[0]);
    EXPECT_EQ(back.planets.size(), 5u);
    EXPECT_EQ(back.stations.size(), 1u);
    // One belt and two tunnels, not two and four: the fresh ones do not come on top of an older
    // set.
    EXPECT_EQ(back.belts.size(), 1u);
    EXPECT_EQ(back.tunnels.size(), 2u);

    // Building the planets again replaces them rather than adding a second set.
    view->PlaceSession().CreatePlanetBodies(true);
    // Removed objects are destroyed later, not at the call. Without the flush the census could
    // still meet the replaced bodies and count up to 10 planets.
    view->World().Objects().FlushDeletes();
    EXPECT_EQ(Count().planets.size(), 5u);
    view->PlaceSession().CreateStar();
    view->World().Objects().FlushDeletes();
    EXPECT_EQ(Count().stars.size(), 1u);
}

TEST_F(ShownPlaceSessionBodiesTest, LightAndFreePlacesComeFromTheShownSystem)
{
    // An id of -1 asks for the shown system. With none shown the answer is the light of star class
    // 0 at size 1.
    EXPECT_EQ(view->PlaceSession().GetStarLightColor(-1), StarLight::StarLightColor(0, 1.0f)) << "no system";
    // Without a system there is nothing to run into, so even the origin is free; the same point is
    // refused below, once a star stands there.
    EXPECT_TRUE(view->Place().IsFreeLocation(Brisk::Vector2(0.0f, 0.0f), 10.0f, nullptr, true)) << "no system";

    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    EXPECT_EQ(view->PlaceSession().GetStarLightColor(-1), StarLight::StarLightColor(2, 1.5f));
    // A real id reads that system's own record, whether shown or not: system 3 answers with class
    // 5 and size 2 while system 2 is on screen.
    EXPECT_EQ(view->PlaceSession().GetStarLightColor(3), StarLight::StarLightColor(5, 2.0f));
    EXPECT_EQ(view->PlaceSession().GetStarLightColor(2), view->PlaceSession().GetStarLightColor(-1));

    // The first 2 is a system id, the second an index counted from zero, so this is the third
    // planet.
    const ClientPlanet* planet = galaxy.GetStarSystem(2)->GetPlanet(2);
    ASSERT_NE(planet, nullptr);
    struct Case {
        Brisk::Vector2 point;
        bool free;
        const char* what;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, false, "in the star"},
        {{planet->GetX(), planet->GetY()}, false, "on a planet"},
        {{-3500.0f, 0.0f}, true, "open space"},
        {{4995.0f, 0.0f}, false, "past the system's edge"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->Place().IsFreeLocation(c.point, 10.0f, nullptr, true), c.free) << c.what;

    // A place the belt reports taken is not free.
    const Census census = Count();
    ASSERT_EQ(census.belts.size(), 1u);
    // Guards against an empty pass: if the search below met no asteroid, nothing would have been
    // checked, and the final expectation fails the test.
    bool tested = false;
    // The test does not know where the asteroids stand, so it walks a circle 60 inside the belt's
    // radius in steps of one degree and stops at the first hit. Step 90, for example, probes about
    // (0, reach).
    for (int step = 0; step < 360 && !tested; ++step) {
        const float angle = float(step) * 3.14159265f / 180.0f;
        const float reach = census.belts[0]->GetRadius() - 60.0f;
        const Brisk::Vector2 point(std::cos(angle) * reach, std::sin(angle) * reach);
        if (census.belts[0]->HitTest(point.x, point.y, 10.0f, nullptr, nullptr, nullptr)) {
            EXPECT_FALSE(view->Place().IsFreeLocation(point, 10.0f, nullptr, true)) << step;
            tested = true;
        }
    }
    EXPECT_TRUE(tested) << "the belt hides no asteroid on its ring";
}

TEST_F(ShownPlaceSessionBodiesTest, LitPicturesTakeTheShownStarsLightUntilTheSessionEnds)
{
    // Starts from plain white, so that each star's tint shows as a change and the return to white
    // at the end can be recognised.
    Brisk::SetDrawColor(0xFFFFFFFFu, false);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    EXPECT_EQ(Brisk::GetDrawColor(), StarLight::StarLightColor(2, 1.5f));
    // Coming back from the cache lights the pictures again, with the other star.
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(3));
    EXPECT_EQ(Brisk::GetDrawColor(), StarLight::StarLightColor(5, 2.0f));
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    EXPECT_EQ(Brisk::GetDrawColor(), StarLight::StarLightColor(2, 1.5f));
    // A surface is lit by its system's star.
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(3));
    // The surface belongs to system 2 while system 3 is shown, so the colour can only be right if
    // it is taken from the surface's system. The -1 names the planet itself, not a moon.
    view->PlaceSession().EnterSurface(galaxy.GetStarSystem(2), 2, -1, 0);
    EXPECT_EQ(Brisk::GetDrawColor(), StarLight::StarLightColor(2, 1.5f));
    // The draw colour is not part of the view and outlives it, so the session has to put it back
    // as it ends or later drawing would keep the tint.
    view.reset();
    EXPECT_EQ(Brisk::GetDrawColor(), 0xFFFFFFFFu);
}

// The star's size sets the radius the flight and the autopilot keep away from and the
// clear middle of the star field, for each system entered and again with the zoom.
TEST_F(ShownPlaceSessionBodiesTest, EnteringASystemTakesItsStarRadius)
{
    const float small = galaxy.GetStarSystem(2)->GetStarRadius();
    const float large = galaxy.GetStarSystem(3)->GetStarRadius();
    // If the radius were zero, or the same for both systems, the checks below could pass without
    // the session having set anything.
    ASSERT_GT(small, 0.0f);
    ASSERT_NE(small, large) << "the two stars differ in size and class";
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    EXPECT_FLOAT_EQ(view->Place().StarRadius(), small);
    // The star field reports the square of its inner radius, hence the product.
    EXPECT_FLOAT_EQ(view->GetStarField().GetInnerRadiusSquared(), small * small);
    view->PlaceSession().ClearObjects(true);
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(3));
    EXPECT_FLOAT_EQ(view->Place().StarRadius(), large);
    EXPECT_FLOAT_EQ(view->GetStarField().GetInnerRadiusSquared(), large * large);
    // Wipes the value set on entering, so that the last check passes only if the zoom change sets
    // the radius again.
    view->GetStarField().SetInnerRadius(0.0f);
    // Picks whichever of levels 0 and 1 is not current, so the level really changes.
    view->SetZoomLevel(view->GetZoomLevel() == 0 ? 1 : 0);
    EXPECT_FLOAT_EQ(view->GetStarField().GetInnerRadiusSquared(), large * large);
}

TEST_F(ShownPlaceSessionBodiesTest, TheShipsReachTheSessionThroughTheirRole)
{
    PlayerShipSession* ships = Brisk::ServiceSlot<PlayerShipSession>::Get();
    // One link object fills both roles. The casts turn its address into that of each base before
    // comparing, since two bases of one object can have different addresses.
    ASSERT_EQ(ships, static_cast<PlayerShipSession*>(&view->ShipLink()));
    RemoteShipSession* remoteShips = Brisk::ServiceSlot<RemoteShipSession>::Get();
    ASSERT_EQ(remoteShips, static_cast<RemoteShipSession*>(&view->ShipLink()));
    view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    const Census census = Count();

    const std::vector<GObj*> bodies = remoteShips->FixedBodies();
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), census.stars[0]), bodies.end());
    EXPECT_EQ(ships->Objects().size(), view->World().Objects().Elements().size());
    // This is the system's place on the galaxy map, from its record, not a point in its space,
    // where the star stands at (0, 0).
    EXPECT_EQ(ships->CurrentSystemGalaxyPosition().x, 100.0f);
    EXPECT_EQ(ships->CurrentSystemGalaxyPosition().y, 200.0f);

    // A tunnel leads where the galaxy knows a system; other bodies lead nowhere.
    int32_t destination = -1;
    ASSERT_NE(TunnelTo(census, 3), nullptr);
    EXPECT_TRUE(ships->FindTunnelDestination(*TunnelTo(census, 3), destination));
    EXPECT_EQ(destination, 3);
    // Set back to -1 so that the check after the failed lookup proves the output was left
    // untouched, not still holding 3.
    destination = -1;
    EXPECT_FALSE(ships->FindTunnelDestination(*census.stars[0], destination));
    EXPECT_EQ(destination, -1);

    // The ship's figures are the session's own.
    ships->SetEnergy(-5.0f);
    // Energy does not go below zero: the -5 written through the role reads back from the session
    // as 0.
    EXPECT_EQ(view->Condition().GetEnergy(), 0.0f);
    ships->SetTravelState(2);
    EXPECT_EQ(view->Step().GetTravelState(), 2);
    EXPECT_TRUE(ships->IsConnectionLive());
    EXPECT_EQ(ships->GetMaxSpeed(), 0.0f) << "no ship record";

    // Ending the view has to empty both slots. The pointers fetched at the start are not used past
    // here; the slots are asked afresh.
    view.reset();
    EXPECT_EQ(Brisk::ServiceSlot<PlayerShipSession>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<RemoteShipSession>::Get(), nullptr);
}
