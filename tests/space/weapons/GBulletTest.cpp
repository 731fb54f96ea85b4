/*
 * Shots are flown one small step at a time past ships, planets, the star and the system's edge, to
 * pin down what stops them, what they pass through and what they leave behind. Shot() hands a new
 * bullet to the world, the test adjusts kind, hit class or splash, and Tick does the moving,
 * hitting and ending. Results are read from the bullet and from the effects, explosions, blasts
 * and removals the world recorded. Loops clear those records and the target lists where a former
 * row would disturb the next one.
 */
#include "space/weapons/GBullet.h"

#include "engine/core/CRand.h"
#include "engine/core/ServiceSlot.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GFlower.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace FileGBulletTest {
namespace {

using Brisk::Vector2;
using KvTest::KindObject;
using KvTest::ShotWorld;

// At the usual speed of 500 one step covers 5 units, so the positions in these tests can be worked
// out by hand.
constexpr float kStep = 0.01f;

// No session installed for its scope.
class NoSession {
public:
    // The member initializer of previous_ runs before this body, so the installed roles are saved
    // before the slot is emptied. The destructor puts them back for the fixture.
    NoSession() { Brisk::ServiceSlot<const ObjectRoles>::Install(nullptr); }
    ~NoSession() { Brisk::ServiceSlot<const ObjectRoles>::Install(previous_); }

private:
    const ObjectRoles* previous_ = Brisk::ServiceSlot<const ObjectRoles>::Get();
};

class GBulletTest : public ::testing::Test {
protected:
    // No star in the way unless a test puts one there.
    GBulletTest() { world.starRadius = 0.0f; }

    // The world is built before the service that points to its roles and is destroyed after it.
    ShotWorld world;
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};

    // A shot of the world (which owns it) at (x, y) flying with (vx, vy).
    GBullet* Shot(int32_t shotKind, float x, float y, float vx, float vy)
    {
        // The world keeps the bullet after it has ended, so the returned pointer can still be read
        // and compared when the shot is no longer active.
        GBullet& shot = world.Enter(new GBullet(shotKind, 7, 0), {});
        shot.SetPosition(x, y);
        shot.SetVelocity(vx, vy);
        return &shot;
    }
};

TEST_F(GBulletTest, StartsAsAShotOfItsKindWithTheTablesLifetime)
{
    GBullet shot(2, 7, 1);
    EXPECT_EQ(shot.State().objectType, GBullet::kObjectType);
    EXPECT_EQ(shot.GetShotKind(), 2);
    EXPECT_EQ(shot.State().ownerId, 7);
    EXPECT_EQ(shot.GetTriggerSlot(), 1);
    EXPECT_EQ(shot.GetSpecialKind(), -1);
    // A new shot has hit class 5 and no special kind (-1). Tests that depend on another class set
    // it before the first Tick.
    EXPECT_EQ(shot.GetHitClass(), 5);
    EXPECT_TRUE(shot.IsActive());
    EXPECT_TRUE(shot.Traits().bullet);
    EXPECT_TRUE(shot.Traits().solidShot);
    EXPECT_FLOAT_EQ(shot.GetBounce(), 0.95f);
    EXPECT_GT(shot.GetLifetime(), 0.0f);

    // From here to the end of the test no roles are installed, so lifetime and radius fall back to
    // the constants of the class.
    NoSession none;
    GBullet alone(2, 7, 1);
    EXPECT_FLOAT_EQ(alone.GetLifetime(), GBullet::kDefaultLifetime);
    EXPECT_FLOAT_EQ(alone.GetRadius(), GBullet::kFallbackRadius);
}

TEST_F(GBulletTest, RadiusFollowsTheHitClass)
{
    struct Case {
        int32_t hitClass;
        float radius;
    };
    const Case cases[] = {{0, 15.0f}, {1, 18.0f}, {2, 11.0f}, {3, 11.0f}, {4, 36.0f}};
    for (const Case& c : cases) {
        GBullet shot(0, 7, 0);
        shot.SetHitClass(c.hitClass);
        EXPECT_FLOAT_EQ(shot.GetRadius(), c.radius) << c.hitClass;
    }
}

