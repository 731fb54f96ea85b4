// The sample installation's stand-in art as the client loads it, where it decides
// what a screen shows: the border maps put no tile inside a screen's frame and the
// edge tiles leave the frame's inner margin to the screen; an inset stretched over a
// tall field keeps a thin rim; a gauge's empty track is not its lit fill; the planets
// drawn as their picture and the stars are discs; the docked pictures' blocks keep
// out of the heads-up display.
#include "engine/gfx/Bitmap.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace FileSampleScreenArtTest {
namespace {

constexpr uint32_t kKey = 0x00FF00FFu;

class SampleScreenArtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
    }
    // A picture of the installation as the client loads one.
    std::unique_ptr<Brisk::Bitmap> Load(const std::string& path)
    {
        auto bitmap = std::make_unique<Brisk::Bitmap>();
        EXPECT_EQ(bitmap->Load(path, Brisk::LoadOptions{.systemMemory = true}), 0) << path;
        return bitmap;
    }
    static int Red(uint32_t pixel) { return int(pixel >> 16 & 0xFF); }
    static int Green(uint32_t pixel) { return int(pixel >> 8 & 0xFF); }
    static int Blue(uint32_t pixel) { return int(pixel & 0xFF); }

    KvTest::TempDir folder_{true};
    KvTest::TestHost host_;
};

}  // namespace

TEST_F(SampleScreenArtTest, TheBorderMapsPutNoTileInsideAScreensFrame)
{
    // Every map but the log-out screen's, whose bar of tiles stands between its buttons.
    for (const char* name : {"default.def", "bank.def", "Character.def", "holdings.def", "status.def", "Options.def", "inn.def",
                             "mail.def", "GalaxyWnd.def", "biodome.def", "news.def"}) {
        std::ifstream file(folder_.Path() + "/data/interface/Defs/" + name);
        ASSERT_TRUE(file) << name;
        std::string line;
        for (int row = 0; std::getline(file, line); ++row) {
            SCOPED_TRACE(std::string(name) + " row " + std::to_string(row));
            ASSERT_GE(line.size(), 17u);
            for (int column = 1; column < 16 && row > 0 && row < 11; ++column)
                EXPECT_EQ(line[size_t(column)], '.') << "column " << column;
        }
    }
}

TEST_F(SampleScreenArtTest, TheFramesEdgeTilesLeaveItsInnerMarginToTheScreen)
{
    // Tile 3 stands on the screen's left edge, 4 on its right, 1 on its top: metal 40
    // pixels deep along the edge, the key beyond it. 6 stands on the bottom, whose
    // upper 42 rows show: metal only in the last 10 of them, below the boxes and
    // captions the screens put in that row.
    struct Case {
        int frame;
        int metalX, metalY, keyX, keyY;
    };
    for (const Case& c : {Case{3, 20, 25, 45, 25}, Case{4, 30, 25, 4, 25}, Case{1, 25, 20, 25, 45}, Case{6, 25, 36, 25, 31},
                          Case{6, 25, 40, 25, 4}}) {
        SCOPED_TRACE("tile " + std::to_string(c.frame));
        const auto tile = Load("data/sprites/skins/BorderSmallGrayMetal_" + std::to_string(c.frame) + ".png");
        EXPECT_NE(tile->GetPixel(c.metalX, c.metalY), kKey);
        EXPECT_EQ(tile->GetPixel(c.keyX, c.keyY), kKey);
    }
}

