/*
 * Steps missiles by hand through a small prepared world and checks how they gain speed, turn,
 * choose targets and end. The fixture holds the world and installs its roles as a service; a test
 * then adds ships or planets to the lists, creates a missile, sets its place, lifetime and age,
 * and calls Tick, AcquireTarget or SetRemoved. Results are read from the missile itself and from
 * what the world recorded, such as removals, explosions and blasts. Loops that count those records
 * clear them first, because the counts are compared exactly.
 */
#include "space/weapons/GMissile.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientStarSystem.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Brisk::Vector2;
using KvTest::KindObject;
using KvTest::ShotWorld;

class GMissileTest : public ::testing::Test {
protected:
    // A star of radius zero takes up no space, so paths and target costs depend on the objects a
    // test adds.
    GMissileTest() { world.starRadius = 0.0f; }

    ShotWorld world;
    // Must stay declared after world, whose roles it refers to: members are destroyed in reverse
    // order, so the roles outlive their installation.
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};
};

TEST_F(GMissileTest, KindsHaveTheirSpeedRadiusAndAcceleration)
{
    struct Case {
        bool heavy;
        bool slow;
        float top;
        float radius;
        float acceleration;
    };
    const Case cases[] = {{true, false, 1020.0f, 25.0f, 726.0f}, {false, true, 850.0f, 20.0f, 675.0f}, {false, false, 1130.0f, 20.0f, 759.0f}};
    for (const Case& c : cases) {
        GMissile missile(c.heavy, c.slow, 7, 2);
        EXPECT_FLOAT_EQ(missile.GetMaxSpeed(), c.top);
        EXPECT_FLOAT_EQ(missile.GetRadius(), c.radius);
        EXPECT_FLOAT_EQ(missile.GetAcceleration(0), c.acceleration);
        EXPECT_TRUE(missile.Is(ObjectKind::Missile));
        EXPECT_EQ(missile.State().team, 2);
        EXPECT_FALSE(missile.SeesCloaked());

        // 42 more per tenth of a second, up to the top speed.
        missile.SetPosition(0.0f, 3000.0f);
        missile.SetLifetime(100.0f);
        // Starting 100 below the top leaves room for two full gains, 42 and 84; a third would make
        // 126 and is cut off at the top. The first step of 0.11 also gains 42 and not 46.2, so
        // speed comes in whole portions, not in proportion to the step.
        missile.SetSpeed(c.top - 100.0f);
        missile.Tick(0.11);
        EXPECT_FLOAT_EQ(missile.GetSpeed(), c.top - 58.0f);
        missile.Tick(0.1);
        missile.Tick(0.1);
        EXPECT_FLOAT_EQ(missile.GetSpeed(), c.top);
    }
}

