#pragma once

#include <cstdint>

// What the ship record reads from and changes in the in-space session: the session's
// mode and ship controls, the player's ship object, the hardware-use bar, the cargo
// bar and the HUD. The in-space session implements it and installs it for its life;
// none installed means there is no session, and the record then only stores.
class ShipDisplays {
public:
    // Mode 3 flies five times faster.
    virtual int GetMode() const = 0;
    // Bit 4 is the afterburner.
    virtual uint8_t GetShipControlFlags() const = 0;
    // While true (a duel is shown) no cargo sound plays and the cargo bar stays.
    virtual bool IsHudTextSuppressed() const = 0;
    // The session and the player's ship object show these shield points.
    virtual void SetShields(float points) = 0;
    // The player's ship object clears its status code 1 and takes the hull type.
    virtual void ChangePlayerHull(int model) = 0;
    // The slot count of the hardware-use bar, or -1 without one.
    virtual int HardwareBarSlots() const = 0;
    // Closes the bar (if any) and makes a new one with that many slots.
    virtual void RebuildHardwareBar(int slotCount, int initialCount) = 0;
    virtual void ResetHardwareBarItems() = 0;
    virtual void EndDuel() = 0;
    // The cargo info bar, when there is one, marks itself dirty and refreshes.
    virtual void RefreshCargoBar() = 0;
    virtual void RedrawHud() = 0;

protected:
    ~ShipDisplays() = default;
};
