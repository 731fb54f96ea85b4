/*
 * Checks how StretchSprite and TileSprite turn a frame into pixels, by drawing to a 64 by 64 black
 * surface and reading it back. The fixture makes and locks that surface and sets the blit bounds
 * before a test body runs. Several frames are built so that a pixel's value names its texel, which
 * lets a test see where a scaled or tiled pixel came from. A test adds a frame the test itself
 * owns, sets a size, draws or asks for the stretched bitmap, compares, and detaches the frames at
 * the end.
 */
#include "engine/draw/StretchSprite.h"
#include "engine/draw/TileSprite.h"

#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace FileStretchTileSpriteTest {
namespace {

using Brisk::Rect;

// The background that DrawnRows counts against. A frame pixel of exactly this value would be taken
// for undrawn, so test frames must avoid it.
constexpr uint32_t kBlack = 0xFF000000;

// A frame whose pixel (x, y) packs its own coordinates, so a drawn pixel tells
// which texel it came from.
std::unique_ptr<Brisk::Bitmap> Coordinates(int w, int h)
{
    // Green holds x and blue holds y, so both must stay below 256; texel (31, 5) becomes
    // 0xFF801F05. The fixed red of 0x80 keeps even texel (0, 0) different from kBlack.
    return KvTest::MakeBitmap(w, h, [](int x, int y) { return 0xFF800000u | uint32_t(x) << 8 | uint32_t(y); });
}

// Members are built in the order of their declaration, so screen must stay above back, which is
// made from *screen, and is destroyed before it.
class SpriteAreaTest : public ::testing::Test {
protected:
    SpriteAreaTest() : screen(KvTest::MakeSurface(64, 64, kBlack)), back(*screen) { Brisk::SetBlitBounds(64, 64); }

    // How many pixels of a screen column were drawn.
    int DrawnRows(int column) const
    {
        int rows = 0;
        for (int y = 0; y < 64; ++y)
            rows += screen->Pixel(column, y) != kBlack;
        return rows;
    }

