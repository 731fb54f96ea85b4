#pragma once

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

class AccountInfo;
class GalaxyListTarget;
class LoginWnd;
struct ChosenGalaxy;

// What the log-in front end (the login-server connection, the login, new-account and
// galaxy list windows) asks of the client object, which owns the connections and the
// front-end windows and installs itself in this ServiceSlot. While none is installed
// the windows do nothing beyond their own display: every request through it is
// logged as not handled (Brisk::LogNotHandled) and answered false, null or 0.
class FrontEndClient {
public:
    virtual ~FrontEndClient() = default;

    // Connections. ConnectLoginServer starts a fresh login-server connection (20 s to
    // connect); ForLogin also resends the log-in each frame until it went out.
    virtual void ConnectLoginServer() = 0;
    virtual void ConnectLoginServerForLogin() = 0;
    virtual bool IsLoginServerConnected() const = 0;
    // Requests over the current login-server connection; false when it is not up.
    virtual bool SendLogin(const std::string& name, const std::string& password) = 0;
    virtual bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email,
        uint32_t wordA, uint32_t wordB)
        = 0;
    // Asks for a fresh galaxy list (request 40 with 65535).
    virtual bool RequestGalaxyList() = 0;
    // Starts the game connection to the chosen galaxy (60 s to connect).
    virtual void SetGalaxyAddress(const std::string& host, int32_t port) = 0;
    // The port of the galaxy last chosen (7797 before any).
    virtual int32_t GetGalaxyPort() const = 0;
    // The game connection is still being tried (its connect timer runs).
    virtual bool IsGalaxyConnectPending() const = 0;
    // The galaxy the player chose, kept for the game once connected.
    virtual void SetChosenGalaxy(const ChosenGalaxy& galaxy) = 0;
    // The galaxy chosen is one the list may hide (status "--").
    virtual void SetHiddenGalaxyChosen() = 0;

    // The player's name and password, kept for the log-in requests.
    virtual void SetCredentials(const std::string& name, const std::string& password) = 0;
    virtual uint32_t GetMachineId() const = 0;

    // Front-end windows.
    virtual void OpenLoginWnd() = 0;
    virtual void OpenNewUserWnd() = 0;
    virtual void CloseLoginWnd() = 0;
    virtual void CloseNewUserWnd() = 0;
    // The login window is closing (its New User or Exit, or the client's own close):
    // the client forgets its pointer to it, since the draw list destroys it. A client
    // that keeps no such pointer need not answer; the call is then logged as not handled.
    virtual void OnLoginWndClosed(LoginWnd* /*wnd*/) { Brisk::LogNotHandled("FrontEndClient", "OnLoginWndClosed"); }
    // Closes the login window without the redraw and opens (or empties) the galaxy
    // list; null when no list window may be shown.
    virtual GalaxyListTarget* OpenServerListWnd() = 0;
    // The galaxy list window closed itself; the client forgets it.
    virtual void OnGalaxyListClosed(GalaxyListTarget* list) = 0;
    // Back to the login window (true) or to the galaxy list through a new log-in.
    virtual void ReturnToFrontEnd(bool toLogin) = 0;
    // After the new-account window saw its account made: opens the login window with
    // "New account created." shown and its remember box selected. A client object
    // that does not override it opens the plain login window and logs the rest as not
    // handled.
    virtual void ShowAccountCreated()
    {
        Brisk::LogNotHandled("FrontEndClient", "ShowAccountCreated");
        OpenLoginWnd();
    }
    // The player chose Exit: the program ends.
    virtual void RequestQuit() = 0;

    // Login-server results, forwarded to the open window they concern.
    virtual void OnLoginServerLoginFailed(uint8_t code) = 0;
    virtual void OnLoginServerLoginOK() = 0;
    virtual void OnNewAccountCreated() = 0;
    virtual void OnNewAccountRefused(const std::string& text, uint32_t code) = 0;

    // The name the player logged in with.
    virtual std::string GetUserName() const = 0;
    // The logged-in account's record; null when there is no client object.
    virtual AccountInfo* GetAccountInfo() = 0;
    virtual bool IsStaffAccount() const = 0;
    // The account is younger than 21 days.
    virtual bool IsNewAccount() const = 0;
};
