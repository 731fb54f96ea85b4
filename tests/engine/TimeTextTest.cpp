/*
 * Checks the text made from a time stamp and from a number of seconds left, mostly through tables
 * of input and exact expected string. Time stamps depend on the process's time zone, so those
 * tests set one for their own scope before formatting. Countdowns need no zone, being computed
 * from a plain duration.
 */
#include "engine/core/TimeText.h"

#include <gtest/gtest.h>

#include "tests/engine/ScopedTimeZone.h"

namespace {

using namespace Brisk;

// In UTC this is already 02:05:07 on the 16th, so the UTC case below changes the day as well as
// the hour.
constexpr int64_t kJan15Evening = 1705370707;  // 21:05:07 on 15 January 2024, US Eastern

// Sets just the listed flags through pointers to members; the others keep their defaults.
TimeTextOptions Options(std::initializer_list<bool TimeTextOptions::*> flags)
{
    TimeTextOptions options;
    for (auto flag : flags)
        options.*flag = true;
    return options;
}

TEST(TimeTextTest, LocalPatterns)
{
    KvTest::ScopedTimeZone zone(KvTest::kEastern);
    using O = TimeTextOptions;
    struct Case {
        TimeTextOptions options;
        const char* text;
    };
    // Some combinations are easy to break: time-only drops AM/PM, a zone asked for without UTC
    // leaves just a double space, and the coloured numeric date writes the hour as 9 where the
    // plain one writes 09.
    const Case cases[] = {
        {Options({&O::withYear, &O::withSeconds}), "09:05:07PM Jan. 15 2024"},
        {Options({&O::withYear}), "09:05PM Jan. 15 2024"},
        {Options({&O::numericDate}), "1-15 09:05PM"},
        {Options({&O::numericDate, &O::withSeconds}), "1-15 09:05:07PM"},
        {Options({&O::timeOnly}), "09:05"},
        {Options({&O::timeOnly, &O::withSeconds}), "09:05:07"},
        {Options({&O::timeOnly, &O::withYear}), "09:05 2024"},
        {Options({&O::withZone}), "09:05PM  Jan. 15"},
        {Options({&O::colour}), "~{cyan}~09~{white}~:~{cyan}~05~{blue}~PM ~{green}~Jan. 15"},
        {Options({&O::colour, &O::withSeconds}), "~{cyan}~09~{white}~:~{cyan}~05~{white}~:~{cyan}~07~{blue}~PM ~{green}~Jan. 15"},
        {Options({&O::colour, &O::numericDate}), "~{green}~1~{white}~-~{green}~15 ~{cyan}~9~{white}~:~{cyan}~05PM"},
        {Options({&O::colour, &O::numericDate, &O::withSeconds}),
         "~{green}~1~{white}~-~{green}~15 ~{cyan}~9~{white}~:~{cyan}~05~{white}~:~{cyan}~07PM"},
        {Options({&O::utc, &O::withZone, &O::withYear}), "02:05AM UTC Jan. 16 2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeText(kJan15Evening, c.options), c.text);
}

TEST(TimeTextTest, TwelveHourClock)
{
    KvTest::ScopedTimeZone zone("UTC0");
    const int64_t march1 = 1709251200;  // 2024-03-01 00:00 UTC
    TimeTextOptions plain;
    // Hour 0 is written as 12 AM and hour 12 as 12 PM; 13 wraps to 01.
    EXPECT_EQ(FormatTimeText(march1, plain), "12:00AM Mar. 1");
    EXPECT_EQ(FormatTimeText(march1 + 30 * 60, plain), "12:30AM Mar. 1");
    EXPECT_EQ(FormatTimeText(march1 + 12 * 3600, plain), "12:00PM Mar. 1");
    EXPECT_EQ(FormatTimeText(march1 + 13 * 3600, plain), "01:00PM Mar. 1");
    EXPECT_EQ(FormatTimeText(march1 + 11 * 3600 + 59 * 60, plain), "11:59AM Mar. 1");
}

TEST(TimeTextTest, BadTimesAndMonths)
{
    EXPECT_EQ(FormatTimeText(-1, TimeTextOptions{}), "unknown time");
    // About 146 billion years ahead, too far for the int year of a calendar time, so the
    // conversion fails and gives a different text from a negative time.
    EXPECT_EQ(FormatTimeText(INT64_MAX / 2, TimeTextOptions{}), "Time val or zone err.");
    // Months count from 0, so 4 is May and 11 is written as 12.
    EXPECT_STREQ(MonthAbbreviation(4), "May.");
    EXPECT_STREQ(MonthAbbreviation(12), "Error");
    EXPECT_STREQ(MonthAbbreviation(-1), "Error");
    EXPECT_STREQ(MonthNumberText(11), "12");
    EXPECT_STREQ(MonthNumberText(12), "??");
}

TEST(TimeTextTest, Countdowns)
{
    struct Case {
        int32_t seconds;
        bool verbose;
        const char* text;
    };
    // A year counts as 365.25 days, 31557600 seconds, and is padded to three digits. The verbose
    // form drops what is left over: 150 seconds is 2 minutes, and 7260 is 2 hours without its one
    // minute, though a single hour does show minutes.
    const Case cases[] = {
        {59, false, "00:59"},
        {3599, false, "59:59"},
        {3600, false, "01:00:00"},
        {86399, false, "23:59:59"},
        {86400, false, "01:00:00:00"},
        {31557600, false, "001:00:00:00:00"},
        {31557600 + 86400 + 3661, false, "001:01:01:01:01"},
        {1, true, "1 second"},
        {0, true, "0 seconds"},
        {45, true, "45 seconds"},
        {60, true, "1 minute"},
        {150, true, "2 minutes"},
        {3600, true, "1 hour, 0 minutes"},
        {3600 + 25 * 60, true, "1 hour, 25 minutes"},
        {7260, true, "2 hours"},
        {86400, true, "1 day, 0 hours"},
        {90000, true, "1 day, 1 hour"},
        {2 * 86400 + 3600, true, "2 days, 1 hour"},
        {3 * 86400 + 5 * 3600, true, "3 days, 5 hours"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCountdown(c.seconds, c.verbose), c.text) << c.seconds << (c.verbose ? " verbose" : "");
}

}  // namespace
