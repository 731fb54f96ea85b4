#pragma once

#include "screens/trading/BuySellWnd.h"

#include <string>

class RequestChannel;

// The police's add-to-bounty panel: the amount controls and a message line only. Its
// item code is the selected wanted captain's character id; the action adds the clamped
// amount to that bounty, or, with no captain selected, to the bounty of the target
// name. An amount of 0 sends nothing.
class PoliceBuySell : public BuySellWnd {
public:
    explicit PoliceBuySell(const BuySellSetup& setup);
    bool OnCommand(int32_t sender) override;

    void SetTargetName(const std::string& name) { targetName_ = name; }

private:
    RequestChannel& requests_;
    std::string targetName_;
};
