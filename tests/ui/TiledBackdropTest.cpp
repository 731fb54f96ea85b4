/*
 * Checks how a tile map file becomes a grid of 17 by 12 cells and how that grid is drawn. Layout
 * turns the parsed cells into a string, so parsing cases compare whole maps at once. Drawing cases
 * use tiles whose pixels encode their frame and position, so a single pixel read from the 840 by
 * 576 target tells which tile, and which part of it, landed there. The tile sprite must be set
 * before Draw puts anything on the target.
 */
#include "ui/widgets/TiledBackdrop.h"

#include "engine/draw/Sprite.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace FileTiledBackdropTest {
namespace {

// No tile pixel can equal this colour: its red part is 16, while the eleven frames use red 1 to
// 11.
constexpr uint32_t kBackground = 0xFF101010u;

// Tile frame f's pixel (x, y) names the frame and the pixel; (10, 40) is the key colour.
uint32_t TilePixel(int frame, int x, int y)
{
    if (x == 10 && y == 40)
        return 0xFFFF00FFu;
    // Frame 2 at x 39, y 16 gives 0xFF031027: red is the frame plus one, green is y and blue is x.
    return 0xFF000000u | uint32_t(frame + 1) << 16 | uint32_t(y) << 8 | uint32_t(x);
}

std::string Row(const std::string& cells, const char* end = "\n")
{
    return cells + end;
}

// One row of a layout: the given cells, then empty ones up to 17.
std::string Cells(const std::string& cells)
{
    // The argument must not exceed 17 characters, since the subtraction is unsigned and would
    // wrap.
    return cells + std::string(17 - cells.size(), '.') + '|';
}

// The tile frames of every cell, row by row, "." for an empty cell.
std::string Layout(const TiledBackdrop& map)
{
    std::string out;
    for (int row = 0; row < TiledBackdrop::kRows; ++row) {
        for (int column = 0; column < TiledBackdrop::kColumns; ++column) {
            const int tile = map.GetTile(column, row);
            // Frame 0 prints as 'a', and the file's letter for it is 'B'. Expected layouts
            // therefore read one letter lower than the file: 'L' in the file is frame 10 and
            // prints as 'k'.
            out += tile < 0 ? '.' : char('a' + tile);
        }
        out += '|';
    }
    return out;
}

class TiledBackdropTest : public ::testing::Test {
protected:
    TiledBackdropTest()
    {
        // Eleven frames match the letters B to L that the map files use.
        for (int frame = 0; frame < 11; ++frame)
            tiles.AddFrame(KvTest::MakeBitmap(50, 50, [frame](int x, int y) { return TilePixel(frame, x, y); }).release(), false);
    }

