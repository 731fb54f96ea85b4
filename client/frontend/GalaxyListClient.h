#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

class AccountInfo;
class GalaxyListTarget;
struct ChosenGalaxy;

// What the galaxy list window asks of the client object, which owns the connections
// and the account and installs itself in this ServiceSlot. While none is installed
// the window does nothing beyond its own display: each request is logged as not
// handled (Brisk::LogNotHandled) and answered false, null or 0.
class GalaxyListClient {
public:
    virtual ~GalaxyListClient() = default;

    // Starts a fresh login-server connection that resends the log-in each frame until
    // it went out.
    virtual void ConnectLoginServerForLogin() = 0;
    virtual bool IsLoginServerConnected() const = 0;
    // Asks for a fresh galaxy list (request 40 with 65535); false when the
    // login-server connection is not up.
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
    // The galaxy list window closed itself; the client forgets it.
    virtual void OnGalaxyListClosed(GalaxyListTarget* list) = 0;
    // Back to the login window (true) or to the galaxy list through a new log-in.
    virtual void ReturnToFrontEnd(bool toLogin) = 0;

    // The name the player logged in with.
    virtual std::string GetUserName() const = 0;
    // The logged-in account's record.
    virtual AccountInfo* GetAccountInfo() = 0;
    virtual bool IsStaffAccount() const = 0;
    // The account is younger than 21 days.
    virtual bool IsNewAccount() const = 0;
};
