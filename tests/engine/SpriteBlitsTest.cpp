/*
 * Draws small pictures onto a 16x16 surface, directly through the sprite blits or through
 * Sprite::DrawClipped, and reads single pixels back to check shadows, lighting and tints. The
 * fixture sets the shared light state before each test and makes light-mapped pictures by writing
 * PNG files and loading them; pictures without a light map come from MakeBitmap. The ambient light
 * level and the SpaceView slot also outlive a test, so the tests that change them put them back.
 */
#include "engine/draw/SpriteBlits.h"

#include "engine/draw/SpaceView.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightState.h"
#include "tests/engine/ImageFiles.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace FileSpriteBlitsTest {
namespace {

using Brisk::Rect;

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kKey = 0x00FF00FF;

class SpriteBlitsTest : public ::testing::Test {
protected:
    SpriteBlitsTest() : dir(true), screen(KvTest::MakeSurface(16, 16, kBlack)) {}

    void SetUp() override
    {
        // These settings are global; setting them afresh keeps a draw colour changed by one test,
        // such as the halved red below, out of the next.
        Brisk::SetDrawColorFloats(1.0f, 1.0f, 1.0f);
        Brisk::SetAmbientLevel(0.0f);
        Brisk::SetUseLuminance(true);
        Brisk::SetLightHeight(0.4f);
    }
    void TearDown() override { Brisk::SetAmbientLevel(0.05f); }

    // A grey picture of w x h whose light map has one normal (bytes x, y, z), from real files.
    std::unique_ptr<Brisk::Bitmap> Mapped(int w, int h, uint8_t grey, uint8_t nx, uint8_t ny, uint8_t nz)
    {
        std::vector<uint8_t> rgb, normal, zero;
        for (int i = 0; i < w * h; ++i) {
            rgb.insert(rgb.end(), {grey, grey, grey});
            normal.insert(normal.end(), {nx, ny, nz});
            zero.push_back(0);
        }
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // function returns a pointer.
        EXPECT_TRUE(KvTest::WritePng("c.png", w, h, 3, rgb));
        EXPECT_TRUE(KvTest::WritePng("n.png", w, h, 3, normal));
        EXPECT_TRUE(KvTest::WritePng("z.png", w, h, 1, zero));
        auto bitmap = std::make_unique<Brisk::Bitmap>();
        EXPECT_EQ(bitmap->Load("c.png", Brisk::LoadOptions { .systemMemory = true }), 0);
        bitmap->LoadNormalMap("n.png", false);
        bitmap->LoadSpecAndLum("z.png", "z.png");
        EXPECT_NE(bitmap->GetLightMap().words, nullptr);
        return bitmap;
    }

