#pragma once

#include "client/ChosenGalaxy.h"
#include "client/FrontEndClient.h"
#include "engine/core/ServiceSlot.h"
#include "game/AccountInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ClientTest {

// The client object as the front-end windows see it, installed for its lifetime: the
// account and connection state as the test sets them (the login connection is down
// until the test says otherwise), every request written down ("connect", "login
// Pilot", "credentials Pilot", "new-user", "request list", "connect HOST:PORT", "quit",
// "closed", "list closed"...). Passwords are kept apart from the log so a test can
// check where they went.
class RecordingFrontEndClient : public FrontEndClient {
public:
    RecordingFrontEndClient() : installed_(*this) {}

    void ConnectLoginServer() override { log.push_back("connect"); }
    void ConnectLoginServerForLogin() override { log.push_back("connect-for-login"); }
    bool IsLoginServerConnected() const override { return connected; }
    bool SendLogin(const std::string& name, const std::string& password) override
    {
        log.push_back("login " + name);
        sentPasswords.push_back(password);
        return connected;
    }
    bool SendNewAccount(const std::string& name, const std::string&, const std::string&, uint32_t, uint32_t) override
    {
        log.push_back("new-account " + name);
        return connected;
    }
    bool RequestGalaxyList() override
    {
        log.push_back("request list");
        return connected;
    }
    void SetGalaxyAddress(const std::string& host, int32_t port) override
    {
        log.push_back("connect " + host + ":" + std::to_string(port));
        galaxyPort = port;
    }
    int32_t GetGalaxyPort() const override { return galaxyPort; }
    bool IsGalaxyConnectPending() const override { return galaxyConnectPending; }
    void SetChosenGalaxy(const ChosenGalaxy& galaxy) override { chosen.push_back(galaxy); }
    void SetHiddenGalaxyChosen() override { log.push_back("hidden galaxy chosen"); }
    void SetCredentials(const std::string& name, const std::string& password) override
    {
        log.push_back("credentials " + name);
        userName = name;
        keptPassword = password;
    }
    uint32_t GetMachineId() const override { return 0x01020304u; }
    void OpenLoginWnd() override { log.push_back("open-login"); }
    void OpenNewUserWnd() override { log.push_back("new-user"); }
    void CloseLoginWnd() override { log.push_back("close-login"); }
    void CloseNewUserWnd() override { log.push_back("close-new-user"); }
    void OnLoginWndClosed(LoginWnd*) override { log.push_back("closed"); }
    GalaxyListTarget* OpenServerListWnd() override { return nullptr; }
    void OnGalaxyListClosed(GalaxyListTarget*) override { log.push_back("list closed"); }
    void ReturnToFrontEnd(bool toLogin) override { log.push_back(toLogin ? "return to login" : "return to list"); }
    void RequestQuit() override { log.push_back("quit"); }
    void OnLoginServerLoginFailed(uint8_t code) override { log.push_back("login failed " + std::to_string(code)); }
    void OnLoginServerLoginOK() override { log.push_back("login ok"); }
    void OnNewAccountCreated() override { log.push_back("account created"); }
    void OnNewAccountRefused(const std::string& text, uint32_t) override { log.push_back("account refused " + text); }
    std::string GetUserName() const override { return userName; }
    AccountInfo* GetAccountInfo() override { return withAccount ? &account : nullptr; }
    bool IsStaffAccount() const override { return staff; }
    bool IsNewAccount() const override { return newAccount; }

    bool connected = false;
    bool galaxyConnectPending = false;
    int32_t galaxyPort = 7797;
    bool withAccount = true;
    bool staff = false;
    bool newAccount = false;
    std::string userName = "Pilot";
    AccountInfo account;
    std::vector<std::string> log;
    std::vector<std::string> sentPasswords;
    std::string keptPassword;
    std::vector<ChosenGalaxy> chosen;

private:
    Brisk::ScopedService<FrontEndClient> installed_;
};

} // namespace ClientTest
