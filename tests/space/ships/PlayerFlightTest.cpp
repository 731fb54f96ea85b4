/*
 * Drives the player's ship in steps of 1/60 s through a test world and checks what each step
 * leaves behind. A test puts objects, energy, fuel and key states into world.ships, gives the ship
 * a position and velocity, calls Tick, then reads the ship's getters and the statuses, sounds,
 * mines and corrections the world recorded. The ship remembers things from one Tick to the next,
 * such as its stuck count and closest approach, so the order of steps inside a test matters. Other
 * tests hand it health, server states or equipment records directly, without a Tick.
 */
#include "space/ShipAutopilot.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "tests/space/ships/ShipFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace FilePlayerFlightTest {
namespace {

using Brisk::Vector2;
using KvTest::KindObject;
using KvTest::ShipWorld;

constexpr float kStep = 1.0f / 60.0f;

class PlayerFlightTest : public ::testing::Test {
protected:
    PlayerFlightTest()
    {
        ship.SetPosition(1000.0f, 1000.0f);
        world.viewpoint.playerShip = &ship;
    }

    std::vector<std::string> StatusTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& [text, seconds] : world.ships.statuses)
            texts.push_back(text);
        return texts;
    }

    // Declared before the ship, so the world is built first and destroyed last. The ship has its
    // world around it for its whole life.
    ShipWorld world;
    GPlayerShip ship;
};

TEST_F(PlayerFlightTest, LandingNeedsEnergyOf998AndOneWarpFuel)
{
    struct Case {
        float energy;
        float fuel;
        bool lands;
        const char* status;
    };
    for (const Case& c : {Case{998.0f, 1.0f, true, nullptr}, Case{997.9f, 1.0f, false, "You need full energy to land."},
             Case{1000.0f, 0.5f, false, "You need 1 warp fuel to land."}}) {
        // These locals hide the fixture's world and ship. Each case starts with a new pair, so the
        // single status counted below can come from this case alone.
        ShipWorld world;
        GPlayerShip ship;
        KindObject planet(KindObject::Planet);
        planet.SetPosition(1065.0f, 1000.0f);
        world.ships.objects = {&planet};
        world.ships.enterMode = true;
        world.ships.energy = c.energy;
        world.ships.warpFuel = c.fuel;
        ship.SetPosition(1000.0f, 1000.0f);
        // One step at 120 a second covers 2 units towards the planet, whose centre is 65 units
        // away. That is near enough to count as contact.
        ship.SetVelocityVector(Vector2(120.0f, 0.0f));
        ship.Tick(kStep);
        EXPECT_EQ(ship.IsFlashing(), c.lands) << c.energy;
        if (c.status != nullptr) {
            ASSERT_EQ(world.ships.statuses.size(), 1u) << c.energy;
            EXPECT_EQ(world.ships.statuses[0].first, c.status);
        } else {
            EXPECT_TRUE(world.ships.statuses.empty()) << c.energy;
        }
        // Landing or not, the planet bounces the ship back.
        EXPECT_LT(ship.GetVelocity().x, 0.0f) << c.energy;
        // The entry sound replaces the knock.
        EXPECT_TRUE(world.ships.sounds.empty() || !c.lands) << c.energy;
    }
}

TEST_F(PlayerFlightTest, StuckMessageOnTheThirdStepOfFiveFailedPassesWithThrustHeld)
{
    // A body the ship sits inside: every pass of every step hits it.
    KindObject planet(KindObject::Planet);
    planet.SetPosition(1005.0f, 1000.0f);
    world.ships.objects = {&planet};
    world.ships.thrustHeld = true;
    const std::string stuck = "Captain we're stuck!! Recommend we use the /warp command.";
    // A failed step leaves the velocity at zero, and a ship at rest does not collide. Without a
    // new velocity before each Tick the counter would stop climbing.
    for (int step = 1; step <= 4; ++step) {
        // The session's thrust moves the ship before its own step.
        ship.SetVelocityVector(Vector2(100.0f, 0.0f));
        ship.Tick(kStep);
        EXPECT_EQ(ship.GetStuckCounter(), step);
        EXPECT_EQ(ship.GetVelocity().x, 0.0f);
        EXPECT_EQ(ship.GetPosition().x, 1000.0f);
        // Steps 1 and 2 are silent, step 3 brings the first message and step 4 repeats it, so the
        // sizes run 0, 0, 1, 2.
        EXPECT_EQ(world.ships.statuses.size(), step >= 3 ? static_cast<size_t>(step - 2) : 0u) << step;
    }
    EXPECT_EQ(world.ships.statuses.front().first, stuck);
    EXPECT_EQ(world.ships.statuses.front().second, 3.0f);

    // Without thrust held the count goes on silently; a free step resets it.
    world.ships.thrustHeld = false;
    ship.SetVelocityVector(Vector2(100.0f, 0.0f));
    ship.Tick(kStep);
    EXPECT_EQ(world.ships.statuses.size(), 2u);
    world.ships.objects.clear();
    ship.SetVelocityVector(Vector2(100.0f, 0.0f));
    ship.Tick(kStep);
    EXPECT_EQ(ship.GetStuckCounter(), 0);
}

