#pragma once

#include "protocol/roles/CaptainsInSystem.h"

#include <cstdint>
#include <string>
#include <vector>

// The captains in the star system the player is in, in the server's order: the
// radar's fourth panel lists them and the session labels other players' ships from
// them. The server's message fills it (read whole and checked by its handler before
// anything here changes); the session removes a captain whose ship leaves. Lookups
// that find nothing answer null.
class CaptainList {
public:
    void Clear() { entries_.clear(); }
    // Appended at the end; a captain already listed is listed again.
    void Add(const CaptainEntry& entry) { entries_.push_back(entry); }
    const CaptainEntry* FindById(uint32_t characterId) const;
    const CaptainEntry* FindByObjectId(uint32_t objectId) const;
    // Removes the first entry of the ship; false when none matches.
    bool RemoveByObjectId(uint32_t objectId);
    // Every entry of the character takes the title; false when none matches.
    bool SetRankTitle(uint32_t characterId, const std::string& title);
    const std::vector<CaptainEntry>& Entries() const { return entries_; }

    // A row's text: the rank title, a blank and the name.
    static std::string RowText(const CaptainEntry& entry) { return entry.rankTitle + " " + entry.name; }
    // A row's colour (0xRRGGBB): grey without the highlight, else dark blue for a
    // standard rank title and cyan for any other title.
    static uint32_t RowColor(const CaptainEntry& entry);

private:
    std::vector<CaptainEntry> entries_;
};
