#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

class AccountInfo;
class GalaxyListTarget;
struct ChosenGalaxy;

// The logged-in account as the galaxy list shows it and filters the galaxies by.
struct GalaxyListAccount {
    // The name the player logged in with.
    std::string name;
    // The account's record; null while the client has none.
    const AccountInfo* record = nullptr;
    bool staff = false;
    // Younger than 21 days.
    bool newAccount = false;
};

// What the galaxy list window asks of the client object, which owns the connections
// and the account and installs itself in this ServiceSlot. While none is installed
// the window does nothing beyond its own display: each request is logged as not
// handled (Brisk::LogNotHandled), no connection counts as pending and the account is
// an unknown one.
class GalaxyListClient {
public:
    virtual ~GalaxyListClient() = default;

    // A fresh galaxy list: asked for over the login-server connection while it is up,
    // else a fresh connection that resends the log-in each frame until it went out
    // (whose answer brings the list).
    virtual void RefreshGalaxyList() = 0;
    // Starts the game connection to the galaxy the player entered (60 s to connect)
    // and keeps the galaxy for the game once connected.
    virtual void ConnectToGalaxy(const std::string& host, int32_t port, const ChosenGalaxy& galaxy) = 0;
    // The game connection is still being tried (its connect timer runs).
    virtual bool IsGalaxyConnectPending() const = 0;
    // The player left the list: back to the login window.
    virtual void ReturnToLoginScreen() = 0;
    // The galaxy list window closed itself; the client forgets it.
    virtual void OnGalaxyListClosed(GalaxyListTarget* list) = 0;
    virtual GalaxyListAccount GetListAccount() const = 0;
};
