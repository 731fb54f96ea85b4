/*
 * Checks what turrets, aliens, mines, biodomes and the ball put on the screen, mostly by counting
 * pixels that differ from a plain background. The fixture writes a sample installation, loads its
 * sprites and sets up a world at a planet with a store of surface pictures. Tests replace an
 * object's own picture with a small white square of known size, draw it at a fixed place and
 * compare the count with that size. Whatever exceeds it must come from a base, ground, building or
 * cannon, and area counts show where it lies. Clearing world.planet or changing the picture store
 * changes what later objects do, so this is done before they are made or drawn.
 */
#include "engine/core/CRand.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/tables/WeaponTuning.h"
#include "space/SpaceLoadClient.h"
#include "space/SpaceSpriteSet.h"
#include "space/WorldProjection.h"
#include "space/bodies/PlanetSurfaceImages.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GBall.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GTurret.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/space/ShotFixtures.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace FileDefenceDrawingTest {
namespace {

using KvTest::KindObject;
using KvTest::ShotWorld;

// Any pixel that differs from this value counts as drawn, so a sprite pixel of exactly this colour
// would be missed. The test sprites are white for that reason.
constexpr uint32_t kBackground = 0xFF102030u;
constexpr int kSize = 256;
// Where the tests place an object's sprite on the screen.
constexpr int32_t kPlaceX = 20;
constexpr int32_t kPlaceY = 30;

// Gives the sprite loading in SetUp a client to report its progress to, and ignores the reports.
class NoLoading : public SpaceLoadClient {
public:
    void SetLoadingProgress(float) override {}
    void PumpMessage() override {}
    void OnLoadingFinished() override {}
};

// Puts the world's origin at (100, 100) and rounds to the nearest pixel, so x = 60 shows at 160.
class ShiftProjection : public WorldProjection {
public:
    void WorldToScreen(float x, float y, int32_t& sx, int32_t& sy) const override
    {
        sx = 100 + static_cast<int32_t>(std::lround(x));
        sy = 100 + static_cast<int32_t>(std::lround(y));
    }
};

// Every pixel is opaque white, so an unobscured 6 by 6 sprite counts exactly 36. Callers release
// the pointer into AddFrame and do not delete it afterwards.
std::unique_ptr<Brisk::Bitmap> Solid(int width, int height)
{
    return KvTest::MakeBitmap(width, height, [](int, int) { return 0xFFFFFFFFu; });
}

// Right and bottom are exclusive: a 6 by 6 area at (20, 30) covers columns 20 to 25 and rows 30 to
// 35.
int CountDrawn(const Platform::Surface& surface, const Brisk::Rect& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += surface.Pixel(x, y) != kBackground ? 1 : 0;
    return count;
}

int CountDrawn(const Platform::Surface& surface)
{
    return CountDrawn(surface, Brisk::Rect{0, 0, surface.Width(), surface.Height()});
}

// A session at a planet with the surface pictures made from the sample sprite set,
// which is installed as the client's; the back buffer is a fresh surface.
class DefenceDrawingTest : public ::testing::Test {
protected:
    // The sample files must be written before LoadAll reads them. If writing fails, the ASSERT
    // ends SetUp and the test body is not run.
    void SetUp() override
    {
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        sprites.LoadAll();
        world.planet = &planet;
        world.space.SetSurfaceImages(&images);
        world.playerShip = &player;
    }

    // Draws the object at kPlaceX, kPlaceY onto a fresh back buffer.
    std::unique_ptr<Platform::Surface> Draw(GObj& object)
    {
        // A new surface for each call keeps counts from adding up over several drawings. The
        // surface lives on the heap, so the back buffer's reference to it holds until the guard is
        // gone, even while the pointer is being returned.
        auto surface = KvTest::MakeSurface(kSize, kSize, kBackground);
        KvTest::LockedBackBuffer back(*surface);
        object.MoveTo(kPlaceX, kPlaceY, false);
        object.DrawToScreen();
        return surface;
    }

