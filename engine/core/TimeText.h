#pragma once

#include <cstdint>
#include <string>

namespace Brisk {

// Date, time and duration texts as the game shows them: on screens, in mail and news,
// in log-line stamps. Times are wall-clock seconds; local time is UTC plus the zone
// offset at that moment. A negative time reads "unknown time", one the calendar
// cannot convert "Time val or zone err.".

struct TimeTextOptions {
    bool numericDate = false;  // "1-15" instead of "Jan. 15"
    bool colour = false;       // with the colour tags of the colour table
    bool withYear = false;
    bool withSeconds = false;
    bool utc = false;
    bool timeOnly = false;
    bool withZone = false;  // "UTC" after the marker, or a blank for local time
};

std::string FormatTimeText(int64_t t, const TimeTextOptions& options);

// "Jan." .. "Dec." for 0 to 11, "Error" otherwise.
const char* MonthAbbreviation(int monthIndex);

// "1" .. "12" for 0 to 11, "??" otherwise.
const char* MonthNumberText(int monthIndex);

// A countdown ("01:00:00") or, verbose, a spoken duration ("1 day, 1 hour").
std::string FormatCountdown(int32_t seconds, bool verbose);

}  // namespace Brisk
