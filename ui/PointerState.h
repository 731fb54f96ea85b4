#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

// What windows ask of the window manager about the pointer: where it is, whether it
// rests, whether the left button is held, the time of the event being delivered, and
// the cursor it shows. The client's input router (shell/) implements it and installs
// it through `Brisk::ServiceSlot<PointerState>`. While none is installed the pointer
// counts as at (-1, -1) and the cursor is left as it is.
class PointerState {
public:
    virtual void GetMousePos(int32_t& x, int32_t& y) const = 0;
    virtual bool IsMouseIdle() const = 0;
    // Whether the left button is held, as the input seen so far says.
    virtual bool IsLeftButtonDown() const = 0;
    // The millisecond time of the input event being delivered.
    virtual uint32_t GetEventTime() const = 0;
    // Only the first call during one pointer move takes effect unless forced.
    // Cursor 0 is the arrow, 2 the hand.
    virtual bool SetCursor(int32_t cursor, bool apply, bool force) = 0;
    virtual void SetPointerFree(bool free) = 0;

protected:
    ~PointerState() = default;
};