    // Takes its size from the current frame, so the object needs at least one frame. The offsets
    // serve sprites that are drawn away from their placed position.
    Brisk::Rect SpriteArea(const GObj& object, int32_t dx = 0, int32_t dy = 0) const
    {
        const Brisk::Bitmap* frame = object.GetCurrentBitmap();
        return Brisk::Rect{kPlaceX + dx, kPlaceY + dy, kPlaceX + dx + frame->Width(), kPlaceY + dy + frame->Height()};
    }

    KvTest::TempDir folder{true};
    KvTest::TestHost host;
    NoLoading loading;
    Brisk::ScopedService<SpaceLoadClient> loadingInstalled{loading};
    SpaceSpriteSet sprites;
    Brisk::ScopedService<const SpaceSpriteSet> spritesInstalled{sprites};
    ClientPlanet planet{nullptr, 1, -1};
    // Declared before world, which keeps a pointer to it from SetUp on, so the pictures are
    // destroyed after the world.
    PlanetSurfaceImages images;
    ShotWorld world;
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};
    // Comes last so that the ship is made with the roles already installed.
    KvTest::RoundObject& player = world.Add(KindObject::Ship, 0.0f, 500.0f, 20.0f, {});
};

TEST_F(DefenceDrawingTest, TurretsTakeTheirPicturesAndMakeTheirBaseOnce)
{
    struct Case {
        int32_t kind;
        bool freeStanding;
        int part;   // the sprite set's turret part the turret shows
        int layer;  // the base it makes at a planet
    };
    // Kind 0 uses turret parts 1 and 2 and makes base layer 1; kind 1 uses parts 9 and 10 and
    // makes layer 2. Standing free picks the second part of each pair but does not change the
    // layer.
    for (const Case& c : {Case{0, false, 1, 1}, Case{0, true, 2, 1}, Case{1, false, 9, 2}, Case{1, true, 10, 2}}) {
        PlanetSurfaceImages fresh;
        // The store is swapped before the turret is constructed, because the constructor is what
        // makes the base. Each case starts with an empty store, so a base found in it comes from
        // this case.
        world.space.SetSurfaceImages(&fresh);
        GTurret turret(7, 0, c.kind, c.freeStanding);
        ASSERT_EQ(turret.FrameCount(), 1u) << c.part;
        EXPECT_EQ(turret.GetCurrentBitmap(), sprites.GetTurretBitmap(c.part)) << c.part;
        // The picture belongs to the sprite set and is only borrowed, so the turret must not free
        // it.
        EXPECT_TRUE(turret.AreFramesShared());
        const Brisk::Bitmap* base = fresh.GetLayer(c.layer);
        ASSERT_NE(base, nullptr) << c.part;
        // 3 - layer names the other of the two layers, 2 for 1 and 1 for 2: a turret makes the
        // base of its own kind only.
        EXPECT_EQ(fresh.GetLayer(3 - c.layer), nullptr) << c.part;
        // A second turret of the kind keeps the base that is there.
        GTurret second(8, 0, c.kind, c.freeStanding);
        // The same address as before shows that the base was kept and not built a second time.
        EXPECT_EQ(fresh.GetLayer(c.layer), base) << c.part;
    }
    // Away from a planet no base is made; an alien takes no turret picture.
    PlanetSurfaceImages space;
    world.space.SetSurfaceImages(&space);
    world.planet = nullptr;
    GTurret inSpace(9, 0, 0, true);
    EXPECT_EQ(space.GetLayer(1), nullptr);
    GAlien alien(10, 0);
    // An alien starts without any frame, so the alien test below has to add one before it can
    // draw.
    EXPECT_EQ(alien.FrameCount(), 0u);
}

