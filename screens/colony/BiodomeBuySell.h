#pragma once

#include "screens/trading/BuySellWnd.h"

#include <cstdint>

class BiodomeWnd;

// The biodome's amount panel: how many colonists land from the ship or board it, or
// how many credits go into the colony's treasury or come out of it. Its action sends
// the transfer with the sign of the change (the colony's population for colonists,
// the player's credits for credits); an amount of 0, or an item that is neither,
// sends nothing. A transfer leaves at most once a second of the toolkit's clock, so a
// held Enter key or a double click cannot send a burst; the press in between is
// dropped, not queued.
class BiodomeBuySell : public BuySellWnd {
public:
    static constexpr uint8_t kColonistAction = 0;
    static constexpr uint8_t kCreditAction = 1;
    static constexpr uint32_t kMinimumGapMs = 1000;

    explicit BiodomeBuySell(const BuySellSetup& setup);

    void SetOwner(BiodomeWnd* owner) { owner_ = owner; }
    bool OnCommand(int32_t sender) override;

private:
    bool SendTransfer();

    BiodomeWnd* owner_ = nullptr;
    bool sentOnce_ = false;
    uint32_t lastSendMs_ = 0;
};
