#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launcher/LauncherContext.h"
#include "launcher/UpdateApplier.h"
#include "tests/launcher/InProcessLauncher.h"
#include "tests/launcher/InstallationFixture.h"
#include "tests/launcher/PatchFixtures.h"
#include "tests/launcher/RecordingUi.h"
#include "tests/launcher/RunningServer.h"
#include "tests/support/ScopedEnv.h"
#include "tools/update-server/UpdateFileWriter.h"
#include "tools/update-server/UpdateServer.h"

namespace {

using KvTest::PathExists;
using KvTest::ReadFile;
using TestServers::UpdateServer;

const char* const kUpdateName = "update438.upd";

// An installation at version 438 and the update that takes it to 439 (a patch, a new
// file in a new folder, a deletion and a replaced file), served by the update server.
// The new file is larger than the patched one, so a disk can have room for the patch
// and not for what follows it.
class InterruptedUpdateTest : public ::testing::Test {
protected:
    InterruptedUpdateTest()
    {
        oldSprites_ = KvTest::PseudoRandomBytes(8000, 3);
        newSprites_ = oldSprites_;
        newSprites_.replace(4000, 7, "CHANGED");
        newMap_ = KvTest::PseudoRandomBytes(40000, 4);
        update_ = UpdateFileWriter()
                      .Patch("data\\sprites.def", KvTest::MakeXdeltaPatch(oldSprites_, newSprites_))
                      .Whole("data\\maps\\new.def", newMap_)
                      .Delete("old.txt")
                      .Whole("readme.txt", "new readme")
                      .Bytes();
    }

    std::unique_ptr<KvTest::Installation> OldInstallation(uint16_t port)
    {
        auto installation = std::make_unique<KvTest::Installation>(port, "438");
        KvTest::WriteFile(*installation / "data/sprites.def", oldSprites_);
        KvTest::WriteFile(*installation / "old.txt", "old");
        KvTest::WriteFile(*installation / "readme.txt", "old readme");
        // The sprite pack is in place, so reaching version 439 asks nothing more.
        KvTest::WriteFile(*installation / "data/sprites.bmm", "the sprite pack");
        return installation;
    }

    UpdateServer::Plan Plan() const
    {
        UpdateServer::Plan plan;
        plan.currentVersion = 439;
        plan.updates = {{438, {kUpdateName, update_}}};
        // One piece, so the server is all but done sending when the launcher can fail.
        plan.chunkSize = 60000;
        return plan;
    }

    // Each file as the update left it; nothing of the update's work files.
    void ExpectNew(const KvTest::Installation& installation, const std::string& when)
    {
        EXPECT_EQ(ReadFile(installation / "version.dat"), "439") << when;
        // Compared as a whole: the bytes of a mismatch would tell nothing.
        EXPECT_TRUE(ReadFile(installation / "data/sprites.def") == newSprites_) << "data/sprites.def not patched, " << when;
        EXPECT_TRUE(ReadFile(installation / "data/maps/new.def") == newMap_) << "data/maps/new.def not written, " << when;
        EXPECT_FALSE(PathExists(installation / "old.txt")) << when;
        EXPECT_EQ(ReadFile(installation / "readme.txt"), "new readme") << when;
        EXPECT_EQ(KvTest::WorkFilesBelow(installation.Folder()), std::vector<std::string>{}) << when;
    }

    void ExpectOld(const KvTest::Installation& installation, const std::string& when)
    {
        EXPECT_EQ(ReadFile(installation / "version.dat"), "438") << when;
        EXPECT_TRUE(ReadFile(installation / "data/sprites.def") == oldSprites_) << "data/sprites.def changed, " << when;
        EXPECT_FALSE(PathExists(installation / "data/maps/new.def")) << when;
        EXPECT_EQ(ReadFile(installation / "old.txt"), "old") << when;
        EXPECT_EQ(ReadFile(installation / "readme.txt"), "old readme") << when;
        EXPECT_EQ(KvTest::WorkFilesBelow(installation.Folder()), std::vector<std::string>{}) << when;
    }

    // A start of the launcher against the update server. Answers what the server was
    // asked: {438, 439} when the update was applied afresh, {439} when the start
    // found it already in place.
    std::vector<int32_t> Start(const KvTest::Installation& installation)
    {
        KvTest::RunningServer<UpdateServer> server(Plan());
        EXPECT_TRUE(server.Listening());
        KvTest::WriteFile(installation / "client.cfg", "LoginServer=127.0.0.1\nLoginPort=" + std::to_string(server.Port()) + "\n");
        EXPECT_EQ(KvTest::RunLauncherIn(installation), 0);
        server.Stop();
        std::vector<int32_t> versions;
        for (const UpdateServer::VersionCheck& check : server.Get().VersionChecks())
            versions.push_back(check.version);
        return versions;
    }

