/*
 * Steps the beam weapons against round objects in a prepared world and checks where they reach,
 * whom they pick, how they end and what they draw. A test puts the weapon's item code on mount 0
 * of the shared shooter, gives the beam that shooter and then ticks it. Sparks and removals are
 * read back from the world's records. Putting 0 on the mount is how the tests make a beam stop
 * firing. The drawing tests place the beam through a simple projection first and then look at
 * single pixels.
 */
#include "engine/core/ServiceSlot.h"
#include "platform/video/Surface.h"
#include "space/WorldProjection.h"
#include "space/weapons/GDeathRay.h"
#include "space/weapons/GLaser.h"
#include "space/weapons/GPlasmaBeam.h"
#include "space/weapons/GTractorBeam.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace FileBeamsTest {
namespace {

using Brisk::Vector2;
using KvTest::KindObject;
using KvTest::ShotWorld;

constexpr float kStep = 0.01f;

// The shooter of the beams: a ship at (0, 1000) facing +y, its first mount firing.
class BeamsTest : public ::testing::Test {
protected:
    // Headings divide the circle into 128, so 64 is a half turn from heading 0. Mount 0 starts
    // with the laser's code; tests of other beams overwrite it before they tick.
    BeamsTest()
    {
        world.starRadius = 0.0f;
        shooter.SetPosition(0.0f, 1000.0f);
        shooter.SetHeading(64.0f, true);
        shooter.SetStatusCode(0, GLaser::kLaserItemCode);
    }

    ShotWorld world;
    // Stands between world and shooter on purpose: it refers to the world's roles, and the
    // shooter's initialiser then runs with those roles already installed.
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};
    KvTest::RoundObject& shooter = world.Add(KindObject::Ship, 0.0f, 1000.0f, 20.0f, {ShotList::Ships});
};

// Three objects lie on the line. The friend at 1100 carries owner 7, the laser's own, and is
// passed over although it is nearest. The turret at 1200 is hit before the ship at 1400. Its
// centre is 5 off the line, so the beam ends at 1200 - 29.58, about 1170.42, on the rim and not at
// the centre.
TEST_F(BeamsTest, ALaserEndsAtTheNearestHostileItCrossesAndShowsSparks)
{
    world.Add(KindObject::Ship, 0.0f, 1400.0f, 20.0f, {ShotList::Ships, ShotList::Targets});
    world.Add(KindObject::Turret, 5.0f, 1200.0f, 30.0f, {ShotList::Targets});
    KindObject& friendShip = world.Add(KindObject::Ship, 0.0f, 1100.0f, 20.0f, {ShotList::Targets});
    friendShip.MutableState().ownerId = 7;
    GLaser& laser = world.Enter(new GLaser(4, 7, 800.0f, 0), {});
    laser.SetShooter(&shooter);
    laser.Tick(kStep);
    EXPECT_NEAR(laser.GetStart().y, 1024.0f, 1e-3f);
    // The turret's circle: entered where y = 1200 - sqrt(30^2 - 5^2).
    EXPECT_NEAR(laser.GetEnd().y, 1200.0f - std::sqrt(875.0f), 1e-2f);
    // Eleven ticks in all leave a single effect, so sparks appear at intervals and not on each
    // tick.
    for (int i = 0; i < 10; ++i)
        laser.Tick(kStep);
    ASSERT_EQ(world.Effects().size(), 1u);
    EXPECT_EQ(world.Effects()[0].name, "Sparks");

    // Nothing in the way: the full length.
    GLaser& open = world.Enter(new GLaser(4, 7, 800.0f, 0), {});
    world.RemoveListed(ShotList::Targets);
    open.SetShooter(&shooter);
    open.Tick(kStep);
    // The length counts from the shooter's centre, 1000 + 800 = 1800, although the visible beam
    // starts 24 units ahead at 1024.
    EXPECT_NEAR(open.GetEnd().y, 1800.0f, 1e-3f);
}

