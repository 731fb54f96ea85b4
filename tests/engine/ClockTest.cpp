#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include "tests/engine/ScopedTimeZone.h"

namespace {

using namespace Brisk;

TEST(ClockTest, TickStartsNearZeroAndNeverDecreases)
{
    StartClocks();
    int64_t first = GetTickMs();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000);
    int64_t previous = first;
    for (int i = 0; i < 10000; ++i) {
        int64_t now = GetTickMs();
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_GE(GetTimeSeconds() * 1000.0, static_cast<double>(first));
}

// The coarse tick counts on the same clock: never ahead of the fine one, behind it
// by no more than the kernel's tick, and it goes on with the time slept.
TEST(ClockTest, CoarseTickFollowsTheFineTick)
{
    int64_t previous = GetCoarseTickMs();
    for (int i = 0; i < 1000; ++i) {
        const int64_t fineBefore = GetTickMs();
        const int64_t coarse = GetCoarseTickMs();
        const int64_t fineAfter = GetTickMs();
        ASSERT_GE(coarse, previous);
        ASSERT_LE(coarse, fineAfter + 1);
        // The coarse clock moves at the kernel's ticks, which a loaded virtual machine
        // delays by tens of milliseconds; a unit or offset slip would be far beyond this.
        ASSERT_GE(coarse, fineBefore - 250);
        previous = coarse;
    }
    // The kernel moves the coarse clock on at its own ticks, which a loaded machine
    // can hold back for a while; it has to catch up with the time slept, not keep pace.
    // How far the fine clock moved meanwhile says nothing: the first coarse reading may
    // lag by a late tick that the last one no longer does. What holds is that the coarse
    // clock is never ahead of the fine one, which a clock running fast would break.
    const int64_t before = GetCoarseTickMs();
    const int64_t fineStart = GetTickMs();
    while (GetCoarseTickMs() - before < 20 && GetTickMs() - fineStart < 5000)
        SleepMs(5);
    const int64_t coarseEnd = GetCoarseTickMs();
    const int64_t fineEnd = GetTickMs();
    EXPECT_GE(coarseEnd - before, 20);
    EXPECT_LE(coarseEnd, fineEnd + 1);
    EXPECT_GE(coarseEnd, fineEnd - 250);
}

TEST(ClockTest, SleepsWholeMilliseconds)
{
    int64_t before = GetMicroseconds();
    SleepMicroseconds(999);  // rounds down to no sleep at all
    EXPECT_GE(GetMicroseconds(), before);
    EXPECT_GE(SleepMs(5), 5);
}

TEST(ClockTest, ZoneOffsetFollowsDaylightSaving)
{
    KvTest::ScopedTimeZone zone(KvTest::kEastern);
    const int64_t winter = 1705370707;  // 2024-01-16 02:05:07 UTC
    const int64_t summer = 1720067400;  // 2024-07-04 04:30:00 UTC
    EXPECT_EQ(TimeZoneOffsetSeconds(winter), -5 * 3600);
    EXPECT_EQ(TimeZoneOffsetSeconds(summer), -4 * 3600);
    EXPECT_FALSE(IsDaylightSavingTime(winter));
    EXPECT_TRUE(IsDaylightSavingTime(summer));
}

TEST(ClockTest, CurrentCalendarIndexesAreInRange)
{
    EXPECT_GE(CurrentDayOfMonthIndex(), 0);
    EXPECT_LE(CurrentDayOfMonthIndex(), 30);
    EXPECT_GE(CurrentMonthIndex(), 0);
    EXPECT_LE(CurrentMonthIndex(), 11);
}

}  // namespace