TEST_F(GBulletTest, SustainedFollowsTheKinds)
{
    struct Case {
        int32_t shotKind;
        int32_t special;
        bool sustained;
    };
    // Shot kinds 3 to 5 are sustained by themselves, and special kinds 6 and 7 make an ordinary
    // shot sustained. The neighbours 5 and 8 do not, nor does an unknown shot kind such as 200.
    const Case cases[] = {{0, -1, false}, {1, -1, false}, {2, -1, false}, {3, -1, true}, {4, -1, true}, {5, -1, true},
                          {0, 5, false},  {0, 6, true},   {0, 7, true},   {0, 8, false}, {200, -1, false}};
    for (const Case& c : cases) {
        GBullet shot(c.shotKind, 7, 0);
        shot.SetSpecialKind(c.special);
        EXPECT_EQ(shot.IsSustained(), c.sustained) << c.shotKind << " " << c.special;
    }
}

TEST_F(GBulletTest, AHitOnAHostileShipShowsSparksByKindAndEndsTheShot)
{
    struct Case {
        int32_t shotKind;
        int32_t special;
        int32_t hitClass;
        size_t sparks;
    };
    // One spark is the rule. Shot kind 1, special kind 5 or hit class 1 each bring a second one.
    const Case cases[] = {{0, -1, 5, 1}, {1, -1, 5, 2}, {0, 5, 5, 2}, {0, -1, 1, 2}, {2, -1, 5, 1}};
    for (const Case& c : cases) {
        world.ClearRequests();
        world.removed.clear();
        // Without this the ship of the row before would still stand in the same place and could
        // take the hit.
        world.RemoveListed(ShotList::Ships);
        world.RemoveListed(ShotList::Targets);
        KindObject& ship = world.Add(KindObject::Ship, 100.0f, 0.0f, 20.0f, {ShotList::Ships, ShotList::Targets});
        auto shot = Shot(c.shotKind, 90.0f, 0.0f, 500.0f, 0.0f);
        shot->SetSpecialKind(c.special);
        shot->SetHitClass(c.hitClass);
        shot->Tick(kStep);
        ASSERT_EQ(world.Effects().size(), c.sparks) << c.shotKind << " " << c.special << " " << c.hitClass;
        EXPECT_EQ(world.Effects()[0].name, "Sparks");
        // The first spark sits where the shot was before the step, at 90 and not 95, and drifts
        // with a fifth of its speed of 500.
        EXPECT_FLOAT_EQ(world.Effects()[0].position.x, 90.0f);
        EXPECT_FLOAT_EQ(world.Effects()[0].velocity.x, 100.0f);
        EXPECT_FLOAT_EQ(world.Effects()[0].drag, 0.013f);
        EXPECT_FLOAT_EQ(world.Effects()[0].frameDuration, 0.025f);
        if (c.sparks == 2) {
            // Jittered by -15..16 in each axis, ahead by a hundredth of the velocity.
            const Vector2 offset = world.Effects()[1].position - Vector2(95.0f, 0.0f);
            EXPECT_GE(offset.x, -15.0f);
            EXPECT_LE(offset.x, 16.0f);
            EXPECT_GE(offset.y, -15.0f);
            EXPECT_LE(offset.y, 16.0f);
            EXPECT_GE(world.Effects()[1].startDelay, 0.0f);
            EXPECT_LE(world.Effects()[1].startDelay, 0.15f + 1e-6f);
        }
        EXPECT_FALSE(shot->IsActive());
        // The world is asked once to remove the shot, and the pointer shows that it is this shot.
        ASSERT_EQ(world.removed.size(), 1u);
        EXPECT_EQ(world.removed[0], shot);
        EXPECT_GT(ship.State().lastHitTime, 0u);
    }
}

