#pragma once

#include "client/dialogs/RequestDialog.h"

#include <cstdint>

// "Clear Flags": a yes removes every galaxy-map flag of one colour.
class ClearAllMarksWnd : public RequestDialog {
public:
    ClearAllMarksWnd(const AreYouSureWndParams& params, uint32_t flagColor) : RequestDialog(params), flagColor_(flagColor)
    {
    }
    void OnYes() override;

private:
    uint32_t flagColor_;
};
