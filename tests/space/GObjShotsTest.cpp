/*
 * Checks what launching shots from an object produces: one launch record per shot and a single
 * sound for the whole salvo. The launch goes through the session's world to its carrier, here a
 * recorder, and the sound goes to a recording sound service, so each test fires once and then
 * reads both lists. A launch without a session shows that the two paths are separate.
 */
#include "space/GObj.h"

#include "client/sound/SoundManager.h"
#include "engine/core/ServiceSlot.h"
#include "game/SoundEffects.h"
#include "space/world/OutboxCarrier.h"
#include "space/world/SpaceWorld.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <variant>
#include <vector>

namespace FileGObjShotsTest {
namespace {

using Brisk::Vector2;

// Records the sounds played.
class SoundRecorder : public SoundEffects {
public:
    void PlaySound(int soundId, int level) override { played.emplace_back(soundId, level); }
    std::vector<std::pair<int, int>> played;
};

// Carries out the shots a world's objects launch by recording them.
class LaunchRecorder : public OutboxCarrier {
public:
    void CarryOut(const WorldRecord& record) override
    {
        // A world record can hold other kinds of request; get_if gives null for those and they are
        // passed over.
        if (const auto* shot = std::get_if<ShotLaunch>(&record))
            shots.push_back(*shot);
    }
    std::vector<ShotLaunch> shots;
};

class GObjShotsTest : public ::testing::Test {
protected:
    // The launcher is declared before the world, so it is built before the world learns of it and
    // outlives the world on destruction.
    GObjShotsTest() { world.SetCarrier(&launcher); }

    SoundRecorder sounds;
    Brisk::ScopedService<SoundEffects> installedSounds{sounds};
    KvTest::FixedViewpoint viewpoint;
    LaunchRecorder launcher;
    SpaceWorld world{800, 600, nullptr};
    ObjectRoles session{.world = &world, .viewpoint = &viewpoint};
    Brisk::ScopedService<const ObjectRoles> installed{session};
};

TEST_F(GObjShotsTest, OneShotFliesAlongTheVelocityFromAheadOfTheShooter)
{
    GObj dome;
    dome.SetPosition(10.0f, 20.0f);
    dome.MutableState().team = 6;
    const float lag = 0.25f;
    SpawnShotToward(dome, Vector2(0.0f, 300.0f), &lag, 201, 1, 3);
    ASSERT_EQ(launcher.shots.size(), 1u);
    const ShotLaunch& shot = launcher.shots[0];
    EXPECT_EQ(shot.shooter, &dome);
    EXPECT_EQ(shot.shotKind, 201);
    EXPECT_EQ(shot.ownerId, dome.GetId());
    EXPECT_EQ(shot.team, 6);
    EXPECT_NEAR(shot.start.x, 10.0f, 1e-5f);
    // The shot starts 33 units from the shooter's centre along its velocity: 20 + 33 = 53, with x
    // unchanged.
    EXPECT_NEAR(shot.start.y, 53.0f, 1e-5f);
    EXPECT_NEAR(shot.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(shot.velocity.y, 300.0f, 1e-4f);
    // A turn has 128 steps and heading 0 points to negative y, so flying along positive y is half
    // a turn, 64.
    EXPECT_FLOAT_EQ(shot.heading, 64.0f);
    EXPECT_FLOAT_EQ(shot.catchUpTime, 0.25f);
    EXPECT_FLOAT_EQ(shot.catchUpRate, 0.04f);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0], std::make_pair(91, 127));
}

TEST_F(GObjShotsTest, AShotWithoutVelocityPointsAlongXAndStandsStill)
{
    GObj dome;
    SpawnShotToward(dome, Vector2(0.0f, 0.0f), nullptr, 200, 1, 0);
    ASSERT_EQ(launcher.shots.size(), 1u);
    // A zero vector has no direction to normalise, so the start falls back to the x axis: 0 + 33.
    // The null lag becomes a catch-up time of 0.
    EXPECT_FLOAT_EQ(launcher.shots[0].start.x, 33.0f);
    EXPECT_FLOAT_EQ(launcher.shots[0].start.y, 0.0f);
    EXPECT_FLOAT_EQ(launcher.shots[0].velocity.Length(), 0.0f);
    EXPECT_FLOAT_EQ(launcher.shots[0].catchUpTime, 0.0f);
}

TEST_F(GObjShotsTest, SeveralShotsFanOutAtOneSpeedAndSoundByThePlayersDistance)
{
    GObj player;
    player.SetPosition(0.0f, 2000.0f);
    viewpoint.playerShip = &player;
    GObj dome;
    SpawnShotToward(dome, Vector2(400.0f, 0.0f), nullptr, 202, 4, 1);
    ASSERT_EQ(launcher.shots.size(), 4u);
    // Below any result of atan2, so the first shot always passes the order check. Firing along
    // positive x keeps the fan around angle 0, away from the jump at half a turn.
    float previous = -10.0f;
    for (const ShotLaunch& shot : launcher.shots) {
        EXPECT_NEAR(shot.velocity.Length(), 400.0f, 1e-3f);
        EXPECT_NEAR((shot.start - dome.GetPosition()).Length(), 33.0f, 1e-4f);
        // The shots leave in order around the direction, evenly spaced and mirrored.
        const float angle = std::atan2(shot.velocity.y, shot.velocity.x);
        EXPECT_GT(angle, previous);
        previous = angle;
    }
    const float first = std::atan2(launcher.shots[0].velocity.y, launcher.shots[0].velocity.x);
    const float last = std::atan2(launcher.shots[3].velocity.y, launcher.shots[3].velocity.x);
    EXPECT_NEAR(first, -last, 1e-5f);
    EXPECT_LT(first, 0.0f);

    // More shots are heard from farther away: four of them divide the distance by 2 * 0.5 + 2 = 3,
    // so 2000 counts as about 667.
    const int expected = std::min(180, SoundManager::DistanceVolume(50, 200, 2000.0f / (std::sqrt(4.0f) * 0.5f + 2.0f), 32.0f, 4000.0f));
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0], std::make_pair(91, expected));
    // Makes sure that the distance set the level here and not the cap of 180.
    EXPECT_LT(expected, 180);
}

// Stays off the fixture, which would install a session. Two shots are asked for, yet one sound is
// played.
TEST(GObjShotsNoSessionTest, WithoutASessionNoShotIsMadeButTheSoundPlays)
{
    SoundRecorder sounds;
    Brisk::ScopedService<SoundEffects> installedSounds{sounds};
    GObj dome;
    SpawnShotToward(dome, Vector2(1.0f, 0.0f), nullptr, 200, 2, 0);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0], std::make_pair(91, 127));
}

}  // namespace

}  // namespace FileGObjShotsTest
