// The program logs as they land on disk: lines alike counted instead of written, the
// size cap kept by moving the log aside, and a link or pipe in a log's place left
// alone (the log is off for the run, said once on standard error).
#include "engine/core/Log.h"
#include "engine/core/LogWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/TempDir.h"

namespace FileLogWriterTest {
namespace {

using Brisk::LogWriter;
using KvTest::ReadFile;
using KvTest::TempDir;

// The writer's steady clock, moved by the tests; the stamps' clock stands still.
int64_t fakeNowMs = 0;
int64_t FakeTickMs()
{
    return fakeNowMs;
}
int64_t FakeUnixTime()
{
    return 1705370707;
}
constexpr LogWriter::Clocks kFakeClocks {FakeTickMs, FakeUnixTime};

// The messages of a log's lines, their stamps taken off.
std::vector<std::string> Messages(const std::string& path)
{
    std::vector<std::string> messages;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        const size_t end = line.find("]: ");
        messages.push_back(end == std::string::npos ? line : line.substr(end + 3));
    }
    return messages;
}

uintmax_t SizeOf(const std::string& path)
{
    return std::filesystem::file_size(path);
}

struct RepeatCase {
    const char* name;
    std::vector<std::pair<int64_t, std::string>> lines;  // the time of each line and the line
    bool flushed;                                         // the program's end comes after them
    std::vector<std::string> written;
};

// The repeat rule as it lands on disk. The flood of the hostile server, a removal of
// an unknown object after another, each with its own id, writes three lines.
TEST(LogWriterTest, LinesAlikeAreCountedAndTheCountIsWritten)
{
    auto flood = [](int count, int64_t at) {
        std::vector<std::pair<int64_t, std::string>> lines;
        for (int id = 1; id <= count; ++id)
            lines.emplace_back(at, "ArenaView: removal for unknown object " + std::to_string(1000 + id));
        return lines;
    };
    std::vector<std::pair<int64_t, std::string>> removals = flood(20000, 0);
    removals.emplace_back(0, "Opened the log-in window.");
    std::vector<std::pair<int64_t, std::string>> ticks(500, {0, "tick"});
    ticks.emplace_back(5, "other");
    const RepeatCase cases[] = {
        {"the same line", ticks, false, {"tick", "last message repeated 499 times", "other"}},
        {"lines that differ only in their numbers",
         removals,
         false,
         {"ArenaView: removal for unknown object 1001",
          "19999 more lines like the last message, ending with: ArenaView: removal for unknown object 21000",
          "Opened the log-in window."}},
        {"the count at the program's end", {{0, "tick"}, {10, "tick"}, {20, "tick"}}, true, {"tick", "last message repeated 2 times"}},
        {"a second on, the line is written again after its count",
         {{0, "tick 1"}, {400, "tick 2"}, {999, "tick 3"}, {1000, "tick 4"}, {1500, "tick 5"}},
         true,
         {"tick 1", "2 more lines like the last message, ending with: tick 3", "tick 4",
          "1 more line like the last message, ending with: tick 5"}},
        {"a different line is written at once", {{0, "tick"}, {1, "tock"}, {2, "tick"}}, false, {"tick", "tock", "tick"}},
    };
    for (const RepeatCase& c : cases) {
        TempDir dir(true);
        LogWriter writer(LogWriter::kDefaultCapBytes, kFakeClocks);
        for (const auto& [at, line] : c.lines) {
            fakeNowMs = at;
            writer.Append("debug.log", line, true, true);
        }
        if (c.flushed)
            writer.Flush();
        EXPECT_EQ(Messages("debug.log"), c.written) << c.name;
    }
}

// Past its cap a log moves aside to ".old" and starts afresh: neither file passes the
// cap, and together they hold the newest lines without a gap.
TEST(LogWriterTest, TheSizeCapIsKeptOnDiskWithTheNewestLines)
{
    TempDir dir(true);
    constexpr uint64_t kCap = 4096;
    LogWriter writer(kCap, kFakeClocks);
    constexpr int kLines = 400;
    for (int i = 1; i <= kLines; ++i) {
        // A second apart, so that each line is written.
        fakeNowMs = int64_t(i) * 1000;
        writer.Append("debug.log", "entry " + std::to_string(i), true, true);
    }
    ASSERT_TRUE(KvTest::PathExists("debug.log.old"));
    EXPECT_LE(SizeOf("debug.log"), kCap);
    EXPECT_LE(SizeOf("debug.log.old"), kCap);
    std::vector<std::string> kept = Messages("debug.log.old");
    const std::vector<std::string> current = Messages("debug.log");
    kept.insert(kept.end(), current.begin(), current.end());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), "entry 400");
    const int first = kLines - int(kept.size()) + 1;
    EXPECT_GT(first, 1) << "the oldest lines went";
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], "entry " + std::to_string(first + int(i)));
}

