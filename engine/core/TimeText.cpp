/*
 * Turns a time in seconds into a date-and-time text, and a number of seconds into a duration text.
 * FormatTimeText shifts the time by the zone offset unless UTC is asked for, splits it into
 * calendar fields and picks one printf pattern by the options; the month helpers supply the month.
 * FormatCountdown splits its number by division alone, without a calendar. Both build their
 * patterned texts through Format and its fixed buffer.
 */
#include "engine/core/TimeText.h"

#include "engine/core/Clock.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace Brisk {
namespace {

// A printf-style text in a 256-byte buffer, as the game's texts have always been cut.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* pattern, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    // vsnprintf writes at most 255 characters and a final 0, so a longer text is cut and not
    // treated as an error; only a negative result is.
    int length = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    if (length < 0)
        return std::string();
    return std::string(buffer);
}

constexpr int32_t kYear = 31557600;  // 365.25 days
constexpr int32_t kDay = 86400;
constexpr int32_t kHour = 3600;
constexpr int32_t kMinute = 60;

}  // namespace

const char* MonthAbbreviation(int monthIndex)
{
    static const char* const names[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May.", "Jun.",
                                          "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
    return monthIndex >= 0 && monthIndex < 12 ? names[monthIndex] : "Error";
}

const char* MonthNumberText(int monthIndex)
{
    static const char* const numbers[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    return monthIndex >= 0 && monthIndex < 12 ? numbers[monthIndex] : "??";
}

std::string FormatTimeText(int64_t t, const TimeTextOptions& o)
{
    // Only the time as passed in is tested; a small one that the zone offset below makes negative
    // still goes to gmtime_r.
    if (t < 0)
        return "unknown time";
    if (!o.utc)
        t += TimeZoneOffsetSeconds(t);
    std::time_t when = static_cast<std::time_t>(t);
    std::tm c{};
    // The offset is already in t, so gmtime_r, which adds no zone of its own, yields local fields;
    // localtime_r would count the zone twice.
    if (!gmtime_r(&when, &c))
        return "Time val or zone err.";

    // Hours 0 and 12 both read 12, told apart by AM and PM; 13 gives 1 PM.
    int hour = c.tm_hour % 12 == 0 ? 12 : c.tm_hour % 12;
    std::string marker = c.tm_hour < 12 ? "AM" : "PM";
    if (o.withZone)
        marker += o.utc ? " UTC" : " ";
    const char* month = o.numericDate ? MonthNumberText(c.tm_mon) : MonthAbbreviation(c.tm_mon);
    // A points into marker's own storage, so marker must not change from here on.
    const char* A = marker.c_str();
    int m = c.tm_min;
    int s = c.tm_sec;
    int D = c.tm_mday;

    std::string text;
    // The time-only form goes before numericDate and colour and leaves out marker, zone and date;
    // a year can still follow.
    if (o.timeOnly) {
        text = o.withSeconds ? Format("%02d:%.2d:%.2d", hour, m, s) : Format("%02d:%.2d", hour, m);
    } else if (o.numericDate) {
        if (o.colour)
            text = o.withSeconds ? Format("~{green}~%s~{white}~-~{green}~%d ~{cyan}~%d~{white}~:~{cyan}~%.2d~{white}~:~{cyan}~%.2d%s", month,
                                          D, hour, m, s, A)
                                 : Format("~{green}~%s~{white}~-~{green}~%d ~{cyan}~%d~{white}~:~{cyan}~%.2d%s", month, D, hour, m, A);
        else
            text = o.withSeconds ? Format("%s-%d %02d:%.2d:%.2d%s", month, D, hour, m, s, A)
                                 : Format("%s-%d %02d:%.2d%s", month, D, hour, m, A);
    } else {
        if (o.colour)
            text = o.withSeconds
                ? Format("~{cyan}~%02d~{white}~:~{cyan}~%.2d~{white}~:~{cyan}~%.2d~{blue}~%s ~{green}~%s %d", hour, m, s, A, month, D)
                : Format("~{cyan}~%02d~{white}~:~{cyan}~%.2d~{blue}~%s ~{green}~%s %d", hour, m, A, month, D);
        else
            text = o.withSeconds ? Format("%02d:%.2d:%.2d%s %s %d", hour, m, s, A, month, D)
                                 : Format("%02d:%.2d%s %s %d", hour, m, A, month, D);
    }
    // tm_year counts from 1900, so 124 gives 2024. The 255-character limit applies to the joined
    // text.
    if (o.withYear)
        text = Format("%s %d", text.c_str(), c.tm_year + 1900);
    return text;
}

std::string FormatCountdown(int32_t seconds, bool verbose)
{
    // 90,061 seconds split into 1 day, 1 hour, 1 minute and 1 second: "01:01:01:01", or verbose "1
    // day, 1 hour".
    int32_t years = seconds / kYear;
    int32_t r = seconds % kYear;
    int32_t days = r / kDay;
    int32_t hours = (r % kDay) / kHour;
    // The remainder by an hour is enough, because a day is a whole number of hours.
    int32_t minutes = (r % kHour) / kMinute;
    int32_t secs = r % kMinute;

    if (!verbose) {
        if (seconds >= kYear)
            return Format("%03d:%02d:%02d:%02d:%02d", years, days, hours, minutes, secs);
        if (seconds >= kDay)
            return Format("%02d:%02d:%02d:%02d", days, hours, minutes, secs);
        if (seconds >= kHour)
            return Format("%02d:%02d:%02d", hours, minutes, secs);
        return Format("%02d:%02d", minutes, secs);
    }
    if (seconds >= kDay)
        return Format(days == 1 ? (hours == 1 ? "%d day, %d hour" : "%d day, %d hours") : (hours == 1 ? "%d days, %d hour" : "%d days, %d hours"),
                      days, hours);
    // Minutes are told only beside a single hour: 5,400 gives "1 hour, 30 minutes", 9,000 gives "2
    // hours".
    if (seconds >= kHour)
        return hours == 1 ? Format("%d hour, %d minutes", hours, minutes) : Format("%d hours", hours);
    if (seconds >= kMinute)
        return minutes == 1 ? std::string("1 minute") : Format("%d minutes", minutes);
    return seconds == 1 ? std::string("1 second") : Format("%d seconds", seconds);
}

}  // namespace Brisk
