#pragma once

#include "client/settings/ClientOptions.h"
#include "screens/player/CharCreateClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ScreensTest {

// The client object as the creation screen sees it, handed to the screen: the
// account, galaxy and connection as the test sets them, and every call the screen
// makes written down ("reset", "requested", "connecting 0", "notice TEXT", "closed").
// Its options record reads "options.dat" of the working folder.
class RecordingCharCreateClient : public CharCreateClient {
public:
    bool HasGameConnection() const override { return connected; }
    std::string GetAccountName() const override { return account; }
    bool IsStaffAccount() const override { return staff; }
    bool IsBlitzkriegGalaxy() const override { return blitz; }
    bool IsSoccerGame() const override { return soccer; }
    uint32_t GetMachineId() const override { return machineId; }
    bool IsPlayerActive() const override { return active; }
    ClientOptions* GetOptions() override { return &options; }
    void ResetPlayerState() override { log.push_back("reset"); }
    void SetCreationRequested() override { log.push_back("requested"); }
    void SetGalaxyListConnecting(bool on) override { log.push_back(std::string("connecting ") + (on ? "1" : "0")); }
    bool ShowGalaxyListNotice(const std::string& text) override
    {
        log.push_back("notice " + text);
        return true;
    }
    void OnCharCreateWndClosed(CharCreateWnd*) override { log.push_back("closed"); }

    bool connected = true;
    std::string account = "star_pilot";
    bool staff = false;
    bool blitz = false;
    bool soccer = false;
    uint32_t machineId = 0xA1B2C3D4u;
    bool active = true;
    ClientOptions options;
    std::vector<std::string> log;
};

}  // namespace ScreensTest
