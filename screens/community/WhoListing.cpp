/*
 * Turns raw server entries into what the list displays. Sorted builds a WhoListing from each
 * entry, which fixes its title and score text once, and the row helpers then only combine these
 * stored strings. Checksum works on the raw entries instead, so an unchanged answer can be
 * recognised before any listing is built.
 */
#include "screens/community/WhoListing.h"

#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "game/tables/RankTitles.h"
#include "game/tables/TeamColors.h"
#include "game/text/NumberFormat.h"

#include <algorithm>

namespace {

// Entries 50, 75 and 67 of the table of the first hundred primes: they mark the
// reputation's sign, the nearby flag and the highlight flag in the checksum.
constexpr uint32_t kPositiveReputationMark = 233;
constexpr uint32_t kNearbyMark = 383;
constexpr uint32_t kHighlightMark = 337;

constexpr uint32_t kOwnCorporationColor = 0x00B0B0;
constexpr uint32_t kNegativeReputationColor = 0x0065A5;
constexpr uint32_t kHonestColor = 0xB09000;
constexpr uint32_t kHighlightedColor = 0xB0B0B0;
constexpr uint32_t kPlainBlitzColor = 0xB0B000;

}  // namespace

// The score is the experience figure. Outside a blitzkrieg galaxy scoreText stays empty, and
// RowText then ends in padding.
WhoListing::WhoListing(const WhoEntry& from, bool blitzkrieg) : entry(from)
{
    const int32_t reputation = Brisk::SaturatingInt(from.reputation);
    rankTitle = RankTitle(Brisk::SaturatingInt(from.experience), reputation, IsFemalePortrait(static_cast<int>(from.portrait)),
                          static_cast<int>(from.rankingPosition), static_cast<int>(from.tier));
    if (blitzkrieg)
        scoreText = FormatNumber(Brisk::SaturatingInt(from.experience));
}

namespace WhoListRows {

int32_t Checksum(const std::vector<WhoEntry>& entries)
{
    // Unsigned arithmetic wraps where the sum of a long list would overflow an int.
    uint32_t sum = 0;
    for (const WhoEntry& entry : entries) {
        sum += entry.teamId;
        // Only the sign of the reputation counts, so a change from 5 to 9 leaves the sum alone.
        // Addition also ignores order: the same entries rearranged give the same checksum.
        if (entry.reputation > 0.0f)
            sum += kPositiveReputationMark;
        sum += Brisk::StringHash(entry.name);
        // Dropping the low 16 bits makes experience count in steps of 65,536: 65,535 adds 0 and
        // 65,536 adds 1, so small gains cause no rebuild.
        sum += static_cast<uint32_t>(Brisk::SaturatingInt(entry.experience) >> 16);
        sum += entry.value + entry.tier + entry.rankingPosition + entry.layers + entry.portrait;
        if (entry.nearby)
            sum += kNearbyMark;
        if (entry.flag)
            sum += kHighlightMark;
    }
    return static_cast<int32_t>(sum);
}

std::vector<WhoListing> Sorted(const std::vector<WhoEntry>& entries, bool blitzkrieg)
{
    std::vector<WhoListing> listings;
    listings.reserve(entries.size());
    for (const WhoEntry& entry : entries)
        listings.emplace_back(entry, blitzkrieg);
    std::stable_sort(listings.begin(), listings.end(), [](const WhoListing& a, const WhoListing& b) {
        return a.entry.rankingPosition < b.entry.rankingPosition;
    });
    return listings;
}

std::string RowText(const WhoListing& listing, int32_t widthChars)
{
    std::string text = listing.rankTitle + " " + listing.entry.name;
    // With 40 columns, a title of 7, a name of 3 and a score of 5, room is 40 - 7 - 3 - 5 - 1 =
    // 24. Signed arithmetic lets an overlong row go negative; it then gets no padding and nothing
    // is cut off.
    const int64_t room = static_cast<int64_t>(widthChars) - static_cast<int64_t>(listing.rankTitle.size())
                         - static_cast<int64_t>(listing.entry.name.size()) - static_cast<int64_t>(listing.scoreText.size()) - 1;
    if (room > 0)
        text.append(static_cast<size_t>(room), ' ');
    return text + listing.scoreText;
}

uint32_t RowColor(const WhoListing& listing, const WhoRowContext& context)
{
    const WhoEntry& entry = listing.entry;
    if (context.blitzkrieg) {
        // Team colours take precedence over the highlight flag.
        if (context.teamColors)
            return TeamColor(static_cast<int>(entry.teamId), 0, false);
        return entry.flag ? kHighlightedColor : kPlainBlitzColor;
    }
    // Corporation 0 means none; without this test a player without one would see all others with
    // team id 0 as members.
    if (context.ownCorporation != 0 && static_cast<int32_t>(entry.teamId) == context.ownCorporation)
        return kOwnCorporationColor;
    // Zero and NaN both fail the comparison and get the honest colour.
    return entry.reputation < 0.0f ? kNegativeReputationColor : kHonestColor;
}

std::string HeadCount(size_t count)
{
    if (count == 1)
        return "1 Person Online";
    return std::to_string(count) + " People Online";
}

std::string Details(const WhoListing& listing)
{
    return listing.entry.name + "\nRanking: " + std::to_string(static_cast<int32_t>(listing.entry.rankingPosition)) + "\n"
           + listing.entry.profile;
}

}  // namespace WhoListRows
