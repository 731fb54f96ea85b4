#pragma once

#include "client/dialogs/RequestDialog.h"

// "Connection Lost": yes logs out and reconnects to the same galaxy, no logs out to the
// galaxy list; its close button (and Escape) only closes it. It stays until answered,
// and the heads-up display is drawn again when it goes.
class ConnectionLostWnd : public RequestDialog {
public:
    // It stays until answered and has a close button, whatever `params` say.
    explicit ConnectionLostWnd(const AreYouSureWndParams& params) : RequestDialog(WithLifetime(params, -1.0, true))
    {
    }
    void OnYes() override;
    void OnNo() override;
    void Close() override;
};