TEST_F(GBulletTest, APlayersShotStartsTheStruckShipsEngagement)
{
    world.engagementTimed = true;
    // Shot() gives its bullets owner 7, so this makes them the player's. Changing it to 8 below
    // turns the same kind of shot into a stranger's.
    world.space.SetPlayerShipId(7);
    KindObject& ship = world.Add(KindObject::Ship, 100.0f, 0.0f, 20.0f, {ShotList::Targets});
    auto shot = Shot(0, 90.0f, 0.0f, 500.0f, 0.0f);
    shot->Tick(kStep);
    EXPECT_FLOAT_EQ(ship.State().engagementTimer, 60.0f);

    world.space.SetPlayerShipId(8);
    // Placed 500 away from the first ship, so the second shot can only meet this one.
    KindObject& other = world.Add(KindObject::Ship, 100.0f, 500.0f, 20.0f, {ShotList::Targets});
    auto second = Shot(0, 90.0f, 500.0f, 500.0f, 0.0f);
    second->Tick(kStep);
    EXPECT_FALSE(second->IsActive());
    // The shot did strike, as its end shows, but the timer stays below zero because the owner is
    // not the player.
    EXPECT_LT(other.State().engagementTimer, 0.0f);
}

TEST_F(GBulletTest, HitClassTwoPassesThroughAliensAndPickupsStopNoShot)
{
    struct Case {
        KindObject::Kind kind;
        int32_t hitClass;
        bool passes;
    };
    // Hit classes 2 and 3 pass aliens, while 0 and 5 are stopped. Class 2 is no free pass in
    // general, since a turret stops it. An AlienVariant lets even class 5 through.
    const Case cases[] = {{KindObject::Alien, 2, true},  {KindObject::Alien, 3, true},        {KindObject::Alien, 5, false},
                          {KindObject::Alien, 0, false}, {KindObject::AlienVariant, 5, true}, {KindObject::Turret, 2, false}};
    for (const Case& c : cases) {
        world.RemoveListed(ShotList::Targets);
        world.Add(c.kind, 100.0f, 0.0f, 20.0f, {ShotList::Targets});
        auto shot = Shot(0, 90.0f, 0.0f, 500.0f, 0.0f);
        shot->SetHitClass(c.hitClass);
        shot->Tick(kStep);
        EXPECT_EQ(shot->IsActive(), c.passes) << c.kind << " " << c.hitClass;
    }
}

TEST_F(GBulletTest, HitClassFourTestsOnlyShipsAndNeverTheWalls)
{
    // A station in the target list and the system's edge: neither stops it.
    world.Add(KindObject::Wharfhold, 4980.0f, 0.0f, 40.0f, {ShotList::Targets, ShotList::FixedBodies});
    // The shot starts 10 from the station's centre, well inside its radius of 40, so only the hit
    // class can let it pass.
    auto shot = Shot(0, 4970.0f, 0.0f, 500.0f, 0.0f);
    shot->SetHitClass(4);
    shot->Tick(kStep);
    EXPECT_TRUE(shot->IsActive());
    EXPECT_FLOAT_EQ(shot->GetX(), 4975.0f);

    // On the Ships list only, which is the one this hit class goes by. The shot at 4975 is 25
    // away, less than its own radius of 36.
    world.Add(KindObject::Ship, 5000.0f, 0.0f, 20.0f, {ShotList::Ships});
    shot->Tick(kStep);
    EXPECT_FALSE(shot->IsActive());
}