// The planet overlaps the ship exactly as in the stuck test, but here the ship has no velocity.
// Overlap alone therefore neither counts as a failed step nor pushes the ship out.
TEST_F(PlayerFlightTest, AStillShipOverlappingAPlanetNeitherCollidesNorMoves)
{
    KindObject planet(KindObject::Planet);
    planet.SetPosition(1005.0f, 1000.0f);
    world.ships.objects = {&planet};
    ship.Tick(kStep);
    EXPECT_EQ(ship.GetStuckCounter(), 0);
    EXPECT_EQ(ship.GetPosition().x, 1000.0f);
    EXPECT_TRUE(world.ships.sounds.empty());
}

TEST_F(PlayerFlightTest, WarpTunnelPassesWithoutEnterModeAndAsksForFuelWithIt)
{
    KindObject tunnel(KindObject::WarpTunnel);
    tunnel.SetPosition(1050.0f, 1000.0f);
    world.ships.objects = {&tunnel};
    world.ships.warpFuel = 0.5f;
    // At 60 a second the ship moves 1 unit a step, so both Ticks happen about 50 units from the
    // tunnel and the message depends on enterMode, not on the distance.
    ship.SetVelocityVector(Vector2(60.0f, 0.0f));
    ship.Tick(kStep);
    EXPECT_EQ(ship.GetVelocity().x, 60.0f);
    EXPECT_TRUE(world.ships.statuses.empty());
    world.ships.enterMode = true;
    ship.Tick(kStep);
    EXPECT_EQ(StatusTexts(), std::vector<std::string>{"You do not have enough warp fuel to warp."});
    // A tunnel never bounces.
    EXPECT_EQ(ship.GetVelocity().x, 60.0f);
}

TEST_F(PlayerFlightTest, ShadowFollowsTheServerAndSharesTheShipsIds)
{
    ship.SetId(77);
    ship.SetHullType(2);
    // Refreshing does not create a shadow; until CreateShadowShip is called the pointer stays
    // null.
    ship.RefreshShadow();
    EXPECT_EQ(ship.GetShadowShip(), nullptr);
    ship.CreateShadowShip();
    GOtherShip* shadow = ship.GetShadowShip();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetId(), 77);
    EXPECT_EQ(shadow->State().ownerId, 77);
    EXPECT_EQ(shadow->GetHullType(), 2);
    EXPECT_TRUE(shadow->IsShadow());
    EXPECT_FALSE(shadow->IsHostileTo(&ship));
    // The shadow pointer was fetched before this change, so the new hull has to reach the existing
    // shadow. Hull 16 is refused afterwards and leaves the ship at 5.
    ship.SetHullType(5);
    EXPECT_EQ(shadow->GetHullType(), 5);
    ship.SetHullType(16);
    EXPECT_EQ(ship.GetHullType(), 5);

    // The server's word goes to the shadow; the measured error is sampled while the
    // ship flies.
    ship.SetVelocityVector(Vector2(100.0f, 0.0f));
    ship.ApplyNetState({.stamp = 1, .x = 1010.0f, .y = 1000.0f, .vx = 101.0f, .vy = 0.0f, .heading = 32.0f});
    EXPECT_EQ(shadow->GetServerPosition().x, 1010.0f);
    ASSERT_EQ(world.ships.corrections.size(), 1u);
    // The ship is at 1000 and the server says 1010, an error of 10. Taking the absolute value
    // leaves the sign of the correction open.
    EXPECT_NEAR(std::fabs(world.ships.corrections[0]), 10.0f, 0.01f);
}

TEST_F(PlayerFlightTest, FirstHealthShowsTheFullPercentAndHitsStartTheAlert)
{
    world.ships.shieldFraction = 1.0f;
    ship.SetHealth(1000.0f);
    EXPECT_EQ(ship.GetShownPercent(), 100);
    world.ships.shieldFraction = 0.5f;
    ship.SetHealth(500.0f);
    EXPECT_EQ(ship.GetShownPercent(), 50);
    EXPECT_EQ(ship.GetHitTimer(), 3.0f);
    // A NaN is dropped and the last good health, 500, stays.
    ship.SetHealth(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ship.State().health, 500.0f);
}

}  // namespace

