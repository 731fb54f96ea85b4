#pragma once

#include "screens/trading/BuySellWnd.h"

class AtomSmasher;

// The atom smasher's amount panel: how much of the "From" resource to convert. Its
// action ("Convert") sends the conversion request when the two resources differ,
// whatever the amount (0 too: the galaxy judges it), and nothing when they are the
// same; a slider move shows the uranium the amount costs.
// Until its owner is set it sends nothing.
class AtomBuySell : public BuySellWnd {
public:
    explicit AtomBuySell(const BuySellSetup& setup);

    void SetOwner(AtomSmasher* owner) { owner_ = owner; }
    bool OnCommand(int32_t sender) override;
    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override;

private:
    AtomSmasher* owner_ = nullptr;
};
