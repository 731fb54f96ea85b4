#pragma once

#include "screens/trading/BuySellWnd.h"

#include <functional>
#include <utility>

// The trade screen's amount panel ("Offer"): its action hands the clamped amount and
// the panel's item code to the screen, which offers it; "MAX" takes the maximum and
// the close button hides the panel.
class OfferBuySell : public BuySellWnd {
public:
    using OfferCallback = std::function<void(int32_t itemCode, int32_t amount)>;

    explicit OfferBuySell(const BuySellSetup& setup);
    bool OnCommand(int32_t sender) override;

    void SetOfferCallback(OfferCallback callback) { offer_ = std::move(callback); }

private:
    OfferCallback offer_;
};
