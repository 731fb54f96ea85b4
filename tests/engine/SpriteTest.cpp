/*
 * Checks one sprite from its frame list through to the pixels it leaves on a 32 x 32 surface. The
 * plain tests read state back after each call: frame index, animation step, hit box, tint, light
 * level, blink and dirty cells. The fixture tests draw solid-colour frames and sample single
 * pixels just inside and just outside the expected edge. Zoom, planet distance and the main draw
 * list reach a sprite through globally installed services, so a test that installs a stub takes it
 * out again before the stub goes out of scope.
 */
#include "engine/draw/Sprite.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/SpaceView.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightState.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

namespace FileSpriteTest {
namespace {

using Brisk::Bitmap;
using Brisk::Rect;
using Brisk::Sprite;

// AddFrame is handed raw pointers that an owning sprite deletes, so a copied sprite would delete
// the same bitmaps a second time.
static_assert(!std::is_copy_constructible_v<Sprite> && !std::is_copy_assignable_v<Sprite>,
              "owned frames must belong to one sprite only");

// Packed as alpha, red, green, blue from the top byte down. Tests that care about colour alone
// mask with 0xFFFFFF.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000;
constexpr uint32_t kKey = 0x00FF00FF;

// A sprite with `count` frames of w x h, frame i a solid colour from the list.
std::unique_ptr<Sprite> MakeSprite(int count, int w = 4, int h = 4)
{
    // Colours repeat after four frames, so frame 4 would be red again and could not be told from
    // frame 0.
    static const uint32_t colours[] = {kRed, kGreen, kBlue, 0xFFFFFF00};
    auto sprite = std::make_unique<Sprite>();
    for (int i = 0; i < count; ++i)
        sprite->AddFrame(KvTest::MakeBitmap(w, h, [&](int, int) { return colours[i % 4]; }).release(), false);
    return sprite;
}

// The answers are public fields, so a test can flip one condition between two draws. The defaults
// describe the case where scaling applies: the world is being drawn, at zoom 2, with no fixed
// zoom.
class TestSpaceView : public Brisk::SpaceView {
public:
    float GetZoom() const override { return zoom; }
    bool IsDrawingWorld() const override { return drawingWorld; }
    bool IsZoomFixed() const override { return fixedZoom; }
    bool IsOnSurface() const override { return onSurface; }
    float zoom = 2.0f;
    bool drawingWorld = true;
    bool fixedZoom = false;
    bool onSurface = false;
};

// Stands in for the service a sprite asks for the main list and for the planet distance. With main
// left null it serves tests that need just the distance.
class NearPlanetClient : public Brisk::DrawListClient {
public:
    void ForgetElement(Brisk::DrawListElement*) override {}
    Brisk::DrawList* GetMainDrawList() override { return main; }
    bool IsCloseToPlanet() const override { return close; }
    Brisk::DrawList* main = nullptr;
    bool close = false;
};

// A 32 x 32 screen surface, held as the display's locked back buffer.
class SpriteDrawTest : public ::testing::Test {
protected:
    // The back buffer is built from *screen, so screen has to be declared before it; members are
    // also destroyed in reverse, which ends the lock while the surface still exists. The blit
    // bounds match the surface size.
    SpriteDrawTest() : screen(KvTest::MakeSurface(32, 32, kBlack)), back(*screen) { Brisk::SetBlitBounds(32, 32); }

    uint32_t At(int x, int y) const { return screen->Pixel(x, y); }
    // The screen is held locked, so it is cleared through its rows.
    void Clear()
    {
        for (int y = 0; y < 32; ++y)
            std::fill_n(screen->Row(y), 32, kBlack);
    }