TEST_F(BeamsTest, ALaserThatStopsFiringFadesItsTrailThenLeaves)
{
    world.triggers[0] = true;
    world.playerShip = &shooter;
    GLaser& laser = world.Enter(new GLaser(4, 7, 800.0f, 0), {});
    laser.SetShooter(&shooter);
    for (int i = 0; i < 5; ++i)
        laser.Tick(kStep);
    // Five ticks fill the trail to its limit, so the fade below starts from a full trail.
    EXPECT_EQ(laser.GetTrail().size(), GLaser::kTrailLength);
    shooter.SetStatusCode(0, 0);
    laser.Tick(kStep);
    // Inactive is not the same as removed: the laser stops at once but has to be ticked further
    // for its trail to run out.
    EXPECT_FALSE(laser.IsActive());
    size_t steps = 0;
    // The bound of 10 ends the loop if the laser is never removed; the count check below then
    // fails instead of the test hanging.
    while (world.removed.empty() && steps < 10) {
        laser.Tick(kStep);
        ++steps;
    }
    // Three fading steps, then the session removes it.
    EXPECT_EQ(steps, 4u);
    EXPECT_TRUE(laser.GetTrail().empty());

    // A laser that was never given a shooter has nothing to fire from and goes inactive on its
    // first tick.
    GLaser& orphan = world.Enter(new GLaser(4, 7, 800.0f, 0), {});
    orphan.Tick(kStep);
    EXPECT_FALSE(orphan.IsActive());
}

// The reach ahead comes to 250 + 90 + 20 + 200 = 560, so 559 is held and 561 is not. Behind the
// shooter the limit is shorter: 559 is lost there while 100 is still held.
TEST_F(BeamsTest, ATractorBeamHoldsAheadToItsReachAndLetsGoBehind)
{
    shooter.SetStatusCode(0, GTractorBeam::kTractorItemCode);
    const float length = 400.0f;
    const float r = 20.0f;
    // From the beam's start: 250 + 90 + r + length / 2 straight ahead.
    const float hold = 250.0f + 90.0f + r + length / 2.0f;
    struct Case {
        float distance;
        bool ahead;
        bool outOfReach;
    };
    const Case cases[] = {{hold - 1.0f, true, false}, {hold + 1.0f, true, true}, {hold - 1.0f, false, true}, {100.0f, false, false}};
    for (const Case& c : cases) {
        GTractorBeam& beam = world.Enter(new GTractorBeam(0, 7, length, 0), {});
        beam.SetShooter(&shooter);
        beam.Tick(kStep);
        const float y = 1024.0f + (c.ahead ? c.distance : -c.distance);
        // The target is added after the tick and to no list, so the beam does not find it by
        // itself; IsOutOfReach is asked about it directly.
        KindObject& target = world.Add(KindObject::Ship, 0.0f, y, r, {});
        EXPECT_EQ(beam.IsOutOfReach(shooter, target), c.outOfReach) << c.distance << " " << c.ahead;
    }
}

TEST_F(BeamsTest, ATractorBeamGrabsAShipAlongItAndPullsIt)
{
    shooter.SetStatusCode(0, GTractorBeam::kTractorItemCode);
    KindObject& target = world.Add(KindObject::Ship, 10.0f, 1300.0f, 20.0f, {ShotList::Ships});
    GTractorBeam& beam = world.Enter(new GTractorBeam(0, 7, 400.0f, 0), {});
    beam.SetShooter(&shooter);
    // Allows 11 ticks for the grab and another 11 below for the pull, without fixing the exact
    // tick at which either starts.
    for (int i = 0; i < 11; ++i)
        beam.Tick(kStep);
    ASSERT_EQ(beam.GetTargetId(), target.GetId());
    for (int i = 0; i < 11; ++i)
        beam.Tick(kStep);
    // Once it holds a target the beam bends to it: the end lies at the target's x of 10 while the
    // shooter faces along x = 0.
    EXPECT_NEAR(beam.GetEnd().x, 10.0f, 1e-3f);
    // Pulled back towards the grab point ahead of the shooter.
    EXPECT_LT(target.GetVelocity().y, 0.0f);
    // The pull works on both ships. The target comes back and the shooter is drawn forward.
    EXPECT_GT(shooter.GetVelocity().y, 0.0f);

    // The target leaves the session: released.
    world.space.RemoveObject(&target);
    beam.Tick(kStep);
    // An id of -1 means no target. Losing the target does not end the beam, which stops only once
    // the mount is cleared below.
    EXPECT_EQ(beam.GetTargetId(), -1);
    shooter.SetStatusCode(0, 0);
    beam.Tick(kStep);
    EXPECT_FALSE(beam.IsActive());
}

