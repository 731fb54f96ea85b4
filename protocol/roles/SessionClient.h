#pragma once

#include <cstdint>
#include <string>

// The accepted log-in as the log-in reply carries it.
struct LoginReply {
    std::string galaxyName;
    uint32_t serverVersion = 0;
    uint32_t playerId = 0;
    uint32_t udpPort = 0;
    uint32_t galaxyValue = 0;
    bool option = false;
};

// What the log-in and session handlers ask of the client object and of the windows
// it owns before the game world exists (the log-in window, the galaxy list, the
// character-creation window). The client installs it for its life. With none
// installed the queries answer as each says and every other call is logged as not
// handled.
class SessionClient {
public:
    // The open character-creation window shows the text and is redrawn; nothing when
    // none is open.
    virtual void ShowCharacterCreateText(const std::string& text) = 0;
    // Stores the server version, the player id (clearing the pending log-in) and the
    // reply's option.
    virtual void AcceptLogin(const LoginReply& reply) = 0;
    // Opens the datagram socket on that local port towards the galaxy's host and its
    // TCP port + 1, and sends the hello with the player id.
    virtual void OpenDatagramSocket(uint16_t localPort, uint32_t playerId) = 0;
    // The logged-in flag and the log-in time, with the galaxy's value.
    virtual void RecordLogin(uint32_t galaxyValue) = 0;

    // Shows a notice through the galaxy list window; false when there is none.
    // None installed: false.
    virtual bool ShowGalaxyListNotice(const std::string& text) = 0;
    virtual void ReturnToLoginScreen() = 0;
    // Keeps the creation value; a positive one also sets the client's flag for it,
    // which then stays set.
    virtual void SetCreateValue(int32_t value) = 0;
    // Closes the log-in window and opens the character-creation window.
    virtual void OpenCharacterCreation(int32_t value) = 0;
    // The premium store with both of its flags set.
    virtual void OpenPremiumStore() = 0;
    virtual void ShowConnectButtonUnselected() = 0;

    // The galaxy's account values: A goes to the client and its settings.
    virtual void SetAccountValues(int32_t a, int32_t b, bool flag) = 0;
    // The account's age as the galaxy list reported it. None installed: 0.
    virtual int64_t AccountAgeSeconds() const = 0;
    // The rankings screen opens on its monthly page.
    virtual void SetMonthlyRankings(bool on) = 0;
    // Seconds since the client first ran. None installed: -1 (unknown).
    virtual int64_t SecondsSinceFirstRun() const = 0;
    virtual void SetViewModeFlag() = 0;
    virtual void SetViewMode(int mode) = 0;
    // The id the client gives the soccer ball. None installed: 0.
    virtual uint32_t SoccerBallId() const = 0;
    virtual void SetSpectated(uint32_t objectId, uint32_t value) = 0;
    virtual void ClearSpectated() = 0;
    // Movement reports go by TCP for the rest of the run.
    virtual void UseTcpMovement() = 0;
    // The server-kept option of the client options.
    virtual void SetServerOption(bool on) = 0;
    virtual void SetSpectator(bool on) = 0;
    // A staff account (decided by the account name, the server checks what it may do).
    // None installed: false.
    virtual bool IsStaffAccount() const = 0;
    virtual void SetStaffMode(bool on) = 0;
    // The second mode option of message 99.
    virtual void SetSecondModeOption(bool on) = 0;
    // The two client flags of the galaxy header.
    virtual void SetGalaxyFlags(bool flag, bool option) = 0;
    // A downloaded asset is in place: the client reloads it.
    virtual void OnAssetDownloaded(const std::string& name) = 0;
    virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;

protected:
    ~SessionClient() = default;
};
