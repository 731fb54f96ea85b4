#pragma once

#include "client/dialogs/RequestDialog.h"

#include <cstdint>

// "Resign from corporation": a yes sends the corporation's resign request with the
// two values the corporation screen gives.
class ResignCorpWnd : public RequestDialog {
public:
    ResignCorpWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& yesText, const std::string& noText,
                  const std::string& message, const std::string& title, uint32_t a, uint32_t b)
        : RequestDialog(x, y, width, height, yesText, noText, message, title), a_(a), b_(b)
    {
    }
    void OnYes() override;

private:
    uint32_t a_;
    uint32_t b_;
};
