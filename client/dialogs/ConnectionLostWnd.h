#pragma once

#include "client/dialogs/RequestDialog.h"

// "Connection Lost": yes logs out and reconnects to the same galaxy, no logs out to the
// galaxy list; its close button (and Escape) only closes it. It stays until answered,
// and the heads-up display is drawn again when it goes.
class ConnectionLostWnd : public RequestDialog {
public:
    ConnectionLostWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& yesText, const std::string& noText,
                      const std::string& message, const std::string& title)
        : RequestDialog(x, y, width, height, yesText, noText, message, title, -1.0, true)
    {
    }
    void OnYes() override;
    void OnNo() override;
    void Close() override;
};
