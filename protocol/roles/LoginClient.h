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

// What the log-in and character-creation handlers ask of the client object and of
// the windows it owns before the game world exists (the log-in window, the galaxy
// list, the character-creation window). The client installs it for its life. With
// none installed `ShowGalaxyListNotice` answers false and every other call is logged
// as not handled.
class LoginClient {
public:
    // The open character-creation window shows the text and is redrawn; nothing when
    // none is open.
    virtual void ShowCharacterCreateText(const std::string& text) = 0;
    // Stores the server version, the player id (clearing the pending log-in) and the
    // reply's option, after leaving a game world that is still open: the handler makes
    // the galaxy model anew right after this.
    virtual void AcceptLogin(const LoginReply& reply) = 0;
    // Opens the datagram socket on that local port towards the galaxy's host and its
    // TCP port + 1, and sends the hello with the player id.
    virtual void OpenDatagramSocket(uint16_t localPort, uint32_t playerId) = 0;
    // The logged-in flag and the log-in time, with the galaxy's value.
    virtual void RecordLogin(uint32_t galaxyValue) = 0;

    // Shows a notice through the galaxy list window; false when there is none.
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

protected:
    ~LoginClient() = default;
};
