#pragma once

#include "screens/trading/BuySellWnd.h"

class WeaponFactoryWnd;

// The weapons factory's amount panel: how many weapons of the chosen kind to drop off
// into the colony or pick up from it. Its action sends the weapon transfer, the amount
// negated for a pick-up, which also marks the weapons taken for the colony screen's
// exits and quick actions; an amount of 0 sends nothing. Until its owner is set it
// sends nothing.
class WeaponFactoryBuySell : public BuySellWnd {
public:
    explicit WeaponFactoryBuySell(const BuySellSetup& setup);

    void SetOwner(WeaponFactoryWnd* owner) { owner_ = owner; }
    bool OnCommand(int32_t sender) override;

private:
    WeaponFactoryWnd* owner_ = nullptr;
};
