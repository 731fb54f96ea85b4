#pragma once

#include <cstdint>

// The age of a server time stamp as the handlers use it.
namespace ServerTime {
// Seconds since the stamp, from the installed client; 0 (a fresh message) with none.
float Lag(uint32_t stamp);
}  // namespace ServerTime
