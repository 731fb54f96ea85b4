#pragma once

#include "hud/panels/CaptainList.h"
#include "engine/core/ServiceSlot.h"
#include "game/CharacterDisplays.h"
#include "protocol/roles/CaptainsInSystem.h"
#include "protocol/roles/CharacterScreens.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CharacterWnd;
class GameHud;
class Radar;

// The character messages' way to what shows characters, for the life of the game
// world: the captains-in-system list (kept here, so that it outlives a HUD made again)
// and the radar's rows built from it, the ships' labels, and the open character
// profile, which takes its record and status from the messages. It is also what the
// player's character record changes on screen (the status line, the chat, the radar's
// names). Installed by the shell with the session, as both roles.
//
// The player's record writes the HUD's character bars (name, experience and reputation,
// credits), the energy bar's warp fuel, the ship's team and the galaxy map's redraw.
//
// Without a profile open the profile calls answer "closed" and change nothing; without
// a radar the captains are only kept; a bar that is gone, or a record not
// received yet, leaves the bar as it is; a hook left empty is written to "debug.log" as
// not handled.
class CharacterScreensDesk final : public CharacterScreens, public CaptainsInSystem, public CharacterDisplays {
public:
    struct Hooks {
        // The HUD, or null while there is none.
        std::function<GameHud*()> hud;
        // Opens the profile of a character (the window command of the profile).
        std::function<void(int32_t characterId)> openProfile;
        // A ship object of the session takes a label.
        std::function<void(uint32_t objectId, const std::string& label, std::optional<uint32_t> color, int32_t team)> labelShip;
        // The player's ship in the game world takes a team.
        std::function<void(int32_t team)> playerShipTeam;
        // The player's cargo changed: the HUD's cargo list redraws, an open jettison
        // screen rebuilds its list and its selection.
        std::function<void()> refreshCargoLists;
        // The player's custom flag colours changed: the open galaxy map takes them.
        std::function<void()> refreshFlagColors;
        // The player's status update was read whole: an open corporation register follows it.
        std::function<void()> playerStatusRead;
    };

    // The experience and reputation bar's font height for the two formatted figures:
    // 18 up to 18 characters together, 16 up to 22, 14 beyond.
    static int32_t ExpRepFontSize(const std::string& experience, const std::string& reputation);

    explicit CharacterScreensDesk(Hooks hooks);
    ~CharacterScreensDesk();
    CharacterScreensDesk(const CharacterScreensDesk&) = delete;
    CharacterScreensDesk& operator=(const CharacterScreensDesk&) = delete;

    // The open profile, or null from the moment it closes: its parts may be destroyed
    // in any order after that.
    void SetProfile(CharacterWnd* profile);
    CharacterWnd* GetProfile() const;
    const CaptainList& Captains() const { return captains_; }
    // The captain of a ship that left the system leaves the list, and the radar's rows
    // are built again without it; nothing when no captain flies that ship.
    void ForgetCaptainOfShip(uint32_t objectId);
    // The HUD's character bars take the player's record: called once the HUD is built.
    void ShowCharacterBars();

    // --- CharacterScreens
    int32_t ShownCharacterId() const override;
    ClientCharacter* ShownCharacter() override;
    bool IsShowingOtherPlayer() const override;
    void MarkShowingOtherPlayer() override;
    void RedrawCharacterScreen() override;
    void ReadProfile(PacketReader& record) override;
    void OpenCharacterScreen(int32_t characterId) override;
    void PlayerStatusRead() override;

    // --- CaptainsInSystem
    void ClearCaptains() override;
    void AddCaptain(const CaptainEntry& captain) override;
    void RebuildCaptainRows() override;
    bool SetCaptainRankTitle(uint32_t characterId, const std::string& title) override;
    void RefreshRadarCaptainName(uint32_t characterId) override;
    void LabelCaptainShip(uint32_t characterId, const std::string& rankTitle, std::optional<uint32_t> color,
                          int32_t team) override;

    // --- CharacterDisplays
    bool IsHudTextSuppressed() const override;
    void ShowCredits(int32_t credits) override;
    void ShowWarpFuel(float gallons) override;
    void ShowStatusMessage(const std::string& text, double seconds) override;
    void SetPlayerShipTeam(int32_t team) override;
    void UpdateExpRepDisplay() override;
    void UpdateNameDisplay() override;
    void SetCaptainRankTitle(int32_t characterId, const std::string& title) override;
    void RefreshRadarCaptainName(int32_t characterId) override;
    void AddChatLine(const std::string& text) override;
    void RefreshGalaxyMarks() override;

private:
    GameHud* GetHud() const;
    Radar* GetRadar() const;

    Hooks hooks_;
    CaptainList captains_;
    WndRef<CharacterWnd> profile_;
    Brisk::ScopedService<CharacterScreens> installed_;
    Brisk::ScopedService<CaptainsInSystem> captainsInstalled_;
    Brisk::ScopedService<CharacterDisplays> displaysInstalled_;
};
