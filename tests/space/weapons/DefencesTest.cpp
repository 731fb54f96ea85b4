/*
 * Turrets, aliens, mines and a biodome are driven through a ShotWorld whose settings, lists and
 * records take the place of a running session. A test typically sets up the world, makes the
 * object, calls it directly and then reads its getters or what the world took down: shots, blasts,
 * bursts, explosions and removals. Those records pile up within a test, so the loops either clear
 * them or count only the shots made after a noted object id. The fixture's world outlives the
 * objects made on the stack of a test body.
 */
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GTurret.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace FileDefencesTest {
namespace {

using Brisk::Vector2;
using KvTest::KindObject;
using KvTest::ShotWorld;

constexpr double kStep = 0.01;

class DefencesTest : public ::testing::Test {
protected:
    DefencesTest()
    {
        // Several tests place their objects at or near the origin, where the star would otherwise
        // be in the way of shots.
        world.starRadius = 0.0f;
        world.playerShip = &player;
    }

    // Members are built from top to bottom, so world has to come first: the installed service
    // takes its roles and the player is added to it. The service is also taken down before the
    // world it points into.
    ShotWorld world;
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};
    // Added with an empty set of lists, so it does not turn up among the ships or targets that the
    // tests list. In the biodome test it is nearer to the dome than the expected target, 500
    // against 600.
    KvTest::RoundObject& player = world.Add(KindObject::Ship, 0.0f, 500.0f, 20.0f, {});
};

TEST_F(DefencesTest, TurretsTakeTheirKindsRangesAndJitter)
{
    struct Case {
        int32_t kind;
        bool onSurface;
        float range;
        float jitterInterval;
        float jitterStep;
        float fireInterval;
    };
    // Kind 0 has the same values on a surface and off it, while kind 1 fires more slowly there
    // (2.0 instead of 1.5) and jitters in larger steps. Kind 9 stands for a kind outside the table
    // and gets the values of kind 0.
    const Case cases[] = {{0, false, 2000.0f, 0.5f, 0.0025f, 2.0f},
                          {0, true, 2000.0f, 0.5f, 0.0025f, 2.0f},
                          {1, false, 3000.0f, 0.67f, 0.0005f, 1.5f},
                          {1, true, 3000.0f, 0.25f, 0.007f, 2.0f},
                          {9, false, 2000.0f, 0.5f, 0.0025f, 2.0f}};
    for (const Case& c : cases) {
        world.onSurface = c.onSurface;
        GTurret turret(70, 5, c.kind, true);
        EXPECT_FLOAT_EQ(turret.GetRangeLimit(), c.range) << c.kind << " " << c.onSurface;
        EXPECT_FLOAT_EQ(turret.GetJitterInterval(), c.jitterInterval);
        EXPECT_FLOAT_EQ(turret.GetJitterStep(), c.jitterStep);
        EXPECT_FLOAT_EQ(turret.GetFireInterval(), c.fireInterval);
        // The first fire timer is only held to a range, 0 to 0.127, so no test may count on its
        // exact value.
        EXPECT_GE(turret.GetFireTimer(), 0.0f);
        EXPECT_LE(turret.GetFireTimer(), 0.127f);
        EXPECT_EQ(turret.GetId(), 70);
        EXPECT_FLOAT_EQ(turret.GetRadius(), 32.0f);
        EXPECT_FLOAT_EQ(turret.GetAge(), GDeployedDefense::kSessionStartAge);
        EXPECT_FALSE(turret.IsPlanetSide());
    }
}

// A turret standing on the planet the session shows fires as often as the planet's
// defence strength allows; a free-standing one, or one made with no planet shown,
// keeps its kind's interval.
TEST_F(DefencesTest, APlanetSideTurretFiresAsOftenAsItsPlanetsDefencesAllow)
{
    ClientPlanet planet(nullptr, 0, -1);
    struct Case {
        bool planetShown;
        float strength;
        int32_t kind;
        bool freeStanding;
        float fireInterval;
    };
    // Strength shortens the interval from 2.0 down to a floor of 0.5: 2500 gives 1.25, 10000 is
    // already at the floor and 40000 gets no lower. A strength that is not a number counts like
    // zero and leaves 2.0.
    const Case cases[] = {
        {true, 0.0f, 0, false, 2.0f},
        {true, 2500.0f, 0, false, 1.25f},
        {true, 10000.0f, 1, false, 0.5f},
        {true, 40000.0f, 0, false, 0.5f},
        {true, std::nanf(""), 0, false, 2.0f},
        {true, 10000.0f, 0, true, 2.0f},
        {true, 10000.0f, 1, true, 2.0f},
        {false, 10000.0f, 0, false, 2.0f},
    };
    // On a surface kinds 0 and 1 both start from 2.0, so any shorter interval in the table comes
    // from the planet's strength and not from the kind.
    world.onSurface = true;
    for (const Case& c : cases) {
        planet.SetDefenceStrength(c.strength);
        world.planet = c.planetShown ? &planet : nullptr;
        GTurret turret(71, 5, c.kind, c.freeStanding);
        EXPECT_FLOAT_EQ(turret.GetFireInterval(), c.fireInterval) << c.strength << " kind " << c.kind << " free " << c.freeStanding;
    }
    // The planet is local to this test body, but the world lives on until the fixture is torn
    // down, so the pointer must not be left behind.
    world.planet = nullptr;
}

TEST_F(DefencesTest, ATurretDropsATargetBeyondItsManhattanRange)
{
    // Kind 0 reaches 2000 and kind 1 reaches 3000. 1000 + 900 = 1900 and 1500 + 1400 = 2900 are
    // kept, 2000 + 1100 = 3100 is dropped, and 2001 on one axis is dropped for a single unit too
    // many.
    struct Case {
        int32_t kind;
        float dx;
        float dy;
        bool kept;
    };
    // Manhattan, not straight-line: 1500 + 600 is beyond 2000 though the distance is 1616.
    const Case cases[] = {{0, 1000.0f, 900.0f, true},  {0, 1500.0f, 600.0f, false}, {1, 1500.0f, 1400.0f, true},
                          {1, 2000.0f, 1100.0f, false}, {0, 0.0f, 2001.0f, false}};
    for (const Case& c : cases) {
        GTurret turret(70, 5, c.kind, true);
        turret.SetPosition(0.0f, 0.0f);
        KindObject& target = world.Add(KindObject::Ship, c.dx, c.dy, 20.0f, {ShotList::Ships});
        turret.SetTargetId(target.GetId());
        turret.Tick(kStep);
        // Ships of earlier rounds stay listed, so the check compares ids and does not ask whether
        // the turret has any target at all.
        EXPECT_EQ(turret.GetTargetId() == target.GetId(), c.kept) << c.kind << " " << c.dx << "," << c.dy;
    }
}

TEST_F(DefencesTest, WhileTheServerFiresTurretsOnlyAliensFireHere)
{
    for (bool serverFires : {true, false}) {
        world.client.serverFiresTurrets = serverFires;
        // Noted before anything is made in this round, so that ShotsFired leaves out shots from
        // the round before.
        const int32_t firedSince = PeekNextObjectId();
        world.RemoveListed(ShotList::Bullets);
        GTurret turret(70, 5, 0, true);
        GAlien alien(71, 5);
        // The braces need one common type, hence the casts. The alien goes second, which makes its
        // shot the last one in both rounds.
        for (GTurret* shooter : {static_cast<GTurret*>(&turret), static_cast<GTurret*>(&alien)}) {
            shooter->SetPosition(0.0f, 0.0f);
            // Aimed straight at a target along its facing.
            KindObject& target = world.Add(KindObject::Ship, 0.0f, -300.0f, 20.0f, {ShotList::Ships});
            shooter->SetHeading(0.0f, true);
            shooter->SetTargetId(target.GetId());
            // Ten seconds is far past the intervals of both shooters, 2.0 for the turret and 0.35
            // for the alien, so a single step is enough to fire.
            shooter->SetFireTimer(10.0f);
            shooter->Tick(kStep);
        }
        // With the server firing, the turret holds back and the alien's shot is the only one;
        // otherwise both shots are there.
        ASSERT_EQ(world.ShotsFired(firedSince).size(), serverFires ? 1u : 2u);
        EXPECT_EQ(world.ShotsFired(firedSince).back()->GetShooter(), &alien);
    }
}

TEST_F(DefencesTest, ShotsOfEachShooterFlyAndLiveByTheTable)
{
    struct Case {
        int32_t alienKind;
        int32_t turretKind;
        float speed;
        float lifetime;
        int32_t hitClass;
        bool splash;
        int32_t shotKind;
    };
    // A row names one shooter and marks the other kind with -1. Speed times lifetime gives the
    // reach: 200 x 3.5 = 700 for aliens 0 and 4, 240 x 4.025 = 966 for alien 5, 600 x 2.85 = 1710
    // for turret 1 and 380 x 3.2 = 1216 for turret 0.
    const Case cases[] = {{0, -1, 200.0f, 3.5f, 2, false, 0},  {4, -1, 200.0f, 3.5f, 2, false, 0}, {5, -1, 240.0f, 4.025f, 3, false, 0},
                          {-1, 1, 600.0f, 2.85f, 1, false, 0}, {-1, 0, 380.0f, 3.2f, 0, true, 2}};
    for (const Case& c : cases) {
        const int32_t firedSince = PeekNextObjectId();
        std::unique_ptr<GTurret> shooter;
        if (c.alienKind >= 0) {
            auto alien = std::make_unique<GAlien>(71, 5);
            alien->SetKind(c.alienKind);
            shooter = std::move(alien);
        } else {
            shooter = std::make_unique<GTurret>(70, 5, c.turretKind, true);
        }
        shooter->SetPosition(100.0f, 100.0f);
        shooter->MutableState().team = 3;
        shooter->FireAt(Vector2(1.0f, 0.0f), 0.2f, 0);
        ASSERT_EQ(world.ShotsFired(firedSince).size(), 1u);
        // The reference form of dynamic_cast throws if the shot is of another class, so the test
        // fails here and does not go on with a wrong object.
        const auto& shot = dynamic_cast<const GAnimatedBullet&>(*world.ShotsFired(firedSince)[0]);
        EXPECT_NEAR(shot.GetVelocity().x, c.speed, 1e-3f) << c.alienKind << " " << c.turretKind;
        EXPECT_FLOAT_EQ(shot.GetLifetime(), c.lifetime);
        EXPECT_EQ(shot.GetHitClass(), c.hitClass);
        EXPECT_EQ(shot.IsSplash(), c.splash);
        EXPECT_EQ(shot.GetShotKind(), c.shotKind);
        // The shot starts 24 ahead of the shooter at 100, whatever its speed. The catch-up time of
        // 0.2 is only stored at this point: applied to a speed of 200 it would have added another
        // 40.
        EXPECT_FLOAT_EQ(shot.GetX(), 124.0f);
        EXPECT_EQ(shot.State().team, 3);
        EXPECT_FLOAT_EQ(shot.State().catchUpTime, 0.2f);
        EXPECT_EQ(shot.GetZ(), GTurret::kShotDepth);
    }
}

TEST_F(DefencesTest, ACloakedShipIsSeenFromAfarOnlyOnALuckyRollOrRightAfterAHit)
{
    KindObject& ship = world.Add(KindObject::Ship, 500.0f, 0.0f, 20.0f, {ShotList::Ships, ShotList::Targets});
    ship.SetStatusCode(1, GObj::kCloakCode);
    // A fixed seed gives the same rolls on each run, so the bounds below cannot fail by chance.
    Brisk::Reseed(12345);
    int seen = 0;
    const int tries = 400;
    for (int i = 0; i < tries; ++i) {
        // A new turret for each try, since one that kept its target from an earlier try would be
        // counted again without a roll.
        GTurret turret(70, 5, 0, true);
        turret.AcquireTarget();
        seen += turret.GetTargetId() == ship.GetId() ? 1 : 0;
    }
    // Seen when r^2 x 1024 reaches 500: r above 0.70, three times in ten.
    EXPECT_GT(seen, tries / 5);
    // Three in ten of 400 tries is about 120, which lies well between the bounds of 80 and 200.
    EXPECT_LT(seen, tries / 2);

    // A hit stamped with the present time makes the ship visible without luck. Twenty sightings in
    // a row at three in ten each would come up about once in thirty billion runs.
    ship.MutableState().lastHitTime = static_cast<uint32_t>(Brisk::GetTickMs());
    for (int i = 0; i < 20; ++i) {
        GTurret turret(70, 5, 0, true);
        turret.AcquireTarget();
        EXPECT_EQ(turret.GetTargetId(), ship.GetId());
    }
}

TEST_F(DefencesTest, MinesGoUpALevelOrVanishAndRestBetweenBlasts)
{
    struct Case {
        int32_t level;
        int32_t after;
        bool removed;
    };
    // Levels 1 to 3 go up by one and the mine stays. Levels 0 and 4 keep their number and the mine
    // is removed.
    const Case cases[] = {{0, 0, true}, {1, 2, false}, {2, 3, false}, {3, 4, false}, {4, 4, true}};
    for (const Case& c : cases) {
        world.removed.clear();
        world.ClearRequests();
        GMine& mine = world.Enter(new GMine(80, 5), {});
        mine.SetMineLevel(c.level);
        mine.Detonate();
        // The level is read after the blast for removed mines too, so a removal must not free the
        // mine at once.
        EXPECT_EQ(mine.GetMineLevel(), c.after) << c.level;
        EXPECT_EQ(world.removed.size() == 1, c.removed) << c.level;
        ASSERT_EQ(world.Blasts().size(), 1u);
        EXPECT_TRUE(world.Blasts()[0].flags[1]);
        EXPECT_EQ(world.Blasts()[0].weaponKind, 2);
        // The particle goes by the level before the blast, so the mine that rises from 1 to 2 and
        // the one that vanishes at 4 both show particle 3.
        EXPECT_EQ(world.Bursts().back().particle, c.level > 0 ? 3 : 1);
    }

    // Twice within a second: one explosion. Set off by the ship within five seconds:
    // nothing, and the triggered mark is gone afterwards.
    world.ClearRequests();
    GMine& mine = world.Enter(new GMine(81, 5), {});
    mine.SetMineLevel(1);
    mine.Detonate();
    mine.Detonate();
    EXPECT_EQ(world.Explosions().size(), 1u);
    mine.SetTriggered(true);
    mine.Detonate();
    EXPECT_EQ(world.Explosions().size(), 1u);
    EXPECT_FALSE(mine.IsTriggered());

    // Levels from outside 0..4 are ignored.
    mine.SetMineLevel(5);
    mine.SetMineLevel(-1);
    // Only the first blast raised the level, from 1 to 2. Had the second call gone through, it
    // would be 3 by now.
    EXPECT_EQ(mine.GetMineLevel(), 2);
}

TEST_F(DefencesTest, AliensWobbleWithinFiveAndMeasureByKind)
{
    struct Case {
        int32_t kind;
        bool pickup;
        float radius;
    };
    // Kinds 0 and 4 measure 27, kind 5 and the huge kind 31. A pickup measures 26 even though its
    // kind, 9, is above 5.
    const Case cases[] = {{0, false, 27.0f}, {4, false, 27.0f}, {5, false, 31.0f}, {9, true, 26.0f}, {1 << 30, false, 31.0f}};
    for (const Case& c : cases) {
        GAlien alien(71, 5);
        alien.SetKind(c.kind);
        if (c.pickup)
            alien.TurnIntoPickup(false);
        EXPECT_FLOAT_EQ(alien.GetRadius(), c.radius) << c.kind;
        EXPECT_EQ(alien.Is(ObjectKind::AlienVariant), c.pickup);
        EXPECT_FLOAT_EQ(alien.GetFireInterval(), 0.35f);
    }
    GAlien killed(73, 5);
    // Listed by hand, so that the empty list below shows that turning into a pickup took the alien
    // out.
    world.List(ShotList::Targets, killed);
    killed.TurnIntoPickup(true);
    EXPECT_EQ(killed.State().objectType, GAlien::kPickupType);
    EXPECT_TRUE(killed.Is(ObjectKind::AlienVariant));
    EXPECT_FALSE(killed.IsLit());
    EXPECT_TRUE(world.Listed(ShotList::Targets).empty());
    // Nothing was cleared since the table, so the two calls of TurnIntoPickup made one explosion
    // between them: the flag decides whether it is shown.
    EXPECT_EQ(world.Explosions().size(), 1u);

    GAlien alien(71, 5);
    alien.SetKind(7);
    alien.SetPosition(0.0f, 0.0f);
    // Twenty seconds of flight in steps of 0.01. ASSERT ends the test at the first step out of
    // bounds and does not repeat the failure for the rest.
    for (int i = 0; i < 2000; ++i) {
        alien.Tick(kStep);
        ASSERT_LE(std::abs(alien.GetWobbleX()), 5);
        ASSERT_LE(std::abs(alien.GetWobbleY()), 5);
    }
}

TEST_F(DefencesTest, MembersOwnTheDefenceAndAnAimThatIsNoNumberIsIgnored)
{
    GTurret turret(70, 5, 0, true);
    // Far more ids than the limit, with 12 in front, a negative one second and 9 in all other
    // places. The list is cut to kMaxMembers, and the negative id makes no owner even though it
    // was handed in.
    std::vector<int32_t> ids(1000, 9);
    ids[0] = 12;
    ids[1] = -4;
    turret.SetMemberIds(ids);
    EXPECT_EQ(turret.GetMemberIds().size(), GDeployedDefense::kMaxMembers);
    EXPECT_TRUE(turret.IsOwnedBy(12));
    EXPECT_TRUE(turret.IsOwnedBy(9));
    EXPECT_FALSE(turret.IsOwnedBy(-4));
    EXPECT_FALSE(turret.IsOwnedBy(0));
    GTurret other(72, 5, 0, true);
    other.SetMemberIds({12});
    // The two turrets have member 12 in common, and that is enough to make them allies.
    EXPECT_TRUE(turret.IsAlliedWith(&other));
    EXPECT_FALSE(turret.IsHostileTo(&other));

    turret.SetAimValue(40.0f);
    turret.SetAimValue(std::numeric_limits<float>::quiet_NaN());
    turret.SetAimValue(std::numeric_limits<float>::infinity());
    // Both bad values left the earlier 40 in place; they did not reset it to zero.
    EXPECT_FLOAT_EQ(turret.GetAimHeading(), 40.0f);
}

TEST_F(DefencesTest, AnArmedBiodomeTurnsItsCannonsOntoTheNearestHostileShip)
{
    KindObject& near = world.Add(KindObject::Ship, 600.0f, 0.0f, 20.0f, {ShotList::Ships});
    // Just as hostile but 5000 away on the other side, so picking the wrong ship would also turn
    // the cannons the wrong way.
    world.Add(KindObject::Ship, -5000.0f, 0.0f, 20.0f, {ShotList::Ships});
    GBiodome dome(90, 5);
    EXPECT_EQ(dome.GetLevelA(), 7);
    EXPECT_EQ(dome.GetLevelB(), 5);
    dome.SetPosition(0.0f, 0.0f);
    dome.AcquireTarget();
    EXPECT_EQ(dome.GetTargetId(), near.GetId());

    // Unarmed, it only drifts; armed with cannons, it turns towards +x (heading 96).
    const float heading = dome.State().heading;
    dome.Tick(0.1);
    EXPECT_FLOAT_EQ(dome.State().heading, heading);
    dome.SetArmed(true);
    // A count far beyond the limit is cut to kMaxCannons and not refused.
    dome.SetCannonCount(1 << 20);
    EXPECT_EQ(dome.GetCannonCount(), GBiodome::kMaxCannons);
    // Turning takes time, so the dome gets two seconds in small steps, and the check allows 4
    // units either way.
    for (int i = 0; i < 200; ++i)
        dome.Tick(0.01);
    EXPECT_NEAR(dome.State().heading, 96.0f, 4.0f);

    // A target that leaves is let go.
    world.RemoveListed(ShotList::Ships);
    dome.Tick(0.01);
    EXPECT_EQ(dome.GetTargetId(), -1);

    EXPECT_TRUE(dome.IsEnterable(true));
    EXPECT_TRUE(dome.IsFixedBody(false));
    // Closing only bars entry. Hiding also stops the dome from counting as a fixed body, whichever
    // flag is passed.
    dome.SetClosed(true);
    EXPECT_FALSE(dome.IsEnterable(true));
    dome.SetHidden(true);
    EXPECT_FALSE(dome.IsFixedBody(true));
    EXPECT_FLOAT_EQ(dome.GetRadius(), 120.0f);
}

}  // namespace

}  // namespace FileDefencesTest
