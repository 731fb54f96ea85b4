#pragma once

#include <cstdint>
#include <string>

// What a character record changes on screen while the player is in the game world:
// the in-space session's credit, fuel, name and experience displays, the status
// bar, the radar's captain list, the chat bar and the galaxy map's marks. The shell's
// character desk implements it and installs it with the session; none installed
// means there is no session, and a record then only stores its values.
class CharacterDisplays {
public:
    // While true (a duel is shown) credit sounds and displays stay quiet.
    virtual bool IsHudTextSuppressed() const = 0;
    virtual void ShowCredits(int32_t credits) = 0;
    virtual void ShowWarpFuel(float gallons) = 0;
    virtual void ShowStatusMessage(const std::string& text, double seconds) = 0;
    // The player's ship takes the corporation as its team.
    virtual void SetPlayerShipTeam(int32_t team) = 0;
    virtual void UpdateExpRepDisplay() = 0;
    virtual void UpdateNameDisplay() = 0;
    // The captain list's entry of a character takes a new rank title.
    virtual void SetCaptainRankTitle(int32_t characterId, const std::string& title) = 0;
    virtual void RefreshRadarCaptainName(int32_t characterId) = 0;
    // A system line in the chat bar, when the chat bar exists.
    virtual void AddChatLine(const std::string& text) = 0;
    // The player's custom flag colours changed: the galaxy map rebuilds its flag list
    // from them and redraws.
    virtual void RefreshGalaxyMarks() = 0;

protected:
    ~CharacterDisplays() = default;
};
