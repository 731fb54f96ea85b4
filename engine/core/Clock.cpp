/*
 * Measures elapsed time from a movable start reading and answers calendar questions from the wall
 * clock. GetMicroseconds subtracts the start from the steady clock, and GetTickMs and
 * GetTimeSeconds derive from it; the coarse tick subtracts the same start from a cheaper clock.
 * StartClocks moves the start, so readings taken before and after it cannot be compared.
 */
#include "engine/core/Clock.h"

#include "platform/system/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>

namespace Brisk {
namespace {

std::atomic<uint64_t>& StartReading()
{
    // A local static is set on first use, so it is ready whichever static initialiser asks first.
    static std::atomic<uint64_t> start{SteadyMicroseconds()};
    return start;
}

// Taken at load time so that code running before `LibraryInit` still reads small,
// increasing values.
const bool startTaken = (StartReading(), true);

bool BreakDownUtcNow(std::tm& out)
{
    std::time_t now = static_cast<std::time_t>(GetUnixTime());
    return gmtime_r(&now, &out) != nullptr;
}

}  // namespace

void StartClocks()
{
    // Relaxed order is enough: the value stands alone and no other data is published through it.
    StartReading().store(SteadyMicroseconds(), std::memory_order_relaxed);
}

uint64_t SteadyMicroseconds()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

int64_t GetMicroseconds()
{
    return static_cast<int64_t>(SteadyMicroseconds() - StartReading().load(std::memory_order_relaxed));
}

int64_t GetTickMs()
{
    return GetMicroseconds() / 1000;
}

int64_t GetCoarseTickMs()
{
    // The coarse clock can lag behind the start: with a start of 5000 ms and a reading of 4998,
    // the answer is 0, not -2.
    const int64_t start = static_cast<int64_t>(StartReading().load(std::memory_order_relaxed) / 1000);
    return std::max<int64_t>(static_cast<int64_t>(Platform::CoarseMonotonicMilliseconds()) - start, 0);
}

double GetTimeSeconds()
{
    return static_cast<double>(GetMicroseconds()) / 1000000.0;
}

int64_t GetUnixTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}

bool IsDaylightSavingTime(int64_t t)
{
    std::time_t when = static_cast<std::time_t>(t == 0 ? GetUnixTime() : t);
    std::tm local{};
    if (!localtime_r(&when, &local))
        return false;
    // tm_isdst is negative when unknown, which counts as no.
    return local.tm_isdst > 0;
}

int64_t TimeZoneOffsetSeconds(int64_t t)
{
    // The zone database gives the whole offset at `t`, the daylight part included.
    std::time_t when = static_cast<std::time_t>(t);
    std::tm local{};
    if (!localtime_r(&when, &local))
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}

int CurrentDayOfMonthIndex()
{
    std::tm now{};
    // tm_mday counts from 1, unlike tm_mon, which already starts at 0.
    return BreakDownUtcNow(now) ? now.tm_mday - 1 : -1;
}

int CurrentMonthIndex()
{
    std::tm now{};
    return BreakDownUtcNow(now) ? now.tm_mon : -1;
}

void SleepMicroseconds(uint32_t microseconds)
{
    Platform::SleepMilliseconds(microseconds / 1000);
}

int64_t SleepMs(uint32_t milliseconds)
{
    // The time is measured because a sleep can overrun what was asked.
    int64_t before = GetTickMs();
    Platform::SleepMilliseconds(milliseconds);
    return GetTickMs() - before;
}

}  // namespace Brisk