    std::string oldSprites_;
    std::string newSprites_;
    std::string newMap_;
    std::string update_;
};

// Applies the downloaded update in an installation's folder, in this process;
// `afterStep` sees each step.
bool ApplyIn(const std::string& folder, const UpdateStepHook& afterStep)
{
    std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
    KvTest::RecordingUi ui;
    LauncherContext context(ui);
    bool applied = context.ReadVersionFile() && ApplyUpdateFile(context, kUpdateName, kUpdateName, afterStep);
    std::filesystem::current_path(previous);
    return applied;
}

bool ApplyIn(const KvTest::Installation& installation, const UpdateStepHook& afterStep)
{
    return ApplyIn(installation.Folder(), afterStep);
}

constexpr const char* kChildFolder = "KV_KILLED_UPDATE_FOLDER";
constexpr const char* kChildStep = "KV_KILLED_UPDATE_STEP";

// The process is killed right after step `step` of applying the update: a child
// process applies it and ends at once there, with nothing cleaned up. The child is
// this test program started afresh (not a fork of a process whose other threads may
// hold locks), running only the test below that does the child's part.
bool KilledAfterStep(const KvTest::Installation& installation, int step)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.push_back(std::string(kChildFolder) + "=" + installation.Folder());
    environment.push_back(std::string(kChildStep) + "=" + std::to_string(step));
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=InterruptedUpdateChild.DISABLED_AppliesTheUpdateAndDiesAfterTheStep";
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv{program.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = -1;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The child's part of KilledAfterStep: run only by it, with the folder and the step
// in its environment. It ends with 0 right after the step, 1 if the step never came.
TEST(InterruptedUpdateChild, DISABLED_AppliesTheUpdateAndDiesAfterTheStep)
{
    const char* folder = std::getenv(kChildFolder);
    const char* step = std::getenv(kChildStep);
    if (!folder || !step)
        GTEST_SKIP() << "run by KilledAfterStep only";
    const int last = std::atoi(step);
    int steps = 0;
    ApplyIn(folder, [&] {
        if (++steps == last)
            ::_exit(0);
    });
    ::_exit(1);
}

TEST_F(InterruptedUpdateTest, AStartAfterAKillAtAnyStepEndsWithTheWholeUpdate)
{
    int steps = 0;
    {
        auto counted = OldInstallation(1);
        KvTest::WriteFile(*counted / kUpdateName, update_);
        ASSERT_TRUE(ApplyIn(*counted, [&] { ++steps; }));
        ExpectNew(*counted, "not interrupted");
    }
    // Four records staged, the journal, four entries, the version, the journal gone.
    EXPECT_EQ(steps, 11);
    for (int step = 1; step <= steps; ++step) {
        std::string when = "killed after step " + std::to_string(step);
        auto installation = OldInstallation(1);
        KvTest::WriteFile(*installation / kUpdateName, update_);
        ASSERT_TRUE(KilledAfterStep(*installation, step)) << when;
        std::vector<int32_t> asked = Start(*installation);
        EXPECT_TRUE(asked == (std::vector<int32_t>{438, 439}) || asked == (std::vector<int32_t>{439})) << when;
        ExpectNew(*installation, when);
        EXPECT_EQ(installation->ClientStarts(), "0:\n") << when;
    }
}

// A small file system of its own that the test can fill; needs the right to mount.
class SmallDisk {
public:
    SmallDisk()
    {
        mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Folder() const { return folder_.Path(); }

    // Fills the disk until only `pages` pages (of 4096 bytes) are left.
    void LeaveFree(uint64_t pages)
    {
        struct statvfs status;
        ASSERT_EQ(::statvfs(Folder().c_str(), &status), 0);
        uint64_t free = static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
        ASSERT_GE(free, pages * 4096);
        KvTest::WriteFile(folder_ / "filler", std::string(free - pages * 4096, '\0'));
    }
    void Empty() { std::filesystem::remove(folder_ / "filler"); }

private:
    KvTest::TempDir folder_;
    bool mounted_ = false;
};

TEST_F(InterruptedUpdateTest, AStartAfterTheDiskFilledAtAnyStepEndsWithTheWholeUpdate)
{
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    KvTest::ScopedEnv onDisk("TMPDIR", disk.Folder());
    bool updated = false;
    for (uint64_t pages = 0; !updated && pages < 200; ++pages) {
        std::string when = std::to_string(pages) + " pages free";
        auto installation = OldInstallation(1);
        disk.LeaveFree(pages);
        std::vector<int32_t> asked = Start(*installation);
        bool started = installation->ClientStarts() == "0:\n";
        // The update may be in place while the disk is still too full to note that the
        // server found it current: then the client is not started yet.
        if (ReadFile(*installation / "version.dat") == "439") {
            ExpectNew(*installation, when);
        } else {
            ExpectOld(*installation, when);
            EXPECT_EQ(asked, (std::vector<int32_t>{438})) << when;
            EXPECT_FALSE(started) << when;
        }

        disk.Empty();
        Start(*installation);
        ExpectNew(*installation, when + ", then started with room");
        EXPECT_EQ(installation->ClientStarts(), started ? "0:\n0:\n" : "0:\n") << when;
        updated = started;
    }
    EXPECT_TRUE(updated) << "the update never fitted";
}

}  // namespace
