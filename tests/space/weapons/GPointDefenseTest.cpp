/*
 * Checks how a point defense beam picks a hostile shot, stays on it and takes it out when the
 * beam's own lifetime ends. Shots go into the world's bullet list, and a beam finds one either
 * through AcquireTarget or during its first Tick. Ticking also needs a shooter, which gives the
 * beam its starting point and direction. The shots are not ticked here, so they stay where they
 * were placed.
 */
#include "space/weapons/GPointDefense.h"

#include "engine/core/ServiceSlot.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace FileGPointDefenseTest {
namespace {

using Brisk::Vector2;
using KvTest::KindObject;
using KvTest::ShotWorld;

constexpr float kStep = 0.01f;

class GPointDefenseTest : public ::testing::Test {
protected:
    // A hostile shot of the world's bullet list at (x, 0).
    GBullet& Incoming(float x, int32_t shotKind, int32_t special)
    {
        // Owner 99 differs from the 7 that the beams are created with, which makes the shot
        // hostile to them.
        GBullet& shot = world.Enter(new GBullet(shotKind, 99, 0), {ShotList::Bullets});
        shot.SetPosition(x, 0.0f);
        shot.SetSpecialKind(special);
        return shot;
    }

    ShotWorld world;
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};
};

TEST_F(GPointDefenseTest, TakesTheNearestInterceptableShotBetween25And350)
{
    struct Case {
        float distance;
        int32_t shotKind;
        int32_t special;
        bool taken;
    };
    // Both ends of the band are excluded: 25 and 350 are refused, while 25.5 and 349.9 are taken.
    // The later rows stay at 100, inside the band, so there the shot kind or special kind decides.
    const Case cases[] = {
        {20.0f, 0, -1, false}, {25.0f, 0, -1, false}, {25.5f, 0, -1, true},  {200.0f, 1, -1, true},  {349.9f, 2, -1, true},
        {350.0f, 0, -1, false}, {400.0f, 0, -1, false}, {100.0f, 3, -1, false}, {100.0f, 4, -1, false}, {100.0f, 5, -1, false},
        {100.0f, 0, 1, true},  {100.0f, 0, 4, true},   {100.0f, 0, 6, false},  {100.0f, 0, 15, true},  {100.0f, 0, 3, false},
    };
    for (const Case& c : cases) {
        // Emptying the list leaves each beam one candidate, so a refusal cannot be hidden by an
        // earlier shot.
        world.RemoveListed(ShotList::Bullets);
        GBullet& shot = Incoming(c.distance, c.shotKind, c.special);
        GPointDefense& beam = world.Enter(new GPointDefense(0, 7, 120.0f, 0), {});
        beam.AcquireTarget(0.0f, 0.0f);
        EXPECT_EQ(beam.GetTargetId() == shot.GetId(), c.taken) << c.distance << " kind " << c.shotKind << " special " << c.special;
    }

    // Of several, the nearest within the band; friends are left alone.
    world.RemoveListed(ShotList::Bullets);
    Incoming(300.0f, 0, -1);
    GBullet& nearer = Incoming(60.0f, 0, -1);
    GBullet& friendly = Incoming(40.0f, 0, -1);
    // The same owner as the beam's makes this shot a friend. It is nearer than the one at 60 and
    // inside the band, so ownership alone rules it out; the shot at 10 is too close.
    friendly.MutableState().ownerId = 7;
    Incoming(10.0f, 0, -1);
    GPointDefense& beam = world.Enter(new GPointDefense(0, 7, 120.0f, 0), {});
    beam.AcquireTarget(0.0f, 0.0f);
    EXPECT_EQ(beam.GetTargetId(), nearer.GetId());
}

TEST_F(GPointDefenseTest, FollowsItsShotAndTakesItAlongAtTheEnd)
{
    KindObject& ship = world.Add(KindObject::Ship, 0.0f, -24.0f, 20.0f, {ShotList::Ships});
    ship.SetHeading(64.0f, true);  // facing +y: the muzzle is at the origin
    GBullet& shot = Incoming(100.0f, 0, -1);
    GPointDefense& beam = world.Enter(new GPointDefense(0, 7, 120.0f, 0), {});
    beam.SetShooter(&ship);
    // Lies between two and three steps: the beam is still active at 0.02 and ends in the step to
    // 0.03.
    beam.SetLifetime(0.025f);
    beam.Tick(kStep);
    ASSERT_EQ(beam.GetTargetId(), shot.GetId());
    EXPECT_TRUE(beam.IsLocked());
    EXPECT_NEAR(beam.GetEnd().x, 100.0f, 1e-4f);
    EXPECT_NEAR(beam.GetStart().y, 0.0f, 1e-4f);
    beam.Tick(kStep);
    EXPECT_EQ(beam.GetTrail().size(), 1u);
    EXPECT_TRUE(beam.IsActive());
    beam.Tick(kStep);
    EXPECT_FALSE(beam.IsActive());
    ASSERT_EQ(world.removed.size(), 1u);
    EXPECT_EQ(world.removed[0], &beam);
    // Taking the shot along means setting its lifetime to zero; the world's removal list holds
    // just the beam.
    EXPECT_FLOAT_EQ(shot.GetLifetime(), 0.0f);
}

TEST_F(GPointDefenseTest, EndsWhenItsShotVanishesOrItsShooterIsGone)
{
    KindObject& ship = world.Add(KindObject::Ship, 0.0f, -24.0f, 20.0f, {ShotList::Ships});
    ship.SetHeading(64.0f, true);
    Incoming(100.0f, 0, -1);
    GPointDefense& beam = world.Enter(new GPointDefense(0, 7, 120.0f, 0), {});
    beam.SetShooter(&ship);
    beam.Tick(kStep);
    ASSERT_TRUE(beam.IsLocked());
    // Losing a locked shot ends the beam at the next step, unlike the idle beam below, which never
    // had a lock and lives on.
    world.RemoveListed(ShotList::Bullets);
    beam.Tick(kStep);
    EXPECT_FALSE(beam.IsActive());

    GPointDefense& alone = world.Enter(new GPointDefense(0, 7, 120.0f, 0), {});
    alone.Tick(kStep);
    EXPECT_FALSE(alone.IsActive());

    // Nothing to follow: the beam reaches its length straight ahead.
    GPointDefense& idle = world.Enter(new GPointDefense(0, 7, 120.0f, 0), {});
    idle.SetShooter(&ship);
    idle.Tick(kStep);
    EXPECT_TRUE(idle.IsActive());
    EXPECT_NEAR(idle.GetEnd().y, 120.0f, 1e-3f);
}

}  // namespace

}  // namespace FileGPointDefenseTest