TEST_F(DefenceDrawingTest, AFreeStandingTurretAtAPlanetStandsOnItsBase)
{
    // Both bases exist from the start. The cases that expect none therefore test the turret's
    // decision and not a missing picture.
    images.EnsureTurretImage(0, &sprites);
    images.EnsureTurretImage(1, &sprites);
    struct Case {
        int32_t kind;
        bool freeStanding;
        bool atPlanet;
        int baseLayer;  // 0: only the turret is drawn
    };
    for (const Case& c : {Case{0, true, true, 1}, Case{1, true, true, 2}, Case{0, false, true, 0}, Case{0, true, false, 0}}) {
        world.planet = c.atPlanet ? &planet : nullptr;
        GTurret turret(7, 0, c.kind, c.freeStanding);
        // The order counts: the sprite set's picture is taken out while the frames are still
        // marked shared, and only then does the turret become the owner of the frame added next.
        turret.ClearFrames();
        turret.SetFramesShared(false);
        turret.AddFrame(Solid(6, 6).release(), false);
        turret.SetLighting(false, false);
        const auto drawn = Draw(turret);
        const Brisk::Rect own = SpriteArea(turret);
        EXPECT_EQ(CountDrawn(*drawn, own), 36) << c.kind << c.freeStanding << c.atPlanet;
        // Everything beyond the turret's own 6 * 6 pixels.
        const int outside = CountDrawn(*drawn) - 36;
        if (c.baseLayer == 0) {
            EXPECT_EQ(outside, 0) << c.kind << c.freeStanding << c.atPlanet;
            continue;
        }
        // The base reaches past the small turret, and only as far as its picture.
        const Brisk::Bitmap* base = images.GetLayer(c.baseLayer);
        EXPECT_GT(outside, 0) << c.kind;
        const Brisk::Rect baseArea{kPlaceX, kPlaceY, kPlaceX + base->Width(), kPlaceY + base->Height()};
        // The count inside the base's rectangle equals the count on the whole surface, so nothing
        // was drawn beyond it.
        EXPECT_EQ(CountDrawn(*drawn, baseArea), CountDrawn(*drawn)) << c.kind;
    }
}

TEST_F(DefenceDrawingTest, AnAlienDrawsItsGroundAndItselfShiftedByItsWobble)
{
    images.EnsureLargeAlienImage(&sprites);
    images.EnsureSmallAlienImage(&sprites);
    // A fixed seed makes the random wobble the same on each run.
    Brisk::SharedCRand().Seed(5);
    // One kind on each side of the limit: 2 stands on layer 3, and 6, being above 4, on layer 4.
    for (const int32_t kind : {2, 6}) {
        GAlien alien(11, 0);
        alien.SetKind(kind);
        alien.AddFrame(Solid(6, 6).release(), false);
        alien.SetLighting(false, false);
        // Ticks until the wobble is non-zero on both axes, since a zero on one would hide a
        // missing shift there. The limit of 400 ends the wait, and the two ASSERTs then report it.
        for (int i = 0; i < 400 && (alien.GetWobbleX() == 0 || alien.GetWobbleY() == 0); ++i)
            alien.Tick(0.06);
        ASSERT_NE(alien.GetWobbleX(), 0);
        ASSERT_NE(alien.GetWobbleY(), 0);
        const auto drawn = Draw(alien);
        // The sprite lands shifted, the element stays where it was placed.
        EXPECT_EQ(CountDrawn(*drawn, SpriteArea(alien, alien.GetWobbleX(), alien.GetWobbleY())), 36) << kind;
        // The qualified call reads the element's place on the screen; plain GetX on a game object
        // gives its position in the world.
        EXPECT_EQ(alien.Brisk::DrawListElement::GetX(), kPlaceX);
        EXPECT_EQ(alien.Brisk::DrawListElement::GetY(), kPlaceY);
        // The ground is the large aliens' (layer 3) or the spitters' (layer 4).
        const Brisk::Bitmap* ground = images.GetLayer(kind > 4 ? 4 : 3);
        EXPECT_GT(CountDrawn(*drawn), 36) << kind;
        const Brisk::Rect groundArea{kPlaceX, kPlaceY, kPlaceX + ground->Width(), kPlaceY + ground->Height()};
        const Brisk::Rect shifted = SpriteArea(alien, alien.GetWobbleX(), alien.GetWobbleY());
        // The wobble can push the sprite past any side of the ground, so the allowed area is the
        // smallest rectangle that holds both.
        const Brisk::Rect all{std::min(groundArea.left, shifted.left), std::min(groundArea.top, shifted.top),
                              std::max(groundArea.right, shifted.right), std::max(groundArea.bottom, shifted.bottom)};
        EXPECT_EQ(CountDrawn(*drawn, all), CountDrawn(*drawn)) << kind;
        // A pickup draws only itself, unshifted.
        alien.TurnIntoPickup(false);
        alien.ClearFrames();
        alien.SetFramesShared(false);
        alien.AddFrame(Solid(6, 6).release(), false);
        const auto pickup = Draw(alien);
        EXPECT_EQ(CountDrawn(*pickup), 36) << kind;
        EXPECT_EQ(CountDrawn(*pickup, SpriteArea(alien)), 36) << kind;
    }
}

