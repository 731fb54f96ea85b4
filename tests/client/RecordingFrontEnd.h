/*
 * Stands in for the client object and the galaxy list window, so that front-end code can be driven
 * without a real connection. Requests and events append a line to one shared log in the order they
 * arrive, while the plain getters answer from public fields or constants and log nothing. A test
 * sets those fields first, runs the code, then compares the log and the kept values. Opening the
 * galaxy list hands out a list held inside the recorder, which the caller then fills.
 */
#pragma once

#include "client/FrontEndClient.h"
#include "client/GalaxyListTarget.h"
#include "client/GalaxyRecord.h"
#include "game/AccountInfo.h"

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

    // Clears the two server lists only. The count, the players online and the number of refreshes
    // carry over from one opening to the next.
    void Empty()
    {
        regular.clear();
        blitz.clear();
    }

    // -1 means no count has arrived, which a test can tell apart from a count of 0.
    int32_t count = -1;
    std::vector<GalaxyRecord> regular;
    std::vector<GalaxyRecord> blitz;
    int32_t playersOnline = -1;
    int refreshes = 0;
};

// The client object's side of the front end: every call is written to `calls` as a
// line, the requests answer as the fields below say.
class RecordingFrontEnd : public FrontEndClient {
public:
    void ConnectLoginServer() override { calls.push_back("connect"); }
    void ConnectLoginServerForLogin() override { calls.push_back("connect for login"); }
    bool IsLoginServerConnected() const override { return connected; }
    // The line is logged even when `connected` is false; only the return value tells the caller
    // that sending failed. The password is left out of the log.
    bool SendLogin(const std::string& name, const std::string&) override
    {
        calls.push_back("login " + name);
        return connected;
    }
    // Password and machine words go to fields of their own, each call overwriting the last, so the
    // log line holds just name and address.
    bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email, uint32_t a, uint32_t b) override
    {
        calls.push_back("new account " + name + " " + email);
        sentPassword = password;
        wordA = a;
        wordB = b;
        return connected;
    }
    // The comma operator logs first and then yields `connected` as the result.
    bool RequestGalaxyList() override { return calls.push_back("galaxy list"), connected; }
    void SetGalaxyAddress(const std::string& host, int32_t port) override { calls.push_back("galaxy " + host + ":" + std::to_string(port)); }
    // Fixed: a port passed to SetGalaxyAddress is logged but does not change this answer.
    int32_t GetGalaxyPort() const override { return 7797; }
    void SetCredentials(const std::string& name, const std::string&) override { calls.push_back("credentials " + name); }
    uint32_t GetMachineId() const override { return machineId; }
    void OpenLoginWnd() override { calls.push_back("open login"); }
    void OpenNewUserWnd() override { calls.push_back("open new user"); }
    void CloseLoginWnd() override { calls.push_back("close login"); }
    void CloseNewUserWnd() override { calls.push_back("close new user"); }
    GalaxyListTarget* OpenServerListWnd() override
    {
        calls.push_back("open galaxy list");
        // The opening is already logged here, so a refused one still shows in `calls`, and the old
        // list contents stay.
        if (!listWindowAllowed)
            return nullptr;
        list.Empty();
        // Points into this object, so the recorder must outlive whoever fills the list.
        return &list;
    }
    void ReturnToFrontEnd(bool toLogin) override { calls.push_back(toLogin ? "front end: login" : "front end: galaxy list"); }
    void ShowAccountCreated() override { calls.push_back("show account created"); }
    void RequestQuit() override { calls.push_back("quit"); }
    // std::to_string takes the code as a number, so 2 is logged as "2" and not as a control
    // character.
    void OnLoginServerLoginFailed(uint8_t code) override { calls.push_back("login failed " + std::to_string(code)); }
    void OnLoginServerLoginOK() override { calls.push_back("login ok"); }
    void OnNewAccountCreated() override { calls.push_back("account created"); }
    void OnNewAccountRefused(const std::string& text, uint32_t code) override
    {
        calls.push_back("account refused " + std::to_string(code) + " " + text);
    }
    AccountInfo* GetAccountInfo() override { return hasAccount ? &account : nullptr; }
    bool IsStaffAccount() const override { return false; }
    bool IsNewAccount() const override { return false; }

    std::vector<std::string> calls;
    bool connected = true;
    bool listWindowAllowed = true;
    bool hasAccount = true;
    uint32_t machineId = 0x1A2B3C4D;
    std::string sentPassword;
    uint32_t wordA = 0, wordB = 0;
    RecordingGalaxyList list;
    AccountInfo account;
};

}  // namespace ClientTest
