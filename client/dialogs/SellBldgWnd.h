#pragma once

#include "client/dialogs/RequestDialog.h"

#include <cstdint>

// "Sell this building?": a yes sends the colony's sell command for the building. The
// colony is named by its key and looked up when the answer comes, since colony
// records do not outlive a new holdings list; a colony gone by then sends nothing. The
// colony screen disables the sale while its cool-down runs.
class SellBldgWnd : public RequestDialog {
public:
    static constexpr uint8_t kSellCommand = 0;

    SellBldgWnd(const AreYouSureWndParams& params, int32_t colonyKey, uint32_t buildingValue)
        : RequestDialog(params), colonyKey_(colonyKey), buildingValue_(buildingValue)
    {
    }
    void OnYes() override;
    // Hides the yes button and leaves only the no button, centred and labelled "OK".
    void DisableSellButton();

private:
    int32_t colonyKey_;
    uint32_t buildingValue_;
};