TEST_F(BeamsTest, TheDeathRayShowsSparksOnHostilesItOverlapsAndGoesWithItsMount)
{
    shooter.SetStatusCode(0, GDeathRay::kDeathRayItemCode);
    world.Add(KindObject::Ship, 0.0f, 1064.0f, 20.0f, {ShotList::Targets});
    // A planet at the same spot as the ship and in the same list. The single effect counted below
    // shows that it draws no sparks.
    world.Add(KindObject::Planet, 0.0f, 1064.0f, 20.0f, {ShotList::Targets});
    GDeathRay& ray = world.Enter(new GDeathRay(7, 0), {});
    // The ray stays hidden until it has been ticked with a shooter, which places it 64 units
    // ahead, at 1000 + 64.
    EXPECT_TRUE(ray.IsHidden());
    ray.SetShooter(&shooter);
    for (int i = 0; i < 6; ++i)
        ray.Tick(kStep);
    EXPECT_FALSE(ray.IsHidden());
    EXPECT_NEAR(ray.GetY(), 1064.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ray.State().heading, 64.0f);
    ASSERT_EQ(world.Effects().size(), 1u);
    shooter.SetStatusCode(0, 0);
    ray.Tick(kStep);
    // Unlike the laser, the ray has no trail to fade: the first tick after the mount is cleared
    // removes it.
    ASSERT_EQ(world.removed.size(), 1u);
    EXPECT_EQ(world.removed[0], &ray);
}

}  // namespace

namespace {

TEST_F(BeamsTest, TheGravitonBeamChainsUpToThreeTargetsAndDropsThoseBehind)
{
    shooter.SetStatusCode(0, GPlasmaBeam::kGravitonItemCode);
    std::vector<KindObject*> ships;
    // The ships run from (0, 1200) to (80, 1440), each farther away than the one before, so
    // ships[0] is the nearest. Five candidates for three places show that the limit holds.
    for (int i = 0; i < 5; ++i)
        ships.push_back(&world.Add(KindObject::Ship, 20.0f * static_cast<float>(i), 1200.0f + 60.0f * static_cast<float>(i), 20.0f,
                                   {ShotList::Targets}));
    GPlasmaBeam& beam = world.Enter(new GPlasmaBeam(3, 7, 300.0f, 0), {});
    beam.SetShooter(&shooter);
    for (int i = 0; i < 60; ++i)
        beam.Tick(kStep);
    EXPECT_TRUE(beam.IsDrawable());
    ASSERT_EQ(beam.GetTargetCount(), GPlasmaBeam::kMaxTargets);
    // Nearest first, each chain ending on its target.
    EXPECT_EQ(beam.GetTargetId(0), ships[0]->GetId());
    EXPECT_NEAR(beam.GetChain(0)[15].y, 1200.0f, 0.1f);
    EXPECT_FALSE(world.Effects().empty());

    // The first target moves behind the shooter: dropped, the others move up.
    ships[0]->SetPosition(0.0f, 700.0f);
    beam.Tick(kStep);
    EXPECT_FALSE(beam.HasTarget(ships[0]->GetId()));
    EXPECT_EQ(beam.GetTargetId(0), ships[1]->GetId());

    // A target forgotten by the session leaves an empty slot until the next drop.
    beam.ForgetTarget(ships[1]->GetId());
    // In this beam 0 marks an empty slot, where the tractor beam uses -1. ForgetTarget only blanks
    // the slot; DropLostTargets closes the gap, so callers must cope with a 0 in between.
    EXPECT_EQ(beam.GetTargetId(0), 0);
    beam.DropLostTargets();
    EXPECT_NE(beam.GetTargetId(0), 0);

    shooter.SetStatusCode(0, 0);
    beam.Tick(kStep);
    EXPECT_FALSE(beam.IsActive());
    EXPECT_EQ(world.removed.back(), &beam);
}

// The chain starts 30 units ahead of the shooter at 1030, and point i lies at (i + 1) / 16 of the
// length. Index 15 is thus the far end at 1350 and index 7 the middle at 1190, where a tolerance
// of 2 leaves room for the jitter. Chain 0 is filled even though the target count is 0.
TEST_F(BeamsTest, TheGravitonBeamWithoutTargetsReachesStraightOut)
{
    shooter.SetStatusCode(0, GPlasmaBeam::kGravitonItemCode);
    GPlasmaBeam beam(3, 7, 320.0f, 0);
    beam.SetShooter(&shooter);
    beam.Tick(kStep);
    EXPECT_EQ(beam.GetTargetCount(), 0);
    // The 16th point is not jittered: origin + facing x length.
    EXPECT_NEAR(beam.GetChain(0)[15].y, 1030.0f + 320.0f, 1e-3f);
    EXPECT_NEAR(beam.GetChain(0)[15].x, 0.0f, 1e-3f);
    EXPECT_NEAR(beam.GetChain(0)[7].y, 1030.0f + 160.0f, 2.0f);
}

}  // namespace

