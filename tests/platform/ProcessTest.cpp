/*
 * Checks how programs are started and waited for, mostly with a small shell script that records
 * its arguments and open descriptors in files beside itself. The tests read those files after the
 * run, and compare exit codes and error numbers.
 */
#include "platform/system/Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace {

using namespace Platform;

// A script that writes each argument on its own line and ends with the code given
// in its environment.
std::string WriteArgumentLogger(const KvTest::TempDir& dir)
{
    std::string path = dir / "logger";
    // $$ stays the id of the script's shell while ls runs, so the list shows what the script
    // itself holds open.
    KvTest::WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n"
                            "ls /proc/$$/fd > \"$(dirname \"$0\")/fds.txt\"\nexit ${LOGGER_EXIT:-0}\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(ProcessTest, ArgumentsArePassedAsTheyStandAndTheExitCodeComesBack)
{
    KvTest::TempDir dir;
    std::string logger = WriteArgumentLogger(dir);
    int error = -1;
    ::setenv("LOGGER_EXIT", "7", 1);
    // A shell in between would run the $(...) and the backquotes and leave a file "pwned". The
    // empty last argument must still arrive, as an empty line.
    EXPECT_EQ(RunProcess(logger, {"patch", "a b", "$(touch pwned)", "`x`;y", ""}, error), 7);
    ::unsetenv("LOGGER_EXIT");
    EXPECT_EQ(KvTest::ReadFile(dir / "args.txt"), "patch\na b\n$(touch pwned)\n`x`;y\n\n");
    EXPECT_FALSE(KvTest::PathExists("pwned"));
    EXPECT_EQ(RunProcess(logger, {}, error), 0);
    EXPECT_EQ(KvTest::ReadFile(dir / "args.txt"), "");
}

TEST(ProcessTest, OnlyTheStandardDescriptorsAreInherited)
{
    KvTest::TempDir dir;
    std::string logger = WriteArgumentLogger(dir);
    int open = ::open(logger.c_str(), O_RDONLY);  // inheritable
    ASSERT_GE(open, 3);
    int error = 0;
    EXPECT_EQ(RunProcess(logger, {}, error), 0);
    ::close(open);
    // The listing itself holds one more descriptor (the folder being read).
    std::string fds = KvTest::ReadFile(dir / "fds.txt");
    EXPECT_EQ(fds.find(std::to_string(open) + "\n"), std::string::npos) << fds;
}

TEST(ProcessTest, AProgramThatCannotStartIsReported)
{
    int error = 0;
    EXPECT_EQ(RunProcess("no-such-program-here", {}, error), -1);
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(ErrorText(error).empty());
    pid_t pid = 0;
    EXPECT_FALSE(StartProcess("/nonexistent/program", {}, pid, error));
}

TEST(ProcessTest, WaitingCanGiveUpOnAProcessThatRunsOn)
{
    pid_t pid = 0;
    int error = 0;
    ASSERT_TRUE(StartProcess("sleep", {"60"}, pid, error));
    int exitCode = 0;
    // A limit of 0 looks once and gives up at once; the -1 below waits until the process ends.
    EXPECT_FALSE(WaitProcess(pid, 0, exitCode));
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(WaitProcess(pid, -1, exitCode));
    // An end by a signal is told as 128 plus its number, as shells do: 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(exitCode, 128 + SIGTERM);
}

}  // namespace
