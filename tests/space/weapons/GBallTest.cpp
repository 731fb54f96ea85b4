/*
 * The ball is tested as a shot that outlives its hits: it rolls by its speed, takes its state from
 * the server, bounces off the edge and passes through ships. The fixture installs a sound recorder
 * and a ShotWorld, so kicks and changes of holder can be read back after each call. Both records
 * grow through a test, so the order of the server states within it matters.
 */
#include "space/weapons/GBall.h"

#include "engine/core/ServiceSlot.h"
#include "game/SoundEffects.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace FileGBallTest {
namespace {

using Brisk::Vector2;
using KvTest::KindObject;
using KvTest::ShotWorld;

class SoundRecorder : public SoundEffects {
public:
    // Keeps each request in call order, so a test can tell both that a sound was asked for and
    // which one.
    void PlaySound(int soundId, int level) override { played.emplace_back(soundId, level); }
    std::vector<std::pair<int, int>> played;
};

class GBallTest : public ::testing::Test {
protected:
    GBallTest() { world.starRadius = 0.0f; }

    // The recorder stands before the service that points to it, so it is built first and destroyed
    // last.
    SoundRecorder sounds;
    Brisk::ScopedService<SoundEffects> installedSounds{sounds};
    ShotWorld world;
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};
};

TEST_F(GBallTest, IsALongLivedRoundShot)
{
    GBall ball;
    EXPECT_EQ(ball.State().objectType, GBall::kObjectType);
    EXPECT_FLOAT_EQ(ball.GetLifetime(), GBall::kLifetime);
    EXPECT_FLOAT_EQ(ball.GetRadius(), 24.0f);
    EXPECT_TRUE(ball.Is(ObjectKind::Ball));
    EXPECT_FALSE(ball.Traits().solidShot);
    EXPECT_FALSE(ball.ExpiresOnHit());
    EXPECT_FALSE(ball.HasHolder());
}

TEST_F(GBallTest, RollsFasterAsItSpeedsUpAndNotAtRest)
{
    struct Case {
        float speed;
        float frameTime;
    };
    // Frame 0 takes the factor 0.83 of the roll step (1) over the speed.
    const Case cases[] = {{100.0f, 0.0083f}, {400.0f, 0.002075f}, {1000.0f, 0.00083f}};
    for (const Case& c : cases) {
        GBall ball;
        ball.SetVelocity(c.speed, 0.0f);
        ball.UpdateFrameTime();
        EXPECT_NEAR(ball.GetFrameTime(), c.frameTime, 1e-7f) << c.speed;
    }
    // A ball at rest has no speed to divide the roll step by. Half a second would be plenty for a
    // rolling ball to change frames, but this one stays on frame 0.
    GBall still;
    still.SetPosition(0.0f, 1000.0f);
    still.Tick(0.5);
    EXPECT_EQ(still.GetCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(GBall::FrameTimeFactor(17), 1.32f);
    EXPECT_FLOAT_EQ(GBall::FrameTimeFactor(19), 2.3f);
}

TEST_F(GBallTest, TheServersStateMovesItAndAHardKickSounds)
{
    KindObject& player = world.Add(KindObject::Ship, 0.0f, 0.0f, 20.0f, {ShotList::Ships});
    // The state below names its holder as 0x34, the low byte of this id, and that is enough to
    // recognise the player.
    player.SetId(0x1234);
    world.playerShip = &player;
    GBall ball;
    ASSERT_TRUE(ball.ApplyServerState(BallState{.position = {100.0f, 0.0f}, .velocity = {180.0f, 0.0f}, .holder = 0x34, .heading = 5.0f, .lag = 0.5f}));
    // The position is carried forward by the lag: 100 + 180 x 0.5 = 190.
    EXPECT_FLOAT_EQ(ball.GetX(), 190.0f);
    EXPECT_FLOAT_EQ(ball.State().heading, 5.0f);
    EXPECT_TRUE(ball.HasHolder());
    EXPECT_TRUE(sounds.played.empty());
    ASSERT_EQ(world.ballHeld.size(), 1u);
    EXPECT_TRUE(world.ballHeld[0]);

    ASSERT_TRUE(ball.ApplyServerState(BallState{.position = {100.0f, 0.0f}, .velocity = {-300.0f, 0.0f}, .lag = 9.0f}));
    // The lag is held to 2.5 seconds.
    EXPECT_FLOAT_EQ(ball.GetX(), 100.0f - 750.0f);
    // The velocity of 180 made no sound, while the turn to -300 makes exactly one.
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].first, GBall::kKickSound);
    EXPECT_FALSE(world.ballHeld.back());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(ball.ApplyServerState(BallState{.position = {nan, 0.0f}}));
    EXPECT_FALSE(ball.ApplyServerState(BallState{.velocity = {5000.0f, 0.0f}}));
    EXPECT_FALSE(ball.ApplyServerState(BallState{.heading = std::numeric_limits<float>::infinity()}));
    // Still where the last good state put it, 100 - 300 x 2.5 = -650, so a refused state changes
    // nothing of the position.
    EXPECT_FLOAT_EQ(ball.GetX(), -650.0f);
}

TEST_F(GBallTest, BouncesOffTheEdgeAndRollsThroughShips)
{
    GBall ball;
    ball.SetPosition(4960.0f, 0.0f);
    ball.SetVelocity(1000.0f, 0.0f);
    ball.Tick(0.02);
    EXPECT_TRUE(ball.IsActive());
    // The ball comes back with 0.6 of its speed.
    EXPECT_NEAR(ball.GetVelocity().x, -600.0f, 1e-3f);

    KindObject& ship = world.Add(KindObject::Ship, 0.0f, 1000.0f, 20.0f, {ShotList::Targets});
    GBall rolling;
    // Ball and ship already overlap: the centres are 20 apart and the radii are 24 and 20.
    rolling.SetPosition(-20.0f, 1000.0f);
    rolling.SetVelocity(500.0f, 0.0f);
    rolling.Tick(0.01);
    EXPECT_TRUE(rolling.IsActive());
    // The ship is marked as hit, but the ball keeps rolling and shows no sparks.
    EXPECT_NE(ship.State().lastHitTime, 0u);
    EXPECT_TRUE(world.Effects().empty());
}

}  // namespace

}  // namespace FileGBallTest
