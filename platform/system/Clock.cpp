/*
 * Reads the steady clock, whole or as fractional seconds, and falls back to it when the kernel's
 * coarse clock cannot be read.
 */
#include "platform/system/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace Platform {

uint64_t MonotonicMilliseconds()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

double MonotonicSeconds()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

uint64_t CoarseMonotonicMilliseconds()
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0)
        return MonotonicMilliseconds();
    // Both parts are cut to whole milliseconds: 2 s and 345678901 ns give 2000 + 345 = 2345.
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void SleepMilliseconds(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace Platform
