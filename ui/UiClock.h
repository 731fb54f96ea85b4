#pragma once

#include <cstdint>

// The toolkit's "now": every press, blink, repeat and tool-tip time of the windows
// is read through `UiTickMs` (WndHelpers.h), which asks the clock installed through
// `Brisk::ServiceSlot<UiClock>` and, while none is installed, the program's
// millisecond clock. The program installs none; a test installs one it steps by hand,
// so times such as a button held for 618 ms are exact.
class UiClock {
public:
    // The low 32 bits of a millisecond count.
    virtual uint32_t NowMs() const = 0;

protected:
    ~UiClock() = default;
};