TEST_F(GBulletTest, PlanetsReflectOrdinaryShotsAndDetonateSplashAndEmpShots)
{
    struct Case {
        bool splash;
        int32_t special;
        bool expires;
    };
    // Either the splash flag or special kind 14 ends a shot at a planet. Only splash adds an
    // explosion and a blast, so the row with 14 expects none of either.
    const Case cases[] = {{false, -1, false}, {true, -1, true}, {false, 14, true}};
    for (const Case& c : cases) {
        world.RemoveListed(ShotList::FixedBodies);
        world.ClearRequests();
        world.Add(KindObject::Planet, 200.0f, 1000.0f, 100.0f, {ShotList::FixedBodies});
        // The planet's near side is at x = 100, and one step at 1000 takes the shot from 90 right
        // up to it.
        auto shot = Shot(0, 90.0f, 1000.0f, 1000.0f, 0.0f);
        shot->SetSplash(c.splash);
        shot->SetSpecialKind(c.special);
        shot->SetHitClass(0);
        shot->Tick(kStep);
        EXPECT_EQ(!shot->IsActive(), c.expires) << c.splash << " " << c.special;
        if (c.expires) {
            EXPECT_EQ(world.Explosions().size(), c.splash ? 1u : 0u);
            ASSERT_EQ(world.Blasts().size(), c.splash ? 1u : 0u);
            if (c.splash) {
                // The blast carries the owner of the shot, so its damage can be told apart from
                // that of others.
                EXPECT_EQ(world.Blasts()[0].ownerId, 7);
                EXPECT_TRUE(world.Blasts()[0].flags[0]);
                EXPECT_FALSE(world.Blasts()[0].flags[2]);
            }
        } else {
            // Straight back at 0.95 of the speed, leaving from where it was.
            EXPECT_NEAR(shot->GetVelocity().x, -950.0f, 1e-3f);
            EXPECT_NEAR(shot->GetVelocity().y, 0.0f, 1e-3f);
            // The step is flown from the old place with the new velocity: 90 - 950 x 0.01 = 80.5.
            EXPECT_NEAR(shot->GetX(), 80.5f, 1e-3f);
            EXPECT_NEAR(shot->GetY(), 1000.0f, 1e-3f);
        }
    }
}

TEST_F(GBulletTest, TheSystemsEdgeEndsSolidShotsWithoutEffectAndTheStarToo)
{
    struct Case {
        float x;
        bool splash;
    };
    // The first two rows start close to the edge and the third inside the star, whose radius is
    // 100. Even splash shots show no explosion here, unlike at a planet.
    const Case cases[] = {{4985.0f, true}, {4985.0f, false}, {50.0f, true}};
    for (const Case& c : cases) {
        world.ClearRequests();
        world.starRadius = 100.0f;
        auto shot = Shot(0, c.x, 0.0f, 100.0f, 0.0f);
        shot->SetSplash(c.splash);
        shot->SetHitClass(0);
        shot->Tick(kStep);
        EXPECT_FALSE(shot->IsActive()) << c.x;
        EXPECT_TRUE(world.Explosions().empty()) << c.x;
    }
}

TEST_F(GBulletTest, ThePlayersOwnShipStopsOnlySplashShots)
{
    KindObject& player = world.Add(KindObject::Ship, 100.0f, 0.0f, 20.0f, {ShotList::Targets});
    world.playerShip = &player;
    // It starts well inside the player's ship, so a plain shot that stays active was let through
    // and did not miss.
    auto plain = Shot(0, 90.0f, 0.0f, 500.0f, 0.0f);
    plain->Tick(kStep);
    EXPECT_TRUE(plain->IsActive());
    EXPECT_TRUE(world.Effects().empty());

    auto splash = Shot(0, 90.0f, 0.0f, 500.0f, 0.0f);
    // The same flight as before with only the splash flag changed, so the flag alone makes the
    // player's ship a target.
    splash->SetSplash(true);
    splash->Tick(kStep);
    EXPECT_FALSE(splash->IsActive());
    EXPECT_EQ(world.Explosions().size(), 1u);
}

TEST_F(GBulletTest, FriendsAndNonTargetsAreFlownThrough)
{
    KindObject& friendShip = world.Add(KindObject::Ship, 100.0f, 0.0f, 20.0f, {ShotList::Targets});
    // Ship and shot share team 3, so the hit is passed over although the ship is on the target
    // list.
    friendShip.MutableState().team = 3;
    // Listed as a target but of a kind that shots do not strike. It lies 100 away from the friend,
    // so each shot meets one of them.
    world.Add(KindObject::Plain, 100.0f, 100.0f, 20.0f, {ShotList::Targets});
    auto shot = Shot(0, 90.0f, 0.0f, 500.0f, 0.0f);
    shot->MutableState().team = 3;
    shot->Tick(kStep);
    EXPECT_TRUE(shot->IsActive());
    auto other = Shot(0, 90.0f, 100.0f, 500.0f, 0.0f);
    other->Tick(kStep);
    EXPECT_TRUE(other->IsActive());
}

