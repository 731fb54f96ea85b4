/*
 * Maps experience to a rank number and the rank to a title, and tells whether a text matches a
 * title. The rank is found first, the top rank may then be lowered, and only after that do
 * reputation and sex choose one of four parallel tables. The name checks scan those same tables,
 * so a changed title also changes which texts match.
 */
#include "game/tables/RankTitles.h"

#include "engine/core/StringUtil.h"

#include <array>
#include <cstring>

namespace {

using TitleTable = std::array<const char*, RankCount>;

// All four tables are indexed by the same rank, so a rank added or moved in one must be added or
// moved in the others and in the thresholds.
constexpr TitleTable kMilitaryMale = {
    "Civilian", "Civilian", "Private", "Corporal", "Midshipman", "Sergeant", "First Sergeant", "Warrant Officer",
    "Ensign", "Lieutenant", "Major", "Commander", "Commodore", "Colonel", "Vice Admiral", "Admiral", "Fleet Admiral",
    "Emperor",
};
constexpr TitleTable kMilitaryFemale = {
    "Civilian", "Civilian", "Private", "Corporal", "Midshipwoman", "Sergeant", "First Sergeant", "Warrant Officer",
    "Ensign", "Lieutenant", "Major", "Commander", "Commodore", "Colonel", "Vice Admiral", "Admiral", "Fleet Admiral",
    "Empress",
};
constexpr TitleTable kOutlawMale = {
    "Civilian", "Civilian", "Miscreant", "Delinquent", "Nuisance", "Trouble Maker", "Outlaw", "Mercenary", "Thief",
    "Smuggler", "Robber", "Public Enemy", "Terrorist", "Pirate", "Infamous Pirate", "Dread Pirate", "Galactic Scourge",
    "Dark Overlord",
};
constexpr TitleTable kOutlawFemale = {
    "Civilian", "Civilian", "Miscreant", "Delinquent", "Nuisance", "Trouble Maker", "Outlaw", "Mercenary", "Thief",
    "Smuggler", "Bad Girl", "Public Enemy", "Dragonlady", "Pirate", "Evil Princess", "Dread Pirate", "Dark Mistress",
    "Dread Queen",
};

// Each entry is the experience at which its rank ends, and the values must ascend because the
// search stops at the first larger one.
constexpr std::array<int, RankCount> kThresholds = {
    0, 10, 100, 500, 1000, 2000, 5000, 10000, 15000, 20000, 25000, 35000, 50000, 100000, 250000, 1000000, 1500000,
    1000000000,
};

constexpr int kTopRank = RankCount - 1;
constexpr int kFirstOutlawRank = 2;
constexpr std::size_t kRankTitlesLongestName = 255;

}  // namespace

int RankIndex(int experience)
{
    // Experience 9 stops at threshold 10 and gives rank 1, while 10 goes on to rank 2. Only
    // negative experience gives rank 0, and 1500000 already reaches the top rank.
    for (int rank = 0; rank < RankCount; ++rank) {
        if (kThresholds[static_cast<std::size_t>(rank)] > experience)
            return rank;
    }
    return kTopRank;
}

std::string RankTitle(int experience, int reputation, bool female, int rankingPosition, int rankingTier)
{
    int rank = RankIndex(experience);
    const bool ranked = (rankingTier >= 1 && rankingTier <= 3) || (rankingPosition >= 1 && rankingPosition <= 5);
    // Without a ranking tier of 1..3 or a position of 1..5, an Emperor is shown as Fleet Admiral.
    if (rank == kTopRank && !ranked)
        rank = kTopRank - 1;
    // A reputation of exactly 0 counts as military.
    const TitleTable& table = reputation < 0 ? (female ? kOutlawFemale : kOutlawMale) : (female ? kMilitaryFemale : kMilitaryMale);
    return table[static_cast<std::size_t>(rank)];
}

bool IsOutlawTitleName(const char* text)
{
    // The bounded length stops reading after 256 characters, so an overlong text is refused
    // without being scanned to its end.
    if (text == nullptr || strnlen(text, kRankTitlesLongestName + 1) > kRankTitlesLongestName)
        return false;
    // Ranks 0 and 1 are "Civilian", which the military tables use too, so they are skipped.
    for (int rank = kFirstOutlawRank; rank < RankCount; ++rank) {
        if (Brisk::EqualsNoCase(text, kOutlawMale[static_cast<std::size_t>(rank)]) ||
            Brisk::EqualsNoCase(text, kOutlawFemale[static_cast<std::size_t>(rank)]))
            return true;
    }
    return false;
}

bool IsRankTitleName(const std::string& text)
{
    // Here "Civilian" does match, unlike in IsOutlawTitleName.
    for (const TitleTable* table : {&kMilitaryMale, &kMilitaryFemale, &kOutlawMale, &kOutlawFemale})
        for (const char* title : *table)
            if (Brisk::EqualsNoCase(text, title))
                return true;
    return false;
}

bool IsFemalePortrait(int portrait)
{
    switch (portrait) {
    case 4: case 11: case 12: case 14: case 16: case 22: case 24: case 26:
        return true;
    default:
        return false;
    }
}
