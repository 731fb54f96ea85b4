#pragma once

#include "client/dialogs/RequestDialog.h"

#include <cstdint>

// "Resign from corporation": a yes sends the corporation's resign request with the
// two values the corporation screen gives.
class ResignCorpWnd : public RequestDialog {
public:
    ResignCorpWnd(const AreYouSureWndParams& params, uint32_t a, uint32_t b) : RequestDialog(params), a_(a), b_(b)
    {
    }
    void OnYes() override;

private:
    uint32_t a_;
    uint32_t b_;
};
