/*
 * Checks the stamped text log both through AppendLog and by driving LogRepeatFilter directly.
 * Tests that write logs first make a TempDir, then use bare relative names, read the file back and
 * split it with Lines. The appends run on the real clock, so a stamp is compared with every second
 * between two readings taken around the calls. The filter test passes its own millisecond values
 * instead, which lets it hit the edges of the one-second rule exactly.
 */
#include "engine/core/Log.h"
#include "engine/core/LogRepeatFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/core/Clock.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/support/TempDir.h"

namespace FileLogTest {
namespace {

using namespace Brisk;
using KvTest::ReadFile;
using KvTest::TempDir;

// Newlines are dropped and a final one adds no entry: "a\n" gives one line, "a\n\n" gives "a" and
// an empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// True when the line is "[stamp]: message" with the stamp of a time from first to last.
bool StampedAtOneOf(const std::string& line, const std::string& message, int64_t first, int64_t last, bool withSeconds)
{
    // The clock may tick between the first reading and the write, so one expected second would
    // fail now and then.
    for (int64_t t = first; t <= last; ++t) {
        std::string expected(1, '[');
        expected.append(LogStamp(t, withSeconds)).append("]: ").append(message);
        if (line == expected)
            return true;
    }
    return false;
}

TEST(LogTest, StampFormatUnderFixedZone)
{
    KvTest::ScopedTimeZone zone(KvTest::kEastern);
    // This is 02:05:07 on Jan. 16 in UTC; five hours back moves both the hour and the day.
    EXPECT_EQ(LogStamp(1705370707, true), "09:05:07PM Jan. 15 2024");
    EXPECT_EQ(LogStamp(1705370707, false), "09:05PM Jan. 15 2024");
    EXPECT_EQ(LogStamp(1705296600, true), "12:30:00AM Jan. 15 2024");  // 00:30 local
}

TEST(LogTest, AppendsStampedLinesToTheFile)
{
    KvTest::ScopedTimeZone zone(KvTest::kEastern);
    TempDir dir(true);
    // Read before the first append, with the other reading after the last, so both stamps must
    // fall in between.
    int64_t before = GetUnixTime();
    AppendLog("debug.log", "RefreshAllSprites called.", true, true);
    AppendLogString("debug.log", "Lag created by WM type 15 milis 300", true, false);
    int64_t after = GetUnixTime();

    std::vector<std::string> lines = Lines(ReadFile("debug.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(StampedAtOneOf(lines[0], "RefreshAllSprites called.", before, after, true)) << lines[0];
    EXPECT_TRUE(StampedAtOneOf(lines[1], "Lag created by WM type 15 milis 300", before, after, false)) << lines[1];
}

TEST(LogTest, DisabledLineOnlyTouchesTheFile)
{
    TempDir dir(true);
    // The third argument switches the line on or off. Off still creates the file, but leaves it
    // empty.
    AppendLog("socket.log", "send() failed, error: 32 (Broken pipe)", false, false);
    EXPECT_TRUE(KvTest::PathExists("socket.log"));
    EXPECT_EQ(ReadFile("socket.log"), "");

    // With a file already there, the disabled call must not truncate it.
    KvTest::WriteFile("debug.log", "kept\n");
    AppendLog("debug.log", "Shipyard Full Rebuild.", false, false);
    EXPECT_EQ(ReadFile("debug.log"), "kept\n");
}

TEST(LogTest, MessageEndingInNewlineLeavesAnEmptyLine)
{
    TempDir dir(true);
    AppendLog("assert.log", "Ran out of buffer space\n", true, false);
    std::string text = ReadFile("assert.log");
    // Guards the substr below: with fewer than two characters the unsigned subtraction would wrap
    // and substr would throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST(LogTest, UnopenableFileIsSkipped)
{
    TempDir dir(true);
    AppendLog("missing-folder/debug.log", "lost", true, true);
    EXPECT_FALSE(KvTest::PathExists("missing-folder"));
}

TEST(LogTest, RepeatFilterCountsIdenticalLinesWithinASecond)
{
    LogRepeatFilter filter;
    using D = LogRepeatFilter::Decision;
    // Packs both parts of the decision into a pair, so each expectation checks them together.
    auto admit = [&](const char* path, const char* message, int64_t ms) {
        D d = filter.Admit(path, message, ms);
        return std::make_pair(d.write, d.repeatsBefore);
    };
    EXPECT_EQ(admit("debug.log", "tick", 0), std::make_pair(true, 0));
    EXPECT_EQ(admit("debug.log", "tick", 16), std::make_pair(false, 0));
    // The second runs from the written copy at 0, not from the held one at 16, so 999 is the last
    // millisecond held back.
    EXPECT_EQ(admit("debug.log", "tick", 999), std::make_pair(false, 0));
    // Another file keeps its own record.
    EXPECT_EQ(admit("assert.log", "tick", 999), std::make_pair(true, 0));
    // A second after the last written copy the line is written again, with the count.
    EXPECT_EQ(admit("debug.log", "tick", 1000), std::make_pair(true, 2));
    // Held against the copy written at 1000; this is the single repeat reported at 1501.
    EXPECT_EQ(admit("debug.log", "tick", 1500), std::make_pair(false, 0));
    // A different line is written at once and carries the count of the one before.
    EXPECT_EQ(admit("debug.log", "other", 1501), std::make_pair(true, 1));
    // Only the line just before counts for likeness: "tick" was written at 1000, under a second
    // ago, but "other" came between.
    EXPECT_EQ(admit("debug.log", "tick", 1502), std::make_pair(true, 0));
}

TEST(LogTest, LineLoggedEveryFrameCannotFloodTheFile)
{
    TempDir dir(true);
    int64_t start = GetTickMs();
    for (int i = 0; i < 2000; ++i)
        AppendLog("flood.log", "HandleBulkBullets takin too long", true, false);
    // A different line brings out the pending repeat count, so the file holds it before "done".
    AppendLog("flood.log", "done", true, false);
    // Rounded up to whole seconds: a run of 40 ms gives 1 and so a bound of 4 lines, where 3 are
    // expected.
    int64_t seconds = (GetTickMs() - start) / 1000 + 1;

    std::vector<std::string> lines = Lines(ReadFile("flood.log"));
    // Each second writes at most the line and one repeat count; then "done".
    EXPECT_LE(static_cast<int64_t>(lines.size()), 2 * seconds + 2);
    // The line, its repeat count and "done" are the least there can be; this also makes back()
    // valid.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("]: last message repeated ") != std::string::npos;
    }));
    EXPECT_NE(lines.back().find("]: done"), std::string::npos);
}

}  // namespace

}  // namespace FileLogTest