    KvTest::TempDir folder { true };
    KvTest::TestHost host;
    Brisk::Sprite tiles;
};

TEST_F(TiledBackdropTest, CellsFromTheFile)
{
    const std::string empty = Cells("");
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    struct Case {
        const char* what;
        std::string file;
        std::string layout;
    };
    std::string full;
    for (int row = 0; row < 12; ++row)
        full += Row("BCCCCCCCCCCCCCCCD");
    std::string crlf;
    for (int row = 0; row < 12; ++row)
        crlf += Row("LKJIHGFEDCBLKJIHG", "\r\n");
    // In the third case 'A' and 'M' stand just outside the range B to L, so they test both of its
    // ends. In the long-line case 150 characters fill one row of 17 cells and the surplus is
    // dropped, leaving "D" and "E" to start the next two rows.
    for (const Case& c : {
             Case { "a frame row", full, repeat("abbbbbbbbbbbbbbbc|", 12) },
             Case { "Windows line ends", crlf, repeat("kjihgfedcbakjihgf|", 12) },
             Case { "lower case, spaces and other characters are empty", Row("bB cC.AMlL") + repeat(Row("BBBBBBBBBBBBBBBBB"), 11),
                 Cells(".a..b....k") + repeat("aaaaaaaaaaaaaaaaa|", 11) },
             Case { "characters past column 16 are not cells", Row("BBBBBBBBBBBBBBBBBCCCC") + repeat(Row(""), 11),
                 "aaaaaaaaaaaaaaaaa|" + repeat(empty, 11) },
             Case { "a short file leaves the rows below empty", Row("DDD") + Row("FFFFFFFFFFFFFFFFF"),
                 Cells("ccc") + Cells("eeeeeeeeeeeeeeeee") + repeat(empty, 10) },
             Case { "a long line does not shift the rows below", Row(std::string(150, 'C')) + Row("D", "\r\n") + Row("E"),
                 Cells("bbbbbbbbbbbbbbbbb") + Cells("c") + Cells("d") + repeat(empty, 9) },
             Case { "no line end on the last line", Row("BB", ""), Cells("aa") + repeat(empty, 11) },
             Case { "an empty file", "", repeat(empty, 12) },
         }) {
        SCOPED_TRACE(c.what);
        // The file is written under a path that differs in case and slashes from the one the map
        // is given, so loading must also cope with that. It is rewritten for each case, and a new
        // map reads it.
        KvTest::WriteFile(folder / "data/interface/DEFS/bank.def", c.file);
        const TiledBackdrop map("data\\Interface\\defs\\bank.def");
        EXPECT_EQ(Layout(map), c.layout);
        // Short, overlong and even empty files are accepted without an error; only a file that
        // cannot be loaded reports one, as the next test shows.
        EXPECT_TRUE(host.errors.empty());
    }
}

TEST_F(TiledBackdropTest, AMissingMapShowsTheErrorAndStaysEmpty)
{
    const TiledBackdrop map("data\\Interface\\defs\\nothing.def");
    EXPECT_EQ(host.errors, std::vector<std::string> { "Error: Could not load file: data\\Interface\\defs\\nothing.def" });
    std::string empty;
    for (int row = 0; row < 12; ++row)
        empty += Cells("");
    EXPECT_EQ(Layout(map), empty);
    auto target = KvTest::MakeBitmap(840, 576, [](int, int) { return kBackground; });
    // A second map is made because the first is const and cannot be given a tile sprite. With
    // tiles set, an untouched background proves that the cells are empty.
    TiledBackdrop drawn("data\\Interface\\defs\\nothing.def");
    drawn.SetTileSprite(&tiles);
    drawn.Draw(*target, false);
    EXPECT_EQ(target->GetPixel(100, 100), kBackground);
}

TEST_F(TiledBackdropTest, TilesAreClippedToTheBackground)
{
    // Row r is made of frame r mod 11, so every pixel says which cell drew it.
    std::string file;
    // Row 11 wraps round to 'B', so the last row uses frame 0 again.
    for (int row = 0; row < 12; ++row)
        file += Row(std::string(17, char('B' + row % 11)));
    KvTest::WriteFile(folder / "data/Interface/defs/news.def", file);
    TiledBackdrop map("data\\Interface\\defs\\news.def");
    auto target = KvTest::MakeBitmap(840, 576, [](int, int) { return kBackground; });
    map.Draw(*target, false);
    EXPECT_EQ(target->GetPixel(100, 100), kBackground); // no tile sprite yet: nothing drawn
    map.SetTileSprite(&tiles);

    struct Case {
        bool biodome;
        int x, y;
        uint32_t pixel;
    };
    // To trace a case, add the shift back and divide by 50. At (839, 100), y 100 + 16 = 116 is row
    // 2, pixel 16, and x is column 16, pixel 39. At (60, 74) the tile pixel is (10, 40), the key
    // colour. In the biodome layout (828, 566) becomes (849, 599), the very last pixel of the 850
    // by 600 map, while (839, 575) becomes (860, 608), beyond it.
    for (const Case& c : {
             // Shifted up by 16: the top row shows its lower 34 pixels.
             Case { false, 0, 0, TilePixel(0, 0, 16) },
             Case { false, 0, 33, TilePixel(0, 0, 49) },
             Case { false, 0, 34, TilePixel(1, 0, 0) },
             // The bottom row starts at 534 and is cut at 576, after 42 pixels.
             Case { false, 5, 575, TilePixel(11 % 11, 5, 41) },
             // Column 16 starts at 800 and shows 40 of its 50 pixels.
             Case { false, 800, 100, TilePixel(2, 0, 16) },
             Case { false, 839, 100, TilePixel(2, 39, 16) },
             // The key colour leaves the background.
             Case { false, 60, 74, kBackground },
             // The biodome screen's layout moves the map by (-21, -33).
             Case { true, 0, 0, TilePixel(0, 21, 33) },
             Case { true, 29, 17, TilePixel(1, 0, 0) },
             Case { true, 828, 566, TilePixel(11 % 11, 49, 49) },
             // ... and no longer covers the right and bottom edges.
             Case { true, 839, 575, kBackground },
         }) {
        SCOPED_TRACE(::testing::Message() << (c.biodome ? "biodome " : "") << c.x << "," << c.y);
        // A new target per case keeps pixels of the other layout from showing where this one draws
        // nothing.
        auto fresh = KvTest::MakeBitmap(840, 576, [](int, int) { return kBackground; });
        map.Draw(*fresh, c.biodome);
        EXPECT_EQ(fresh->GetPixel(c.x, c.y), c.pixel);
    }
}

TEST_F(TiledBackdropTest, TheSampleInstallationsMap)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    const TiledBackdrop map("data\\Interface\\defs\\default.def");
    EXPECT_TRUE(host.errors.empty());
    // Tiles 0, 2 and 7 correspond to the letters B, D and I; -1 marks an empty cell.
    EXPECT_EQ(map.GetTile(0, 0), 0);
    EXPECT_EQ(map.GetTile(16, 0), 2);
    EXPECT_EQ(map.GetTile(8, 0), -1);
    EXPECT_EQ(map.GetTile(16, 11), 7);
}

}  // namespace

}  // namespace FileTiledBackdropTest
