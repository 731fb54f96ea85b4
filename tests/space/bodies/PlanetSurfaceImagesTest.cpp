/*
 * Checks the store of ground pictures for a planet's surface: numbered layers and mine levels,
 * copied from a SpaceSpriteSet into slots. SetSurfaceImage fills or empties a slot directly, while
 * the Ensure calls make a picture once and then leave it alone until ClearFlags. The draw calls
 * read the slots, and their output is compared pixel by pixel. The fixture loads the sprite set
 * from a sample install before each test.
 */
#include "space/bodies/PlanetSurfaceImages.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "space/SpaceLoadClient.h"
#include "space/SpaceSpriteSet.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class NoLoading : public SpaceLoadClient {
public:
    void SetLoadingProgress(float) override {}
    void PumpMessage() override {}
    void OnLoadingFinished() override {}
};

class PlanetSurfaceImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        set.LoadAll();
    }

    // Declared first, so the folder exists before the members below are built and goes away only
    // after they are destroyed.
    KvTest::TempDir folder{true};
    KvTest::TestHost host;
    NoLoading loading;
    Brisk::ScopedService<SpaceLoadClient> installed{loading};
    SpaceSpriteSet set;
    PlanetSurfaceImages images;
};

// A result of 0 means nothing visible was drawn on a surface filled with colour; picture pixels of
// exactly that colour are not counted.
int CountNot(const Platform::Surface& surface, uint32_t colour)
{
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Pixel(x, y) != colour ? 1 : 0;
    return count;
}

TEST_F(PlanetSurfaceImagesTest, EachKindFillsItsSlotWithALitCopyOfItsPicture)
{
    struct Case {
        int index, kind;
        int layer;     // 1..4, or 0 for a mine picture
        int level;     // the mine level of a mine picture
        bool present;  // the set has that picture
    };
    // The rows share one images object, and the order matters: the first row fills layer 1, so the
    // last one shows a filled slot becoming empty. For mines the index also picks the level: 2
    // goes to level 2, while -3 goes to level 0 although its picture is still looked up as -3.
    const Case cases[] = {
        {0, PlanetSurfaceImages::kLayer1, 1, 0, true}, {8, PlanetSurfaceImages::kLayer2, 2, 0, true},
        {4, PlanetSurfaceImages::kLayer3, 3, 0, true}, {6, PlanetSurfaceImages::kLayer4, 4, 0, true},
        {2, PlanetSurfaceImages::kMine, 0, 2, true},   {-3, PlanetSurfaceImages::kMine, 0, 0, true},
        {3, PlanetSurfaceImages::kLayer1, 1, 0, false},  // turret part 3 has no picture: the slot empties
    };
    for (const Case& c : cases) {
        images.SetSurfaceImage(c.index, c.kind, &set);
        const Brisk::Bitmap* made = c.layer > 0 ? images.GetLayer(c.layer) : images.GetBuildingImage(c.level);
        ASSERT_EQ(made != nullptr, c.present) << c.index << "/" << c.kind;
        if (!made)
            continue;
        const Brisk::Bitmap* source = c.kind == PlanetSurfaceImages::kMine ? set.GetMineBitmap(c.index) : set.GetTurretBitmap(c.index);
        EXPECT_EQ(made->Width(), source->Width());
        EXPECT_EQ(made->Height(), source->Height());
        EXPECT_FALSE(made->Backup().empty());
    }
    // Kinds and levels outside the table change nothing.
    images.SetSurfaceImage(1, 9, &set);
    images.SetSurfaceImage(7, PlanetSurfaceImages::kMine, &set);
    // The getters answer null for a layer or level out of range, the same as for an empty slot.
    EXPECT_EQ(images.GetLayer(5), nullptr);
    EXPECT_EQ(images.GetBuildingImage(7), nullptr);
    // Without a sprite set the slot is emptied.
    images.SetSurfaceImage(8, PlanetSurfaceImages::kLayer2, nullptr);
    EXPECT_EQ(images.GetLayer(2), nullptr);
}

