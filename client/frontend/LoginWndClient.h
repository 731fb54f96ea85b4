#pragma once

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"

#include <string>

class LoginWnd;

// What the login window asks of the client object, which owns the login-server
// connection and the front-end windows and installs itself in this ServiceSlot. While
// none is installed the window does nothing beyond its own display: each request is
// logged as not handled (Brisk::LogNotHandled) and answered false.
class LoginWndClient {
public:
    virtual ~LoginWndClient() = default;

    // Starts a fresh login-server connection (20 s to connect).
    virtual void ConnectLoginServer() = 0;
    virtual bool IsLoginServerConnected() const = 0;
    // Over the current login-server connection; false when it is not up.
    virtual bool SendLogin(const std::string& name, const std::string& password) = 0;
    // The player's name and password, kept for the log-in requests.
    virtual void SetCredentials(const std::string& name, const std::string& password) = 0;
    virtual void OpenNewUserWnd() = 0;
    // The player chose Exit: the program ends.
    virtual void RequestQuit() = 0;
    // The login window is closing (its New User or Exit, or the client's own close):
    // the client forgets its pointer to it, since the draw list destroys it. A client
    // that keeps no such pointer need not answer; the call is then logged as not handled.
    virtual void OnLoginWndClosed(LoginWnd* /*wnd*/) { Brisk::LogNotHandled("LoginWndClient", "OnLoginWndClosed"); }
};
