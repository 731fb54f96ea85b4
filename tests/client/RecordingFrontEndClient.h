#pragma once

#include "client/FrontEndClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ClientTest {

// The client object's side of the log-in front end for the windows' tests: the login
// connection is up when the test says so, and every request is written down
// ("connect", "login Pilot", "credentials Pilot", "new-user", "quit", "closed").
// Passwords are kept apart from the log so a test can check where they went.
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
    bool RequestGalaxyList() override { return connected; }
    void SetGalaxyAddress(const std::string& host, int32_t port) override { log.push_back("galaxy " + host + ":" + std::to_string(port)); }
    int32_t GetGalaxyPort() const override { return 7797; }
    void SetCredentials(const std::string& name, const std::string& password) override
    {
        log.push_back("credentials " + name);
        keptPassword = password;
    }
    uint32_t GetMachineId() const override { return 0x01020304u; }
    void OpenLoginWnd() override { log.push_back("open-login"); }
    void OpenNewUserWnd() override { log.push_back("new-user"); }
    void CloseLoginWnd() override { log.push_back("close-login"); }
    void CloseNewUserWnd() override { log.push_back("close-new-user"); }
    void OnLoginWndClosed(LoginWnd*) override { log.push_back("closed"); }
    GalaxyListTarget* OpenServerListWnd() override { return nullptr; }
    void ReturnToFrontEnd(bool) override {}
    void RequestQuit() override { log.push_back("quit"); }
    void OnLoginServerLoginFailed(uint8_t) override {}
    void OnLoginServerLoginOK() override {}
    void OnNewAccountCreated() override {}
    void OnNewAccountRefused(const std::string&, uint32_t) override {}
    AccountInfo* GetAccountInfo() override { return nullptr; }
    bool IsStaffAccount() const override { return false; }
    bool IsNewAccount() const override { return false; }

    bool connected = false;
    std::vector<std::string> log;
    std::vector<std::string> sentPasswords;
    std::string keptPassword;

private:
    Brisk::ScopedService<FrontEndClient> installed_;
};

}  // namespace ClientTest
