// The colony screens' border maps as the sample installation ships them, read again
// with every line ending in "\n" and in "\r\n": the cells come out the same, and none
// of the maps is empty.
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/BiodomeWnd.h"
#include "screens/colony/GenericBuildingWnd.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"
#include "ui/widgets/TiledBackdrop.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

namespace FileColonyBorderMapsTest {
namespace {

// The tile of every cell, row by row, "." for an empty one.
std::string Cells(const TiledBackdrop& map)
{
    std::string out;
    for (int row = 0; row < TiledBackdrop::kRows; ++row) {
        for (int column = 0; column < TiledBackdrop::kColumns; ++column) {
            const int tile = map.GetTile(column, row);
            out += tile < 0 ? '.' : char('a' + tile);
        }
        out += '|';
    }
    return out;
}

// The text with each line ending in `end`, whatever it ended in.
std::string WithLineEnds(const std::string& text, const std::string& end)
{
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out += line + end;
    }
    return out;
}

void Write(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary) << text;
}

TEST(ColonyBorderMapsTest, EachMapReadsTheSameWithLfAndCrLfLineEnds)
{
    const std::string& install = KvTest::SampleInstallFolder();
    ASSERT_FALSE(install.empty());
    KvTest::TempDir folder{true};
    KvTest::TestHost host;
    const char* const maps[] = {GenericBuildingWnd::kBorderMap, BiodomeWnd::kBorderMap, AtomSmasher::kBorderMap,
                                RefineryWnd::kBorderMap, WeaponFactoryWnd::kBorderMap};
    for (const char* map : maps) {
        // The sample keeps every map in one folder; the screens' paths name it in
        // other cases, which the game's own reader finds regardless.
        const std::string name = std::string(map).substr(std::string(map).rfind('\\') + 1);
        std::ifstream in(install + "/data/interface/Defs/" + name, std::ios::binary);
        ASSERT_TRUE(in) << map;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Write("lf.def", WithLineEnds(text, "\n"));
        Write("crlf.def", WithLineEnds(text, "\r\n"));
        const std::string lf = Cells(TiledBackdrop("lf.def"));
        EXPECT_NE(lf.find_first_not_of(".|"), std::string::npos) << map << ": no tile at all";
        EXPECT_EQ(Cells(TiledBackdrop("crlf.def")), lf) << map;
    }
}

}  // namespace
}  // namespace FileColonyBorderMapsTest
