/*
 * Runs the client's start-up file chores on real files in a temporary folder: clearing cached data
 * when a marker file is present, removing files by pattern, putting a new launcher in place and
 * deleting the socket log. Each test fills a folder of its own, makes the call and looks at what
 * is left on disk, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "shell/startup/InstallationFiles.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::PathExists;
using KvTest::ReadFile;
using KvTest::WriteFile;

TEST(InstallationFilesTest, DeleteMarkerClearsCachedDataFilesButTheVersionAndOptions)
{
    KvTest::TempDir folder;
    // The mixed case matters: FirstTimeRan.DAT must go just as KVserver.dat does, while
    // OPTIONS.DAT is spared. server.lst and keep.dat.txt stay because their names do not end in
    // .dat.
    for (const char* name : {"version.dat", "OPTIONS.DAT", "KVserver.dat", "FirstTimeRan.DAT", "server.lst", "Delete.Me", "keep.dat.txt"})
        WriteFile(folder / name, "x");
    ASSERT_TRUE(InstallationFiles::ClearCachedDataFiles(folder.Path()));
    EXPECT_TRUE(PathExists(folder / "version.dat"));
    EXPECT_TRUE(PathExists(folder / "OPTIONS.DAT"));
    EXPECT_TRUE(PathExists(folder / "server.lst"));
    EXPECT_TRUE(PathExists(folder / "keep.dat.txt"));
    EXPECT_FALSE(PathExists(folder / "KVserver.dat"));
    EXPECT_FALSE(PathExists(folder / "FirstTimeRan.DAT"));
    // The marker goes with the files it condemned, so a second call would find none and, as the
    // next test shows, delete nothing.
    EXPECT_FALSE(PathExists(folder / "Delete.Me"));
}

TEST(InstallationFilesTest, WithoutTheMarkerNothingIsDeleted)
{
    KvTest::TempDir folder;
    WriteFile(folder / "KVserver.dat", "x");
    EXPECT_FALSE(InstallationFiles::ClearCachedDataFiles(folder.Path()));
    EXPECT_TRUE(PathExists(folder / "KVserver.dat"));
}

TEST(InstallationFilesTest, PatchFilesAreRemovedByListingNotByAShell)
{
    KvTest::TempDir folder;
    // A name a command line would take apart must be removed as it stands.
    for (const char* name : {"tmp.pat", "a b.PAT", "x; touch pwned.pat", "data.patch"})
        WriteFile(folder / name, "x");
    // The pattern must match to the end of the name, whatever its case: "a b.PAT" goes, but
    // data.patch stays because letters follow its ".pat".
    InstallationFiles::RemoveMatching(folder.Path(), "*.pat");
    EXPECT_FALSE(PathExists(folder / "tmp.pat"));
    EXPECT_FALSE(PathExists(folder / "a b.PAT"));
    EXPECT_FALSE(PathExists(folder / "x; touch pwned.pat"));
    EXPECT_FALSE(PathExists(folder / "pwned.pat"));
    EXPECT_TRUE(PathExists(folder / "data.patch"));
}

TEST(InstallationFilesTest, ANewLauncherReplacesTheLauncherKeepingItsRunPermission)
{
    KvTest::TempDir folder;
    const std::string launcher = folder / InstallationFiles::kLauncherName;
    const std::string fresh = folder / InstallationFiles::kNewLauncherName;
    WriteFile(launcher, "old launcher");
    ASSERT_EQ(::chmod(launcher.c_str(), 0750), 0);
    WriteFile(fresh, "new launcher bytes");
    // The modes differ on purpose: 0750 at the end means the launcher kept its own, 0600 would
    // mean the new file's mode came along with its bytes.
    ASSERT_EQ(::chmod(fresh.c_str(), 0600), 0);

    InstallationFiles::ReplaceLauncher(folder.Path());
    EXPECT_EQ(ReadFile(launcher), "new launcher bytes");
    EXPECT_EQ(ReadFile(fresh), "new launcher bytes") << "the new file stays";
    struct stat status {};
    ASSERT_EQ(::stat(launcher.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 07777, 0750u);
    EXPECT_FALSE(PathExists(launcher + ".new"));
}

TEST(InstallationFilesTest, WithoutANewLauncherTheLauncherIsUntouched)
{
    KvTest::TempDir folder;
    const std::string launcher = folder / InstallationFiles::kLauncherName;
    WriteFile(launcher, "old launcher");
    InstallationFiles::ReplaceLauncher(folder.Path());
    EXPECT_EQ(ReadFile(launcher), "old launcher");
    // An empty new launcher (an interrupted download) is no replacement either.
    WriteFile(folder / InstallationFiles::kNewLauncherName, "");
    InstallationFiles::ReplaceLauncher(folder.Path());
    EXPECT_EQ(ReadFile(launcher), "old launcher");
}

TEST(InstallationFilesTest, TheSocketLogGoes)
{
    KvTest::TempDir folder;
    WriteFile(folder / "socket.log", "lines");
    InstallationFiles::RemoveSocketLog(folder.Path());
    EXPECT_FALSE(PathExists(folder / "socket.log"));
}

}  // namespace
