#pragma once

#include "hud/panels/PortFastButtons.h"

// The quick-action column of a star dock's main screen: shields, missiles, defences
// and the merchant's quick re-ship, each optionally followed by launching to space.
// The first release of the Enter Mode key (the one that docked the ship) is skipped.
class StarbaseFastButtons : public PortFastButtons {
public:
    explicit StarbaseFastButtons(const FastButtonsSetup& setup);

    std::string GetLabel(int32_t index) const override;
    std::string GetTooltip(int32_t index) const override;
    void DoAction(int32_t index) override;
};
