// The draw pass drawing a sprite once per rectangle of its dirty cells against the
// plain pass drawing it once per dirty cell: two lists built alike from one seed, each
// drawing into its own screen, frame after frame of random changes.
#include "engine/draw/DrawList.h"

#include "engine/draw/MergedCellDraw.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "platform/video/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using Brisk::DrawList;
using Brisk::Rect;
using Brisk::Sprite;

// Not a multiple of the cell size: the last column and row of cells reach past the edge.
constexpr int kMergeScreenWidth = 300, kMergeScreenHeight = 200;
constexpr uint32_t kMergeKey = 0x00FF00FF;

enum class FrameKind { Opaque, Keyed, Alpha };

// A frame of noise; keyed frames hold key pixels, alpha frames every alpha from clear
// to opaque.
Brisk::Bitmap* NoiseFrame(int width, int height, FrameKind kind, uint32_t seed)
{
    std::mt19937 random(seed);
    auto* bitmap = new Brisk::Bitmap();
    bitmap->CreateSurface(width, height, Brisk::SurfaceOptions { .systemMemory = true, .perPixelAlpha = kind == FrameKind::Alpha, .fillAndKey = true });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = random() & 0xFFFFFFu;
            uint32_t pixel = 0xFF000000u | colour;
            if (kind == FrameKind::Keyed && random() % 3 == 0)
                pixel = kMergeKey;
            if (kind == FrameKind::Alpha) {
                const uint32_t pick = random() % 4;
                pixel = (pick == 0 ? 0u : pick == 1 ? 255u : random() % 256) << 24 | colour;
            }
            bitmap->GetSurface()->Row(y)[x] = pixel;
        }
    return bitmap;
}

// One list with its screen and sprites; two scenes of one seed are built alike and
// changed alike, so they differ only in how their list draws.
class MergeScene {
public:
    explicit MergeScene(uint32_t seed)
        : screen_(KvTest::MakeSurface(kMergeScreenWidth, kMergeScreenHeight, 0xFF000000u))
        , list_(kMergeScreenWidth, kMergeScreenHeight)
    {
        std::mt19937 random(seed);
        auto* background = new Sprite();
        background->AddFrame(NoiseFrame(kMergeScreenWidth, kMergeScreenHeight, FrameKind::Opaque, random()), false);
        background->SetColorKey(false);
        background->SetZ(0, false);
        list_.Add(background, false);
        for (int i = 0; i < 40; ++i) {
            auto* sprite = new Sprite();
            const FrameKind kind = FrameKind(random() % 3);
            const int width = 1 + int(random() % 140), height = 1 + int(random() % 100);
            for (int frame = 0; frame < 2; ++frame)
                sprite->AddFrame(NoiseFrame(width, height, kind, random()), false);
            sprite->SetColorKey(kind == FrameKind::Keyed || random() % 2 == 0);
            sprite->MoveTo(int(random() % 400) - 70, int(random() % 280) - 50, false);
            sprite->SetZ(1 + int(random() % 20), false);
            // Some are cut by a clip of their own; some may draw past the screen's
            // edge into the cells that reach past it (the others keep the screen as
            // their clip); some are tinted (drawn cell by cell in both passes, between
            // the merged ones).
            const uint32_t clip = random() % 5;
            if (clip == 0)
                sprite->SetClipRect(Rect{int(random() % 150), int(random() % 100), 150 + int(random() % 150), 100 + int(random() % 100)});
            else if (clip <= 2)
                sprite->SetClipRect(Rect{-10000, -10000, 10000, 10000});
            if (random() % 8 == 0)
                sprite->SetTint(200, 40, 90, 100);
            list_.Add(sprite, false);
            sprites_.push_back(sprite);
        }
    }
    ~MergeScene() { list_.DeleteAll(); }

