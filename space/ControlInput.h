#pragma once

#include <cstdint>

// What the control sampling asks of the client about the player's input: whether a
// key action is held (only while the client window is in the foreground), whether
// the keyboard belongs to something else (the chat has the focus, the Alt key is
// down, or the chat line was clicked within the last two seconds), whether a field
// of an open interface screen has the focus, and where the pointer is while it is
// inside the window. While none is installed no key is held, the keyboard is free
// and the pointer is outside the window, so the ship is not flown.
class ControlInput {
public:
    virtual ~ControlInput() = default;

    virtual bool IsKeyActionDown(int32_t action) const = 0;
    virtual bool IsKeyboardTaken() const = 0;
    virtual bool IsScreenInputFocused() const = 0;
    // False while the pointer is outside the client window.
    virtual bool PointerInWindow(int32_t& x, int32_t& y) const = 0;
};
