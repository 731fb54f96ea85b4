#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/ShipDisplays.h"
#include "ui/WndRef.h"

#include <cstdint>

class SessionCommands;
class SessionView;
class CargoInfoBar;
class GameHud;
class UseWnd;

// What the player's ship record changes on screen while the player is in the game
// world: the session's ship (its shields, its hull, the duel), the cargo bar and the
// hardware-use bar, which it makes (and makes again when the ship's slot count
// changes) in the HUD draw list. The HUD owns it and it installs itself as the ship
// record's `ShipDisplays` for its life, so the record only stores while no session is
// shown. A window the HUD list no longer holds is taken as gone (no bar: -1 slots);
// without a session the mode and the control flags are 0 and the ship changes nothing.
class ShipPanels final : public ShipDisplays {
public:
    static constexpr int32_t kUseBarZ = 800000;

    // The cargo bar may be null (no cargo bar to refresh).
    ShipPanels(GameHud& hud, CargoInfoBar* cargoBar);
    ~ShipPanels();
    ShipPanels(const ShipPanels&) = delete;
    ShipPanels& operator=(const ShipPanels&) = delete;

    // The hardware-use bar now; null before the ship record made one or once it went.
    UseWnd* GetUseBar() const;
    CargoInfoBar* GetCargoBar() const;

    // --- ShipDisplays
    int GetMode() const override;
    uint8_t GetShipControlFlags() const override;
    bool IsHudTextSuppressed() const override;
    void SetShields(float points) override;
    void ChangePlayerHull(int model) override;
    int HardwareBarSlots() const override;
    void RebuildHardwareBar(int slotCount, int initialCount) override;
    void ResetHardwareBarItems() override;
    void EndDuel() override;
    void RefreshCargoBar() override;
    void RedrawHud() override;

private:
    const SessionView* Session() const;
    SessionCommands* Commands() const;

    GameHud& hud_;
    // The bars while they are open: the HUD's list may close and destroy either.
    WndRef<CargoInfoBar> cargoBar_;
    WndRef<UseWnd> useBar_;
};
