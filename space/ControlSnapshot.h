#pragma once

#include <cstdint>

// The player's input as the client sampled it for one tick, handed down to the
// in-space session's control sampling: the key actions held (only while the client
// window is in the foreground), whether the keyboard belongs to something else (the
// chat has the focus, the Alt key is down, or the chat line was clicked within the
// last two seconds), whether a field of an open interface screen has the focus, and
// where the pointer is while it is inside the window, and the owner's clock when it
// sampled. The empty snapshot holds no key, leaves the keyboard free and the pointer
// outside, so the ship is not flown.
struct ControlSnapshot {
    // One bit per key action of the key map that flies the ship (bit n: action n).
    uint32_t heldActions = 0;
    bool keyboardTaken = false;
    bool screenInputFocused = false;
    bool pointerInWindow = false;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    // Seconds on any steady clock: the session's send budget and heartbeat run by how
    // much it advanced since the last snapshot.
    double seconds = 0.0;

    bool IsHeld(int32_t action) const
    {
        return action >= 0 && action < 32 && (heldActions >> action & 1u) != 0;
    }
    void Hold(int32_t action)
    {
        if (action >= 0 && action < 32)
            heldActions |= 1u << action;
    }
};
