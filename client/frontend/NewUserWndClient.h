#pragma once

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

// What the new-account window asks of the client object, which owns the login-server
// connection and the front-end windows and installs itself in this ServiceSlot. While
// none is installed the window does nothing beyond its own display: each request is
// logged as not handled (Brisk::LogNotHandled) and answered false or 0.
class NewUserWndClient {
public:
    virtual ~NewUserWndClient() = default;

    // Starts a fresh login-server connection (20 s to connect).
    virtual void ConnectLoginServer() = 0;
    virtual bool IsLoginServerConnected() const = 0;
    // Over the current login-server connection; false when it is not up.
    virtual bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email,
        uint32_t wordA, uint32_t wordB)
        = 0;
    // The player's name and password, kept for the log-in requests.
    virtual void SetCredentials(const std::string& name, const std::string& password) = 0;
    virtual uint32_t GetMachineId() const = 0;
    virtual void OpenLoginWnd() = 0;
    virtual void CloseNewUserWnd() = 0;
    // After the window saw its account made: opens the login window with "New account
    // created." shown and its remember box selected. A client object that does not
    // override it opens the plain login window and logs the rest as not handled.
    virtual void ShowAccountCreated()
    {
        Brisk::LogNotHandled("NewUserWndClient", "ShowAccountCreated");
        OpenLoginWnd();
    }
};