    // Collects the errors raised while a test runs; the error box test reads them from
    // host.errors.
    KvTest::TestHost host;
    std::unique_ptr<Platform::Surface> screen;
    KvTest::LockedBackBuffer back;
};

TEST_F(SpriteAreaTest, StretchScalesTheFrameAndItsHotSpotOnce)
{
    // Going from 32x32 to 64x16 doubles the width and halves the height, so the hot spot (16, 8)
    // must become (32, 4). Scaling it a second time would give (64, 2).
    auto frame = Coordinates(32, 32);
    frame->SetHotSpot(16, 8);
    Brisk::StretchSprite sprite(64, 16);
    sprite.AddFrame(frame.get(), false);
    sprite.Rebuild();
    ASSERT_NE(sprite.GetStretchedBitmap(), nullptr);
    EXPECT_EQ(sprite.GetStretchedBitmap()->HotSpotX(), 32);
    EXPECT_EQ(sprite.GetStretchedBitmap()->HotSpotY(), 4);
    EXPECT_EQ(sprite.GetWidth(), 64);
    EXPECT_EQ(sprite.GetFrameHeight(), 16);
    const Rect stretched = sprite.GetStretchedRect();
    EXPECT_EQ(stretched.right, 64);
    EXPECT_EQ(stretched.bottom, 16);
    // The last texel column lands at the far edge, texel (0, 0) at the near corner.
    EXPECT_EQ((sprite.GetStretchedBitmap()->GetPixel(63, 15) >> 8) & 0xFF, 31u);
    EXPECT_EQ(sprite.GetStretchedBitmap()->GetPixel(0, 0), 0xFF800000u);
    sprite.DetachFrames();
}

// The stretched surface holds the scaled frame, and only it: the frame keeps no scaled
// copy of those pixels, which are the ones the frame's own stretched drawing writes
// (the drawing that keeps a copy, for a picture drawn at one size every frame).
TEST_F(SpriteAreaTest, TheStretchedSurfaceIsTheOnlyCopyOfTheScaledFrame)
{
    // The sizes cover a 40x30 frame widened but flattened, shrunk both ways, enlarged five times,
    // and kept at its own size.
    for (const auto& [width, height] : {std::pair{64, 16}, std::pair{17, 9}, std::pair{200, 150}, std::pair{40, 30}}) {
        auto frame = Coordinates(40, 30);
        Brisk::StretchSprite sprite(width, height);
        sprite.AddFrame(frame.get(), false);
        sprite.Rebuild();
        const Brisk::Bitmap* stretched = sprite.GetStretchedBitmap();
        ASSERT_NE(stretched, nullptr);
        // This has to be checked before BlitStretched below, because that call leaves a scaled
        // copy in the same frame.
        EXPECT_EQ(frame->ScaledCopyBytes(), 0u) << width << "x" << height;

        auto drawn = KvTest::MakeSurface(width, height, kBlack);
        Rect whole{0, 0, width, height};
        ASSERT_EQ(frame->BlitStretched(whole, drawn.get(), nullptr, nullptr, false, 0xFF00FF), 0);
        // Four bytes a pixel, so the 64x16 case needs at least 4,096 bytes.
        EXPECT_GE(frame->ScaledCopyBytes(), size_t(width) * size_t(height) * 4) << "the drawing kept its copy";
        int differing = 0;
        // Differences are counted and checked once, so a bad scale gives one failure with a total
        // instead of one for each pixel.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differing += stretched->GetPixel(x, y) != drawn->Pixel(x, y);
        EXPECT_EQ(differing, 0) << width << "x" << height;
        sprite.DetachFrames();
    }
}

// The stretched surface is made when first needed; whatever ran before, it holds the
// pixels and hot spot of a sprite that scaled at every step.
TEST_F(SpriteAreaTest, APutOffStretchMatchesOneScaledAtEveryStep)
{
    auto first = Coordinates(32, 32);
    first->SetHotSpot(16, 8);
    // Differs from the first frame in size, colours and hot spot, so a stretched bitmap left over
    // from the wrong frame shows up in the comparison below.
    auto second = KvTest::MakeBitmap(8, 4, [](int x, int y) { return 0xFF004000u | uint32_t(x * 16) << 16 | uint32_t(y * 40); });
    second->SetHotSpot(2, 1);
    struct Step {
        const char* name;
        std::function<void(Brisk::StretchSprite&)> apply;
    };
    // The order matters, since each step acts on the state the earlier ones left. The zero size
    // follows valid sizes, and both sprites must still return a bitmap there; the last step then
    // checks that a usable size takes effect again.
    const std::vector<Step> steps = {
        {"resize", [](Brisk::StretchSprite& s) { s.Resize(40, 12); }},
        {"rebuild", [](Brisk::StretchSprite& s) { s.Rebuild(); }},
        {"second frame", [](Brisk::StretchSprite& s) { s.SetFrame(1); }},
        {"rectangle", [](Brisk::StretchSprite& s) { s.SetRect(Rect{5, 5, 60, 30}); }},
        {"alpha", [](Brisk::StretchSprite& s) { s.SetStretchAlpha(0x40); }},
        {"first frame", [](Brisk::StretchSprite& s) { s.SetFrame(0); }},
        {"zero size", [](Brisk::StretchSprite& s) { s.Resize(0, 9); }},
        {"back to size", [](Brisk::StretchSprite& s) { s.SetRect(Rect{0, 0, 17, 23}); }},
    };
    // Each pass replays a longer prefix on new sprites, from one step up to all eight. The late
    // sprite is thus asked for its bitmap for the first time after every possible number of
    // postponed steps.
    for (size_t upTo = 1; upTo <= steps.size(); ++upTo) {
        Brisk::StretchSprite late(30, 20), eager(30, 20);
        for (Brisk::StretchSprite* s : {&late, &eager}) {
            s->AddFrame(first.get(), false);
            s->AddFrame(second.get(), false);
            s->Rebuild();
        }
        for (size_t i = 0; i < upTo; ++i) {
            steps[i].apply(late);
            steps[i].apply(eager);
            // The result is dropped on purpose: asking for the bitmap makes this sprite scale now,
            // while late goes on postponing.
            eager.GetStretchedBitmap();
        }
        const std::string where = steps[upTo - 1].name;
        // The sizes and the rectangle are read before late is asked for its bitmap, so they must
        // be right while the stretch is still pending.
        EXPECT_EQ(late.GetWidth(), eager.GetWidth()) << where;
        EXPECT_EQ(late.GetHeight(), eager.GetHeight()) << where;
        const Rect lateRect = late.GetStretchedRect(), eagerRect = eager.GetStretchedRect();
        EXPECT_TRUE(lateRect.right == eagerRect.right && lateRect.bottom == eagerRect.bottom) << where;
        Brisk::Bitmap* a = late.GetStretchedBitmap();
        Brisk::Bitmap* b = eager.GetStretchedBitmap();
        ASSERT_NE(a, nullptr) << where;
        ASSERT_NE(b, nullptr) << where;
        EXPECT_EQ(a->HotSpotX(), b->HotSpotX()) << where;
        EXPECT_EQ(a->HotSpotY(), b->HotSpotY()) << where;
        // These two are assertions because the loop below uses a's size to index b as well.
        ASSERT_EQ(a->Width(), b->Width()) << where;
        ASSERT_EQ(a->Height(), b->Height()) << where;
        int differing = 0;
        for (int y = 0; y < a->Height(); ++y)
            for (int x = 0; x < a->Width(); ++x)
                differing += a->GetPixel(x, y) != b->GetPixel(x, y);
        EXPECT_EQ(differing, 0) << where;
        late.DetachFrames();
        eager.DetachFrames();
    }
}

TEST_F(SpriteAreaTest, StretchDrawsThroughTheDrawListAndFadesToItsAlpha)
{
    auto frame = KvTest::MakeBitmap(2, 2, [](int, int) { return 0xFFFF0000; });
    Brisk::DrawList list(64, 64);
    // Starts without a size; SetRect below supplies it before anything is drawn.
    auto* sprite = new Brisk::StretchSprite(0, 0);
    sprite->AddFrame(frame.get(), false);
    sprite->SetStretchAlpha(0x80);
    sprite->SetRect(Rect{100, 100, 110, 106});  // only the size counts
    sprite->MoveTo(3, 4, false);
    list.Add(sprite, false);
    list.Draw();
    // Half-transparent red over black.
    EXPECT_EQ(screen->Pixel(3, 4) & 0xFFFFFF, 0x800000u);
    // The rectangle is 110 - 100 = 10 wide and 106 - 100 = 6 high, so at (3, 4) the sprite covers
    // columns 3 to 12 and rows 4 to 9. This is its last pixel, and (13, 9) is the first one
    // outside.
    EXPECT_EQ(screen->Pixel(12, 9) & 0xFFFFFF, 0x800000u);
    EXPECT_EQ(screen->Pixel(13, 9), kBlack);
    // The fade is stored in the alpha byte of the stretched pixels themselves, not only applied
    // while drawing.
    EXPECT_EQ(sprite->GetStretchedBitmap()->GetPixel(0, 0) >> 24, 0x80u);
    sprite->DetachFrames();
}

TEST_F(SpriteAreaTest, AnEmptyRectangleLeavesTheStretchSpriteEmpty)
{
    auto frame = KvTest::MakeBitmap(4, 4, [](int, int) { return 0xFFFFFFFF; });
    Brisk::StretchSprite sprite(8, 8);
    sprite.AddFrame(frame.get(), false);
    sprite.SetRect(Rect{0, 0, 0, 10});
    EXPECT_TRUE(sprite.IsEmpty());
    sprite.Resize(20, 20);  // ignored while empty
    sprite.Rebuild();
    // Still the width given to the constructor: neither the empty rectangle nor the later Resize
    // changed it.
    EXPECT_EQ(sprite.GetWidth(), 8);
    sprite.Draw(Rect{0, 0, 64, 64});
    sprite.PostDraw();
    EXPECT_EQ(DrawnRows(0), 0);

    Brisk::StretchSprite none(0, 5);  // no surface: draws nothing
    none.AddFrame(frame.get(), false);
    none.Rebuild();
    none.Draw(Rect{0, 0, 64, 64});
    none.PostDraw();
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_EQ(DrawnRows(0), 0);
    sprite.DetachFrames();
    none.DetachFrames();
}

TEST_F(SpriteAreaTest, TilesFillWholeColumnsAndCutTheLastRow)
{
    struct Case {
        int areaWidth, areaHeight, columnsDrawn, rowsDrawn, lastRowHeight;
    };
    const Case cases[] = {
        {8, 40, 1, 40, 8},   // rows at 0, 16 and 32, the last 8 high
        {24, 32, 3, 32, 16},  // three columns of two full rows
        {20, 16, 2, 16, 16},  // no partial column
    };
    for (const Case& c : cases) {
        // The fixture is made once for the whole test, so the pixels of the previous case must be
        // cleared or they would be counted again.
        for (int y = 0; y < 64; ++y)
            std::fill_n(screen->Row(y), 64, kBlack);
        auto frame = Coordinates(8, 16);
        Brisk::TileSprite tiles;
        tiles.AddFrame(frame.get(), false);
        tiles.SetArea(Rect{0, 0, c.areaWidth, c.areaHeight});
        tiles.MoveTo(4, 2, false);
        // The bounding rectangle spans the whole area, even where no tile fits: in the 20 wide
        // case it ends at 24 while the drawing ends at 20.
        EXPECT_EQ(tiles.GetBoundingRect().right, 4 + c.areaWidth);
        tiles.Draw(Rect{0, 0, 64, 64});
        tiles.PostDraw();
        int columns = 0;
        for (int x = 0; x < 64; ++x)
            columns += DrawnRows(x) > 0;
        // Frames are 8 wide, so an area of 20 holds 20 / 8 = 2 tiles, giving 16 drawn columns and
        // leaving 4 black.
        EXPECT_EQ(columns, c.columnsDrawn * 8) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(DrawnRows(4), c.rowsDrawn) << c.areaWidth << "x" << c.areaHeight;
        // The last row starts with texel row 0 and stops after its height.
        const int lastTop = 2 + (c.rowsDrawn - 1) / 16 * 16;
        // For 40 drawn rows lastTop is 2 + 39 / 16 * 16 = 34. Taking one off first keeps a full
        // last row in place: 32 rows give 18, where the second row starts, and not 34, just past
        // the end.
        EXPECT_EQ(screen->Pixel(4, lastTop) & 0xFF, 0u);
        // Blue is the texel row, so for the 8 high cut row the pixel at 34 + 7 = 41 must hold 7.
        EXPECT_EQ(screen->Pixel(4, lastTop + c.lastRowHeight - 1) & 0xFF, uint32_t(c.lastRowHeight - 1));
        tiles.DetachFrames();
    }
}

TEST_F(SpriteAreaTest, ATileWithoutWidthShowsTheErrorBox)
{
    Brisk::TileSprite tiles;
    Brisk::Bitmap empty;  // a frame that failed to load
    tiles.AddFrame(&empty, false);
    tiles.SetArea(Rect{0, 0, 10, 10});
    tiles.Draw(Rect{0, 0, 64, 64});
    tiles.PostDraw();
    // One Draw and PostDraw must report exactly once; the assertion also guards the index on the
    // next line.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Divide By Zero: TileSprite:DrawClipped");
    // The bitmap is declared after the sprite and so is destroyed before it; detaching keeps the
    // sprite from holding a frame that is gone.
    tiles.DetachFrames();
}

}  // namespace

}  // namespace FileStretchTileSpriteTest
