#pragma once

#include "protocol/roles/CommunityScreens.h"

#include <cstdint>
#include <string>
#include <vector>

// One online player of the who-is-online list as the screen keeps it: the server's
// entry with the rank title worked out once and, in a team-battle galaxy, the score
// text. The helpers beside it are pure: the answer's checksum (an unchanged answer is
// not shown again), the order of the rows (by ranking, equal rankings in arrival
// order), a row's text and a row's colour. Floats from the wire reach integers only
// through the saturating conversion, so a NaN or infinite figure gives a bounded
// value, never undefined behaviour.
struct WhoListing {
    WhoEntry entry;
    std::string rankTitle;
    std::string scoreText;

    WhoListing(const WhoEntry& from, bool blitzkrieg);
};

// What a row's colour depends on beyond the listing.
struct WhoRowContext {
    bool blitzkrieg = false;
    bool teamColors = false;
    int32_t ownCorporation = 0;
};

namespace WhoListRows {

// The checksum of an answer whose entries are already filtered ("New Cadet" left out).
int32_t Checksum(const std::vector<WhoEntry>& entries);
// The listings sorted by ranking, ascending; equal rankings keep the order given.
std::vector<WhoListing> Sorted(const std::vector<WhoEntry>& entries, bool blitzkrieg);
// Title, a space, the name, spaces up to the row's width in characters, the score.
std::string RowText(const WhoListing& listing, int32_t widthChars);
uint32_t RowColor(const WhoListing& listing, const WhoRowContext& context);
// The head count's line.
std::string HeadCount(size_t count);
// The details panel's text for a selected player.
std::string Details(const WhoListing& listing);

}  // namespace WhoListRows
