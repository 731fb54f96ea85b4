#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

class AccountInfo;
class GalaxyListTarget;

// What the login-server connection tells the client object as the server's messages
// arrive: the log-in and new-account results (forwarded to the open window they
// concern), the account record it fills and the galaxy list it fills. The client
// object installs itself in this ServiceSlot; while none is installed a result is
// logged as not handled and the galaxy list message has nowhere to go.
class LoginServerEvents {
public:
    virtual ~LoginServerEvents() = default;

    virtual void OnLoginServerLoginFailed(uint8_t code) = 0;
    virtual void OnLoginServerLoginOK() = 0;
    virtual void OnNewAccountCreated() = 0;
    virtual void OnNewAccountRefused(const std::string& text, uint32_t code) = 0;
    // Closes the login window without the redraw and opens (or empties) the galaxy
    // list; null when no list window may be shown.
    virtual GalaxyListTarget* OpenServerListWnd() = 0;
    // The logged-in account's record, which the log-in answer fills.
    virtual AccountInfo* GetAccountInfo() = 0;
};
