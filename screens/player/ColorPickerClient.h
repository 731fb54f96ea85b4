#pragma once

#include <cstdint>

// What the colour picker asks of the client object: whether the player's ship colour
// may change without a purchase now, and the name colour asked for and not yet
// confirmed by the server. The client installs it for its life. With none installed
// a ship colour is never free (the picker has the player confirm the price first), no
// name colour is pending, and recording one is logged as not handled.
class ColorPickerClient {
public:
    // True while the character's free ship-colour change period lasts.
    virtual bool IsShipColorChangeFree() const = 0;
    virtual bool IsNameColorPending() const = 0;
    // The name colour just asked for; the client clears it when the server's status
    // reports that colour.
    virtual void SetPendingNameColor(uint8_t red, uint8_t green, uint8_t blue) = 0;

protected:
    ~ColorPickerClient() = default;
};
