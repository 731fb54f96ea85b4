/*
 * Checks how objects collide, gain speed and react to their surroundings. Speed changes go through
 * one rule: the requested change is scaled by the headroom left below 1900 units, then the result
 * is held under the object's own maximum. The environment tests replace the session's lighting and
 * surroundings with one recording place, so they can set what the object meets and see what it
 * asked for. Environment forces use the time of the object's last tick, so a test ticks the object
 * before applying them.
 */
#include "space/GObj.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientStarSystem.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Brisk::Vector2;

// An object with a lower speed limit, as ships have.
class SlowObject : public GObj {
public:
    // Well below the 1900 of the headroom formula, so the two limits can be told apart.
    float GetMaxSpeed() const override { return 100.0f; }
};

float Headroom(float speed)
{
    const float f = std::min(speed, 1900.0f) / 1900.0f;
    return std::sqrt(1.0f - f * f);
}

// Depth is the distance less both radii, so it is negative for an overlap: 41 - (32 + 10) = -1. At
// exactly 42 the circles touch and do not count as overlapping.
TEST(GObjMotionTest, CirclesOverlapOnlyWhenCloserThanTheirRadii)
{
    GObj object;  // no frame: radius 32
    object.SetPosition(100.0f, 50.0f);
    struct Case {
        float x, y, r;
        bool overlaps;
        float depth;
    };
    const Case cases[] = {
        {100.0f + 42.0f, 50.0f, 10.0f, false, 0.0f},  // exactly touching
        {100.0f + 41.0f, 50.0f, 10.0f, true, -1.0f},
        {100.0f, 50.0f - 30.0f, 0.0f, true, -2.0f},
        {100.0f, 50.0f, 5.0f, true, -37.0f},
        {300.0f, 300.0f, 50.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        // A marker value, to show that a miss leaves the caller's depth untouched.
        float depth = 123.0f;
        EXPECT_EQ(object.CircleOverlaps(c.x, c.y, c.r, &depth), c.overlaps) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(depth, c.overlaps ? c.depth : 123.0f) << c.x << "," << c.y;
        EXPECT_EQ(object.CircleOverlaps(c.x, c.y, c.r, nullptr), c.overlaps);
    }
}

TEST(GObjMotionTest, ASegmentHitsWhenItPassesWithinTheRadius)
{
    GObj object;
    object.SetPosition(0.0f, 0.0f);
    struct Case {
        Vector2 a, b;
        bool hits;
        Vector2 entry;
    };
    const Case cases[] = {
        {{-100.0f, 0.0f}, {100.0f, 0.0f}, true, {-32.0f, 0.0f}},
        {{0.0f, 100.0f}, {0.0f, 0.0f}, true, {0.0f, 32.0f}},
        {{-100.0f, 31.0f}, {100.0f, 31.0f}, true, {-std::sqrt(32.0f * 32.0f - 31.0f * 31.0f), 31.0f}},
        {{-100.0f, 33.0f}, {100.0f, 33.0f}, false, {}},
        {{-100.0f, 0.0f}, {-40.0f, 0.0f}, false, {}},  // stops short
    };
    for (const Case& c : cases) {
        Vector2 entry(999.0f, 999.0f);
        Vector2 centre(999.0f, 999.0f);
        ASSERT_EQ(SegmentHits(object, c.a, c.b, &entry, &centre), c.hits) << c.a.x << "," << c.a.y;
        EXPECT_EQ(SegmentHits(object, c.a, c.b, nullptr, nullptr), c.hits);
        if (!c.hits) {
            // After a miss the centre still holds the caller's value; callers should use neither
            // output unless the result is true.
            EXPECT_FLOAT_EQ(centre.x, 999.0f);
            continue;
        }
        EXPECT_NEAR(entry.x, c.entry.x, 1e-3f);
        EXPECT_NEAR(entry.y, c.entry.y, 1e-3f);
        EXPECT_FLOAT_EQ(centre.x, 0.0f);
        EXPECT_FLOAT_EQ(centre.y, 0.0f);
    }
}

TEST(GObjMotionTest, AccelerationFadesTowardTheSpeedLimitAndIsCapped)
{
    GObj atRest;
    Accelerate(atRest, Vector2(10.0f, 0.0f));
    EXPECT_FLOAT_EQ(atRest.GetVelocity().x, 10.0f);
    EXPECT_FLOAT_EQ(atRest.GetVelocity().y, 0.0f);

    GObj flatOut;
    flatOut.SetVelocityVector(Vector2(0.0f, -1900.0f));
    Accelerate(flatOut, Vector2(10.0f, 0.0f));
    // The headroom depends on the speed alone, not on its direction: at 1900 along -y even a
    // sideways push does nothing.
    EXPECT_FLOAT_EQ(flatOut.GetVelocity().x, 0.0f);

    GObj moving;
    moving.SetVelocity(950.0f, 0.0f);
    Accelerate(moving, Vector2(0.0f, 100.0f));
    EXPECT_FLOAT_EQ(moving.GetVelocity().x, 950.0f);
    // Only the added part is scaled, 100 x 0.866 = 86.6; the speed along x stays at 950.
    EXPECT_NEAR(moving.GetVelocity().y, 100.0f * Headroom(950.0f), 1e-3f);

    // Past the object's own cap the result is scaled to just under it.
    SlowObject slow;
    // From rest the whole 150 is applied, then the velocity is scaled back to just under 100, so a
    // later "below the maximum" comparison still holds.
    Accelerate(slow, Vector2(150.0f, 0.0f));
    EXPECT_NEAR(slow.GetVelocity().Length(), 100.0f * 0.9999999f, 1e-4f);
    EXPECT_LT(slow.GetVelocity().Length(), 100.0f);
}

TEST(GObjMotionTest, ThrustPushesAlongTheFacingAndRepairsABadDirection)
{
    GObj object;
    object.SetHeading(32.0f, false);              // facing -x, direction not yet turned
    object.MutableState().direction = Vector2(0.0f, -0.5f);   // no longer a unit vector
    object.Thrust(5.0f, 100.0f);
    // The direction has length 0.5, so it is rebuilt from the heading before the push. Used as it
    // stood, it would have given -2.5 along y.
    EXPECT_NEAR(object.GetVelocity().x, -5.0f, 1e-5f);
    EXPECT_NEAR(object.GetVelocity().y, 0.0f, 1e-5f);

    // A unit direction is used as it stands, even when the heading differs.
    GObj kept;
    kept.SetHeading(32.0f, false);
    kept.Thrust(5.0f, 100.0f);
    // A new object points along -y, and SetHeading with false leaves that direction alone, so the
    // push follows it and not the heading.
    EXPECT_NEAR(kept.GetVelocity().y, -5.0f, 1e-5f);

    // The maximum speed passed caps the thrust.
    for (int i = 0; i < 100; ++i)
        kept.Thrust(5.0f, 100.0f);
    // Without the cap, 101 pushes of 5 would add up to far more than 100. The speed settles just
    // under the limit instead.
    EXPECT_LT(kept.GetVelocity().Length(), 100.0f);
    EXPECT_GT(kept.GetVelocity().Length(), 99.99f);
}

// The difference between the wanted and the present velocity is the push, and it is scaled by the
// headroom. At rest it is applied in full; at 1000 only about 0.85 of it is, which leaves roughly
// 150 after one call.
TEST(GObjMotionTest, AcceleratingTowardAVelocityGetsThereAtRestAndLessWhenFast)
{
    GObj atRest;
    AccelerateToward(atRest, 30.0f, -40.0f);
    EXPECT_FLOAT_EQ(atRest.GetVelocity().x, 30.0f);
    EXPECT_FLOAT_EQ(atRest.GetVelocity().y, -40.0f);

    GObj fast;
    fast.SetVelocity(1000.0f, 0.0f);
    AccelerateToward(fast, 0.0f, 0.0f);
    EXPECT_NEAR(fast.GetVelocity().x, 1000.0f - 1000.0f * Headroom(1000.0f), 1e-2f);
    EXPECT_GT(fast.GetVelocity().x, 0.0f);
}

// One place serves both roles. It is declared before the roles that point to it, and those before
// the service that publishes them, so nothing published outlives what it refers to.
class GObjEnvironmentTest : public ::testing::Test {
protected:
    KvTest::RecordingPlace place;
    ObjectRoles session{.lighting = &place, .surroundings = &place};
    Brisk::ScopedService<const ObjectRoles> installed{session};
    ClientStarSystem system{nullptr, 9};
};

TEST_F(GObjEnvironmentTest, GravityPullsInSpaceAndAHeavyStarPushesAShipInWarp)
{
    place.system = &system;
    place.gravity = Vector2(0.0f, 200.0f);
    struct Case {
        int starType;
        bool inWarp;
        float expectedY;
    };
    // Gravity of 200 over a step of 0.1 s gives 20. The sign turns only when star type 8 and warp
    // come together; either alone still pulls.
    const Case cases[] = {{0, false, 20.0f}, {0, true, 20.0f}, {8, false, 20.0f}, {8, true, -20.0f}};
    for (const Case& c : cases) {
        system.SetStarType(c.starType);
        place.inWarp = c.inWarp;
        GObj object;
        object.SetPosition(10.0f, 20.0f);
        object.Tick(0.1);  // the step time
        ApplyEnvironment(object);
        EXPECT_NEAR(object.GetVelocity().y, c.expectedY, 1e-4f) << c.starType << c.inWarp;
        ASSERT_FALSE(place.gravityAsked.empty());
        // The list of questions grows over the cases, so the last entry is the one for this
        // object. Gravity is asked for at the object's own position.
        EXPECT_FLOAT_EQ(place.gravityAsked.back().a, 10.0f);
        EXPECT_FLOAT_EQ(place.gravityAsked.back().b, 20.0f);
        EXPECT_FLOAT_EQ(place.gravityAsked.back().c, GObj::kGravityRange);
    }
}

TEST_F(GObjEnvironmentTest, ASurfaceSlowsObjectsByItsFrictionAndNothingActsWithoutASession)
{
    place.onSurface = true;
    place.surfaceCoefficient = 2.0f;
    GObj object;
    object.MutableState().objectType = 2;
    object.Tick(0.1);
    // Set after the tick, so the step time is known and the velocity is exactly 100 when friction
    // is applied.
    object.SetVelocity(100.0f, 0.0f);
    ApplyEnvironment(object);
    // Friction asks for a change of 100 x 2 x 0.1 = 20 against the motion, which the headroom at
    // speed 100 trims to about 19.97.
    EXPECT_NEAR(object.GetVelocity().x, 100.0f - 20.0f * Headroom(100.0f), 1e-3f);
    ASSERT_EQ(place.coefficientAsked.size(), 1u);
    // The coefficient is asked for by object type, so different objects can slide differently on
    // one surface. Gravity is not asked for at all on a surface.
    EXPECT_EQ(place.coefficientAsked[0], 2);
    EXPECT_TRUE(place.gravityAsked.empty());

    // In space without a shown system nothing pulls.
    place.onSurface = false;
    ApplyEnvironment(object);
    EXPECT_TRUE(place.gravityAsked.empty());

    object.SetSession(nullptr);
    const Vector2 before = object.GetVelocity();
    ApplyEnvironment(object);
    EXPECT_FLOAT_EQ(object.GetVelocity().x, before.x);
}

TEST_F(GObjEnvironmentTest, AnObjectWalksBackAlongItsTrackToAFreeSpot)
{
    place.isFree = [](const Vector2& p) { return p.x <= 92.0f; };
    GObj object;
    object.SetPosition(100.0f, 0.0f);
    object.SetVelocity(1000.0f, 0.0f);
    // The object moves along +x, so walking back lowers x. The third spot asked about is the first
    // that is free, and the object is placed there.
    MoveToFreeSpot(object);
    EXPECT_FLOAT_EQ(object.GetX(), 92.0f);
    EXPECT_EQ(place.freeAsked.size(), 3u);
    // The question carries the object's radius, since the whole circle has to fit and not just its
    // centre.
    EXPECT_FLOAT_EQ(place.freeAsked[0].c, 32.0f);

    // With nowhere free in a hundred tries it stays where it was.
    place.freeAsked.clear();
    place.isFree = [](const Vector2&) { return false; };
    MoveToFreeSpot(object);
    EXPECT_FLOAT_EQ(object.GetX(), 92.0f);
    // The limit of 100 questions keeps a fully blocked place from looping for ever.
    EXPECT_EQ(place.freeAsked.size(), 100u);
}

TEST_F(GObjEnvironmentTest, TheBoundaryDistanceIsMeasuredFromTheStarsEdge)
{
    place.starRadius = 500.0f;
    GObj object;
    object.SetPosition(300.0f, 400.0f);
    // The object's radius is added to its distance from the origin and the star's radius taken
    // off: 500 + 32 - 500 = 32. At (0, 100) that would be 132 - 500 = -368, and the result is 368,
    // so the value does not tell inside from outside.
    EXPECT_FLOAT_EQ(DistanceToBoundary(object), std::fabs(500.0f + 32.0f - 500.0f));
    object.SetPosition(0.0f, 100.0f);
    EXPECT_FLOAT_EQ(DistanceToBoundary(object), 500.0f - 132.0f);

    // Without a session the star is taken to be 100 units wide.
    object.SetSession(nullptr);
    EXPECT_FLOAT_EQ(DistanceToBoundary(object), 32.0f);
}

}  // namespace
