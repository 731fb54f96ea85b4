#pragma once

#include <cstdint>

// What the toolkit asks of the main window about the keyboard right now: whether a
// key is held, by virtual-key number (Control and Menu answer for either side). A
// draggable frame asks it for Alt and Control, which suspend snapping. The client
// installs the main window's answer through `Brisk::ServiceSlot<UiKeyState>`; while
// none is installed no key counts as held.
class UiKeyState {
public:
    virtual bool IsKeyDown(int32_t virtualKey) const = 0;

protected:
    ~UiKeyState() = default;
};