TEST_F(GBulletTest, LifetimeEndsTheShotAndASplashShotShowsItsImpact)
{
    auto shot = Shot(0, 0.0f, 1000.0f, 100.0f, 0.0f);
    shot->SetSplash(true);
    // One and a half steps: after the first the age is 0.01 and the shot still flies, after the
    // second it is 0.02 and past the limit. Nothing is near, so the explosion comes from the
    // lifetime alone.
    shot->SetLifetime(0.015f);
    shot->Tick(kStep);
    EXPECT_TRUE(shot->IsActive());
    shot->Tick(kStep);
    EXPECT_FALSE(shot->IsActive());
    EXPECT_EQ(world.Explosions().size(), 1u);
    auto ended = Shot(0, 0.0f, 1000.0f, 100.0f, 0.0f);
    ended->EndLifetime();
    ended->Tick(kStep);
    EXPECT_FALSE(ended->IsActive());
}

TEST_F(GBulletTest, WithoutASessionAShotStandsStill)
{
    NoSession none;
    GBullet shot(0, 7, 0);
    shot.SetVelocity(100.0f, 0.0f);
    shot.Tick(kStep);
    // With a session this step would have moved it by 1. Without one it neither moves nor ends.
    EXPECT_FLOAT_EQ(shot.GetX(), 0.0f);
    EXPECT_TRUE(shot.IsActive());
}

