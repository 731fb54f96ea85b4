/*
 * Compares, diffs and prints the records of the holdings list, column by column. One ordering per
 * column serves both sorting, where `Compare` adds a tie-break, and `ChangedColumns`, which treats
 * a non-zero order as a change. The text functions turn the same fields into what a cell shows. A
 * column number without a case of its own is treated as the planet name.
 */
#include "screens/holdings/HoldingsColumns.h"

#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TimeText.h"
#include "game/tables/GameTables.h"
#include "game/text/NumberFormat.h"
#include "game/colony/PlanetTypeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace HoldingsColumns {

const std::array<const char*, kColumnCount> kColumnNames = {"Planet Name", "Planet Type", "Colony Name",   "Population",
                                                            "Pollution",   "Founding Date", "Personal",    "Proximity",
                                                            "Owner Name",  "Treasury",    "Growth Rate", "Morale"};
const std::array<const char*, kFilterCount> kFilterNames = {"None", "Owned Only", "Personal Only", "Single System"};

namespace {

// The pollution value that counts as 100 percent.
constexpr float kPollutionScale = 200000.0f;

// Negative when a comes first with the larger value first.
template <typename Value>
int LargerFirst(Value a, Value b)
{
    // Comparing instead of subtracting cannot overflow. For 5 and 3 the result is -1, so 5 comes
    // first, and true comes before false.
    return a > b ? -1 : (a < b ? 1 : 0);
}

// Names that differ only in case give 0 here, which is why `ChangedColumns` also compares the
// exact text.
int TextOrder(const std::string& a, const std::string& b)
{
    const int order = Brisk::CompareNoCase(a, b);
    if (order != 0)
        return order;
    // Equal but for case or length: the shorter (a prefix) first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Texts run upwards and values run from large to small, except for proximity.
int ColumnOrder(const HoldingsRecord& a, const HoldingsRecord& b, int32_t column)
{
    switch (column) {
    case kPlanetType: return LargerFirst(a.planetType, b.planetType);
    case kColonyName: return TextOrder(a.colonyName, b.colonyName);
    case kPopulation: return LargerFirst(a.population, b.population);
    case kPollution: return LargerFirst(a.pollution, b.pollution);
    case kFounded: return LargerFirst(a.founded, b.founded);
    case kPersonal: return LargerFirst(a.personal, b.personal);
    // The sign is turned round so that the nearest planet comes first.
    case kProximity: return -LargerFirst(ProximityRank(a.hops), ProximityRank(b.hops));
    case kOwnerName: return TextOrder(a.ownerName, b.ownerName);
    case kTreasury: return LargerFirst(a.treasury, b.treasury);
    case kGrowth: return LargerFirst(a.growth, b.growth);
    case kMorale: return LargerFirst(a.morale, b.morale);
    default: return TextOrder(a.planetName, b.planetName);
    }
}

}  // namespace

int64_t ProximityRank(int32_t hops)
{
    // Unknown distances, given as negative numbers, rank behind real ones below 64000: -1 becomes
    // 64001 and -3 becomes 64003. Widening before the subtraction keeps the lowest 32-bit value
    // from overflowing.
    return hops < 0 ? 64000 - static_cast<int64_t>(hops) : hops;
}

int Compare(const HoldingsRecord& a, const HoldingsRecord& b, int32_t column)
{
    const int order = ColumnOrder(a, b, column);
    if (order != 0)
        return order;
    // Equal cells are ordered by planet id, so two different planets do not compare as equal and
    // their order does not depend on the sort used.
    return a.planetId < b.planetId ? -1 : (a.planetId > b.planetId ? 1 : 0);
}

// Returns a mask with bit n set when column n differs; being 32 bits wide, it limits how many
// columns there can be.
uint32_t ChangedColumns(const HoldingsRecord& a, const HoldingsRecord& b)
{
    uint32_t bits = 0;
    for (int32_t column = 0; column < kColumnCount; ++column) {
        // Changing "mars" to "Mars" leaves the sort order equal but alters the text shown, so the
        // three name columns are also tested exactly.
        if (ColumnOrder(a, b, column) != 0 || (column == kPlanetName && a.planetName != b.planetName)
            || (column == kColonyName && a.colonyName != b.colonyName) || (column == kOwnerName && a.ownerName != b.ownerName))
            bits |= 1u << column;
    }
    return bits;
}

std::string HopsText(int32_t hops)
{
    // Must stand before the general test for negative numbers, which would catch -3 as well.
    if (hops == -3)
        return "location unknown";
    if (hops < 0)
        return "unknown hops away";
    if (hops == 0)
        return "in system";
    if (hops == 1)
        return "1 hop away";
    return std::to_string(hops) + " hops away";
}

std::string PollutionText(float pollution)
{
    const float share = std::isfinite(pollution) ? pollution / kPollutionScale * 100.0f : 0.0f;
    // The share is bounded as a float first, since casting one outside the range of int is
    // undefined. A pollution of 50000 gives 25, while 300000 gives 150, then 101, then 100.
    // Fractions are cut off, so 199999 shows 99.
    const int percent = std::clamp(static_cast<int>(std::clamp(share, -1.0f, 101.0f)), 0, 100);
    char text[32];
    std::snprintf(text, sizeof text, "%d~{white}~%%", percent);
    return text;
}

std::string GrowthText(float growth)
{
    // A value that is not finite counts as 1.0, which means no growth.
    const double g = std::clamp(std::isfinite(growth) ? static_cast<double>(growth) : 1.0, 0.75, 1.33);
    // The growth factor is applied 24 times for a day: 1.01 becomes about 1.27 and shows as 27.0%.
    // At the lower bound, 0.75 gives about -99.9%. From about 1.26 upwards the cap of 251 holds,
    // which shows as 25000.0%.
    const double daily = std::clamp(std::pow(g, 24.0), 0.0, 251.0);
    double rate = (daily - 1.0) * 100.0;
    if (rate < -100.0 || rate > 25000.0)
        rate = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%% of population/day", rate);
    return text;
}

std::string ColumnText(const HoldingsRecord& record, int32_t column)
{
    switch (column) {
    case kPlanetType: return PlanetTypeText(record.planetType, false);
    case kColonyName: return record.colonyName;
    // The conversion to int is left to the saturating helper, as a plain cast of a value too large
    // for int would be undefined.
    case kPopulation: return FormatNumber(Brisk::SaturatingInt(record.population));
    case kPollution: return PollutionText(record.pollution);
    case kFounded:
        // A negative founding time marks a colony without a date of its own; sorted by this
        // column, such colonies come last.
        return record.founded < 0 ? "by the UN" : Brisk::FormatTimeText(record.founded, Brisk::TimeTextOptions {.colour = true});
    case kPersonal: return record.personal ? "Yes" : "No";
    case kProximity: return HopsText(record.hops);
    case kOwnerName: return record.ownerName;
    case kTreasury: return FormatNumber(record.treasury, true);
    case kGrowth: return GrowthText(record.growth);
    case kMorale: return FormatNumber(Brisk::SaturatingInt(record.morale)) + " (" + MoraleName(MoraleLevel(record.morale)) + ")";
    default: return record.planetName;
    }
}

}  // namespace HoldingsColumns
