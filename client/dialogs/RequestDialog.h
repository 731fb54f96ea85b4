#pragma once

#include "ui/widgets/AreYouSureWnd.h"

#include <cstdint>
#include <string>

// The base of the confirmation dialogs that carry their own action: a yes sends the
// dialog's game request (OnYes of the subclass) and a no only closes, so neither answer
// reaches a parent or the callbacks. The owner that keeps a pointer to the open dialog
// forgets it in the closed callback. A request that cannot be sent (no game connection)
// is logged by its sender; the dialog closes either way.
class RequestDialog : public AreYouSureWnd {
public:
    explicit RequestDialog(const AreYouSureWndParams& params) : AreYouSureWnd(params) {}

    void OnNo() override {}

protected:
    // The place and texts of `params` with a dialog's own lifetime and close button,
    // for the dialogs whose lifetime is part of what they are.
    static AreYouSureWndParams WithLifetime(AreYouSureWndParams params, double lifetime, bool withCloseButton)
    {
        params.lifetime = lifetime;
        params.withCloseButton = withCloseButton;
        return params;
    }
};
