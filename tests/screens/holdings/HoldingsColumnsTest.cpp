/*
 * Checks the text, sort order and change detection of the holdings table's columns. Small records
 * are built by hand and passed to the formatting functions, to Compare through a real sort, and to
 * ChangedColumns, which answers with one bit per column. The cases sit at the edges: negative and
 * NaN input, capped values, ties and names that differ in case.
 */
#include "screens/holdings/HoldingsColumns.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace FileHoldingsColumnsTest {
namespace {

using namespace HoldingsColumns;

HoldingsRecord Record(int32_t id)
{
    HoldingsRecord record;
    record.SetPlanet(id);
    return record;
}

// The planet ids of the records in the column's normal order.
std::vector<int32_t> Ordered(std::vector<HoldingsRecord> records, int32_t column)
{
    // std::sort does not keep the order of equal elements, so the expected lists depend on Compare
    // settling ties by planet id.
    std::sort(records.begin(), records.end(), [column](const HoldingsRecord& a, const HoldingsRecord& b) { return Compare(a, b, column) < 0; });
    std::vector<int32_t> ids;
    for (const HoldingsRecord& record : records)
        ids.push_back(record.planetId);
    return ids;
}

}  // namespace

TEST(HoldingsColumnsTest, TheShownValuesFollowTheirRulesAtTheEdges)
{
    struct HopsCase {
        int32_t hops;
        const char* text;
    };
    // -3 has a text of its own, the other negative values tried share one, and 1 takes the
    // singular.
    for (HopsCase c : {HopsCase {-3, "location unknown"}, {-1, "unknown hops away"}, {-200, "unknown hops away"}, {0, "in system"},
                       {1, "1 hop away"}, {2, "2 hops away"}, {64000, "64000 hops away"}})
        EXPECT_EQ(HopsText(c.hops), c.text) << c.hops;

    struct PollutionCase {
        float pollution;
        const char* text;
    };
    // The percentage is the value divided by 2000 with the fraction dropped: 30000 gives 15 and
    // 199999 gives 99. It is held between 0 and 100, and NaN shows as 0.
    for (PollutionCase c : {PollutionCase {0.0f, "0~{white}~%"}, {1999.0f, "0~{white}~%"}, {30000.0f, "15~{white}~%"},
                            {199999.0f, "99~{white}~%"}, {200000.0f, "100~{white}~%"}, {9.0e9f, "100~{white}~%"}, {-50.0f, "0~{white}~%"},
                            {NAN, "0~{white}~%"}})
        EXPECT_EQ(PollutionText(c.pollution), c.text) << c.pollution;

    // The factor is held to 0.75 .. 1.33 before the daily rate: 1.33^24 is 942, above
    // the cap of 251, which gives 25000 %; 0.75^24 is nearly 0, which gives -99.9 %.
    struct GrowthCase {
        float growth;
        const char* text;
    };
    // The rate is (growth^24 - 1) * 100: 1.01^24 is about 1.270, shown as 27.0 %, and the cap of
    // 251 gives 25000 %. NaN reads like a factor of 1.
    for (GrowthCase c : {GrowthCase {1.0f, "0.0% of population/day"}, {1.01f, "27.0% of population/day"},
                         {0.99f, "-21.4% of population/day"}, {5.0f, "25000.0% of population/day"}, {1.33f, "25000.0% of population/day"},
                         {0.1f, "-99.9% of population/day"}, {NAN, "0.0% of population/day"}})
        EXPECT_EQ(GrowthText(c.growth), c.text) << c.growth;
}

TEST(HoldingsColumnsTest, EveryColumnSortsInItsNormalOrderWithTheKeyBreakingTies)
{
    // The ids deliberately follow neither the order of the letters nor that of the vector, so a
    // result left unsorted would show up.
    HoldingsRecord a = Record(30), b = Record(10), c = Record(20);
    a.planetName = "vega";
    b.planetName = "Vega II";
    c.planetName = "Altair";
    a.colonyName = "beta";
    b.colonyName = "Alpha";
    c.colonyName = "gamma";
    a.ownerName = "Zed";
    // A byte-wise comparison would put "ann" after "Zed"; the expected order ann, Bob, Zed needs
    // one that ignores case.
    b.ownerName = "ann";
    c.ownerName = "Bob";
    a.planetType = 2, b.planetType = 9, c.planetType = 2;
    // The larger number comes first, giving 900, 500, 100; pollution, treasury, growth and morale
    // below run the same way.
    a.population = 500, b.population = 100, c.population = 900;
    a.pollution = 10, b.pollution = 199999, c.pollution = 0;
    a.founded = -1, b.founded = 1000, c.founded = 2000;
    a.personal = false, b.personal = true, c.personal = false;
    a.hops = -3, b.hops = 4, c.hops = 0;
    a.treasury = 7, b.treasury = -50, c.treasury = 7;
    a.growth = 1.1f, b.growth = 0.9f, c.growth = 1.0f;
    a.morale = 5, b.morale = 50, c.morale = 500;
    const std::vector<HoldingsRecord> records = {a, b, c};
    struct Case {
        int32_t column;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {kPlanetName, {20, 30, 10}},  // a prefix ("vega") before the longer name
        {kPlanetType, {10, 20, 30}},  // larger type first, the tie by key
        {kColonyName, {10, 30, 20}},
        {kPopulation, {20, 30, 10}},
        {kPollution, {10, 30, 20}},
        {kFounded, {20, 10, 30}},     // the UN's colony (negative) last
        {kPersonal, {10, 20, 30}},
        {kProximity, {20, 10, 30}},   // unknown places after every known one
        {kOwnerName, {10, 20, 30}},
        {kTreasury, {20, 30, 10}},
        {kGrowth, {30, 20, 10}},
        {kMorale, {20, 10, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ordered(records, c.column), c.order) << kColumnNames[static_cast<size_t>(c.column)];

    // Two rows are equal only when they are the same planet.
    EXPECT_EQ(Compare(a, a, kPopulation), 0);
    // The two records differ in nothing but their id, so the tie-break alone decides and the lower
    // id comes first.
    EXPECT_LT(Compare(Record(1), Record(2), kMorale), 0);
    // An unknown distance ranks just above 64000, which puts it behind the known distances, while
    // 63999 keeps its own value.
    EXPECT_EQ(ProximityRank(-1), 64001);
    EXPECT_EQ(ProximityRank(63999), 63999);
}

TEST(HoldingsColumnsTest, ChangedColumnsNameEveryColumnWhoseValueMoved)
{
    HoldingsRecord a = Record(5);
    HoldingsRecord b = a;
    EXPECT_EQ(ChangedColumns(a, b), 0u);
    b.population = 10;
    b.colonyName = "X";
    EXPECT_EQ(ChangedColumns(a, b), (1u << kPopulation) | (1u << kColonyName));
    // Copying a again drops the population and colony changes, so the next mask shows the owner's
    // name alone.
    b = a;
    // Adding an empty string leaves the value equal, so this column must not get a bit.
    b.planetName = a.planetName + "";
    b.ownerName = "ANN";
    a.ownerName = "ann";
    // A change of case alone is a change of the shown name.
    EXPECT_EQ(ChangedColumns(a, b), 1u << kOwnerName);
}

}  // namespace FileHoldingsColumnsTest
