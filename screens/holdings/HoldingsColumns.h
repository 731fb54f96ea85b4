#pragma once

#include "screens/holdings/HoldingsRecord.h"

#include <array>
#include <cstdint>
#include <string>

// The holdings list's twelve sort columns: their names, the value each row shows
// under the colony name, and the order of two records by a column. Pure functions of
// the records. The order is the column's normal one (names A to Z without regard to
// case, a prefix first; numbers largest first; the nearest colonies first with every
// unknown distance after the known ones); equal values fall back to the planet id, so
// two different rows never compare equal.
namespace HoldingsColumns {

enum Column : int32_t {
    kPlanetName = 0,
    kPlanetType,
    kColonyName,
    kPopulation,
    kPollution,
    kFounded,
    kPersonal,
    kProximity,
    kOwnerName,
    kTreasury,
    kGrowth,
    kMorale,
    kColumnCount
};

enum Filter : int32_t { kNoFilter = 0, kOwnedOnly, kPersonalOnly, kSingleSystem, kFilterCount };

extern const std::array<const char*, kColumnCount> kColumnNames;
extern const std::array<const char*, kFilterCount> kFilterNames;

// Negative when `a` comes before `b` in the column's normal order, positive when
// after, 0 only for the same planet id. A column out of range sorts by planet name.
int Compare(const HoldingsRecord& a, const HoldingsRecord& b, int32_t column);
// Bit n set when column n's value differs between the records.
uint32_t ChangedColumns(const HoldingsRecord& a, const HoldingsRecord& b);

// The value a row shows for the column (colour-tagged where the game colours it).
std::string ColumnText(const HoldingsRecord& record, int32_t column);
std::string HopsText(int32_t hops);
// "%d~{white}~%%" of the pollution on its 0-200000 scale, at most 100.
std::string PollutionText(float pollution);
// The population's daily change in percent from its hourly growth factor, the factor
// held to 0.75 .. 1.33 first.
std::string GrowthText(float growth);
// The hop count as the proximity order ranks it: unknown places after all known ones.
int64_t ProximityRank(int32_t hops);

}  // namespace HoldingsColumns