TEST_F(PlanetSurfaceImagesTest, AlienMineAndTurretPicturesAreMadeOnceUntilTheFlagsClear)
{
    // Each turret kind makes its own base: the cannon's layer 1, the laser's layer 2.
    images.EnsureTurretImage(0, &set);
    ASSERT_NE(images.GetLayer(1), nullptr);
    EXPECT_EQ(images.GetLayer(2), nullptr);
    images.EnsureTurretImage(1, &set);
    const Brisk::Bitmap* laserBase = images.GetLayer(2);
    ASSERT_NE(laserBase, nullptr);
    // A null set would empty the slot if the picture were made again, so the unchanged pointer
    // shows that the second call did nothing.
    images.EnsureTurretImage(1, nullptr);
    EXPECT_EQ(images.GetLayer(2), laserBase);

    images.EnsureMineImages(&set);
    for (int level = 0; level < PlanetSurfaceImages::kMineLevels; ++level)
        EXPECT_NE(images.GetBuildingImage(level), nullptr) << level;
    images.EnsureSmallAlienImage(&set);
    images.EnsureLargeAlienImage(&set);
    // The small alien uses layer 4 and the large one layer 3, so both can be held at once.
    const Brisk::Bitmap* small = images.GetLayer(4);
    const Brisk::Bitmap* large = images.GetLayer(3);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    images.EnsureSmallAlienImage(&set);
    EXPECT_EQ(images.GetLayer(4), small);
    // Once the flags are cleared the next ground object makes them anew.
    images.ClearFlags();
    // The null set makes the remake visible: with the flag still set the old picture would stay,
    // but making it anew without sprites leaves the slot empty.
    images.EnsureSmallAlienImage(nullptr);
    EXPECT_EQ(images.GetLayer(4), nullptr);
    images.EnsureTurretImage(1, nullptr);
    EXPECT_EQ(images.GetLayer(2), nullptr);
}

TEST_F(PlanetSurfaceImagesTest, PicturesDrawScaledByTheZoomAndClippedToTheSurface)
{
    images.SetSurfaceImage(0, PlanetSurfaceImages::kLayer1, &set);
    const Brisk::Bitmap* layer = images.GetLayer(1);
    ASSERT_NE(layer, nullptr);
    const uint32_t black = 0xFF000000u;

    auto whole = KvTest::MakeSurface(200, 200, black);
    images.DrawSurfaceLayer(1, 10, 10, {.zoom = 1.0f, .clip = {0, 0, 200, 200}, .unscaled = true, .target = whole.get()});
    const int drawn = CountNot(*whole, black);
    EXPECT_GT(drawn, 0);

    // Half of it lies past the clip's right edge: about half is drawn, none past the edge.
    auto clipped = KvTest::MakeSurface(200, 200, black);
    const int halfWay = 10 + layer->Width() / 2;
    images.DrawSurfaceLayer(1, 10, 10, {.zoom = 1.0f, .clip = {0, 0, halfWay, 200}, .unscaled = true, .target = clipped.get()});
    for (int y = 0; y < 200; ++y)
        for (int x = halfWay; x < 200; ++x)
            ASSERT_EQ(clipped->Pixel(x, y), black) << x << "," << y;
    // Left of the edge the pixels must equal the unclipped drawing, so clipping cuts the picture
    // and neither shifts nor squeezes it.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < halfWay; ++x)
            ASSERT_EQ(clipped->Pixel(x, y), whole->Pixel(x, y)) << x << "," << y;

    // At zoom 0.5 the picture covers a quarter of the area.
    auto zoomed = KvTest::MakeSurface(200, 200, black);
    // The zoom scales the picture but not its position, which stays at 10, 10. The bounds below
    // round half an odd size up: a width of 41 may cover 21 columns, from 10 to 30.
    images.DrawSurfaceLayer(1, 10, 10, {.zoom = 0.5f, .clip = {0, 0, 200, 200}, .unscaled = false, .target = zoomed.get()});
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (x >= 10 + (layer->Width() + 1) / 2 || y >= 10 + (layer->Height() + 1) / 2) {
                ASSERT_EQ(zoomed->Pixel(x, y), black) << x << "," << y;
            }
    EXPECT_GT(CountNot(*zoomed, black), 0);

    // Outside the clip, or an empty slot: nothing.
    auto none = KvTest::MakeSurface(200, 200, black);
    images.DrawSurfaceLayer(1, 150, 150, {.zoom = 1.0f, .clip = {0, 0, 100, 100}, .unscaled = true, .target = none.get()});
    // The clip covers the whole surface here, so only the unfilled slot of level 3 can keep it
    // black.
    images.DrawBuildingImage(10, 10, 3, {.zoom = 1.0f, .clip = {0, 0, 200, 200}, .unscaled = true, .target = none.get()});
    EXPECT_EQ(CountNot(*none, black), 0);
}

}  // namespace
