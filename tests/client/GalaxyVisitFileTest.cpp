/*
 * Checks the text file that remembers when each galaxy was last visited, one line per galaxy with
 * the name, a comma and the time. Tests write a file by hand or through WriteVisitTimes in a
 * temporary folder, read it into a list of servers and compare the times they end up with. Entries
 * are matched by name, so the file and the list may differ in order and content.
 */
#include "client/frontend/GalaxyVisitFile.h"
#include "client/frontend/RegularServer.h"
#include "tests/client/GalaxyFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace FileGalaxyVisitFileTest {
namespace {

using ClientTest::Galaxy;

constexpr int64_t kNow = 1800000000;

// Results are compared by index, so the list keeps the order of the names. Visit times start at
// their default, which the tests expect to be 0.
std::vector<std::unique_ptr<Server>> Galaxies(const std::vector<std::string>& names)
{
    std::vector<std::unique_ptr<Server>> galaxies;
    int32_t id = 1;
    for (const std::string& name : names)
        galaxies.push_back(std::make_unique<RegularServer>(Galaxy(name, id++), kNow));
    return galaxies;
}

TEST(GalaxyVisitFileTest, TimesGoToTheGalaxiesOfTheSameNameIgnoringCase)
{
    KvTest::TempDir folder;
    const std::string path = folder / "server.lst";
    // The first line ends in a carriage return and newline and still gives 1700000000. Cygnus has
    // no comma and Orion nothing after it, so both get the current time. Lyra's 12abc gives 12,
    // Vega keeps -5, and Draco has no line and stays at 0.
    KvTest::WriteFile(path, "andromeda,1700000000\r\nNull,1600000000\nCygnus\nOrion,\nLyra,12abc\nVega,-5\n");
    auto galaxies = Galaxies({"Andromeda", "null", "Cygnus", "Orion", "Lyra", "Vega", "Draco"});
    GalaxyVisitFile::ReadVisitTimes(path, galaxies, kNow);
    std::vector<int32_t> times;
    for (const auto& galaxy : galaxies)
        times.push_back(galaxy->lastVisitTime);
    // "null" never takes a time; a line without a time counts as now; the number is
    // read as far as it goes.
    EXPECT_EQ(times, (std::vector<int32_t>{1700000000, 0, int32_t(kNow), int32_t(kNow), 12, -5, 0}));
}

TEST(GalaxyVisitFileTest, AMissingFileChangesNothing)
{
    KvTest::TempDir folder;
    auto galaxies = Galaxies({"Andromeda"});
    // A value other than 0 or the current time, so a reset of either kind would be noticed.
    galaxies[0]->lastVisitTime = 77;
    GalaxyVisitFile::ReadVisitTimes(folder / "server.lst", galaxies, kNow);
    EXPECT_EQ(galaxies[0]->lastVisitTime, 77);
}

TEST(GalaxyVisitFileTest, WrittenTimesReadBack)
{
    KvTest::TempDir folder;
    const std::string path = folder / "server.lst";
    auto written = Galaxies({"Andromeda", "Cygnus X-1"});
    written[0]->lastVisitTime = 1700000123;
    written[1]->lastVisitTime = 5;
    ASSERT_TRUE(GalaxyVisitFile::WriteVisitTimes(path, written));
    EXPECT_EQ(KvTest::ReadFile(path), "Andromeda,1700000123\nCygnus X-1,5\n");
    // The new content is first written under this name, and nothing of it may remain after a
    // successful write.
    EXPECT_FALSE(KvTest::PathExists(path + ".tmp"));
    // The reverse of the written order, so matching by position would swap the two times.
    auto read = Galaxies({"Cygnus X-1", "Andromeda"});
    GalaxyVisitFile::ReadVisitTimes(path, read, kNow);
    EXPECT_EQ(read[0]->lastVisitTime, 5);
    EXPECT_EQ(read[1]->lastVisitTime, 1700000123);
}

TEST(GalaxyVisitFileTest, NamesThatCannotStandInALineAreLeftOut)
{
    KvTest::TempDir folder;
    const std::string path = folder / "server.lst";
    // The length 9 is needed because a plain literal would end at the zero byte. A comma or line
    // break would split the entry, and the name of 600 characters is too long for a line.
    auto written = Galaxies({"Andromeda", "Alpha,Beta", "Two\nLines", "Carriage\rReturn", std::string("Zero\0Byte", 9),
        std::string(600, 'x'), "Cygnus"});
    for (auto& galaxy : written)
        galaxy->lastVisitTime = 42;
    ASSERT_TRUE(GalaxyVisitFile::WriteVisitTimes(path, written));
    EXPECT_EQ(KvTest::ReadFile(path), "Andromeda,42\nCygnus,42\n");
    // Every entry of the file reads back whole: the neighbours keep their times and
    // no fragment of a left-out name turns into a galaxy of its own.
    auto read = Galaxies({"Andromeda", "Alpha", "Beta", "Two", "Lines", "Cygnus"});
    GalaxyVisitFile::ReadVisitTimes(path, read, kNow);
    std::vector<int32_t> times;
    for (const auto& galaxy : read)
        times.push_back(galaxy->lastVisitTime);
    EXPECT_EQ(times, (std::vector<int32_t>{42, 0, 0, 0, 0, 42}));
}

TEST(GalaxyVisitFileTest, AFailedWriteLeavesTheOldFile)
{
    KvTest::TempDir folder;
    const std::string path = folder / "server.lst";
    KvTest::WriteFile(path, "Andromeda,1\n");
    // The temporary file's place is taken by a folder, so the new file cannot be made.
    ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0700), 0);
    auto written = Galaxies({"Andromeda", "Cygnus"});
    EXPECT_FALSE(GalaxyVisitFile::WriteVisitTimes(path, written));
    // A finished write would have given two lines with the time 0, so the old 1 proves that the
    // file was not touched.
    EXPECT_EQ(KvTest::ReadFile(path), "Andromeda,1\n");
}

}  // namespace

}  // namespace FileGalaxyVisitFileTest