    // The same random changes for both scenes of one seed: moves (near and far), hidden
    // and shown sprites, another frame, an invalidated strip of the screen.
    void Change(std::mt19937& random)
    {
        for (Sprite* sprite : sprites_) {
            switch (random() % 8) {
            case 0:
            case 1:
                sprite->MoveTo(sprite->GetX() + int(random() % 9) - 4, sprite->GetY() + int(random() % 9) - 4, true);
                break;
            case 2:
                sprite->MoveTo(int(random() % 400) - 70, int(random() % 280) - 50, true);
                break;
            case 3:
                sprite->Invalidate();
                sprite->SetHidden(!sprite->IsHidden());
                sprite->Invalidate();
                break;
            case 4:
                sprite->SetFrame(uint32_t(random() % 2));
                break;
            default:
                break;
            }
        }
        if (random() % 3 == 0) {
            const int x = int(random() % kMergeScreenWidth), y = int(random() % kMergeScreenHeight);
            list_.Invalidate(Rect{x, y, x + 1 + int(random() % 90), y + 1 + int(random() % 90)});
        }
    }

    void Draw()
    {
        KvTest::LockedBackBuffer back(*screen_);
        list_.Draw();
    }

    DrawList& List() { return list_; }
    const Platform::Surface& Screen() const { return *screen_; }

private:
    std::unique_ptr<Platform::Surface> screen_;
    DrawList list_;
    std::vector<Sprite*> sprites_;
};

class DrawListMergedCellsTest : public ::testing::Test {
protected:
    DrawListMergedCellsTest() : layout_(Brisk::GlobalScreenLayout())
    {
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        layout.width = kMergeScreenWidth;
        layout.height = kMergeScreenHeight;
        layout.Update();
        Brisk::SetBlitBounds(kMergeScreenWidth, kMergeScreenHeight);
    }
    ~DrawListMergedCellsTest() override
    {
        Brisk::MergedCellDraw::ForcePerCell(false);
        Brisk::GlobalScreenLayout() = layout_;
        Brisk::GlobalScreenLayout().Update();
    }

    KvTest::TestHost host;

private:
    Brisk::ScreenLayout layout_;
};

TEST_F(DrawListMergedCellsTest, MergedCellsGiveThePerCellPixelsOverRandomScenes)
{
    int64_t mergedCalls = 0, perCellCalls = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        MergeScene merged(seed), perCell(seed);
        std::mt19937 changesMerged(seed * 7919u), changesPerCell(seed * 7919u);
        for (int frame = 0; frame < 12; ++frame) {
            if (frame > 0) {
                merged.Change(changesMerged);
                perCell.Change(changesPerCell);
            }
            Brisk::MergedCellDraw::ForcePerCell(false);
            merged.Draw();
            Brisk::MergedCellDraw::ForcePerCell(true);
            perCell.Draw();
            mergedCalls += merged.List().LastDrawCalls();
            perCellCalls += perCell.List().LastDrawCalls();
            for (int y = 0; y < kMergeScreenHeight; ++y)
                ASSERT_TRUE(std::equal(merged.Screen().Row(y), merged.Screen().Row(y) + kMergeScreenWidth, perCell.Screen().Row(y)))
                    << "seed " << seed << ", frame " << frame << ", row " << y;
        }
    }
    // The merged pass did take its own way.
    EXPECT_LT(mergedCalls * 2, perCellCalls);
}

// The drawing clips one merged pass hands a sprite: an L of dirty cells under a sprite
// of 3 x 3 cells is a block of the two full rows and one of the single cell below.
TEST_F(DrawListMergedCellsTest, ASpriteIsDrawnOncePerRectangleOfItsDirtyCells)
{
    auto screen = KvTest::MakeSurface(kMergeScreenWidth, kMergeScreenHeight, 0xFF000000u);
    DrawList list(kMergeScreenWidth, kMergeScreenHeight);
    auto* sprite = new Sprite();
    sprite->AddFrame(NoiseFrame(160, 160, FrameKind::Keyed, 3), false);
    sprite->SetClipRect(Rect{-10000, -10000, 10000, 10000});
    sprite->MoveTo(10, 10, false);
    list.Add(sprite, false);
    list.ClearDirty(0);
    list.Invalidate(Rect{0, 0, 190, 100});
    list.Invalidate(Rect{0, 130, 10, 140});
    KvTest::LockedBackBuffer back(*screen);
    list.Draw();
    EXPECT_EQ(list.LastDrawCalls(), 2);
    Brisk::MergedCellDraw::ForcePerCell(true);
    list.Draw();
    EXPECT_EQ(list.LastDrawCalls(), 7);
    list.DeleteAll();
}

}  // namespace
