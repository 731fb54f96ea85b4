#pragma once

#include "screens/player/CharCreateClient.h"
#include "screens/player/RecreateCharClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brisk {
class SpriteRegistry;
}
class CharCreateWnd;
class ClientOptions;
class Wnd;

// The character-creation screen of the front end and what it and the re-creation
// screen ask of the client: it opens and closes the creation screen in the root draw
// list, keeps the pointer its close notice clears (so the pointer is a live screen or
// null), notes that a create request went out, and answers the two screens' questions.
// The client installs it as `CharCreateClient` and `RecreateCharClient`.
//
// What it answers from elsewhere comes through the hooks, each sized to its one call
// (the connection's, the account's and the galaxy's state and the galaxy list stay
// with the client). A hook left empty answers as the role says for no client (no
// connection, an ordinary galaxy, no account, machine 0) and a call that would change
// something is logged as not handled. The screen is not opened while there is no
// root draw list: the hook that adds it answers null and the pointer stays null.
class CharacterCreation final : public CharCreateClient, public RecreateCharClient {
public:
    static constexpr int32_t kCharCreateWndZ = 60300;

    struct Hooks {
        // Puts the screen into the root draw list at a depth and attaches it; null when
        // there is no root draw list (the screen is dropped).
        std::function<Wnd*(std::unique_ptr<Wnd> wnd, int32_t z, const char* name)> addWindow;
        // Clears the front end for the creation screen: the log-in window closes and the
        // galaxy list hides.
        std::function<void()> makeRoom;
        std::function<bool()> gameConnectionUp;
        std::function<std::string()> accountName;
        std::function<bool()> staffAccount;
        std::function<bool()> blitzkrieg;
        std::function<bool()> soccer;
        std::function<uint32_t()> machineId;
        std::function<bool()> playerActive;
        std::function<ClientOptions*()> options;
        std::function<void()> resetPlayerState;
        std::function<void(bool connecting)> galaxyListConnecting;
        std::function<bool(const std::string& text)> galaxyListNotice;
        // The creation screen's pictures (its background; none drawn without them).
        const Brisk::SpriteRegistry* sprites = nullptr;
    };

    explicit CharacterCreation(Hooks hooks);
    ~CharacterCreation();
    CharacterCreation(const CharacterCreation&) = delete;
    CharacterCreation& operator=(const CharacterCreation&) = delete;

    // Closes the log-in window, hides the galaxy list and opens the creation screen
    // (replacing an open one) with the Tourney Points the creation will use; the flag
    // is not used by the front end's callers.
    void OpenCharCreateWnd(int32_t tourneyPoints, bool flag);
    void CloseCharCreateWnd();
    CharCreateWnd* GetCharCreateWnd() const { return charCreateWnd_; }
    // Forgets the screen the root draw list is about to destroy.
    void ForgetWindow() { charCreateWnd_ = nullptr; }
    bool IsCreationRequested() const { return creationRequested_; }

    // CharCreateClient and RecreateCharClient.
    bool HasGameConnection() const override;
    std::string GetAccountName() const override;
    bool IsStaffAccount() const override;
    bool IsBlitzkriegGalaxy() const override;
    bool IsSoccerGame() const override;
    uint32_t GetMachineId() const override;
    bool IsPlayerActive() const override;
    ClientOptions* GetOptions() override;
    void ResetPlayerState() override;
    void SetCreationRequested() override { creationRequested_ = true; }
    void SetGalaxyListConnecting(bool connecting) override;
    bool ShowGalaxyListNotice(const std::string& text) override;
    void OnCharCreateWndClosed(CharCreateWnd* wnd) override;

private:
    Hooks hooks_;
    CharCreateWnd* charCreateWnd_ = nullptr;
    bool creationRequested_ = false;
};
