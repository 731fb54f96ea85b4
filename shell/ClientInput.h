#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

// Where the main window's input goes after the client object has taken what the
// start-up needs of it (a key or click skips the intro): the routing to the windows,
// the in-space session and the key bindings. The input router installs itself in
// this ServiceSlot; while none is installed each event is logged as not handled.
// Handlers answer whether they consumed the event.
class ClientInput {
public:
    virtual ~ClientInput() = default;

    virtual bool OnKeyDown(int32_t key) = 0;
    virtual bool OnKeyUp(int32_t key) = 0;
    virtual bool OnChar(int32_t character) = 0;
    virtual bool OnMouseMove(int32_t x, int32_t y) = 0;
    virtual bool OnLButtonDown(int32_t x, int32_t y) = 0;
    virtual bool OnLButtonUp(int32_t x, int32_t y) = 0;
    virtual bool OnRButtonDown(int32_t x, int32_t y) = 0;
    virtual bool OnRButtonUp(int32_t x, int32_t y) = 0;
    virtual bool OnMouseWheel(int32_t delta, int32_t x, int32_t y) = 0;
    virtual void OnAppActivated() = 0;
    virtual void OnAppDeactivated() = 0;
    virtual void OnPointerLeft() = 0;
    // Keyboard or mouse input within the last two hours.
    virtual bool IsPlayerActive() const = 0;
};