namespace {

// World (x, y) shows at (x + 10, y - 1000).
class ShiftedView : public WorldProjection {
public:
    // The shooter at (0, 1000) lands at (10, 0), so a beam fired straight ahead runs down screen
    // column 10.
    void WorldToScreen(float x, float y, int32_t& sx, int32_t& sy) const override
    {
        sx = static_cast<int32_t>(x) + 10;
        sy = static_cast<int32_t>(y) - 1000;
    }
};

// Packs the colour without alpha, which is why the tests mask pixels with 0xFFFFFF before
// comparing.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r << 16 | g << 8 | b;
}

TEST_F(BeamsTest, ALaserDrawsItsTrailBrighteningTowardsTheNewestAndFadesWhenItStops)
{
    world.triggers[0] = true;
    world.playerShip = &shooter;
    ShiftedView view;
    GLaser& laser = world.Enter(new GLaser(4, 7, 800.0f, 0), {});
    laser.SetShooter(&shooter);
    laser.SetClipRect(Brisk::Rect{0, 0, 64, 64});
    // Each call places the laser anew and draws on an empty surface, so nothing remains from an
    // earlier picture. Pixel (10, 40) is the world point (0, 1040), just past the beam's start at
    // 1024.
    auto drawn = [&laser, &view] {
        laser.PlaceOnScreen(view);
        Platform::Surface surface(64, 64, 0);
        laser.DrawBeam(&surface);
        return surface.Pixel(10, 40) & 0xFFFFFF;
    };

    laser.Tick(kStep);
    EXPECT_EQ(drawn(), 0u);  // no trail yet
    laser.Tick(kStep);
    // One past segment and the current one: the newest line ends at (c / 16)^2.
    EXPECT_EQ(drawn(), Rgb(254, 42, 2));
    for (int i = 0; i < 3; ++i)
        laser.Tick(kStep);
    // A longer trail leaves this pixel as it was, because the newest line is the brightest and
    // covers the older ones.
    EXPECT_EQ(drawn(), Rgb(254, 42, 2));

    shooter.SetStatusCode(0, 0);
    laser.Tick(kStep);
    // Three entries left and no current segment: two thirds of the sweep.
    const uint32_t fading = drawn();
    // For red, the full sweep value 255 gives (255 / 16)^2 = 254. Two thirds of it is 170, and
    // (170 / 16)^2 = 112.9 is cut to 112.
    EXPECT_EQ(fading, Rgb(112, 18, 1));
    laser.Tick(kStep);
    laser.Tick(kStep);
    // One entry of a laser that no longer fires draws nothing.
    EXPECT_EQ(drawn(), 0u);
}

}  // namespace

namespace {

TEST_F(BeamsTest, TheGravitonBeamDrawsItsStrandsOnceItHasStepped)
{
    shooter.SetStatusCode(0, GPlasmaBeam::kGravitonItemCode);
    ShiftedView view;
    GPlasmaBeam beam(3, 7, 320.0f, 0);
    beam.SetShooter(&shooter);
    beam.SetClipRect(Brisk::Rect{0, 0, 64, 400});
    auto count = [&beam, &view](uint32_t colour) {
        beam.PlaceOnScreen(view);
        Platform::Surface surface(64, 400, 0);
        beam.DrawBeam(&surface);
        int n = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 64; ++x)
                n += (surface.Pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        return n;
    };
    // Before the first tick the beam has no chain to draw, so the picture stays empty.
    EXPECT_EQ(count(Rgb(175, 228, 255)), 0);
    beam.Tick(kStep);
    // The core in the beam's colour down the chain, the outer strand 80 darker.
    EXPECT_GT(count(Rgb(175, 228, 255)), 200);
    // The outer strand lies 80 below the core in red and green and 16 below it in blue. It is
    // asked for fewer pixels than the core, which runs down about 320 rows.
    EXPECT_GT(count(Rgb(95, 148, 239)), 20);
}

}  // namespace

}  // namespace FileBeamsTest
