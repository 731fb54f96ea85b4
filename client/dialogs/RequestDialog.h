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
    RequestDialog(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& yesText, const std::string& noText,
                  const std::string& message, const std::string& title, double lifetime = kDefaultLifetime, bool withCloseButton = false)
        : AreYouSureWnd(x, y, width, height, title, message, yesText, noText, lifetime, withCloseButton)
    {
    }

    void OnNo() override {}
};
