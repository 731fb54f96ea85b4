#pragma once

#include "screens/trading/BuySellWnd.h"

#include <cstdint>

// The shipyard's shopkeeper panel: the purchase request carries the item's grade, and
// a purchase that replaces a mounted primary weapon or scanner drops the mounted one
// only once the server accepted the purchase (`OnPurchaseResult` with code 0), so a
// refused purchase never costs the player the old part. An amount of 0 sends nothing.
class ShipyardBuySell : public BuySellWnd {
public:
    explicit ShipyardBuySell(const BuySellSetup& setup);

    bool OnCommand(int32_t sender) override;

    // The server's answer to the last purchase: an accepted one drops the replaced
    // part; either way nothing stays pending.
    void OnPurchaseResult(int32_t code);

    void SetGrade(uint8_t grade) { grade_ = grade; }
    uint8_t GetGrade() const { return grade_; }
    void SetReplaceFlags(bool weapon, bool scanner)
    {
        replaceWeapon_ = weapon;
        replaceScanner_ = scanner;
    }
    bool HasPendingDrop() const { return dropCode_ != 0; }

private:
    uint8_t grade_ = 0;
    bool replaceWeapon_ = false;
    bool replaceScanner_ = false;
    // The mounted part the last purchase replaces; 0: none.
    int32_t dropCode_ = 0;
    uint8_t dropGrade_ = 0;
};
