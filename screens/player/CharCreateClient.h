#pragma once

#include <cstdint>
#include <string>

class CharCreateWnd;
class ClientOptions;

// What the character-creation screen asks of the client object: the account and the
// galaxy it is creating in, the game connection's state, the remembered choices, and
// the front end it goes back to. The client installs it for its life. With none
// installed the queries answer as each says (no connection, an ordinary galaxy, no
// options record, so the screen sends nothing and starts from the defaults) and every
// other call is logged as not handled.
class CharCreateClient {
public:
    // The game connection is up. None installed: false.
    virtual bool HasGameConnection() const = 0;
    // The account name the player logged in with. None installed: empty.
    virtual std::string GetAccountName() const = 0;
    // None installed: false.
    virtual bool IsStaffAccount() const = 0;
    // A team-battle galaxy, and one of those that plays soccer. None installed: false.
    virtual bool IsBlitzkriegGalaxy() const = 0;
    virtual bool IsSoccerGame() const = 0;
    // The machine identifier the create request carries. None installed: 0.
    virtual uint32_t GetMachineId() const = 0;
    // Keyboard or mouse input within the last two hours. None installed: false.
    virtual bool IsPlayerActive() const = 0;
    // The options record that remembers the last choices. None installed: null.
    virtual ClientOptions* GetOptions() = 0;

    // Drops the game connection and shows the galaxy list again.
    virtual void ResetPlayerState() = 0;
    // The create request went out: the log-in that answers it belongs to it.
    virtual void SetCreationRequested() = 0;
    // The galaxy list's connection-in-progress mark, and a text in its status line
    // (false when no list is open).
    virtual void SetGalaxyListConnecting(bool connecting) = 0;
    virtual bool ShowGalaxyListNotice(const std::string& text) = 0;
    // The screen closed; the client forgets it (the draw list destroys it).
    virtual void OnCharCreateWndClosed(CharCreateWnd* wnd) = 0;

protected:
    ~CharCreateClient() = default;
};
