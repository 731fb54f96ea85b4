/*
 * Checks the behaviour shared by space objects: starting values, velocity and heading limits,
 * ticking with lag, status codes, removal, placement, tint, light and sprites. Tests without a
 * session show what an object does by itself; the others install a session whose fakes supply the
 * world, the light, the surroundings and the viewpoint. An object given to the world belongs to it
 * from then on: removal marks it at once, and the world destroys it at its next step. The drawing
 * tests also read and restore the global draw colour, so their order of calls matters.
 */
#include "space/GObj.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpaceView.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/ObjectDrawPass.h"
#include "space/WorldProjection.h"
#include "space/world/SpaceWorld.h"
#include "tests/engine/TestHost.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/BlitFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Brisk::Vector2;

class GObjTest : public ::testing::Test {
protected:
    KvTest::RecordingPlace place;
    KvTest::FixedViewpoint viewpoint;
    // No session carries its requests out: they wait in its outbox.
    SpaceWorld world{800, 600, nullptr};
    ObjectRoles session{.world = &world, .lighting = &place, .surroundings = &place, .viewpoint = &viewpoint};
    // Installed before a test body runs, so that the objects made there find this session as they
    // are built.
    Brisk::ScopedService<const ObjectRoles> installed{session};
};

TEST(GObjNoSessionTest, ANewObjectStartsFromTheDefaultsWithTheNextClientId)
{
    GObj first;
    GObj second;
    // Ids come from a running counter shared with other tests, so only the lower bound and the
    // distance between neighbours can be checked.
    EXPECT_GE(first.GetId(), GObj::kFirstClientId);
    EXPECT_EQ(second.GetId(), first.GetId() + 1);
    // Peeking does not use up an id; it names the one the next object would get.
    EXPECT_EQ(PeekNextObjectId(), second.GetId() + 1);
    EXPECT_EQ(first.State().objectType, 15);
    EXPECT_FLOAT_EQ(first.State().health, 1000.0f);
    EXPECT_FLOAT_EQ(first.State().heading, 0.0f);
    EXPECT_FLOAT_EQ(first.State().direction.x, 0.0f);
    // Heading 0 points to negative y, which is up where y grows down the screen. The heading
    // checks below rest on this.
    EXPECT_FLOAT_EQ(first.State().direction.y, -1.0f);
    EXPECT_EQ(first.GetTypeName(), "gobj");
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(first.State().removed);
    EXPECT_EQ(first.State().location, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(first.State().engagementTimer, -1.0f);
    EXPECT_FLOAT_EQ(first.State().catchUpRate, 0.06f);
    EXPECT_TRUE(first.State().hoverTooltip);
    EXPECT_EQ(first.State().session, nullptr);

    // Without a session removal and the engagement timer do nothing.
    first.RemoveFromArena();
    SetEngagementTimer(first, 60.0f);
    EXPECT_FLOAT_EQ(first.State().engagementTimer, -1.0f);
}

TEST(GObjNoSessionTest, VelocityBeyondTheLimitIsRefused)
{
    struct Case {
        float vx, vy;
        bool stored;
    };
    // The limit of 1900 is inclusive and holds for each component by itself: (-1900, 1900) is
    // stored although its length is about 2687. NaN and infinity have to be caught as well, since
    // they would spread into the position with the next tick.
    const Case cases[] = {
        {1900.0f, 0.0f, true},     {-1900.0f, 1900.0f, true}, {1900.5f, 0.0f, false},
        {0.0f, -2000.0f, false},   {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
        {0.0f, std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& c : cases) {
        GObj object;
        // Gives the object a known velocity first, so that a refusal shows as 3 and 4 both kept,
        // not only the component that was out of range.
        object.SetVelocity(3.0f, 4.0f);
        object.SetVelocity(c.vx, c.vy);
        const Vector2 v = object.GetVelocity();
        if (c.stored) {
            EXPECT_FLOAT_EQ(v.x, c.vx) << c.vx << "," << c.vy;
            EXPECT_FLOAT_EQ(v.y, c.vy) << c.vx << "," << c.vy;
        } else {
            EXPECT_FLOAT_EQ(v.x, 3.0f) << c.vx << "," << c.vy;
            EXPECT_FLOAT_EQ(v.y, 4.0f) << c.vx << "," << c.vy;
        }
    }
}

TEST(GObjNoSessionTest, HeadingsWrapIntoOneTurn)
{
    struct Case {
        float from, set, expected;
    };
    // Headings are taken modulo 128: 1000 - 7 * 128 = 104, and -1 comes up from below as 127. A
    // float as large as 1e30 is a whole multiple of 128 and gives 0. NaN has no remainder, so it
    // is replaced by 0.
    const Case cases[] = {{0.0f, 128.0f, 0.0f},  {0.0f, 130.0f, 2.0f},   {0.0f, -1.0f, 127.0f},
                          {0.0f, 1000.0f, 104.0f}, {0.0f, 1e30f, 0.0f}, {0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        GObj object;
        object.SetHeading(c.set, false);
        EXPECT_FLOAT_EQ(object.State().heading, c.expected) << c.set;
        // Without the flag the direction stays where it was.
        EXPECT_FLOAT_EQ(object.State().direction.y, -1.0f) << c.set;
    }

    GObj turned;
    // Turning back from 0 passes through the wrap: 0 - 0.5 becomes 127.5.
    turned.Rotate(-0.5f);
    EXPECT_FLOAT_EQ(turned.State().heading, 127.5f);
    // A quarter turn of 32 leads from up to the left, so headings grow anticlockwise on the
    // screen. A second quarter through Rotate reaches 64 and points down, which shows that Rotate
    // turns the direction along with the heading.
    turned.SetHeading(32.0f, true);
    EXPECT_NEAR(turned.State().direction.x, -1.0f, 1e-6f);
    EXPECT_NEAR(turned.State().direction.y, 0.0f, 1e-6f);
    turned.Rotate(32.0f);
    EXPECT_NEAR(turned.State().direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.State().direction.y, 1.0f, 1e-6f);
}

TEST(GObjNoSessionTest, ANewObjectMakesUpItsLagOverTheNextTicks)
{
    GObj object;
    object.SetVelocity(100.0f, 0.0f);
    // The lag is a debt of time. Each tick adds the share catchUpRate of what is left, 0.06 by
    // default, to its own step, which spreads the jump over many ticks.
    SetCatchUpTime(object, 1.0f);
    object.Tick(0.01);
    // 0.01 + 0.06 * 1.0 = 0.07 seconds of movement, so 100 units per second give 7 units, and 0.94
    // of the lag remains.
    EXPECT_NEAR(object.State().stepTime, 0.07f, 1e-6f);
    EXPECT_NEAR(object.GetX(), 7.0f, 1e-4f);
    EXPECT_NEAR(object.State().catchUpTime, 0.94f, 1e-6f);
    // Age counts the tick's own length only; the time made up does not make the object older.
    EXPECT_FLOAT_EQ(object.GetAge(), 0.01f);

    object.Tick(0.01);
    // The share is taken from the remainder, so the lag shrinks by the factor 0.94 and would never
    // reach 0 by itself. That is why a tiny rest has to be dropped.
    EXPECT_NEAR(object.State().catchUpTime, 0.94f * 0.94f, 1e-6f);
    EXPECT_FLOAT_EQ(object.GetAge(), 0.02f);

    // The rest is dropped once it is too small to matter.
    SetCatchUpTime(object, 0.000009f);
    EXPECT_FLOAT_EQ(object.State().catchUpTime, 0.0f);
    SetCatchUpTime(object, 0.0001f);
    // The limit is exclusive: exactly 0.0001 no longer counts as lag, 0.00011 still does.
    EXPECT_FALSE(HasCatchUpTime(object));
    SetCatchUpTime(object, 0.00011f);
    EXPECT_TRUE(HasCatchUpTime(object));
}

TEST(GObjNoSessionTest, TicksOfNoLengthStillStepAndObjectsAtRestStayPut)
{
    GObj object;
    object.SetPosition(5.0f, 6.0f);
    // A length of zero or below is replaced by the smallest step, so stepTime stays positive even
    // if the clock stands still or runs backwards.
    object.Tick(0.0);
    EXPECT_FLOAT_EQ(object.State().stepTime, GObj::kMinStepTime);
    object.Tick(-1.0);
    EXPECT_FLOAT_EQ(object.State().stepTime, GObj::kMinStepTime);
    object.Tick(0.5);
    EXPECT_FLOAT_EQ(object.GetX(), 5.0f);
    EXPECT_FLOAT_EQ(object.GetY(), 6.0f);

    // Slow enough to count as resting. Over 1000 seconds this would add 0.00005 to x, more than
    // the float comparison tolerates, so a drift would be noticed.
    object.SetVelocityVector(Vector2(0.00000005f, 0.00000005f));
    object.Tick(1000.0);
    EXPECT_FLOAT_EQ(object.GetX(), 5.0f);

    object.SetVelocity(-10.0f, 20.0f);
    object.Tick(0.5);
    // 5 - 10 * 0.5 = 0, and y goes from 6 to 6 + 20 * 0.5 = 16.
    EXPECT_FLOAT_EQ(object.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(object.GetY(), 16.0f);
}

TEST(GObjNoSessionTest, ALitObjectTurnsItsDirectionToItsHeadingAsItMoves)
{
    GObj object;
    // Leaves heading and direction apart on purpose: the heading is 64, but the direction still
    // points up. An unlit tick keeps it so; a lit one brings the direction round to the heading,
    // even with no velocity set.
    object.SetHeading(64.0f, false);
    object.Tick(0.01);
    EXPECT_FLOAT_EQ(object.State().direction.y, -1.0f);
    object.SetLighting(true, false);
    object.Tick(0.01);
    EXPECT_NEAR(object.State().direction.y, 1.0f, 1e-6f);
}

TEST(GObjNoSessionTest, ARollingObjectSpinsOneCircumferencePerTurnOfItsFrames)
{
    KvTest::TestHost host;
    GObj bare;
    PrepareSpinFrames(bare);
    // Without frames the default radius of 32 is used and the circumference is not divided, about
    // 201 units.
    EXPECT_NEAR(bare.State().rollDistance, 32.0f * 6.2831853f, 1e-3f);

    GObj ball;
    for (int i = 0; i < 4; ++i)
        ball.AddFrame(KvTest::MakeBitmap(16, 16, [](int, int) { return 0xFF808080u; }).release(), false);
    // One frame gets a different light factor, so that the loop below proves that preparing the
    // frames resets it to 1.
    ball.GetFrame(2)->SetLightFactor(0.25f);
    PrepareSpinFrames(ball);
    // Frames 16 wide give a radius of 8. The circumference of about 50.3 is shared by four frames,
    // so the ball rolls about 12.6 units for each.
    EXPECT_NEAR(ball.State().rollDistance, 8.0f * 6.2831853f / 4.0f, 1e-4f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ball.GetFrame(i)->UsesGlobalLight()) << i;
        EXPECT_FLOAT_EQ(ball.GetFrame(i)->LightFactor(), 1.0f) << i;
    }
}

TEST_F(GObjTest, StatusCodesCloakAndEndTheObjectsLoopingSounds)
{
    GObj object;
    EXPECT_EQ(object.State().session, &session);
    EXPECT_FALSE(IsCloaked(object));
    object.SetStatusCode(1, GObj::kCloakCode);
    EXPECT_TRUE(IsCloaked(object));
    // There are three slots, 0 to 2. Indexes outside them, such as 3 and -1, read as 0 and do not
    // reach past the array.
    EXPECT_EQ(object.GetStatusCode(1), GObj::kCloakCode);
    EXPECT_EQ(object.GetStatusCode(3), 0);
    EXPECT_EQ(object.GetStatusCode(-1), 0);
    object.SetStatusCode(0, -5);
    object.SetStatusCode(2, 0);
    // Three codes have been set by now, but only two stops wait: cloaking did not ask for one. The
    // outbox is read before the last call below, so whatever that one requests is not counted.
    const std::vector<LoopSoundStop> stopped = world.Outbox().Of<LoopSoundStop>();
    ASSERT_EQ(stopped.size(), 2u);
    EXPECT_EQ(stopped[0].objectId, object.GetId());
    EXPECT_EQ(stopped[1].objectId, object.GetId());
    object.SetStatusCode(1, 0);
    EXPECT_FALSE(IsCloaked(object));
}

TEST_F(GObjTest, RemovalAndDestructionGoThroughTheWorld)
{
    // Not deleted here: once added, the object is the world's to destroy.
    auto* object = new GObj;
    world.AddObject(object);
    const int32_t id = object->GetId();
    ASSERT_EQ(world.FindObjectById(id, false, false), object);
    object->RemoveFromArena();
    // Carried out by the world at once (outside a step): out of its registry, marked,
    // and its list's to destroy.
    EXPECT_TRUE(object->State().removed);
    EXPECT_FALSE(object->IsActive());
    EXPECT_TRUE(object->IsPendingDelete());
    EXPECT_FALSE(world.Registry().IsListedId(id));
    EXPECT_EQ(world.FindObjectById(id, false, false), nullptr);

    SetEngagementTimer(*object, 60.0f);
    EXPECT_FLOAT_EQ(object->State().engagementTimer, -1.0f);
    // The timer is accepted only where the surroundings say that engagement is timed. The same
    // call before this line was ignored and left -1.
    place.engagementTimed = true;
    SetEngagementTimer(*object, 60.0f);
    EXPECT_FLOAT_EQ(object->State().engagementTimer, 60.0f);

    // One destroyed outside the list is forgotten by the world as it goes.
    auto* dropped = new GObj;
    world.AddObject(dropped);
    // Kept aside because the object can no longer be asked for its id after the delete.
    const int32_t droppedId = dropped->GetId();
    ASSERT_TRUE(world.Registry().IsListedId(droppedId));
    delete dropped;
    EXPECT_FALSE(world.Registry().IsListedId(droppedId));
    EXPECT_EQ(world.FindObjectById(droppedId, false, false), nullptr);
}

// A camera that puts the world origin at (400, 300), one pixel per world unit.
class OffsetProjection : public WorldProjection {
public:
    void WorldToScreen(float x, float y, int32_t& sx, int32_t& sy) const override
    {
        // Screen y grows with world y and nothing is flipped: the object at (10, -20) lands at 410
        // and 280.
        sx = 400 + static_cast<int32_t>(std::lround(x));
        sy = 300 + static_cast<int32_t>(std::lround(y));
    }
};

// The session's view at half zoom.
class HalfZoom : public Brisk::SpaceView {
public:
    float GetZoom() const override { return 0.5f; }
    bool IsDrawingWorld() const override { return true; }
    bool IsZoomFixed() const override { return false; }
    bool IsOnSurface() const override { return false; }
};

// Answers that its hit box follows the radius, which makes placement size it by the radius and not
// by the frame.
class RadiusSized : public GObj {
public:
    bool UsesRadiusHitBox() const override { return true; }
};

TEST_F(GObjTest, PlacingOnScreenCentresTheFrameOrTheRadiusOnTheObject)
{
    KvTest::TestHost host;
    OffsetProjection camera;
    GObj object;
    object.SetPosition(10.0f, -20.0f);
    // The light level is the heading with its fraction cut off: 37.7 gives 37, where rounding
    // would give 38.
    object.SetHeading(37.7f, false);
    object.PlaceOnScreen(camera);
    // Without a frame the radius of 32 sizes it.
    EXPECT_EQ(object.DrawListElement::GetWidth(), 64);
    EXPECT_EQ(object.DrawListElement::GetHeight(), 64);
    EXPECT_EQ(object.DrawListElement::GetX(), 410 - 32);
    EXPECT_EQ(object.DrawListElement::GetY(), 280 - 32);
    EXPECT_EQ(object.GetLightLevel(), 37);

    object.AddFrame(KvTest::MakeBitmap(40, 20, [](int, int) { return 0xFFFFFFFFu; }).release(), false);
    object.PlaceOnScreen(camera);
    EXPECT_EQ(object.DrawListElement::GetWidth(), 40);
    EXPECT_EQ(object.DrawListElement::GetHeight(), 20);
    EXPECT_EQ(object.DrawListElement::GetX(), 410 - 20);
    EXPECT_EQ(object.DrawListElement::GetY(), 280 - 10);
    // Adding the frame replaced the default radius of 32 by half of the frame's longer side, 40 /
    // 2.
    EXPECT_FLOAT_EQ(object.GetRadius(), 20.0f);

    // The zoom scales the drawn size about the object's centre.
    HalfZoom zoom;
    Brisk::ScopedService<Brisk::SpaceView> zoomed(zoom);
    // The zoom is read at placement, so the object has to be placed again. The 40 by 20 frame
    // shrinks to 20 by 10 while the centre stays at (410, 280).
    object.PlaceOnScreen(camera);
    EXPECT_EQ(object.DrawListElement::GetWidth(), 20);
    EXPECT_EQ(object.DrawListElement::GetHeight(), 10);
    EXPECT_EQ(object.DrawListElement::GetX(), 410 - 10);
    EXPECT_EQ(object.DrawListElement::GetY(), 280 - 5);
    // Objects sized by their radius (belts, beams) ignore the frame.
    RadiusSized belt;
    // The frame still sets the radius to 20, so the box is 40 square before the zoom and 20 square
    // after it. The height shows the difference: following the frame would give 10.
    belt.AddFrame(KvTest::MakeBitmap(40, 20, [](int, int) { return 0xFFFFFFFFu; }).release(), false);
    belt.PlaceOnScreen(camera);
    EXPECT_EQ(belt.DrawListElement::GetWidth(), 20);
    EXPECT_EQ(belt.DrawListElement::GetHeight(), 20);
    EXPECT_EQ(belt.DrawListElement::GetX(), 400 - 10);
}

TEST_F(GObjTest, ACloakedObjectDrawsPurpleToThoseWhoSeeItAndDarkToEnemies)
{
    KvTest::TestHost host;
    GObj player;
    GObj cloaked;
    viewpoint.playerShip = &player;
    cloaked.AddFrame(KvTest::MakeBitmap(4, 4, [](int, int) { return 0xFFFFFFFFu; }).release(), false);
    Brisk::SetDrawColorRGB(1.0f, 1.0f, 1.0f);
    const uint32_t white = Brisk::GetDrawColor();

    // Not cloaked: nothing changes, and an end without a begin restores nothing.
    ObjectDrawPass pass;
    cloaked.BeginDrawTint(pass);
    EXPECT_EQ(Brisk::GetDrawColor(), white);
    // The colour is changed between the two calls. If the end restored something although nothing
    // had begun, white would come back and the check below would fail.
    Brisk::SetDrawColorRGB(0.5f, 0.5f, 0.5f);
    const uint32_t grey = Brisk::GetDrawColor();
    cloaked.EndDrawTint(pass);
    EXPECT_EQ(Brisk::GetDrawColor(), grey);
    Brisk::SetDrawColorRGB(1.0f, 1.0f, 1.0f);

    cloaked.SetStatusCode(2, GObj::kCloakCode);
    struct Case {
        bool hostile, seesCloaked;
        uint8_t red, green, blue;
        bool luminance;
    };
    // Friends see the purple tint without any special sight, and an enemy sees it only if able to
    // see cloaked objects. To other enemies the object is black, with luminance off.
    const Case cases[] = {
        {false, false, 116, 30, 150, true},
        {true, true, 116, 30, 150, true},
        {true, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A shared owner id makes the two friends.
        cloaked.MutableState().ownerId = c.hostile ? 0 : 77;
        player.MutableState().ownerId = c.hostile ? 0 : 77;
        viewpoint.seesCloaked = c.seesCloaked;
        cloaked.BeginDrawTint(pass);
        const uint32_t colour = Brisk::GetDrawColor();
        // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in the lowest
        // 8.
        EXPECT_EQ(colour >> 16 & 0xFF, c.red) << c.hostile << c.seesCloaked;
        EXPECT_EQ(colour >> 8 & 0xFF, c.green) << c.hostile << c.seesCloaked;
        EXPECT_EQ(colour & 0xFF, c.blue) << c.hostile << c.seesCloaked;
        EXPECT_EQ(Brisk::GetUseLuminance(), c.luminance);
        cloaked.EndDrawTint(pass);
        // Colour and luminance are global. Without this restore the tint would leak into whatever
        // is drawn next, and the following row would start from the wrong colour.
        EXPECT_EQ(Brisk::GetDrawColor(), white);
        EXPECT_TRUE(Brisk::GetUseLuminance());
        // Drawing wraps the sprite's drawing in the tint and leaves the light as it was.
        cloaked.DrawToScreen();
        cloaked.DrawRects(0, nullptr, nullptr);
        EXPECT_EQ(Brisk::GetDrawColor(), white);
        EXPECT_TRUE(Brisk::GetUseLuminance());
    }
}

TEST_F(GObjTest, LightComesFromTheStarOrTheSurfacesSun)
{
    ClientStarSystem system(nullptr, 3);
    system.SetStarSize(2.5f);
    system.SetStarType(4);
    place.system = &system;
    place.solarIntensity = 0.5f;

    GObj object;
    object.SetPosition(300.0f, 400.0f);
    object.UpdateLighting();
    // The position divided by its distance from the star at the origin: sqrt(300² + 400²) = 500,
    // so x gives 300 / 500 = 0.6 with its sign turned, and y gives 400 / 500 = 0.8.
    EXPECT_NEAR(object.GetLightFactor(0), -0.6f, 1e-6f);
    EXPECT_NEAR(object.GetLightFactor(1), 0.8f, 1e-6f);
    EXPECT_NEAR(object.GetLightFactor(2), 0.91f, 1e-6f);
    ASSERT_EQ(place.solarAsked.size(), 1u);
    // The intensity is asked for by distance, star size and star type, in that order.
    EXPECT_FLOAT_EQ(place.solarAsked[0].a, 500.0f);
    EXPECT_FLOAT_EQ(place.solarAsked[0].b, 2.5f);
    EXPECT_FLOAT_EQ(place.solarAsked[0].c, 4.0f);

    // A weak star still lights at 0.38, and a cloak dims that.
    place.solarIntensity = -1.0f;
    object.SetStatusCode(0, GObj::kCloakCode);
    object.UpdateLighting();
    EXPECT_NEAR(object.GetLightFactor(2), 0.38f * 0.37f, 1e-6f);

    // At the star itself the light still has a direction.
    object.SetPosition(0.0f, 0.0f);
    object.UpdateLighting();
    EXPECT_NEAR(object.GetLightFactor(0), 1.0f, 1e-6f);

    // On a surface the light falls from a fixed side, its strength by the planet's
    // distance from the star.
    ClientPlanet planet(&system, 0, -1);
    // The object still stands at the origin. A distance of 1200 in the query can therefore come
    // only from the planet and not from the object's own position.
    planet.MoveBy(0.0f, 1200.0f, false);
    place.planet = &planet;
    place.onSurface = true;
    object.UpdateLighting();
    // The side (-0.4, 0.6) is scaled to length 1: sqrt(0.52) is about 0.72, giving roughly -0.55
    // and 0.83.
    const float length = std::sqrt(0.4f * 0.4f + 0.6f * 0.6f);
    EXPECT_NEAR(object.GetLightFactor(0), -0.4f / length, 1e-6f);
    EXPECT_NEAR(object.GetLightFactor(1), 0.6f / length, 1e-6f);
    EXPECT_FLOAT_EQ(place.solarAsked.back().a, 1200.0f);
}

}  // namespace

namespace {

TEST(GObjSpriteTest, ANamedSpriteSharesTheRegistrysFramesAndClipsToTheView)
{
    KvTest::TestHost host;
    Brisk::SpriteRegistry registry;
    Brisk::ScopedService<Brisk::SpriteRegistry> installedRegistry(registry);
    registry.Resize(1);
    registry.At(0)->SetName("Pickups");
    registry.At(0)->AddFrame(KvTest::MakeBitmap(8, 6, [](int, int) { return 0xFFFF0000u; }).release(), false);
    registry.At(0)->AddFrame(KvTest::MakeBitmap(8, 6, [](int, int) { return 0xFF00FF00u; }).release(), false);
    // Objects look sprites up by name, so the filled slot has to be entered in the index before
    // any object asks for it.
    registry.IndexName("Pickups", 0);

    {
        // Lives in its own block and is destroyed before the second object takes the same frames,
        // so a frame freed along with it would be noticed. No session is installed yet, hence the
        // clip to the whole screen.
        GObj loose;
        loose.SetSpriteName("Pickups");
        EXPECT_EQ(loose.GetName(), "Pickups");
        ASSERT_EQ(loose.FrameCount(), 2u);
        // Compares pointers: the object refers to the registry's frame and has no copy of its own.
        EXPECT_EQ(loose.GetFrame(1), registry.At(0)->GetFrame(1));
        EXPECT_TRUE(Brisk::RectsEqual(loose.GetClipRect(), Brisk::ScreenBounds()));
        EXPECT_FLOAT_EQ(loose.GetRadius(), 4.0f);
        // Effects of one kind start on some frame of their animation.
        RandomizeFrame(loose);
        // The frame is random, so only the bound can be checked: an index of 2 would lie past the
        // last frame.
        EXPECT_LT(loose.GetCurrentFrame(), 2);
    }

    KvTest::FixedViewpoint viewpoint;
    ObjectRoles session{.viewpoint = &viewpoint};
    Brisk::ScopedService<const ObjectRoles> installed(session);
    // The clip rectangle is taken when the sprite is set, so the view must be in place before that
    // call.
    viewpoint.viewRect = Brisk::Rect{10, 20, 300, 200};
    GObj inSession;
    inSession.SetSpriteName("Pickups");
    EXPECT_TRUE(Brisk::RectsEqual(inSession.GetClipRect(), viewpoint.viewRect));
    // An unknown name keeps the frames it has.
    inSession.SetSpriteName("Nothing");
    EXPECT_EQ(inSession.FrameCount(), 2u);
    // The registry's frames outlive the object (the sanitizer would see a double free).
}

}  // namespace

namespace {

// An object that tells which id it had as it is destroyed.
class WitnessedObject : public GObj {
public:
    // Keeps a reference to the caller's list, which must therefore outlive every object of this
    // type.
    explicit WitnessedObject(std::vector<int32_t>& destroyed) : destroyed_(destroyed) {}
    // The base part is still whole while this body runs, so the id can be read one last time.
    ~WitnessedObject() override { destroyed_.push_back(GetId()); }

private:
    std::vector<int32_t>& destroyed_;
};

TEST(GObjDrawListTest, TheWorldTicksObjectsAndDestroysRemovedOnesAtItsNextStep)
{
    KvTest::TestHost host;
    // Before the world, which destroys what it still holds as it goes.
    std::vector<int32_t> destroyed;
    SpaceWorld world{1024, 768, nullptr};
    ObjectRoles roles{.world = &world};
    Brisk::ScopedService<const ObjectRoles> installed(roles);
    auto* mover = new WitnessedObject(destroyed);
    auto* other = new WitnessedObject(destroyed);
    world.AddObject(mover);
    world.AddObject(other);
    mover->SetVelocity(100.0f, -50.0f);
    SetCatchUpTime(*mover, 0.5f);

    world.Step(0.1);
    // The step is the tick plus 6 percent of the lag: 0.1 + 0.06 * 0.5 = 0.13, so x reaches 13 and
    // y -6.5.
    EXPECT_NEAR(mover->GetX(), 100.0f * (0.1f + 0.03f), 1e-4f);
    EXPECT_NEAR(mover->GetY(), -50.0f * (0.1f + 0.03f), 1e-4f);
    EXPECT_FLOAT_EQ(mover->GetAge(), 0.1f);
    EXPECT_FLOAT_EQ(other->GetAge(), 0.1f);

    // Read now, because the next step destroys the object and its id could not be asked for
    // afterwards.
    const int32_t id = mover->GetId();
    mover->RemoveFromArena();
    EXPECT_TRUE(mover->State().removed);
    EXPECT_FALSE(mover->IsActive());
    // Removal only marks the object. It stays in memory until the next step, so code still holding
    // the pointer within this one can go on using it.
    EXPECT_TRUE(destroyed.empty());
    world.Step(0.1);
    // The pointer dangles by now, so it serves only as an address to look for and must not be
    // followed.
    EXPECT_FALSE(world.Objects().Contains(mover));
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], id);
    // The other object was not removed and stays in the world, which destroys it at the end of the
    // test while the list of ids still exists.
    EXPECT_TRUE(world.Objects().Contains(other));
}

}  // namespace
