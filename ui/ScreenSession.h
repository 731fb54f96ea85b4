#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>

// What the confirmation dialogs and the full-size screen frame ask of the in-space
// session: where the open screen stands, whether the chat entry line holds the keys,
// the travel transition that holds a screen's close back, and the heads-up panels
// drawn over a screen. The session implements it and installs it through
// `Brisk::ServiceSlot<ScreenSession>` for as long as it exists.
//
// While none is installed there is no session, which is an ordinary state (the log-in
// screens, the tests): dialogs centre themselves on the layout, the chat entry line
// counts as not focused, a screen's close button only closes it, nothing is drawn over
// a screen and the biodome screen is not the modal screen.
class ScreenSession {
public:
    // The four heads-up rectangles drawn over a full-size screen.
    using HudRects = std::array<Brisk::Rect, 4>;

    // Whether a full-size screen is open, and the position the session keeps for it.
    virtual bool IsScreenOpen() const = 0;
    virtual void GetScreenPosition(int32_t& x, int32_t& y) const = 0;
    // Tells the session whether a full-size screen is open (0: none).
    virtual void SetScreenOpen(int32_t open) = 0;
    // The rectangle of the open screen, after it moved or changed size.
    virtual void SetHudLayout(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual HudRects GetHudRects() const = 0;
    virtual void RedrawHud() = 0;
    // Whether the chat entry line holds the keyboard focus.
    virtual bool IsChatEntryFocused() const = 0;
    // While the ship travels between systems a screen's close waits: the session closes
    // the open screen itself when the transition ends.
    virtual bool IsInTransition() const = 0;
    virtual void DeferScreenClose() = 0;
    // Whether the biodome screen is the session's modal screen (its border sits shifted).
    virtual bool IsBiodomeModal() const = 0;

protected:
    ~ScreenSession() = default;
};
