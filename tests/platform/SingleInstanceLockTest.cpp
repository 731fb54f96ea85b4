/*
 * Checks who gets a named lock, which folder its file goes in, and how an unusable folder is told
 * apart from a copy already running. Each test sets the environment variables that steer the
 * choice of folder before it constructs a lock, because construction is what tries to take it. The
 * state is then read from the object, and destroying the holder frees the name for the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/SingleInstanceLock.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SingleInstanceLockTest, OnlyTheFirstHolderIsTheFirstInstanceUntilItGoes)
{
    KvTest::TempDir runtime;
    KvTest::ScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path());
    auto first = std::make_unique<Platform::SingleInstanceLock>("{test-instance}");
    EXPECT_TRUE(first->IsFirstInstance());
    EXPECT_EQ(first->LockPath(), runtime / "{test-instance}.lock");
    {
        // Both holders live in one process, so the lock has to conflict between objects; a POSIX
        // fcntl record lock, owned by the process, would let the second through.
        Platform::SingleInstanceLock second("{test-instance}");
        EXPECT_FALSE(second.IsFirstInstance());
        Platform::SingleInstanceLock other("{another-program}");
        EXPECT_TRUE(other.IsFirstInstance());
    }
    first.reset();
    Platform::SingleInstanceLock after("{test-instance}");
    EXPECT_TRUE(after.IsFirstInstance()) << "the lock goes with its holder";
}

TEST(SingleInstanceLockTest, WithoutARuntimeFolderAPrivateFolderOfTheUsersOwnServes)
{
    KvTest::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    KvTest::ScopedEnv noCache("XDG_CACHE_HOME", std::nullopt);
    KvTest::TempDir home;
    KvTest::ScopedEnv homeFolder("HOME", home.Path());
    // What another user may plant in the shared temporary folder stops nothing.
    KvTest::TempDir temporary;
    KvTest::ScopedEnv folder("TMPDIR", temporary.Path());
    KvTest::WriteFile(temporary / "{id}-0.lock", "");
    // For user id 1000 this is /tmp/{id}-1000.lock, outside the temporary directories, hence the
    // unlink at the end.
    KvTest::WriteFile("/tmp/{id}-" + std::to_string(::getuid()) + ".lock", "");

    Platform::SingleInstanceLock lock("{id}");
    EXPECT_EQ(lock.GetState(), Platform::SingleInstanceLock::State::kHeld) << lock.Error();
    EXPECT_EQ(lock.LockPath().rfind(home.Path() + "/", 0), 0u) << lock.LockPath();
    const std::string lockFolder = lock.LockPath().substr(0, lock.LockPath().rfind('/'));
    struct stat status;
    // lstat does not follow links, so a link to a directory would fail the check below.
    ASSERT_EQ(::lstat(lockFolder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    Platform::SingleInstanceLock second("{id}");
    EXPECT_EQ(second.GetState(), Platform::SingleInstanceLock::State::kHeldElsewhere);
    ::unlink(("/tmp/{id}-" + std::to_string(::getuid()) + ".lock").c_str());
}

TEST(SingleInstanceLockTest, AFolderThatIsNotPrivateOrAFileInTheWayIsAFailureNotASecondCopy)
{
    KvTest::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    KvTest::TempDir cache;
    KvTest::ScopedEnv cacheFolder("XDG_CACHE_HOME", cache.Path());
    struct Case {
        const char* what;
        void (*make)(const std::string& folder);
    };
    // The first case needs chmod because mkdir's mode is cut by the umask: under 022, 0777 would
    // become 0755.
    const Case cases[] = {
        {"a folder others may write", [](const std::string& folder) {
             ::mkdir(folder.c_str(), 0700);
             ::chmod(folder.c_str(), 0777);
         }},
        {"a file in the folder's place", [](const std::string& folder) { KvTest::WriteFile(folder, ""); }},
        {"a link to a folder", [](const std::string& folder) { ::symlink("/tmp", folder.c_str()); }},
        {"a folder at the lock's name",
         [](const std::string& folder) {
             ::mkdir(folder.c_str(), 0700);
             ::mkdir((folder + "/{id}.lock").c_str(), 0700);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = cache / "kvclient";
        // Clears what the previous case made; remove_all deletes a link itself, so the one to /tmp
        // leaves /tmp alone.
        std::filesystem::remove_all(folder);
        c.make(folder);
        Platform::SingleInstanceLock lock("{id}");
        EXPECT_EQ(lock.GetState(), Platform::SingleInstanceLock::State::kFailed);
        EXPECT_FALSE(lock.Error().empty());
    }
}

}  // namespace
