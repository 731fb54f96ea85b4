/*
 * Checks that paths with backslashes and in any case become the names that exist on a
 * case-sensitive file system, and that wildcards and listings ignore case too. The tests that
 * touch files use relative paths, so they first make a TempDir that those paths lie in. Files are
 * written in one spelling and asked for in another.
 */
#include "platform/files/Path.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using KvTest::TempDir;
using KvTest::WriteFile;

TEST(PathTest, ResolvesEachComponentIgnoringCase)
{
    TempDir dir(true);
    WriteFile("data/interface/Defs/about.def", "x");
    EXPECT_EQ(Platform::NativePath("data\\Interface\\defs\\About.def"), "data/interface/Defs/about.def");
    // An exact name is taken as it stands, without a search.
    EXPECT_EQ(Platform::NativePath("data/interface/Defs/about.def"), "data/interface/Defs/about.def");
    // Absolute paths resolve the same way below the root.
    EXPECT_EQ(Platform::NativePath(dir.Path() + "\\DATA\\interface\\DEFS\\ABOUT.DEF"), dir.Path() + "/data/interface/Defs/about.def");
}

TEST(PathTest, MissingComponentsKeepTheirSpellingForCreation)
{
    TempDir dir(true);
    WriteFile("Data/readme.txt", "x");
    // "data" exists and takes its stored spelling. From the first missing name on, the rest stays
    // as asked, with only the separators changed.
    EXPECT_EQ(Platform::NativePath("data\\New\\File.TXT"), "Data/New/File.TXT");
    EXPECT_EQ(Platform::NativePath("nothing/here"), "nothing/here");
    EXPECT_EQ(Platform::NativePath(""), "");
}

// A name found once is found again without a scan, and a folder renamed or removed
// since is looked for anew: the answers are always those of the folders as they are.
TEST(PathTest, NamesFoundBeforeFollowRenamesAndRemovals)
{
    TempDir dir(true);
    WriteFile("data/Ships/hull_RGB.png", "x");
    WriteFile("data/Ships/hull_LUM.png", "x");
    EXPECT_EQ(Platform::NativePath("data\\ships\\hull_RGB.png"), "data/Ships/hull_RGB.png");
    EXPECT_EQ(Platform::NativePath("data\\ships\\HULL_lum.png"), "data/Ships/hull_LUM.png");
    std::filesystem::rename("data/Ships", "data/SHIPS");
    EXPECT_EQ(Platform::NativePath("data\\ships\\hull_RGB.png"), "data/SHIPS/hull_RGB.png");
    // This time the folder keeps its name and only the file changes, so an answer remembered for
    // the file must be dropped as well.
    std::filesystem::rename("data/SHIPS/hull_RGB.png", "data/SHIPS/Hull_rgb.png");
    EXPECT_EQ(Platform::NativePath("data\\ships\\hull_RGB.png"), "data/SHIPS/Hull_rgb.png");
    std::filesystem::remove_all("data/SHIPS");
    // With the folder gone the answer goes back to the spelling asked for, not to the "SHIPS"
    // found before.
    EXPECT_EQ(Platform::NativePath("data\\ships\\hull_RGB.png"), "data/ships/hull_RGB.png");
    WriteFile("data/sHiPs/hull_rgb.PNG", "x");
    EXPECT_EQ(Platform::NativePath("data\\ships\\hull_RGB.png"), "data/sHiPs/hull_rgb.PNG");
}

TEST(PathTest, WildcardMatchesIgnoringCase)
{
    struct Case { const char* pattern; const char* name; bool match; };
    // A star also matches nothing, a question mark takes exactly one character, and the pattern
    // must cover the whole name, so "*.dat" refuses "options.dat.bak".
    const Case cases[] = {
        {"*.dat", "options.dat", true},   {"*.dat", "OPTIONS.DAT", true},  {"*.dat", "options.dat.bak", false},
        {"*.dat", ".dat", true},          {"shot?.png", "shot1.png", true}, {"shot?.png", "shot12.png", false},
        {"*", "", true},                  {"a*b*c", "aXXbYYc", true},      {"a*b*c", "aXXbYY", false},
        {"version.dat", "Version.Dat", true}, {"", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(PathTest, ListsMatchingRegularFilesOnly)
{
    TempDir dir(true);
    WriteFile("Folder/b.DAT", "");
    WriteFile("Folder/a.dat", "");
    WriteFile("Folder/c.txt", "");
    // This makes a folder whose own name, "sub.dat", fits the pattern, so the listing has to look
    // at the kind of each entry.
    WriteFile("Folder/sub.dat/inner", "");
    // The names come back as stored and in order: "a.dat" is first though it was written second.
    EXPECT_EQ(Platform::ListDirectory("folder", "*.dat"), (std::vector<std::string>{"a.dat", "b.DAT"}));
    EXPECT_TRUE(Platform::ListDirectory("missing", "*").empty());
}

}  // namespace
