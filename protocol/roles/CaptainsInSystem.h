#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One captain of the captains-in-system list.
struct CaptainEntry {
    uint32_t characterId = 0;
    uint32_t objectId = 0;
    uint32_t experience = 0;
    int32_t reputation = 0;
    std::string name;
    bool female = false;
    bool active = false;
    uint32_t rankingPosition = 0;
    uint32_t rankingTier = 0;
    uint32_t value = 0;
    std::string rankTitle;
};

// What the captains-in-system and corporation-affiliation handlers tell the in-space
// session: the captains list it keeps with the radar's rows, the ranks the list learns
// later and the ship objects' labels. The session installs it for its life; with none
// installed there is no session, and the calls are logged as not handled.
class CaptainsInSystem {
public:
    virtual void ClearCaptains() = 0;
    virtual void AddCaptain(const CaptainEntry& captain) = 0;
    // The radar rebuilds its captains-in-system rows from the list.
    virtual void RebuildCaptainRows() = 0;
    // The list's entry of the character takes the title; false when the list does not
    // know the character.
    virtual bool SetCaptainRankTitle(uint32_t characterId, const std::string& title) = 0;
    virtual void RefreshRadarCaptainName(uint32_t characterId) = 0;
    // The character's ship object, when it is a named object, takes the label of the
    // rank title, a blank and the captain's name in the colour (none: its team's
    // colour), and the corporation as its team.
    virtual void LabelCaptainShip(uint32_t characterId, const std::string& rankTitle, std::optional<uint32_t> color,
                                  int32_t team) = 0;

protected:
    ~CaptainsInSystem() = default;
};