    KvTest::TestHost host;
    std::unique_ptr<Platform::Surface> screen;
    KvTest::LockedBackBuffer back;
};

TEST(SpriteTest, WithoutFramesItHasNoSizeAndDrawsNothing)
{
    Sprite sprite;
    sprite.MoveTo(5, 5, false);
    EXPECT_EQ(sprite.GetWidth(), 0);
    EXPECT_EQ(sprite.GetHeight(), 0);
    const Rect r = sprite.GetBoundingRect();
    EXPECT_EQ(r.Width(), 0);
    EXPECT_EQ(r.Height(), 0);
    EXPECT_EQ(sprite.GetCurrentBitmap(), nullptr);
    sprite.Draw(Rect{0, 0, 100, 100});
    EXPECT_EQ(sprite.GetVisiblePart().Width(), 0);
    sprite.DrawToScreen();
    // With no frames even index 0 is out of range, and the current index simply stays 0.
    sprite.SetFrame(0);
    EXPECT_EQ(sprite.GetCurrentFrame(), 0);
}

TEST(SpriteTest, FramesAndSharing)
{
    auto sprite = MakeSprite(3, 6, 5);
    EXPECT_EQ(sprite->GetWidth(), 6);
    EXPECT_EQ(sprite->GetHeight(), 5);
    Bitmap* second = sprite->GetFrame(1);
    sprite->SetFrame(1);
    // Index -1 asks for the current frame, here frame 1.
    EXPECT_EQ(sprite->GetFrame(-1), second);
    EXPECT_EQ(sprite->GetFrame(3), nullptr);
    sprite->SetFrame(7);  // outside: ignored
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    EXPECT_FALSE(sprite->HasAlpha());
    auto alpha = std::make_unique<Bitmap>();
    alpha->CreateSurface(2, 2, Brisk::SurfaceOptions { .systemMemory = true, .perPixelAlpha = true, .fillAndKey = true });
    Bitmap* front = alpha.get();
    // Passing true puts the frame at the front and moves the others up by one, so `second` goes
    // from index 1 to index 2. Passing false appends.
    sprite->AddFrame(alpha.release(), true);
    EXPECT_EQ(sprite->GetFrame(0), front);
    EXPECT_TRUE(sprite->HasAlpha());

    // A sprite sharing frames never deletes them (the sanitizer would see a double free).
    {
        // The inner scope destroys the sharing sprite before `second` is looked up again. A
        // sharing sprite has a serial of 0 or more, an owning one has -1.
        Sprite shared(true);
        EXPECT_GE(shared.GetSharedSerial(), 0);
        shared.AddFrame(second, false);
    }
    EXPECT_EQ(sprite->GetFrame(2), second);
    EXPECT_EQ(Sprite().GetSharedSerial(), -1);
}

TEST(SpriteTest, StepAnimationByMode)
{
    struct Case {
        int32_t mode, step, from, frame, stepAfter;
    };
    // Four frames, so the valid indices are 0 to 3. From 3 with step 1, mode 0 wraps 4 to 0, mode
    // 1 negates the step first and lands on 2, and mode 2 stays on 3 with its step unchanged.
    const Case cases[] = {
        {0, 1, 3, 0, 1},    // loops round
        {0, -1, 0, 3, -1},  // and backwards
        {1, 1, 3, 2, -1},   // turns at the end
        {1, -1, 0, 1, 1},   // and at the start
        {2, 1, 3, 3, 1},    // stops on the last frame
        {2, 1, 1, 2, 1},
        {5, 1, 3, 3, 1},  // unknown mode: an index past the end is ignored
    };
    for (const Case& c : cases) {
        auto sprite = MakeSprite(4);
        sprite->SetFrame(uint32_t(c.from));
        sprite->SetAnimation(c.mode, c.step);
        sprite->StepAnimation();
        EXPECT_EQ(sprite->GetCurrentFrame(), c.frame) << "mode " << c.mode << " from " << c.from;
        EXPECT_EQ(sprite->GetAnimationStep(), c.stepAfter) << "mode " << c.mode;
    }
    auto sprite = MakeSprite(4);
    sprite->SetAnimation(1, 1);
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        sprite->StepAnimation();
        frames.push_back(sprite->GetCurrentFrame());
    }
    // Each end frame appears once per turn, not twice, so a full swing over four frames takes six
    // steps.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
}

TEST(SpriteTest, HitBoxAndRectangleTests)
{
    Sprite sprite;
    sprite.MoveTo(100, 100, false);
    sprite.SetHitSize(20, 10);
    const Rect plain = sprite.GetHitRect(false);
    EXPECT_EQ(plain.right, 120);
    EXPECT_EQ(plain.bottom, 110);
    // The enlarged box grows on each side by nine tenths of the hit size: 18 for the width of 20,
    // giving 82 to 138, and 9 for the height of 10, giving 91 to 119.
    const Rect big = sprite.GetHitRect(true);
    EXPECT_EQ(big.left, 82);
    EXPECT_EQ(big.top, 91);
    EXPECT_EQ(big.right, 138);
    EXPECT_EQ(big.bottom, 119);
    // The hit box spans 100 to 120 by 100 to 110. Equal edges count as inside; one unit less on
    // the right or one more on the left does not.
    EXPECT_TRUE(sprite.IsInsideRect(Rect{100, 100, 120, 110}));  // touching every edge
    EXPECT_FALSE(sprite.IsInsideRect(Rect{100, 100, 119, 110}));
    EXPECT_FALSE(sprite.IsInsideRect(Rect{101, 100, 130, 130}));
}

TEST(SpriteTest, LightLevelAndTintRules)
{
    Sprite sprite;
    sprite.SetLightAlpha(200);
    // Levels above 127 are clamped, so 200 reads back as 127.
    EXPECT_EQ(sprite.GetLightLevel(), 127);
    sprite.SetLightAlpha(127);
    EXPECT_EQ(sprite.GetLightLevel(), 127);
    sprite.SetLightAlpha(12);
    EXPECT_EQ(sprite.GetLightLevel(), 12);

    EXPECT_FALSE(sprite.IsTinted());  // new: black
    // Magenta means no tint, just as black does, even with a non-zero alpha. The match is exact: a
    // blue of 254 already counts as a tint.
    sprite.SetTint(255, 0, 255, 12);
    EXPECT_FALSE(sprite.IsTinted());
    sprite.SetTint(255, 0, 254, 12);
    EXPECT_TRUE(sprite.IsTinted());
    sprite.SetTintPacked(0x80102030);
    uint8_t r, g, b, a;
    sprite.GetTint(r, g, b, a);
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0x20);
    EXPECT_EQ(b, 0x30);
    EXPECT_EQ(a, 0x80);
    EXPECT_EQ(sprite.GetTintPacked(), 0x80102030u);
}

