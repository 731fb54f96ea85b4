#pragma once

#include <cstdint>

#include "engine/core/ServiceSlot.h"

// What the key map needs of the main window: whether a key is held down right now,
// by Windows virtual-key number. The client object installs the window's answer once
// the window exists; while nothing is installed no key counts as held (only the key
// map's own held tables answer) and the call is logged as not handled.
class KeyStateSource {
public:
    virtual ~KeyStateSource() = default;
    virtual bool IsKeyDown(int32_t virtualKey) const = 0;
};