    KvTest::TempDir dir;
    KvTest::TestHost host;
    std::unique_ptr<Platform::Surface> screen;
};

TEST_F(SpriteBlitsTest, DropShadowIsAStippledBlackCopyWithoutKeyedTexels)
{
    // At (1, 1) the frame covers x 1 to 4 and y 1 to 2, with its keyed column on x = 4. Pixel (4,
    // 2) has an even sum, so the stipple alone would blacken it; it is the key that keeps it grey.
    auto frame = KvTest::MakeBitmap(4, 2, [](int x, int) { return x == 3 ? kKey : kWhite; });
    screen->FillAll(0xFF808080);
    EXPECT_EQ(Brisk::BlitDropShadow(*frame, 1, 1, screen.get(), nullptr), 0);
    EXPECT_EQ(screen->Pixel(1, 1), kBlack);       // (1 + 1) even
    EXPECT_EQ(screen->Pixel(2, 1), 0xFF808080u);  // odd: the ground shows
    EXPECT_EQ(screen->Pixel(2, 2), kBlack);
    EXPECT_EQ(screen->Pixel(4, 2), 0xFF808080u);  // the keyed column leaves no shadow
    // Scaled to twice the size, clipped to the target.
    screen->FillAll(0xFF808080);
    // The copy spans x 12 to 19, of which 12 to 15 fit the target. Pixel (15, 1) falls on source
    // column 3 x 4 / 8 = 1, which is not keyed, and its sum is even; 13 + 0 is odd, so the ground
    // shows.
    Brisk::BlitScaledDropShadow(*frame, 12, 0, 8, 4, screen.get(), nullptr);
    EXPECT_EQ(screen->Pixel(12, 0), kBlack);
    EXPECT_EQ(screen->Pixel(15, 1), kBlack);
    EXPECT_EQ(screen->Pixel(13, 0), 0xFF808080u);
}

TEST_F(SpriteBlitsTest, LightLevelLightsAFlatPictureHeadOnByTheDrawColour)
{
    auto frame = KvTest::MakeBitmap(2, 2, [](int, int) { return 0xFF804020; });
    Brisk::SetDrawColorFloats(0.5f, 1.0f, 1.0f);
    Brisk::BlitLightLevel(*frame, 0, 0, screen.get(), nullptr, 64);  // the level turns nothing here
    EXPECT_EQ(screen->Pixel(1, 1), 0xFF404020u);
    Brisk::BlitScaledLightLevel(
        *frame, { .x = 4, .y = 4, .width = 4, .height = 4, .target = screen.get(), .tint = 0xFF0000FF }, 0, true); // then tinted blue
    // The pixel is the tint itself: multiplying the lit 0x404020 by it would have left blue at
    // 0x20.
    EXPECT_EQ(screen->Pixel(7, 7), 0xFF0000FFu);
}

TEST_F(SpriteBlitsTest, LightLevelTurnsTheLightOverALightMap)
{
    // Normals facing +x: lit from the right when the level points the light there.
    auto frame = Mapped(2, 2, 200, 255, 128, 128);
    // A full turn is 128 levels. The picture is grey and the draw colour white, so the low byte is
    // enough to compare brightness.
    Brisk::BlitLightLevel(*frame, 0, 0, screen.get(), nullptr, 32);  // a quarter turn from +y: +x
    const uint32_t lit = screen->Pixel(0, 0) & 0xFF;
    Brisk::BlitLightLevel(*frame, 4, 0, screen.get(), nullptr, 96);  // three quarters: -x
    const uint32_t dark = screen->Pixel(4, 0) & 0xFF;
    EXPECT_GT(lit, 150u);
    EXPECT_LT(dark, 10u);
}

TEST_F(SpriteBlitsTest, NormalMappedShadesByDiffusePlusAmbient)
{
    auto frame = Mapped(2, 2, 200, 128, 128, 255);  // facing the viewer
    // Light straight down the view axis would give diffuse 1; (0, 0) at height 0.4 normalises to (0, 0, 1).
    Brisk::BlitNormalMapped(*frame, { .target = screen.get() }, Brisk::NormalLight { 0.0f, 0.0f, 0.25f, 0.5f });
    EXPECT_EQ(screen->Pixel(0, 0), 0xFF969696u);  // 200 x (0.5 + 0.25) = 150
    Brisk::BlitScaledNormalMapped(
        *frame, { .x = 4, .y = 4, .width = 4, .height = 4, .target = screen.get() }, Brisk::NormalLight { 0.0f, 0.0f, 0.4f, 1.0f });
    EXPECT_EQ(screen->Pixel(7, 7), 0xFFFFFFFFu);  // 200 x 1.4 limited to 255
    auto plain = KvTest::MakeBitmap(2, 2, [](int, int) { return kWhite; });
    // Cleared to black so that the white picture would show if it were drawn.
    screen->FillAll(kBlack);
    Brisk::BlitNormalMapped(*plain, { .target = screen.get() }, Brisk::NormalLight { 0.0f, 0.0f, 1.0f, 1.0f }); // no light map: nothing
    EXPECT_EQ(screen->Pixel(0, 0), kBlack);
}

class SurfaceView : public Brisk::SpaceView {
public:
    float GetZoom() const override { return 1.0f; }
    bool IsDrawingWorld() const override { return false; }
    bool IsZoomFixed() const override { return false; }
    bool IsOnSurface() const override { return onSurface; }
    bool onSurface = true;
};

TEST_F(SpriteBlitsTest, ALitSpriteCastsItsShadowOnlyOnAPlanetSurface)
{
    SurfaceView view;
    Brisk::ServiceSlot<Brisk::SpaceView>::Install(&view);
    Brisk::Sprite sprite;
    sprite.AddFrame(Mapped(2, 2, 200, 128, 128, 255).release(), false);
    sprite.SetLighting(true, true);
    sprite.SetCastsShadow(true);
    sprite.SetShadowOffset(4, 6);
    // The sprite covers (2, 2) to (3, 3), and the offset (4, 6) puts its shadow at (6, 8), clear
    // of the sprite. 6 + 8 is even, so the stipple paints that pixel black.
    sprite.MoveTo(2, 2, false);
    screen->FillAll(0xFF808080);
    sprite.DrawClipped(Rect{0, 0, 16, 16}, screen.get());
    EXPECT_EQ(screen->Pixel(6, 8), kBlack);
    EXPECT_NE(screen->Pixel(2, 2), 0xFF808080u);  // the sprite itself, lit
    // The view is asked again at the next draw, so flipping the flag is enough to drop the shadow.
    view.onSurface = false;
    screen->FillAll(0xFF808080);
    sprite.DrawClipped(Rect{0, 0, 16, 16}, screen.get());
    EXPECT_EQ(screen->Pixel(6, 8), 0xFF808080u);
    Brisk::ServiceSlot<Brisk::SpaceView>::Install(nullptr);
}

TEST_F(SpriteBlitsTest, AnUnlitSpriteWithALightMapUsesTheGlobalAmbientLevel)
{
    Brisk::Sprite sprite;
    sprite.AddFrame(Mapped(2, 2, 100, 128, 128, 0).release(), false);  // facing away: ambient only
    // This level is separate from the one SetUp sets to 0. The check relies on the starting value
    // of 0.4, which is why the test sets it back at the end.
    EXPECT_FLOAT_EQ(Brisk::GetAmbientLightLevel(), 0.4f);
    sprite.DrawClipped(Rect{0, 0, 16, 16}, screen.get());
    EXPECT_EQ(screen->Pixel(0, 0), 0xFF282828u);  // 100 x 0.4
    Brisk::SetAmbientLightLevel(0.67f);
    sprite.DrawClipped(Rect{0, 0, 16, 16}, screen.get());
    EXPECT_EQ(screen->Pixel(0, 0), 0xFF434343u);  // 100 x 0.67
    Brisk::SetAmbientLightLevel(0.4f);
}

}  // namespace

}  // namespace FileSpriteBlitsTest
