#pragma once

#include "client/dialogs/RequestDialog.h"

#include <cstdint>

// "Clear Flags": a yes removes every galaxy-map flag of one colour.
class ClearAllMarksWnd : public RequestDialog {
public:
    ClearAllMarksWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& yesText, const std::string& noText,
                     const std::string& message, const std::string& title, uint32_t flagColor)
        : RequestDialog(x, y, width, height, yesText, noText, message, title), flagColor_(flagColor)
    {
    }
    void OnYes() override;

private:
    uint32_t flagColor_;
};
