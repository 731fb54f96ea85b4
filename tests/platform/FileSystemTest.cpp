/*
 * Checks how files are written, read, listed and removed, using real files in temporary folders,
 * with symbolic links, folders and missing paths as the awkward cases. A new file must appear
 * complete or not at all, and neither reading nor walking may go through a link. Failures come
 * back as false, with an error number where the call takes one.
 */
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace {

using KvTest::PathExists;
using KvTest::ReadFile;
using KvTest::WriteFile;

TEST(FileSystemTest, ANewFileIsThereWholeOrNotAtAll)
{
    // The names below are relative: they count on this folder being the working directory.
    KvTest::TempDir dir(true);
    ASSERT_EQ(::symlink("/etc/passwd", "linked"), 0);
    {
        Platform::NewFile file("linked");  // the link goes, the file it led to stays
        ASSERT_TRUE(file.Write("abc", 3));
        ASSERT_TRUE(file.Write("def", 3));
        EXPECT_TRUE(file.Finish());
    }
    EXPECT_EQ(ReadFile("linked"), "abcdef");
    {
        Platform::NewFile file("given-up");
        // Without Finish, leaving the scope discards what was written.
        ASSERT_TRUE(file.Write("abc", 3));
    }
    EXPECT_FALSE(PathExists("given-up"));

    int error = 0;
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    EXPECT_FALSE(Platform::WriteNewFile("folder", "x", error));
    EXPECT_NE(error, 0);
    EXPECT_TRUE(Platform::IsFolder("folder"));
    EXPECT_FALSE(Platform::WriteNewFile("missing/file", "x", error));
    EXPECT_EQ(error, ENOENT);
}

TEST(FileSystemTest, OnlySmallRegularFilesAreRead)
{
    KvTest::TempDir dir(true);
    WriteFile("small", "12345");
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    ASSERT_EQ(::symlink("small", "link"), 0);
    std::string bytes;
    // The limit is inclusive: five bytes pass with 5 and fail with 4.
    EXPECT_TRUE(Platform::ReadSmallFile("small", 5, bytes));
    EXPECT_EQ(bytes, "12345");
    for (const char* path : {"folder", "link", "/dev/zero", "missing"})
        EXPECT_FALSE(Platform::ReadSmallFile(path, 1000, bytes)) << path;
    EXPECT_FALSE(Platform::ReadSmallFile("small", 4, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(FileSystemTest, TheWalkFindsFilesWithoutFollowingLinks)
{
    KvTest::TempDir outside;
    WriteFile(outside / "secret", "x");
    KvTest::TempDir dir(true);
    WriteFile("a", "1");
    WriteFile("data/maps/b", "2");
    ASSERT_EQ(::symlink(outside.Path().c_str(), "data/out"), 0);
    ASSERT_EQ(::symlink("a", "data/alias"), 0);
    std::vector<std::string> found = Platform::FilesBelow(".");
    // The walk's own order is not part of the check.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"./a", "./data/maps/b"}));

    int error = 0;
    EXPECT_TRUE(Platform::RemoveFile("a", error));
    EXPECT_TRUE(Platform::RemoveFile("a", error));  // gone already
    EXPECT_TRUE(Platform::RemoveFile("data/maps/b/c", error));  // b is no folder
    // A folder is refused, and what lies in it stays.
    EXPECT_FALSE(Platform::RemoveFile("data", error));
    EXPECT_TRUE(PathExists("data/maps/b"));
}

}  // namespace