TEST(SpriteTest, BlinkTimerTogglesOnce)
{
    auto sprite = MakeSprite(1);
    sprite->SetBlinkTimer(0.5f);
    sprite->Tick(0.3);
    EXPECT_FALSE(sprite->IsHidden());
    // The two ticks add up to 0.6, past the 0.5 set above, so the sprite hides. The timer is then
    // spent, and a further full second does not show it again.
    sprite->Tick(0.3);
    EXPECT_TRUE(sprite->IsHidden());
    sprite->Tick(1.0);
    EXPECT_TRUE(sprite->IsHidden());
}

TEST(SpriteTest, InvalidatesItsListOrElseTheMainList)
{
    Brisk::DrawList main(256, 256), own(256, 256);
    NearPlanetClient client;
    client.main = &main;
    // The slot keeps a pointer to this local, which is why it is emptied at the end of the test.
    Brisk::ServiceSlot<Brisk::DrawListClient>::Install(&client);
    auto loose = MakeSprite(1, 10, 10);
    main.ClearDirty(0);
    loose->MoveTo(70, 70, true);
    // The sprite is in no list, so its move marks the main list; position 70 falls in the second
    // cell each way.
    EXPECT_EQ(main.GetCell(1, 1), 2);

    auto* inList = MakeSprite(1, 10, 10).release();
    own.Add(inList, false);
    // Adding may mark cells too, so both lists are cleared here and what follows shows the effect
    // of SetHidden alone.
    main.ClearDirty(0);
    own.ClearDirty(0);
    inList->SetHidden(true);
    EXPECT_EQ(own.GetCell(0, 0), 2);
    EXPECT_EQ(main.GetCell(0, 0), 0);
    Brisk::ServiceSlot<Brisk::DrawListClient>::Install(nullptr);
}

TEST_F(SpriteDrawTest, DrawListPathDrawsTheFrameClippedToDirtyCellsWithItsColourKey)
{
    Brisk::DrawList list(32, 32);
    // Frame: left half red, right half the key colour.
    auto* sprite = new Sprite();
    sprite->AddFrame(KvTest::MakeBitmap(8, 4, [](int x, int) { return x < 4 ? kRed : kKey; }).release(), false);
    // At x = -2 the first two frame columns fall off the left edge. Columns 2 and 3 land on screen
    // columns 0 and 1 in red, and the keyed half starts at screen column 2. Rows 3 to 6 are
    // covered.
    sprite->MoveTo(-2, 3, false);
    list.Add(sprite, false);
    list.Draw();
    EXPECT_EQ(At(0, 3), kRed);
    EXPECT_EQ(At(1, 6), kRed);
    EXPECT_EQ(At(2, 3), kBlack);  // keyed
    EXPECT_EQ(At(0, 7), kBlack);
    EXPECT_EQ(sprite->GetVisiblePart().left, 2);

    // Its own clip rectangle limits it too.
    Clear();
    sprite->SetClipRect(Rect{0, 0, 32, 5});
    // Clear writes straight to the surface without telling the list, so the cells must be marked
    // dirty before Draw repaints them. The clip's bottom of 5 is exclusive: row 4 is drawn, row 5
    // is not.
    list.InvalidateAll();
    list.Draw();
    EXPECT_EQ(At(0, 4), kRed);
    EXPECT_EQ(At(0, 5), kBlack);
}

TEST_F(SpriteDrawTest, TintedFramesBlendTheTint)
{
    auto sprite = MakeSprite(1, 2, 2);
    sprite->SetTint(0, 0, 255, 255);
    sprite->SetTintMode(0, 0);  // replace
    sprite->Draw(Rect{0, 0, 32, 32});
    // PostDraw does the painting, using the area settled by Draw. That is why it can be called
    // again below after a tint change, with no second Draw.
    sprite->PostDraw();
    EXPECT_EQ(At(0, 0) & 0xFFFFFF, 0x0000FFu);
    sprite->SetTint(255, 0, 255, 255);  // magenta: untinted
    sprite->PostDraw();
    EXPECT_EQ(At(0, 0), kRed);
}

