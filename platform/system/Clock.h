#pragma once

#include <cstdint>

namespace Platform {

// The monotonic clock that every timer of the programs counts on. Milliseconds are
// 64-bit so that nothing wraps however long the program runs.
uint64_t MonotonicMilliseconds();

// The same clock in seconds, with sub-millisecond resolution.
double MonotonicSeconds();

// The same clock at the grain of the kernel's tick (a few milliseconds), read
// without asking the hardware: for budgets checked once per message.
uint64_t CoarseMonotonicMilliseconds();

void SleepMilliseconds(uint32_t milliseconds);

}  // namespace Platform
