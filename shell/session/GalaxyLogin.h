#pragma once

#include "client/frontend/ChosenGalaxy.h"
#include "protocol/roles/LoginClient.h"

#include <cstdint>
#include <functional>
#include <string>

class CharCreateWnd;
class ServerListWnd;
struct ScreenHistoryEntry;

// The player's log-in to a galaxy as the client keeps it: the account's name and
// password typed in the front end, the galaxy chosen from the list, what the accepted
// log-in reply said (player id, server version, option, time), the character-creation
// value, and the ways back to the front end (the log-out, the reconnect to the same
// galaxy). It is the log-in handlers' `LoginClient`; the client object owns it for its
// whole life and installs it where it installed itself.
//
// The password is kept only for the log-in requests: it is never logged or shown. What
// the log-in reaches of the rest of the client (the front-end windows, the game
// connection, the world being left, the screens) comes through the `Hooks`, each one
// call; a missing hook is skipped, a missing window is logged as not handled with what
// it would have shown, and a galaxy-list notice without the list answers false.
class GalaxyLogin final : public LoginClient {
public:
    struct Hooks {
        // The open galaxy list and character-creation window, or null.
        std::function<ServerListWnd*()> galaxyList;
        std::function<CharCreateWnd*()> charCreateWnd;
        // The character-creation window opened with the server's value.
        std::function<void(int32_t value)> openCharCreation;
        // A screen opened through the window commands; false when nothing opened.
        std::function<bool(const ScreenHistoryEntry& entry)> openScreen;
        // The datagram socket on that local port towards the galaxy (the failure logged).
        std::function<void(uint16_t localPort, uint32_t playerId)> openDatagrams;
        // An accepted log-in on a connection whose player is in the game world: the
        // world and its HUD go before the galaxy model they hold.
        std::function<void()> leaveWorld;
        // What an accepted log-in resets on the client: the kept ship status, the
        // asset downloads, the game services with the player's own id.
        std::function<void(uint32_t playerId)> loginAccepted;
        // The galaxy's log-in went through: first the log-in window closes, then (with
        // the flag and the time recorded) the client starts its new galaxy.
        std::function<void()> closeLoginWindow;
        std::function<void()> galaxyEntered;
        // A new game connection to the galaxy last reached.
        std::function<void()> reconnectGame;
        // On the way back to the front end, in this order: the game socket made anew
        // when connected, the session's state reset, the world's screens closed and its
        // leave deferred to the frame's end, the looping sounds stopped, the game's
        // globals cleared.
        std::function<void()> recreateGameSocket;
        std::function<void()> resetSession;
        std::function<void()> closeWorld;
        std::function<void()> stopSounds;
        std::function<void()> resetGameGlobals;
        // Back to the login window (the creation and galaxy list closed), or to the
        // galaxy list through a new log-in (the player's state dropped after it opened).
        std::function<void()> showLoginWindow;
        std::function<void()> showGalaxyList;
        std::function<void()> resetPlayerState;
        // The deferred return to the galaxy list without reconnecting fades the screen.
        std::function<void()> requestScreenFade;
    };

    explicit GalaxyLogin(Hooks hooks);
    GalaxyLogin(const GalaxyLogin&) = delete;
    GalaxyLogin& operator=(const GalaxyLogin&) = delete;

    // The galaxy the player chose, kept for the game once connected.
    void SetChosenGalaxy(const ChosenGalaxy& galaxy) { chosenGalaxy_ = galaxy; }
    const ChosenGalaxy& Chosen() const { return chosenGalaxy_; }
    const std::string& GetChosenGalaxyName() const { return chosenGalaxy_.name; }
    // The player's name and password, kept for the log-in requests. Another account's
    // name forgets what the last one typed and chose (mail drafts, pollution choices).
    void SetCredentials(const std::string& name, const std::string& password);
    // Both outlive every reader: the game connection holds references to them.
    const std::string& UserName() const { return userName_; }
    const std::string& Password() const { return password_; }
    // Back to the login window (true) or to the galaxy list through a new log-in.
    void ReturnToFrontEnd(bool toLogin);

    // LoginClient.
    void ShowCharacterCreateText(const std::string& text) override;
    void AcceptLogin(const LoginReply& reply) override;
    void OpenDatagramSocket(uint16_t localPort, uint32_t playerId) override;
    void RecordLogin(uint32_t galaxyValue) override;
    bool ShowGalaxyListNotice(const std::string& text) override;
    void ReturnToLoginScreen() override { ReturnToFrontEnd(true); }
    void SetCreateValue(int32_t value) override;
    void OpenCharacterCreation(int32_t value) override;
    void OpenPremiumStore() override;
    void ShowConnectButtonUnselected() override;

    // A team-battle galaxy, and one of those that plays soccer.
    bool IsBlitzkriegGalaxy() const;
    bool IsSoccerGame() const;

    void OnGameLoginFailed(uint8_t code);
    void OnGameLoginOK(uint32_t galaxyValue);
    // The deferred return to the galaxy list, and with `reconnect` the new game
    // connection to the same galaxy once the login server is reached again.
    void RequestLogOut(bool reconnect);
    bool IsGalaxyReconnectRequested() const { return reconnectGalaxy_; }
    // A new game connection to the galaxy last chosen; clears the reconnect request.
    void ReconnectGalaxy();
    // The return the log-out deferred to the frame's end: whether one waits, and
    // taking it (true once per request).
    bool IsReturnPending() const { return deferredReturn_; }
    bool TakeReturnRequest();

    bool IsLoggedIn() const { return loggedIn_; }
    int64_t LoginTime() const { return loginTime_; }
    uint32_t PlayerId() const { return playerId_; }
    uint32_t ServerVersion() const { return serverVersion_; }
    bool LoginOption() const { return loginOption_; }
    // The last creation value the server sent; the screens hold a reference to it.
    const int32_t& CreateValue() const { return createValue_; }
    // Set by the first positive character-creation value, and stays set.
    bool HasCreateFlag() const { return createFlag_; }

private:
    Hooks hooks_;
    std::string userName_;
    std::string password_;
    ChosenGalaxy chosenGalaxy_;
    bool reconnectGalaxy_ = false;
    bool loggedIn_ = false;
    int64_t loginTime_ = 0;
    uint32_t serverVersion_ = 0;
    uint32_t playerId_ = 0;
    bool loginOption_ = false;
    int32_t createValue_ = 0;
    bool createFlag_ = false;
    bool deferredReturn_ = false;
};