TEST_F(GMissileTest, TurnsHarderAsItAges)
{
    KindObject& ship = world.Add(KindObject::Ship, 1000.0f, 2000.0f, 20.0f, {ShotList::Ships, ShotList::Targets});
    GMissile& missile = world.Enter(new GMissile(false, false, 7, 0), {});
    missile.SetPosition(0.0f, 2000.0f);
    missile.SetHeading(64.0f, true);  // along +y
    missile.SetLifetime(2.0f);
    // The step of 0.11 brings the age to 1.0, half of the lifetime of 2.
    missile.SetAge(0.89f);
    // The ship lies along +x, at a right angle to the facing. An even mix of (0, 1) and (1, 0) is
    // (0.5, 0.5), which normalises to about 0.707 on both axes.
    missile.SetTargetId(ship.GetId());
    missile.Tick(0.11);
    // Half its lifetime: weight 0.3 + 0.1 x 2 = 0.5 between the facing and the target.
    EXPECT_NEAR(missile.State().direction.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(missile.State().direction.y, std::sqrt(0.5f), 1e-4f);
}

TEST_F(GMissileTest, AProximityFuseEndsItAsItMovesAwayButNeverOnThePlayersShip)
{
    world.engagementTimed = true;
    for (bool player : {false, true}) {
        world.RemoveListed(ShotList::Targets);
        world.removed.clear();
        KindObject& ship = world.Add(KindObject::Ship, 0.0f, 1100.0f, 20.0f, {ShotList::Targets});
        world.playerShip = player ? &ship : nullptr;
        GMissile& missile = world.Enter(new GMissile(false, false, 7, 0), {});
        missile.SetPosition(-30.0f, 1090.0f);
        // 600 a second is 6 a step, so x runs -24, -18, -12, -6, 0, 6. The path passes the ship's
        // centre at a distance of 10, and a growing distance first shows in the sixth step.
        missile.SetVelocity(600.0f, 0.0f);
        missile.SetLifetime(10.0f);
        int steps = 0;
        // The step limit ends the loop for the player's ship, where the missile stays active; nine
        // steps carry it to x = 24, well past the closest point.
        while (missile.IsActive() && steps < 9) {
            missile.Tick(0.01);
            ++steps;
        }
        if (player) {
            EXPECT_TRUE(missile.IsActive());
            EXPECT_LT(ship.State().engagementTimer, 0.0f);
        } else {
            // Closest at x = 0; removed in the step to x = 6.
            EXPECT_EQ(steps, 6);
            EXPECT_FALSE(missile.IsActive());
            EXPECT_EQ(world.removed.size(), 1u);
            EXPECT_FLOAT_EQ(ship.State().engagementTimer, 60.0f);
        }
    }
}

TEST_F(GMissileTest, APlanetOrStationEndsItAtOnce)
{
    for (KindObject::Kind kind : {KindObject::Planet, KindObject::Wharfhold}) {
        world.RemoveListed(ShotList::FixedBodies);
        world.removed.clear();
        world.Add(kind, 100.0f, 1000.0f, 60.0f, {ShotList::FixedBodies});
        GMissile& missile = world.Enter(new GMissile(true, false, 7, 0), {});
        missile.SetPosition(10.0f, 1000.0f);
        // One step moves the missile from x = 10 to 16, so the distance to the body falls from 90
        // to 84. That is just under 85, the sum of the body's radius 60 and the heavy missile's
        // 25.
        missile.SetVelocity(600.0f, 0.0f);
        missile.Tick(0.01);
        EXPECT_FALSE(missile.IsActive());
        EXPECT_EQ(world.removed.size(), 1u);
    }
}

TEST_F(GMissileTest, TheServersRemovalShowsTheBlastOfItsKind)
{
    struct Case {
        bool heavy;
        bool slow;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        world.ClearRequests();
        GMissile& missile = world.Enter(new GMissile(c.heavy, c.slow, 7, 0), {});
        // No Tick runs here: setting the removed state is itself what requests the explosion and
        // the blast.
        missile.SetRemoved(1);
        EXPECT_TRUE(missile.State().removed);
        ASSERT_EQ(world.Explosions().size(), 1u);
        EXPECT_FLOAT_EQ(world.Explosions()[0].explosion.velocityFactor, 0.3f);
        ASSERT_EQ(world.Blasts().size(), 1u);
        EXPECT_EQ(world.Blasts()[0].weaponKind, 2);
        // Exactly one of flags 3, 4 and 5 is set for each case, the last one standing for a
        // missile that is neither heavy nor slow.
        EXPECT_EQ(world.Blasts()[0].flags[3], c.heavy);
        EXPECT_EQ(world.Blasts()[0].flags[4], c.slow);
        EXPECT_EQ(world.Blasts()[0].flags[5], !c.heavy && !c.slow);
    }
}

TEST_F(GMissileTest, ChoosesTheCheapestTargetAndShunsOneBehindAPlanet)
{
    ClientStarSystem system(nullptr, 4);
    world.system = &system;
    // All three ships are 300 away from the missile, to the side, ahead and behind, so distance
    // alone cannot decide and the cost of turning does.
    KindObject& side = world.Add(KindObject::Ship, 300.0f, 1000.0f, 20.0f, {ShotList::Targets});
    KindObject& ahead = world.Add(KindObject::Ship, 0.0f, 1300.0f, 20.0f, {ShotList::Targets});
    world.Add(KindObject::Ship, 0.0f, 700.0f, 20.0f, {ShotList::Targets});
    auto aged = [this] {
        GMissile* missile = &world.Enter(new GMissile(false, false, 7, 0), {});
        missile->SetPosition(0.0f, 1000.0f);
        missile->SetHeading(64.0f, true);
        // Reach (4 - 3.5) x 1130 x 0.95; a turn costs (1 - 0.8 x 0.875) of it.
        missile->SetLifetime(4.0f);
        missile->SetAge(3.5f);
        return missile;
    };
    auto first = aged();
    first->AcquireTarget();
    EXPECT_EQ(first->GetTargetId(), ahead.GetId());

    // A planet between the missile and the ship ahead: 300 becomes 300 x 2.4 + 1350.
    world.Add(KindObject::Planet, 0.0f, 1150.0f, 50.0f, {ShotList::FixedBodies});
    auto second = aged();
    second->AcquireTarget();
    EXPECT_EQ(second->GetTargetId(), side.GetId());

    // Cloaked ships count only for a missile that sees them.
    side.SetStatusCode(0, GObj::kCloakCode);
    auto third = aged();
    third->AcquireTarget();
    // Neither remaining ship serves as a last resort. The one ahead now costs 2070, far above the
    // reach of about 537, and the one behind is not taken either.
    EXPECT_EQ(third->GetTargetId(), -1);
    auto seeing = aged();
    seeing->SetSeesCloaked(true);
    seeing->AcquireTarget();
    EXPECT_EQ(seeing->GetTargetId(), side.GetId());

    // Nothing is in reach of a missile at the end of its life.
    auto spent = aged();
    spent->SetLifetime(0.0f);
    spent->AcquireTarget();
    EXPECT_EQ(spent->GetTargetId(), -1);
}

TEST_F(GMissileTest, AVanishedTargetIsDroppedAndALifetimeOfNothingIsSafe)
{
    KindObject& ship = world.Add(KindObject::Ship, 0.0f, 1300.0f, 20.0f, {ShotList::Targets});
    GMissile& missile = world.Enter(new GMissile(false, false, 7, 0), {});
    missile.SetPosition(0.0f, 1000.0f);
    // The id is set while the ship is still listed, so the missile really holds a target when the
    // list is emptied.
    missile.SetTargetId(ship.GetId());
    world.RemoveListed(ShotList::Targets);
    // A share of life such as 3.5 / 4 has no finite value when the lifetime is 0. The checks on x
    // and velocity below would catch an infinity or NaN that spread into the movement.
    missile.SetLifetime(0.0f);
    missile.Tick(0.11);
    EXPECT_EQ(missile.GetTargetId(), -1);
    EXPECT_FALSE(missile.IsActive());
    EXPECT_TRUE(std::isfinite(missile.GetX()));
    EXPECT_TRUE(std::isfinite(missile.GetVelocity().x));
}

}  // namespace
