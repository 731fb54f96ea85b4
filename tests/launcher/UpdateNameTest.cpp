/*
 * Checks the rule that turns a name from an update into a path inside the current folder, or
 * refuses it. Both tests feed a table to UpdateName::Check in a temporary folder, the second one
 * with symbolic links that lead out of it. A refusal fills reason and leaves path as it was.
 */
#include "launcher/UpdateName.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace {

TEST(UpdateNameTest, NamesInsideTheFolderBecomeNativePaths)
{
    KvTest::TempDir dir(true);
    KvTest::WriteFile("data/Sprites.def", "x");
    // Backslashes become slashes, and parts that exist take their spelling from the disk. 1023
    // bytes is the longest name accepted; the next test refuses 1024.
    struct Case {
        std::string name;
        std::string path;
    } cases[] = {
        {"KVClient", "KVClient"},
        {"data\\maps\\new.def", "data/maps/new.def"},
        {"data/maps\\mixed.def", "data/maps/mixed.def"},
        {"DATA\\sprites.DEF", "data/Sprites.def"},  // the name on disk, whatever its case
        {"./version.dat", "./version.dat"},
        {"a b;rm -rf x $(y) `z` |&>", "a b;rm -rf x $(y) `z` |&>"},
        {"caf\xE9.txt", "caf\xE9.txt"},
        {"...hidden", "...hidden"},
        {std::string(1023, 'n'), std::string(1023, 'n')},
    };
    for (const Case& c : cases) {
        std::string path;
        std::string reason;
        EXPECT_TRUE(UpdateName::Check(c.name, path, reason)) << c.name << ": " << reason;
        EXPECT_EQ(path, c.path);
    }
}

TEST(UpdateNameTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    KvTest::TempDir outside;
    KvTest::TempDir dir(true);
    ASSERT_EQ(::symlink(outside.Path().c_str(), "escape"), 0);
    // The target is never created, so a link must be refused even when it leads to nothing.
    ASSERT_EQ(::symlink((outside / "target").c_str(), "linked.dat"), 0);
    KvTest::WriteFile("data/x", "x");
    // data/../x would still end inside the folder and is refused for its .. part. The explicit
    // length 8 keeps the zero byte in its name.
    const std::string names[] = {
        "",
        "..",
        "..\\KVClient",
        "data\\..\\..\\KVClient",
        "data/../x",
        "/etc/passwd",
        "\\etc\\passwd",
        "C:\\Windows\\x.dll",
        "c:relative",
        "data\\x:stream",
        std::string("data\\a\0b", 8),
        "line\nbreak",
        "tab\there",
        "del\x7F",
        "escape\\file",
        "escape",
        "ESCAPE/file",
        "linked.dat",
        std::string(1024, 'n'),
    };
    for (const std::string& name : names) {
        std::string path = "unchanged";
        std::string reason;
        EXPECT_FALSE(UpdateName::Check(name, path, reason)) << name;
        EXPECT_EQ(path, "unchanged");
        EXPECT_FALSE(reason.empty());
    }
    EXPECT_TRUE(UpdateName::FreeOfLinks("data/x"));
    // A missing part is no link and passes, but a missing file below a link does not.
    EXPECT_TRUE(UpdateName::FreeOfLinks("data/missing/deeper"));
    EXPECT_FALSE(UpdateName::FreeOfLinks("escape/missing"));
}

}  // namespace
