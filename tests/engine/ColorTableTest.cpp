/*
 * Checks the named-colour table, the octree that answers nearest-colour queries, the labels built
 * from colour names, and the start-up and shutdown of the library that holds them. The fixture's
 * tests begin with nothing loaded, write a colour file if they need one, and only then call
 * ColorLibraryInit, which fills the table and the octree that the lookups share. The octree is
 * also tested alone against an exhaustive search.
 */
#include "engine/gfx/ColorTable.h"

#include "engine/core/Library.h"
#include "engine/gfx/ColorOctree.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Brisk::ColorTable;

class ColorTableTest : public ::testing::Test {
protected:
    ColorTableTest() : dir(true) {}
    // This body runs before the member dir is destroyed, so the shared table is unloaded first and
    // the next test starts with nothing loaded.
    ~ColorTableTest() override { Brisk::ColorLibraryShutdown(); }
    KvTest::TempDir dir;
};

TEST_F(ColorTableTest, BuiltInColoursAloneWithoutAFile)
{
    EXPECT_EQ(ColorTable::NameAt(0), "not loaded");
    EXPECT_EQ(ColorTable::ColorAt(0), 0u);
    Brisk::ColorLibraryInit();
    ASSERT_EQ(ColorTable::Entries()->size(), 24u);
    EXPECT_EQ(ColorTable::NameAt(0), "{black}");
    EXPECT_EQ(ColorTable::NameAt(1), "{bloodorange}");
    EXPECT_EQ(ColorTable::NameAt(2), "{blue}");
    EXPECT_EQ(ColorTable::NameAt(24), "color not found");
    EXPECT_EQ(ColorTable::ColorAt(0), 0x000100u);
    EXPECT_EQ(ColorTable::ColorAt(99), 0u);
    uint32_t colour = 0;
    // A lookup needs the stored name with its braces, which is why the bare "green" below finds
    // nothing.
    ASSERT_TRUE(ColorTable::FindColor("{white}", colour));
    EXPECT_EQ(colour, 0xC7C7C7u);
    EXPECT_FALSE(ColorTable::FindColor("green", colour));
    EXPECT_EQ(ColorTable::Entries()->front().hexText, "#000100");

    const Brisk::ColorOctree::Match black = Brisk::GetColorOctree()->Nearest(0, 0, 0);
    EXPECT_EQ(black.index, 0);
    // Black is stored as 0, 1, 0, so its squared distance from 0, 0, 0 is 1.
    EXPECT_EQ(black.distance, 1);
    EXPECT_EQ(ColorTable::NearestName(0, 0, 0, true), "{black}");
    EXPECT_EQ(ColorTable::NearestName(250, 210, 5, false), "gold");
    EXPECT_EQ(ColorTable::NearestName(200, 200, 200, false), "white");
}

TEST_F(ColorTableTest, FileRowsAreReadAndBuiltInsWin)
{
    KvTest::WriteFile("Data/colors.tsv",
                      "name\tcolour\tr\tg\tb\tvalue\tf1\tf2\tf3\tf4\tnote\n"
                      "Sky Blue\t#87ceeb\t50\t60\t70\t12\ttrue\tno\toff\t7\tfor the sky\n"
                      "white\t#ffffff\n"
                      "Zinc\tBADA55cc\n");
    Brisk::ColorLibraryInit();
    // The 24 built-ins plus Sky Blue and Zinc make 26: the heading row adds nothing and the white
    // row gives way to the built-in.
    ASSERT_EQ(ColorTable::Entries()->size(), 26u);
    uint32_t colour = 0;
    ASSERT_TRUE(ColorTable::FindColor("{sky blue}", colour));
    // Red is the low byte, so the text 87 ce eb becomes 0xEBCE87; the separate columns 50, 60, 70
    // have no effect on it.
    EXPECT_EQ(colour, 0xEBCE87u);
    ASSERT_TRUE(ColorTable::FindColor("{white}", colour));
    EXPECT_EQ(colour, 0xC7C7C7u);
    ASSERT_TRUE(ColorTable::FindColor("{zinc}", colour));
    EXPECT_EQ(colour, 0x55DABAu);  // the alpha pair is dropped
    const auto& entries = *ColorTable::Entries();
    const auto sky = std::find_if(entries.begin(), entries.end(), [](const Brisk::ColorEntry& e) { return e.name == "{sky blue}"; });
    ASSERT_NE(sky, entries.end());
    EXPECT_EQ(sky->hexText, "#87ceeb");
    EXPECT_EQ(sky->extraValue, 12);
    EXPECT_EQ(sky->extraFlags[0], 1);
    EXPECT_EQ(sky->extraFlags[2], uint8_t(-1));
    EXPECT_EQ(sky->extraText, "for the sky");
    // Names are in byte order: "{sky blue}" sorts between "{silver}" and "{springgreen}".
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].name, entries[i].name);
    EXPECT_EQ(ColorTable::NearestName(0x87, 0xCE, 0xEB, true), "{sky blue}");
}

TEST(ColorLabelTest, NumberAndName)
{
    EXPECT_EQ(Brisk::MakeColorLabel("{gold}", 12), "~{gold}~12 gold");
    // A number of -1 leaves the number out, while 0 is still printed.
    EXPECT_EQ(Brisk::MakeColorLabel("{gold}", -1), "~{gold}~gold");
    EXPECT_EQ(Brisk::MakeColorLabel("{red}", 0), "~{red}~0 red");
    EXPECT_EQ(Brisk::kTagGreen, "~{green}~");
}

TEST(ColorOctreeTest, MatchesABruteForceSearch)
{
    Brisk::ColorOctree tree;
    // With nothing inserted, the index that comes back equals the red value asked for.
    EXPECT_EQ(tree.Nearest(7, 8, 9).index, 7);
    std::vector<std::array<int, 3>> colours;
    uint32_t seed = 12345;
    for (int i = 0; i < 60; ++i) {
        // The unsigned product wraps, and the fixed seed gives the same colours on every run; the
        // first is 50, 160, 157.
        seed = seed * 214013 + 2531011;
        colours.push_back({int(seed >> 8) & 255, int(seed >> 16) & 255, int(seed >> 24) & 255});
        tree.Insert(i, colours.back()[0], colours.back()[1], colours.back()[2]);
    }
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 23)
            for (int b = 0; b < 256; b += 29) {
                int best = INT32_MAX;
                for (const auto& c : colours)
                    best = std::min(best, (r - c[0]) * (r - c[0]) + (g - c[1]) * (g - c[1]) + (b - c[2]) * (b - c[2]));
                // Distances are compared and not indices, because two colours can be equally near.
                ASSERT_EQ(tree.Nearest(r, g, b).distance, best) << r << "," << g << "," << b;
            }
}

TEST(LibraryTest, StartUpBuildsTheColourLibraryAndShutdownFreesIt)
{
    KvTest::TempDir dir(true);
    Brisk::LibraryInit();
    EXPECT_EQ(ColorTable::Entries()->size(), 24u);
    EXPECT_NE(Brisk::GetColorOctree(), nullptr);
    Brisk::LibraryShutdown();
    EXPECT_EQ(ColorTable::Entries(), nullptr);
    EXPECT_EQ(Brisk::GetColorOctree(), nullptr);
}

}  // namespace
