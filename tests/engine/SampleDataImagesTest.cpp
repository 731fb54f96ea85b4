/*
 * Runs the sample-data tool into a temporary folder and loads the result through the engine's own
 * colour table and bitmap code. The colours are checked between library start and shutdown; then
 * each picture is loaded, and one ship gets its normal, light and paint maps on top.
 */
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorOctree.h"
#include "engine/gfx/ColorTable.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The sample installation's colour table and images load as the client loads them.
TEST(SampleDataImagesTest, ColourTableAndImagesLoad)
{
    const std::string tool = std::string(KV_BINARY_DIR) + "/tools/sample-data";
    if (!KvTest::PathExists(tool))
        GTEST_SKIP() << "the sample-data tool is not built";
    KvTest::TempDir dir(true);
    ASSERT_EQ(std::system((tool + " " + dir.Path()).c_str()), 0);
    KvTest::TestHost host;

    Brisk::ColorLibraryInit();
    uint32_t colour = 0;
    EXPECT_EQ(Brisk::ColorTable::Entries()->size(), 27u);
    EXPECT_TRUE(Brisk::ColorTable::FindColor("{sky blue}", colour));
    EXPECT_TRUE(Brisk::ColorTable::FindColor("{rust}", colour));
    EXPECT_EQ(colour, 0x0E41B7u);
    Brisk::ColorLibraryShutdown();

    // Backslashes and Images here, images below: sample_ship.png must be found under both
    // spellings.
    for (const char* name : {"sample_ship.png", "sample_ship.tga", "sample_ship.bmp", "sample_photo.jpg", "sample_grey.png",
                             "sample_grey_alpha.png"}) {
        Brisk::Bitmap bitmap;
        EXPECT_EQ(bitmap.Load(std::string("data\\Images\\") + name, Brisk::LoadOptions { .systemMemory = true }), 0) << name;
        EXPECT_EQ(bitmap.Width(), 64) << name;
    }
    Brisk::Bitmap ship;
    ASSERT_EQ(ship.Load("data\\images\\sample_ship.png", Brisk::LoadOptions { .systemMemory = true }), 0);
    EXPECT_EQ(ship.GetPixel(0, 0), 0x00FF00FFu);  // the corner lies outside the disc: transparent
    ship.LoadNormalMap("data\\images\\sample_ship_n.png", true);
    ship.LoadSpecAndLum("data\\images\\sample_ship_s.png", "data\\images\\sample_ship_l.png");
    ship.LoadPaintMask("data\\images\\sample_ship_mask.png", false);
    EXPECT_NE(ship.GetLightMap().words, nullptr);
    // The mask holds one entry for each pixel of the 64 x 64 ship.
    EXPECT_EQ(ship.PaintMask().size(), 64u * 64u);
    // The map loads' results are not checked one by one, so errors the host collected are looked
    // at here.
    EXPECT_TRUE(host.errors.empty());
}

}  // namespace
