#pragma once

#include "engine/core/ServiceSlot.h"

// What the client object asks of the log-in front end once loading has finished: to
// open the log-in window or, for a machine that first ran the game less than seven
// days ago, the new-account window, and whether one of the front-end windows (log-in,
// new account, galaxy list) is open already. The front end installs itself in its
// ServiceSlot; while none is installed no window opens, the call is logged as not
// handled, and no front-end window counts as open.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    virtual void OpenLoginWindow() = 0;
    virtual void OpenNewAccountWindow() = 0;
    virtual bool IsAnyWindowOpen() const = 0;
};
