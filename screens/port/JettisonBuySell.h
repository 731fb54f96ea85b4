#pragma once

#include "screens/trading/BuySellWnd.h"

#include <cstdint>

// The jettison and sell screen's amount panel: the item's icon, the message line and
// "MAX"; in sell mode also the shopkeeper's picture, the haggle buttons and the price
// box. It never sends the trading port's request itself: its action goes up to the
// screen (OnCommand with the panel's own id), which knows the row it stands for. The
// haggle buttons only say that this item cannot be haggled.
class JettisonBuySell : public BuySellWnd {
public:
    static constexpr const char* kNoHaggle = "I'm sorry, our merchant computers can't haggle this item yet.";

    JettisonBuySell(const BuySellSetup& setup, int32_t x, int32_t y, int32_t width, int32_t height, bool sellMode);
    bool OnCommand(int32_t sender) override;
};