TEST_F(SpriteDrawTest, ScaledByTheSessionZoomOnlyWhileItDrawsItsWorld)
{
    TestSpaceView view;
    auto sprite = MakeSprite(1, 4, 4);
    sprite->MoveTo(2, 2, false);
    EXPECT_TRUE(sprite->UsesScaling());  // no session: scaling at 1.0
    EXPECT_FLOAT_EQ(sprite->GetScale(), 1.0f);
    Brisk::ServiceSlot<Brisk::SpaceView>::Install(&view);
    EXPECT_FLOAT_EQ(sprite->GetScale(), 2.0f);
    sprite->DrawTo(screen.get());
    // Zoom enlarges the frame but not its position: 4 x 4 becomes 8 x 8 and covers 2 to 9.
    // Unscaled, further down, it covers 2 to 5.
    EXPECT_EQ(At(9, 9), kRed);  // 8 x 8 at (2, 2)
    EXPECT_EQ(At(10, 10), kBlack);

    Clear();
    view.fixedZoom = true;
    EXPECT_FALSE(sprite->UsesScaling());
    sprite->DrawTo(screen.get());
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(6, 6), kBlack);
    // Each condition is put back before the next is tried, so every refusal to scale has a single
    // cause.
    view.fixedZoom = false;
    view.drawingWorld = false;
    EXPECT_FALSE(sprite->UsesScaling());
    view.drawingWorld = true;
    sprite->SetNeverScale(true);
    EXPECT_FALSE(sprite->UsesScaling());
    Brisk::ServiceSlot<Brisk::SpaceView>::Install(nullptr);
}

TEST_F(SpriteDrawTest, HighlightDrawsASilhouetteInThePlanetColour)
{
    NearPlanetClient client;
    Brisk::ServiceSlot<Brisk::DrawListClient>::Install(&client);
    auto sprite = std::make_unique<Sprite>();
    sprite->AddFrame(KvTest::MakeBitmap(3, 3, [](int, int) { return kGreen; }).release(), false);
    sprite->SetHighlight(true);
    sprite->DrawClipped(Rect{0, 0, 32, 32}, screen.get());
    EXPECT_EQ(At(0, 0), Sprite::kHighlightColor);
    // The colour is chosen while drawing, so the new answer takes effect without setting the
    // highlight again.
    client.close = true;
    sprite->DrawClipped(Rect{0, 0, 32, 32}, screen.get());
    EXPECT_EQ(At(0, 0), Sprite::kHighlightNearPlanet);
    Brisk::ServiceSlot<Brisk::DrawListClient>::Install(nullptr);
}

TEST_F(SpriteDrawTest, LitWithoutALightMapUsesTheCachedLitCopy)
{
    // Set before lighting is switched on, because the lit copy is made from these values. Red 255
    // at half brightness is 127.5, stored as 0x7F, and zero ambient adds nothing.
    Brisk::SetDrawColorFloats(0.5f, 0.5f, 0.5f);
    Brisk::SetAmbientLevel(0.0f);
    auto sprite = MakeSprite(1, 2, 2);  // red
    sprite->SetLighting(true, false);
    EXPECT_EQ(sprite->GetLightBitmapState(), 1);
    ASSERT_NE(sprite->GetLightBitmap(), nullptr);
    sprite->SetLightAlpha(10);
    EXPECT_EQ(sprite->GetLightBitmapState(), 2);
    // The lit copy holds the frame lit head-on by the half-bright draw colour.
    EXPECT_EQ(sprite->GetLightBitmap()->GetPixel(0, 0) & 0xFFFFFF, 0x7F0000u);
    sprite->DrawClipped(Rect{0, 0, 32, 32}, screen.get());
    EXPECT_EQ(At(1, 1) & 0xFFFFFF, 0x7F0000u);

    sprite->SetLighting(true, true);  // dropped: the light-level blit draws each time
    EXPECT_EQ(sprite->GetLightBitmap(), nullptr);
    Clear();
    sprite->DrawClipped(Rect{0, 0, 32, 32}, screen.get());
    EXPECT_EQ(At(1, 1) & 0xFFFFFF, 0x7F0000u);
    // Full red returns once lighting is off, so the lit draws left the frame's own pixels
    // unchanged.
    sprite->SetLighting(false, false);
    sprite->DrawClipped(Rect{0, 0, 32, 32}, screen.get());
    EXPECT_EQ(At(1, 1), kRed);
    // Draw colour and ambient level are global and would otherwise carry over into later tests.
    Brisk::SetDrawColorFloats(1.0f, 1.0f, 1.0f);
    Brisk::SetAmbientLevel(0.05f);
}

}  // namespace

}  // namespace FileSpriteTest