TEST_F(DefenceDrawingTest, AMineWithItsStateFlagDrawsAsTheBuildingOfItsLevel)
{
    // All building pictures are made beforehand, so the first drawing shows that the flag, and not
    // the lack of a picture, keeps the mine to its own sprite.
    images.EnsureMineImages(&sprites);
    GMine& mine = world.Enter(new GMine(12, 0), {});
    mine.AddFrame(Solid(6, 6).release(), false);
    mine.SetLighting(false, false);
    // Without the flag: its own sprite.
    EXPECT_EQ(CountDrawn(*Draw(mine)), 36);

    mine.SetStateFlag(true);
    // The level is changed on one and the same mine, so the building has to be chosen at drawing
    // time.
    for (const int32_t level : {0, 2, 4}) {
        mine.SetMineLevel(level);
        const Brisk::Bitmap* building = images.GetBuildingImage(level);
        ASSERT_NE(building, nullptr);
        const auto drawn = Draw(mine);
        const Brisk::Rect area{kPlaceX, kPlaceY, kPlaceX + building->Width(), kPlaceY + building->Height()};
        EXPECT_GT(CountDrawn(*drawn), 36) << level;
        EXPECT_EQ(CountDrawn(*drawn, area), CountDrawn(*drawn)) << level;
    }
    // Away from a planet the flag changes nothing.
    world.planet = nullptr;
    // The flag and the last level are still set here; only the missing planet brings the plain
    // sprite back.
    EXPECT_EQ(CountDrawn(*Draw(mine)), 36);
}

TEST_F(DefenceDrawingTest, AnArmedBiodomeDrawsItsCannonsOnTheDomeAndPutsItsStateBack)
{
    // Frame 0, 8 by 8, is the dome and frame 1, 4 by 4, the cannon. The current frame is set to 1
    // on purpose: the unarmed count of 64 shows that the dome is drawn from frame 0 all the same.
    GBiodome dome(13, 0);
    dome.AddFrame(Solid(8, 8).release(), false);
    dome.AddFrame(Solid(4, 4).release(), false);
    dome.SetFrame(1);
    dome.SetLighting(true, false);
    // Lighting on and a level of 40 are marks to recognise: the checks after the armed drawing
    // would notice if the cannon's settings had been left behind.
    dome.SetLightAlpha(40);
    const Brisk::Rect cannons{kPlaceX + 88, kPlaceY + 88, kPlaceX + 92, kPlaceY + 92};

    const auto unarmed = Draw(dome);
    EXPECT_EQ(CountDrawn(*unarmed), 64);
    EXPECT_EQ(CountDrawn(*unarmed, cannons), 0);

    dome.SetArmed(true);
    dome.SetCannonCount(3);
    const auto armed = Draw(dome);
    EXPECT_EQ(CountDrawn(*armed, cannons), 16);
    // The cannon count is 3, yet the total grows by 16 and not by 48: the cannons share one 4 by 4
    // square, 88 pixels right of and below the dome's corner.
    EXPECT_EQ(CountDrawn(*armed), 64 + 16);
    // Frame, lighting, light angle and place are as they were.
    EXPECT_EQ(dome.GetCurrentFrame(), 1);
    EXPECT_TRUE(dome.IsLit());
    EXPECT_EQ(dome.GetLightLevel(), 40);
    EXPECT_EQ(dome.Brisk::DrawListElement::GetX(), kPlaceX);

    // A hidden dome draws only its current picture, as any object.
    dome.SetHidden(true);
    dome.SetLighting(false, false);
    // 16 pixels are frame 1 alone. Although the dome is still armed, hiding it drops both the dome
    // picture and the extra cannons.
    EXPECT_EQ(CountDrawn(*Draw(dome)), 16);
}