namespace {

// A mine drifting past the ship.
class DriftingMine : public GObj {
public:
    DriftingMine() { SetObjectKind(ObjectKind::Mine); }
};

TEST_F(PlayerFlightTest, MineGoesOffOnTheFirstStepItStopsClosingIn)
{
    DriftingMine mine;
    world.ships.objects = {&mine};
    // The ship rests at 1000, so these are the exact distances. They shrink to 45 and then grow to
    // 47, and that first increase sets off the mine. The ship has to remember the 45 from the step
    // before to notice it.
    const float distances[] = {60.0f, 50.0f, 45.0f, 47.0f};
    for (size_t step = 0; step < 4; ++step) {
        mine.SetPosition(1000.0f + distances[step], 1000.0f);
        ship.Tick(kStep);
        EXPECT_EQ(world.ships.triggeredMines.size(), step == 3 ? 1u : 0u) << step;
    }
    EXPECT_EQ(world.ships.triggeredMines.front(), &mine);
    // Out of reach the closest approach is forgotten.
    mine.SetPosition(2000.0f, 1000.0f);
    ship.Tick(kStep);
    EXPECT_EQ(ship.GetClosestApproach(), 100000.0f);
}

}  // namespace

namespace {

class FixedAutopilot : public ShipAutopilot {
public:
    bool IsEngaged() const override { return engaged; }
    void Reset() override {}
    bool engaged = false;
};

TEST_F(PlayerFlightTest, CrossingTheCentreOfAJumpPointSystemJumpsUnlessTheAutopilotFlies)
{
    world.system.SetStarType(8);
    FixedAutopilot autopilot;
    // Declared after the autopilot, so it is destroyed first, while the object it refers to still
    // exists.
    Brisk::ScopedService<ShipAutopilot> installed(autopilot);
    // The engaged case runs first, so the jump happens in the last round and the checks after the
    // loop see its warp.
    for (const bool engaged : {true, false}) {
        autopilot.engaged = engaged;
        world.ships.travelState = 0;
        ship.SetPosition(3.0f, 3.0f);
        // One step moves the ship by -10 on both axes, from (3, 3) to (-7, -7), which carries it
        // across the centre at (0, 0).
        ship.SetVelocityVector(Vector2(-600.0f, -600.0f));
        ship.Tick(kStep);
        EXPECT_EQ(world.ships.travelState, engaged ? 0 : 5) << engaged;
    }
    // The jump leaves for (0, 100) when no system could be picked.
    EXPECT_NEAR(ship.GetWarpDirection().y, 2.0f, 0.0001f);
    EXPECT_EQ(ship.GetWarpStepCount(), 0);
}

TEST_F(PlayerFlightTest, TheRecordFitsAndTakesAwayTheThreeSpecialItems)
{
    struct Case {
        int index;
        int32_t value;
        bool fitted;  // afterwards, from a fitted item
    };
    // A new ship has none.
    for (int32_t item = 153; item <= 155; ++item)
        EXPECT_FALSE(ship.HasSpecialEquipment(item)) << item;
    // 85 fits, below 1 takes away, any other value leaves the item as it was.
    for (const Case& c : {Case{0, 85, true}, Case{1, 0, false}, Case{2, -4, false}, Case{0, 1, true}, Case{1, 84, true},
                          Case{2, 86, true}}) {
        // Fitting all three again gives each case the same start, so a value that should change
        // nothing, such as 84, must leave a fitted item.
        for (int i = 0; i < GPlayerShip::kSpecialItems; ++i)
            ship.ApplySpecialEquipment(i, GPlayerShip::kSpecialFitted);
        ship.ApplySpecialEquipment(c.index, c.value);
        // Looking at all three items also catches a record that changes a neighbour of the one it
        // names.
        for (int i = 0; i < GPlayerShip::kSpecialItems; ++i)
            EXPECT_EQ(ship.HasSpecialEquipment(153 + i), i == c.index ? c.fitted : true) << c.index << " " << c.value;
    }
    // No other item has a flag, and an index outside the three changes nothing.
    ship.ApplySpecialEquipment(3, GPlayerShip::kSpecialFitted);
    ship.ApplySpecialEquipment(-1, 0);
    // 152 and 156 lie just outside the range 153 to 155 and have no flag to report.
    EXPECT_FALSE(ship.HasSpecialEquipment(152));
    EXPECT_FALSE(ship.HasSpecialEquipment(156));
    EXPECT_TRUE(ship.HasSpecialEquipment(155));
}

}  // namespace

}  // namespace FilePlayerFlightTest