TEST_F(SampleScreenArtTest, AnInsetStretchedOverATallFieldKeepsAThinDarkRim)
{
    // The holdings' detail pane: 372 x 218, its text starting at the pane's top edge.
    const auto inset = Load("data/sprites/skins/BluePlasmaInset_0.png");
    const std::unique_ptr<Brisk::Bitmap> pane = inset->CreateResizedCopy(372, 218, true);
    ASSERT_NE(pane, nullptr);
    const uint32_t face = pane->GetPixel(186, 109);
    int rimRows = 0;
    while (rimRows < 40 && pane->GetPixel(186, rimRows) != face)
        ++rimRows;
    EXPECT_GE(rimRows, 1) << "a rim shows";
    EXPECT_LE(rimRows, 4) << "and stays thin";
    // Dark enough under light text: no channel of the rim or the face above half.
    for (uint32_t pixel : {pane->GetPixel(186, 0), face})
        EXPECT_LT(std::max({Red(pixel), Green(pixel), Blue(pixel)}), 128) << std::hex << pixel;
}

TEST_F(SampleScreenArtTest, AGaugesEmptyTrackIsDarkerThanItsLitFill)
{
    for (const char* gauge : {"EnergyBarLeft", "EnergyBarRight", "WarpFuelBarLeft"}) {
        SCOPED_TRACE(gauge);
        const auto lit = Load(std::string("data/sprites/skins/") + gauge + "_0.png");
        const auto track = Load(std::string("data/sprites/skins/") + gauge + "_1.png");
        const uint32_t litFace = lit->GetPixel(lit->Width() / 2, lit->Height() / 2);
        const uint32_t trackFace = track->GetPixel(track->Width() / 2, track->Height() / 2);
        EXPECT_LT(Red(trackFace) + Green(trackFace) + Blue(trackFace), (Red(litFace) + Green(litFace) + Blue(litFace)) / 2);
    }
}

TEST_F(SampleScreenArtTest, PlanetsShownAsTheirPictureAndTheStarsAreDiscsOfTheirColour)
{
    // The kinds without light maps show the picture itself: round, the corners keyed.
    for (const char* planet : {"Final/Rocky_", "Final/Desert_", "GasGiantJupiter", "TinyMoon"}) {
        const auto picture = Load(std::string("data/Planets/") + planet + "RGB.tga");
        EXPECT_EQ(picture->GetPixel(0, 0), kKey) << planet;
        EXPECT_NE(picture->GetPixel(picture->Width() / 2, picture->Height() / 2), kKey) << planet;
    }
    // Kestrel's yellow star and Marrow's red one, as the README names them.
    const auto yellow = Load("data/Stars/Yellow.tga");
    const auto red = Load("data/Stars/Red.tga");
    EXPECT_EQ(yellow->GetPixel(0, 0), kKey);
    const uint32_t y = yellow->GetPixel(yellow->Width() / 2, yellow->Height() / 8);
    const uint32_t r = red->GetPixel(red->Width() / 2, red->Height() / 8);
    EXPECT_TRUE(Red(y) > 200 && Green(y) > 150 && Blue(y) < 120) << std::hex << y;
    EXPECT_TRUE(Red(r) > 150 && Green(r) < 80 && Blue(r) < 80) << std::hex << r;
}

TEST_F(SampleScreenArtTest, TheDockedPicturesBlocksKeepOutOfTheHeadsUpDisplay)
{
    // The star dock's bank spot reaches up under the side bars: its block stands below
    // them, where a click on it shows.
    const auto dock = Load("data/interface/StarDockMatte.jpg");
    const auto gold = [](uint32_t p) { return Red(p) > 150 && Green(p) > 120 && Blue(p) < 110; };
    EXPECT_FALSE(gold(dock->GetPixel(850, 100))) << "nothing of the bank under the side bars";
    EXPECT_TRUE(gold(dock->GetPixel(760, 300))) << "the bank below them";
    // The trading port's inn keeps clear of the port's quick-action column.
    const auto port = Load("data/interface/WharfholdMain.jpg");
    const auto blue = [](uint32_t p) { return Blue(p) > 150 && Red(p) < 110; };
    EXPECT_TRUE(blue(port->GetPixel(830, 560)));
    EXPECT_FALSE(blue(port->GetPixel(950, 560)));
}

}  // namespace FileSampleScreenArtTest
