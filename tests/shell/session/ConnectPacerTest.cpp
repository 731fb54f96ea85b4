/*
 * Drives ConnectPacer with made-up frame lengths and clock readings, so no real time passes. One
 * test collects attempt times and checks the gaps between them; the other holds the clock still
 * and counts frames until the time-out.
 */
#include "shell/session/ConnectPacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Attempt times (ms) of a pacer driven by frames of `frameMs` milliseconds, the frame
// clock and the millisecond clock advancing together, until it expires or `untilMs`.
std::vector<int64_t> Attempts(ConnectPacer& pacer, int64_t frameMs, int64_t untilMs, bool& expired)
{
    std::vector<int64_t> attempts;
    expired = false;
    // The end is exclusive: 3000 ms of 250 ms frames make 12 calls, far short of a 60 s time-out.
    for (int64_t now = 1000; now < 1000 + untilMs && !expired; now += frameMs) {
        switch (pacer.Advance(double(frameMs) / 1000.0, now)) {
        case ConnectPacer::Step::Attempt:
            attempts.push_back(now);
            break;
        case ConnectPacer::Step::Expired:
            expired = true;
            break;
        default:
            break;
        }
    }
    return attempts;
}

TEST(ConnectPacerTest, TwoAttemptsAreNeverCloserThan200Ms)
{
    for (int64_t frameMs : { 1, 16, 33, 150, 199, 250 }) {
        SCOPED_TRACE(frameMs);
        ConnectPacer pacer(1e-20);
        pacer.Start(60.0);
        bool expired = false;
        const std::vector<int64_t> attempts = Attempts(pacer, frameMs, 3000, expired);
        ASSERT_FALSE(expired);
        ASSERT_GE(attempts.size(), 2u);
        EXPECT_EQ(attempts.front(), 1000) << "the first attempt goes at once";
        for (size_t i = 1; i < attempts.size(); ++i) {
            EXPECT_GE(attempts[i] - attempts[i - 1], ConnectPacer::kSpacingMs);
            // An attempt can only fall on a frame, so the gap rounds up to whole frames: 16 ms
            // frames give 208, and 199 ms frames give 398, just under the limit of 399.
            EXPECT_LT(attempts[i] - attempts[i - 1], ConnectPacer::kSpacingMs + frameMs) << "and no later than needed";
        }
    }
}

TEST(ConnectPacerTest, TheTimeOutCountsFramesAndStopsThePacer)
{
    struct Case {
        double threshold;
        double seconds;
        int64_t frameMs;
        size_t framesToExpire;
    };
    // The login side runs while above 1 ms, the game side while above 1e-20 s.
    for (const Case& c : { Case { 0.001, 0.1005, 100, 1 }, Case { 1e-20, 0.1005, 100, 2 }, Case { 1e-20, 60.0, 1000, 60 } }) {
        // 0.1005 s less one 100 ms frame leaves 0.0005 s: below 0.001, so the first frame expires
        // it, but above 1e-20, so that pacer needs a second.
        ConnectPacer pacer(c.threshold);
        pacer.Start(c.seconds);
        size_t frames = 0;
        ConnectPacer::Step step = ConnectPacer::Step::Idle;
        // The expiring call leaves the loop before the count goes up, hence the minus one below.
        // The cap of 1000 ends the loop if the pacer never expires.
        while (frames < 1000 && (step = pacer.Advance(double(c.frameMs) / 1000.0, 0)) != ConnectPacer::Step::Expired)
            ++frames;
        EXPECT_EQ(frames, c.framesToExpire - 1) << c.seconds;
        EXPECT_FALSE(pacer.IsRunning());
        EXPECT_EQ(pacer.Advance(1.0, 0), ConnectPacer::Step::Idle) << "expires once";
    }
}

} // namespace