// A log that reaches its cap and cannot be moved aside (a folder holds ".old") stops
// there: the file never passes the cap, and standard error says so once.
TEST(LogWriterTest, ALogThatCannotBeMovedAsideStopsAtItsCap)
{
    TempDir dir(true);
    std::filesystem::create_directory("debug.log.old");
    KvTest::WriteFile("debug.log.old/kept", "x");
    constexpr uint64_t kCap = 1024;
    LogWriter writer(kCap, kFakeClocks);
    testing::internal::CaptureStderr();
    for (int i = 1; i <= 100; ++i) {
        fakeNowMs = int64_t(i) * 1000;
        writer.Append("debug.log", "entry " + std::to_string(i), true, true);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LE(SizeOf("debug.log"), kCap);
    EXPECT_EQ(ReadFile("debug.log.old/kept"), "x");
    EXPECT_EQ(said, "debug.log reached its size limit and could not be moved aside: logging to it is off for this run\n");
}

// A link in a log's place is never followed: the file it points to stays as it was,
// the link stays, and the log is off for the run with one line on standard error.
TEST(LogWriterTest, ALinkInPlaceOfTheLogIsLeftAlone)
{
    TempDir dir(true);
    TempDir outside;
    const std::string target = outside / "elsewhere.txt";
    KvTest::WriteFile(target, "kept\n");
    ASSERT_EQ(::symlink(target.c_str(), "debug.log"), 0);
    testing::internal::CaptureStderr();
    Brisk::DebugLine("Opened the log-in window.");
    Brisk::AppendLog("debug.log", "second line", true, false);
    Brisk::AppendLog("debug.log", "not enabled", false, false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(target), "kept\n");
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status("debug.log")));
    EXPECT_EQ(said, "debug.log is not a regular file (a link, pipe, folder or device stands there): logging to it is off "
                    "for this run\n");
    // A dangling link is not made into a file either.
    ASSERT_EQ(::symlink((outside / "missing.txt").c_str(), "socket.log"), 0);
    testing::internal::CaptureStderr();
    Brisk::AppendLog("socket.log", "send() failed", true, false);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(KvTest::PathExists(outside / "missing.txt"));
}

// A pipe in a log's place with a reader on it gets not a byte, and the call returns.
TEST(LogWriterTest, APipeWithAReaderGetsNothing)
{
    TempDir dir(true);
    ASSERT_EQ(::mkfifo("debug.log", 0600), 0);
    const int reader = ::open("debug.log", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    testing::internal::CaptureStderr();
    Brisk::DebugLine("Opened the log-in window.");
    const std::string said = testing::internal::GetCapturedStderr();
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "no writer has it open, nothing was written";
    ::close(reader);
    EXPECT_NE(said.find("debug.log is not a regular file"), std::string::npos) << said;
    struct stat info {};
    ASSERT_EQ(::lstat("debug.log", &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A pipe without a reader would hold an open for writing until one came: the log line
// must not wait for it. A child process writes the line, so that a writer that did
// wait could be ended; the deadline is about the child ending at all.
TEST(LogWriterTest, APipeWithoutAReaderDoesNotHoldTheWriter)
{
    TempDir dir(true);
    ASSERT_EQ(::mkfifo("debug.log", 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(STDERR_FILENO);
        Brisk::DebugLine("Opened the log-in window.");
        ::_exit(0);
    }
    int status = 0;
    pid_t ended = 0;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         (ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_EQ(ended, child) << "the log line waited for a reader of the pipe";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace FileLogWriterTest