TEST_F(GBulletTest, APositionThatIsNoNumberIsHeld)
{
    auto shot = Shot(0, 10.0f, 1000.0f, 0.0f, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    shot->SetVelocityVector(Vector2(nan, std::numeric_limits<float>::infinity()));
    // Centred right on the shot, so the step also has to deal with a collision while the velocity
    // is not a number.
    world.Add(KindObject::Planet, 10.0f, 1000.0f, 100.0f, {ShotList::FixedBodies});
    shot->Tick(kStep);
    EXPECT_FLOAT_EQ(shot->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(shot->GetY(), 1000.0f);
    // A corrupt velocity from the server is refused outright.
    shot->SetVelocity(nan, 0.0f);
    EXPECT_TRUE(std::isnan(shot->GetVelocity().x));
    // A speed of 1e9 is refused as a whole and not cut to the limit, so the shot keeps the zero it
    // was made with.
    auto fresh = Shot(0, 0.0f, 1000.0f, 1e9f, 0.0f);
    EXPECT_FLOAT_EQ(fresh->GetVelocity().x, 0.0f);
}

TEST_F(GBulletTest, TheChainedCopyFliesBesideTheShotAndSharesItsShooter)
{
    auto shot = Shot(0, 100.0f, 1000.0f, 200.0f, 0.0f);
    KindObject shooter(KindObject::Ship);
    shot->CreateCopy(Vector2(50.0f, 1000.0f), Vector2(200.0f, 0.0f), 32.0f);
    GBullet* copy = shot->GetChainedCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsCopy());
    // The link runs both ways: the shot knows its copy, and the copy points back to the shot.
    EXPECT_EQ(copy->State().linked, shot);
    EXPECT_FLOAT_EQ(copy->State().heading, 32.0f);
    // Set after the copy was made, so the shooter has to be passed on to a copy that already
    // exists.
    shot->SetShooter(&shooter);
    EXPECT_EQ(copy->GetShooter(), &shooter);
    // Only the shot is ticked, and the copy moves with it. Both cover 200 x 0.01 = 2, from 100 to
    // 102 and from 50 to 52.
    shot->Tick(kStep);
    EXPECT_FLOAT_EQ(shot->GetX(), 102.0f);
    EXPECT_FLOAT_EQ(copy->GetX(), 52.0f);

    // A copy that strikes goes quiet without removal or sparks; the shot flies on.
    world.Add(KindObject::Ship, 60.0f, 1000.0f, 20.0f, {ShotList::Targets});
    shot->Tick(kStep);
    EXPECT_FALSE(copy->IsActive());
    EXPECT_TRUE(shot->IsActive());
    EXPECT_TRUE(world.removed.empty());
    EXPECT_TRUE(world.Effects().empty());

    // A velocity beyond the limit is not taken; the copy keeps the shot's.
    shot->CreateCopy(Vector2(0.0f, 0.0f), Vector2(5000.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(shot->GetChainedCopy()->GetVelocity().x, 200.0f);
}

TEST_F(GBulletTest, TheChainBlendMovesFromTheCopyToTheShotWithAge)
{
    auto shot = Shot(0, 100.0f, 0.0f, 0.0f, 0.0f);
    shot->SetHeading(126.0f, false);
    shot->CreateCopy(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), 2.0f);
    // A quarter of the blend time of 0.66667, so the shot counts for a quarter and the copy for
    // three quarters.
    shot->SetAge(0.66667f * 0.25f);
    Vector2 position;
    float heading = 0.0f;
    shot->ComputeChainBlend(position, heading);
    EXPECT_NEAR(position.x, 25.0f, 1e-3f);
    // 2 is brought to 130 first, so the blend turns the short way.
    EXPECT_NEAR(heading, 130.0f * 0.75f + 126.0f * 0.25f, 1e-3f);
}

TEST_F(GBulletTest, AnimatedShotsPlayTheirFramesAndExplosiveChargesSplash)
{
    GAnimatedBullet charge(0.5f, 0, 2, 7, 4, 0);
    EXPECT_TRUE(charge.IsSplash());
    // The frame time of 0.5 passed in is not kept for this charge.
    EXPECT_FLOAT_EQ(charge.GetFrameTime(), 0.0333f);
    EXPECT_EQ(charge.GetAnimationMode(), 1);
    EXPECT_EQ(charge.State().team, 4);

    GAnimatedBullet still(-1.0f, 0, 0, 7, 0, 0);
    still.SetPosition(0.0f, 1000.0f);
    // A negative frame time means no animation, so a whole second leaves the timer at zero.
    still.Tick(1.0);
    EXPECT_FLOAT_EQ(still.GetFrameTimer(), 0.0f);

    // A frame time of nothing plays at most 100 frames a step.
    GAnimatedBullet fast(0.0f, 0, 0, 7, 0, 0);
    fast.SetPosition(0.0f, 1000.0f);
    fast.Tick(0.5);
    // Frames of no length use up no time, so after the capped loop the full half second is still
    // on the timer.
    EXPECT_FLOAT_EQ(fast.GetFrameTimer(), 0.5f);

    GFlower pellet(9, 123, 2);
    // The 123 passed in does not become the shot kind, which stays 0.
    EXPECT_EQ(pellet.GetShotKind(), 0);
    EXPECT_EQ(pellet.State().ownerId, 9);
    EXPECT_EQ(pellet.GetTriggerSlot(), 2);
}

TEST_F(GBulletTest, ThePlayersShotLastsWhileItsTriggerIsHeld)
{
    KindObject player(KindObject::Ship);
    world.playerShip = &player;
    GBullet& shot = world.Enter(new GBullet(4, 7, 1), {});
    EXPECT_FALSE(shot.IsPlayerShot());
    shot.SetShooter(&player);
    // Being fired by the player is not enough; the trigger of the shot's slot, here 1, must be
    // held as well.
    EXPECT_FALSE(shot.IsPlayerShot());
    world.triggers[1] = true;
    EXPECT_TRUE(shot.IsPlayerShot());
    // Trigger 1 is still held, but the shot now goes by slot 3, which is not.
    shot.SetTriggerSlot(3);
    EXPECT_FALSE(shot.IsPlayerShot());

    KindObject other(KindObject::Ship);
    GBullet& remote = world.Enter(new GBullet(4, 7, 2), {});
    remote.SetShooter(&other);
    EXPECT_FALSE(remote.IsPlayerShot());
    // The shooter here is not the player, so the answer comes from a status code on that ship,
    // while the triggers of the world stay as they were.
    other.SetStatusCode(2, 15);
    EXPECT_TRUE(remote.IsPlayerShot());
}

}  // namespace

}  // namespace FileGBulletTest
