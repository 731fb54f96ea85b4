#pragma once

#include <cstdint>
#include <string>

// What tool tips ask of the client, which shows the one hint window and knows the
// player's tool-tip option and where the pointer is. The client implements it and
// installs it through `Brisk::ServiceSlot<TooltipHost>`; while none is installed no
// hint ever shows (and there is none to hide).
class TooltipHost {
public:
    // The options' tool-tip switch is on.
    virtual bool AreTooltipsEnabled() const = 0;
    // The pointer is inside the game's screen.
    virtual bool IsPointerInGame() const = 0;
    // The millisecond time (of UiTickMs) at which the pointer last moved.
    virtual uint32_t LastPointerMoveMs() const = 0;
    // Shows the hint window at a screen point, replacing any other.
    virtual void ShowTooltipWnd(int32_t x, int32_t y, const std::string& text, int32_t ownerId, uint8_t displayFlag) = 0;
    // Hides the hint window when it belongs to that owner (-1: whoever it belongs to).
    virtual void HideTooltipWnd(int32_t ownerId) = 0;

protected:
    ~TooltipHost() = default;
};