TEST_F(DefenceDrawingTest, BiodomeCannonsFanOutByTheirWeapon)
{
    GBiodome dome(14, 0);
    // None or one cannon points straight.
    EXPECT_EQ(dome.CannonOffsets(), std::vector<float>{0.0f});
    dome.SetCannonCount(1);
    EXPECT_EQ(dome.CannonOffsets(), std::vector<float>{0.0f});
    for (const int32_t weapon : {0, 3, 7}) {
        dome.SetCannonWeaponKind(weapon);
        dome.SetCannonCount(4);
        float start = 0.0f, step = 0.0f;
        // The spread comes in radians and the offsets in units of 128 to the circle, hence the
        // factor 128 / (2 * pi): a quarter turn of 1.5708 becomes 32. Cannon i is expected at
        // start + i * step.
        ShotSpreadSteps(weapon, 4, start, step);
        const std::vector<float> offsets = dome.CannonOffsets();
        ASSERT_EQ(offsets.size(), 4u);
        for (size_t i = 0; i < offsets.size(); ++i)
            EXPECT_NEAR(offsets[i], (start + static_cast<float>(i) * step) * 128.0f / (2.0f * 3.14159265f), 1e-3f) << weapon << i;
    }
}

TEST_F(DefenceDrawingTest, AHeldBallIsTetheredToItsHolderWithinReach)
{
    // Sets the line colour and reads it back, which gives the pixel value in the form the drawing
    // uses, without assuming an order of channels.
    const uint32_t tether = [] {
        Brisk::SetLineColor(168, 94, 255);
        return Brisk::GetLineColor();
    }();
    KvTest::RoundObject& holder = world.Add(KindObject::Ship, 0.0f, 0.0f, 20.0f, {ShotList::Ships});
    // The ball knows its holder by one byte only, the low byte of the id: 0x07 finds 0x0407, while
    // 0x08 matches no ship here.
    holder.SetId(0x0407);
    holder.SetHeading(0.0f, true);
    ShiftProjection camera;
    struct Case {
        const char* what;
        float ballX;
        uint8_t holderByte;
        bool tethered;
    };
    const Case cases[] = {
        {"near", 60.0f, 0x07, true},
        {"past the reach", 600.0f, 0x07, false},
        {"an unknown holder", 60.0f, 0x08, false},
        {"nobody", 60.0f, GBall::kNoHolder, false},
    };
    for (const Case& c : cases) {
        GBall ball;
        // The ball is never entered into the world, so it is given its roles by hand; it needs
        // them to look up the holder.
        ball.SetSession(&world.roles);
        ball.SetPosition(c.ballX, 0.0f);
        ball.SetHolder(c.holderByte);
        ball.PlaceOnScreen(camera);
        EXPECT_EQ(ball.ShowsTether(), c.tethered) << c.what;
        auto surface = KvTest::MakeSurface(kSize, kSize, kBackground);
        {
            // The inner block gives the back buffer up again before the pixels are counted.
            KvTest::LockedBackBuffer back(*surface);
            ball.DrawToScreen();
        }
        int purple = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                purple += surface->Pixel(x, y) == tether ? 1 : 0;
        if (!c.tethered) {
            EXPECT_EQ(purple, 0) << c.what;
            continue;
        }
        // Two pixels wide from just ahead of the holder to the ball: about twice the
        // longer side's pixels.
        Brisk::Vector2 start;
        ASSERT_TRUE(ball.FindTetherStart(start));
        EXPECT_NEAR(start.x, holder.GetX() + holder.State().direction.x * GBall::kTetherLead, 1e-4f);
        EXPECT_NEAR(start.y, holder.GetY() + holder.State().direction.y * GBall::kTetherLead, 1e-4f);
        // The ball lies at y = 0, so start.y alone is the height of the line. The longer side
        // decides how many steps a line takes, and at two pixels a step a run of 60 allows 120 to
        // 126 purple pixels.
        const int run = static_cast<int>(std::lround(std::max(std::fabs(c.ballX - start.x), std::fabs(start.y))));
        EXPECT_GE(purple, 2 * run) << c.what;
        EXPECT_LE(purple, 2 * (run + 3)) << c.what;
    }
}

}  // namespace
}  // namespace FileDefenceDrawingTest
