/*
 * Runs the built client as a child process and checks the starts that end by themselves: a call
 * for help ends with exit code 0, while a folder that cannot be written or a lock that cannot be
 * taken ends with 1 and a message. The fixture gives each test a fresh folder holding nothing but
 * the program, so a listing afterwards shows what the run left there. Settings of the environment
 * must be in place before Run, because the child takes them over when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

// The client program copied into a folder of its own (it works in its own folder),
// started under SDL's dummy drivers with its standard error joined to its output.
class ClientStartChecksTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(KV_BINARY_DIR "/bin/KVClient", folder_ / "KVClient"); }

    // Runs the client to its end; false when it did not end within a minute.
    bool Run(const std::vector<std::string>& arguments, std::string& said, int& status)
    {
        // The shell gets the program as $0 and the rest as "$@", so arguments pass through
        // unsplit. With exec the client replaces the shell, and the status read later is its own.
        std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", folder_ / "KVClient"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        KvTest::ChildProcess child;
        if (!child.Start(argv, true, false))
            return false;
        // Read before the wait: a child that fills the pipe would block on its output and not end.
        said = child.ReadAll(60000);
        return child.WaitForExit(60000, status);
    }

    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no particular order; sorted, they can be compared
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    KvTest::TempDir folder_;
    // Stands before lockFolder_, which takes its path: members are built in this order and
    // destroyed in reverse.
    KvTest::TempDir runtime_;
    KvTest::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
    KvTest::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    KvTest::ScopedEnv lockFolder_{"XDG_RUNTIME_DIR", runtime_.Path()};
};

// Sets the folder's immutable flag (nothing can be made in it, not even by root) for
// the object's life.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::string& folder) : file_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY))
    {
        int flags = 0;
        if (file_ >= 0 && ::ioctl(file_, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flag is added to those already set, and the old value is kept for the destructor
            // to put back.
            const int immutable = flags | FS_IMMUTABLE_FL;
            set_ = ::ioctl(file_, FS_IOC_SETFLAGS, &immutable) == 0;
            flags_ = flags;
        }
    }
    ~ImmutableFolder()
    {
        if (set_)
            ::ioctl(file_, FS_IOC_SETFLAGS, &flags_);
        if (file_ >= 0)
            ::close(file_);
    }
    bool IsSet() const { return set_; }

private:
    int file_;
    int flags_ = 0;
    bool set_ = false;
};

TEST_F(ClientStartChecksTest, HelpPrintsWhatTheProgramTakesAndStartsNothing)
{
    for (const char* option : {"--help", "-h"}) {
        std::string said;
        int status = 0;
        ASSERT_TRUE(Run({option}, said, status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(said.rfind("Usage: KVClient", 0), 0u) << said;
        EXPECT_NE(said.find("client.cfg"), std::string::npos) << said;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"KVClient"}) << "no file is written";
    }
}

TEST_F(ClientStartChecksTest, AFolderThatCannotBeWrittenIsSaidAtStartAndEndsWithAnError)
{
    // A local object, so it is destroyed before the fixture's folder_; an immutable folder could
    // not be emptied or removed.
    ImmutableFolder readOnly(folder_.Path());
    if (!readOnly.IsSet())
        GTEST_SKIP() << "this file system or user cannot make a folder immutable";
    std::string said;
    int status = 0;
    ASSERT_TRUE(Run({}, said, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(said.find("cannot write its folder"), std::string::npos) << said;
}

TEST_F(ClientStartChecksTest, ALockThatCannotBeTakenForAnErrorIsSaidAndEndsWithAnError)
{
    KvTest::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    KvTest::TempDir cache;
    KvTest::ScopedEnv cacheFolder("XDG_CACHE_HOME", cache.Path());
    // A plain file under the folder's name makes creating the folder fail even for root, which
    // permission bits would not do.
    KvTest::WriteFile(cache / "kvclient", "a file where the lock folder goes");
    std::string said;
    int status = 0;
    ASSERT_TRUE(Run({}, said, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(said.find("Could not tell whether the game is running already"), std::string::npos) << said;
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"KVClient"}) << "no file is written";
}

}  // namespace
