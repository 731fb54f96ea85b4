#pragma once

#include "client/frontend/ChosenGalaxy.h"
#include "client/frontend/GalaxyListClient.h"
#include "client/frontend/GalaxyListTarget.h"
#include "client/frontend/LoginServerEvents.h"
#include "client/frontend/LoginWndClient.h"
#include "client/frontend/NewUserWndClient.h"
#include "client/frontend/GalaxyRecord.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/AccountInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ClientTest {

// The galaxy list window as the galaxy list message fills it: opening empties it, as
// the real window does.
class RecordingGalaxyList : public GalaxyListTarget {
public:
    void SetGalaxyCount(int32_t value) override { count = value; }
    void AddRegularServer(const GalaxyRecord& record) override { regular.push_back(record); }
    void AddBlitzServer(const GalaxyRecord& record) override { blitz.push_back(record); }
    void SetPlayersOnline(int32_t total) override { playersOnline = total; }
    void RefreshGalaxies() override { ++refreshes; }

    void Empty()
    {
        regular.clear();
        blitz.clear();
    }

    int32_t count = -1;
    std::vector<GalaxyRecord> regular;
    std::vector<GalaxyRecord> blitz;
    int32_t playersOnline = -1;
    int refreshes = 0;
};

// The client object as the front-end windows see it, installed for its lifetime: the
// account and connection state as the test sets them (the login connection is down
// until the test says otherwise), every request written down ("connect", "login
// Pilot", "credentials Pilot", "open new user", "request list", "connect HOST:PORT",
// "quit", "closed", "list closed", "login failed 2"...). Passwords are kept apart from
// the log so a test can check where they went.
class RecordingFrontEndClient : public LoginWndClient,
                                public NewUserWndClient,
                                public GalaxyListClient,
                                public LoginServerEvents {
public:
    RecordingFrontEndClient()
        : loginWnd_(*this), newUserWnd_(*this), galaxyList_(*this), loginServer_(*this)
    {
    }

    void ConnectLoginServer() override { log.push_back("connect"); }
    bool IsLoginServerConnected() const override { return connected; }
    bool SendLogin(const std::string& name, const std::string& password) override
    {
        log.push_back("login " + name);
        sentPasswords.push_back(password);
        return connected;
    }
    bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email, uint32_t a,
        uint32_t b) override
    {
        log.push_back("new account " + name + " " + email);
        newAccountPassword = password;
        wordA = a;
        wordB = b;
        return connected;
    }
    // While the login connection is up the list is asked for, else a connection that
    // logs in again is started.
    void RefreshGalaxyList() override { log.push_back(connected ? "request list" : "connect-for-login"); }
    void ConnectToGalaxy(const std::string& host, int32_t port, const ChosenGalaxy& galaxy) override
    {
        log.push_back("connect " + host + ":" + std::to_string(port));
        chosen.push_back(galaxy);
    }
    bool IsGalaxyConnectPending() const override { return galaxyConnectPending; }
    void SetCredentials(const std::string& name, const std::string& password) override
    {
        log.push_back("credentials " + name);
        userName = name;
        keptPassword = password;
    }
    uint32_t GetMachineId() const override { return machineId; }
    void OpenLoginWnd() override { log.push_back("open login"); }
    void OpenNewUserWnd() override { log.push_back("open new user"); }
    void CloseLoginWnd() { log.push_back("close login"); }
    void CloseNewUserWnd() override { log.push_back("close new user"); }
    void OnLoginWndClosed(LoginWnd*) override { log.push_back("closed"); }
    void ShowAccountCreated() override { log.push_back("show account created"); }
    GalaxyListTarget* OpenServerListWnd() override
    {
        log.push_back("open galaxy list");
        if (!listWindowAllowed)
            return nullptr;
        list.Empty();
        return &list;
    }
    void OnGalaxyListClosed(GalaxyListTarget*) override { log.push_back("list closed"); }
    void ReturnToLoginScreen() override { log.push_back("return to login"); }
    void RequestQuit() override { log.push_back("quit"); }
    void OnLoginServerLoginFailed(uint8_t code) override { log.push_back("login failed " + std::to_string(code)); }
    void OnLoginServerLoginOK() override { log.push_back("login ok"); }
    void OnNewAccountCreated() override { log.push_back("account created"); }
    void OnNewAccountRefused(const std::string& text, uint32_t code) override
    {
        log.push_back("account refused " + std::to_string(code) + " " + text);
    }
    AccountInfo* GetAccountInfo() override { return withAccount ? &account : nullptr; }
    GalaxyListAccount GetListAccount() const override
    {
        return {.name = userName, .record = withAccount ? &account : nullptr, .staff = staff, .newAccount = newAccount};
    }

    bool connected = false;
    bool listWindowAllowed = true;
    bool galaxyConnectPending = false;
    uint32_t machineId = 0x1A2B3C4Du;
    bool withAccount = true;
    bool staff = false;
    bool newAccount = false;
    std::string userName = "Pilot";
    AccountInfo account;
    std::vector<std::string> log;
    std::vector<std::string> sentPasswords;
    std::string keptPassword;
    std::string newAccountPassword;
    uint32_t wordA = 0;
    uint32_t wordB = 0;
    std::vector<ChosenGalaxy> chosen;
    RecordingGalaxyList list;

private:
    Brisk::ScopedService<LoginWndClient> loginWnd_;
    Brisk::ScopedService<NewUserWndClient> newUserWnd_;
    Brisk::ScopedService<GalaxyListClient> galaxyList_;
    Brisk::ScopedService<LoginServerEvents> loginServer_;
};

} // namespace ClientTest
