#pragma once

#include <cstdint>

namespace Brisk {

// The library's clocks. Elapsed time (timers, animations, time-outs, the frame loop)
// counts from one start reading of the monotonic clock, taken by `StartClocks` during
// library start-up; the wall clock stamps what must survive a restart or what the
// server also knows. Every reading is 64-bit, so no clock wraps however long the
// program runs. The clocks may be read from any thread once started.

// Records the start reading. Called once by `LibraryInit`; until then the clocks
// count from the moment the program was loaded.
void StartClocks();

uint64_t SteadyMicroseconds();
int64_t GetMicroseconds();
int64_t GetTickMs();
// GetTickMs at the kernel tick's grain (it may lag GetTickMs by a few
// milliseconds), cheap enough to read for every message of a busy connection.
int64_t GetCoarseTickMs();
double GetTimeSeconds();

// Seconds since 1970-01-01 00:00 UTC.
int64_t GetUnixTime();

// Whether local time at `t` (0 means now) is daylight-saving time.
bool IsDaylightSavingTime(int64_t t);

// Seconds to add to UTC to get local time at `t`; 0 when the zone cannot be read.
int64_t TimeZoneOffsetSeconds(int64_t t);

// Today's UTC day of the month minus one (0 to 30) and month index (0 to 11); -1 when
// the calendar conversion fails.
int CurrentDayOfMonthIndex();
int CurrentMonthIndex();

// Sleeps microseconds / 1000 whole milliseconds (999 does not sleep).
void SleepMicroseconds(uint32_t microseconds);

// Sleeps the given milliseconds and answers how many passed on `GetTickMs`.
int64_t SleepMs(uint32_t milliseconds);

}  // namespace Brisk
