/*
 * Checks the figures derived from a colony's data for the radio: morale and growth as numbers and
 * as fixed-width text rows, plus the population and morale summaries. The tests fill a
 * ClientColony directly, or send it through a written record and ReadFromPacket, and then hand it
 * to RadioFigures::Compute. Numbers are compared with formulas restated here and texts with
 * literal strings, so a change to a formula, column width or unit needs the matching edit here.
 */
#include "screens/colony/RadioFigures.h"

#include "game/colony/ClientColony.h"
#include "game/colony/ColonyEconomy.h"
#include "game/tables/GameTables.h"
#include "net/PacketReader.h"
#include "tests/game/ColonyWriters.h"
#include "tests/game/PacketFixture.h"

#include <gtest/gtest.h>
#include <climits>
#include <string>

namespace FileRadioFiguresTest {
namespace {

// Government and both morale values are fixed, so only population and tax rate differ between
// callers. A test that needs more sets it through MutableData afterwards.
ClientColony Colony(int32_t population, int32_t taxRate)
{
    ClientColony colony;
    ColonyData& d = colony.MutableData();
    d.population = population;
    d.taxRate = taxRate;
    d.government = 5;
    d.morale = 0.0f;
    d.moraleChange = 0.0f;
    return colony;
}

}  // namespace

TEST(RadioFiguresTest, MoraleRowsScaleByTheColonysSizeClass)
{
    struct Case {
        int32_t population;
        int32_t taxRate;
        float factor;
    };
    // Rows 0-5, 7 and 8 show twelve times the raw value by the size factor.
    const Case cases[] = {{0, 0, 0.05f}, {5, 0, 0.15f}, {50, 3, 0.25f}, {5000, 7, 1.0f}};
    // For population 50 at tax rate 3, the tax row is (7 - 3) x 0.05 x 12 x 0.25 = 0.6 and the
    // population row is 50 x -0.000075 x 12 x 0.25 = -0.01125. At rate 7 the tax row is zero
    // whatever the size factor.
    for (const Case& c : cases) {
        const ClientColony colony = Colony(c.population, c.taxRate);
        const RadioFigures figures = RadioFigures::Compute(colony, 1, false);
        const float tax = static_cast<float>(7 - c.taxRate) * 0.05f + (c.taxRate < 1 ? 0.05f : 0.0f);
        EXPECT_FLOAT_EQ(figures.morale[1], tax * 12.0f * c.factor) << c.population;
        EXPECT_FLOAT_EQ(figures.morale[0], static_cast<float>(c.population) * -0.000075f * 12.0f * c.factor) << c.population;
        EXPECT_FLOAT_EQ(figures.morale[8], DifficultyModifier(1) * 12.0f * c.factor) << c.population;
    }
    // A tax rate of 0 earns the extra twentieth: (7 x 0.05 + 0.05) x 12 x 0.15.
    const RadioFigures small = RadioFigures::Compute(Colony(5, 0), 1, false);
    EXPECT_EQ(small.moraleRows[1], "Tax Rate" + std::string(26, ' ') + "     +0.72     morale/hr");
}

// A colony record's hostile tax rate through the record's reader into the radio's tax
// row: the rate is a percent, and one outside 0 to 100 counts as the nearest end.
TEST(RadioFiguresTest, AHostileTaxRateShowsAsTheNearestPercent)
{
    struct Case {
        int32_t taxRate;
        const char* shown;
    };
    // With population 5 the size factor is 0.15. Rates below zero count as 0 and give 0.4 x 12 x
    // 0.15 = +0.72; rates above 100 count as 100 and give (7 - 100) x 0.05 x 12 x 0.15 = -8.37.
    const Case cases[] = {{INT_MIN, "+0.72"}, {-1, "+0.72"}, {7, "+0.00"}, {150, "-8.37"}, {INT_MAX, "-8.37"}};
    for (const Case& c : cases) {
        WorldTest::ColonySpec spec;
        spec.population = 5;
        spec.taxRate = c.taxRate;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { WorldTest::WriteColonyRecord(p, spec); });
        PacketReader reader(body.data(), body.size());
        ClientColony colony;
        // An out-of-range rate must not make the reader reject the record; the rest of the colony
        // still has to load.
        ASSERT_TRUE(colony.ReadFromPacket(reader));
        const RadioFigures figures = RadioFigures::Compute(colony, 1, false);
        EXPECT_EQ(figures.moraleRows[1], "Tax Rate" + std::string(26, ' ') + "     " + c.shown + "     morale/hr") << c.taxRate;
    }
}

TEST(RadioFiguresTest, RowsLineUpAndTheUnitFollowsTheGalaxy)
{
    const ClientColony colony = Colony(2000, 5);
    const RadioFigures hours = RadioFigures::Compute(colony, 1, false);
    const RadioFigures minutes = RadioFigures::Compute(colony, 1, true);
    for (int i = 0; i < RadioFigures::kMoraleRows; ++i) {
        const std::string& row = hours.moraleRows[size_t(i)];
        // A row is a 34-character name, a 10-character right-aligned value, 5 spaces and the unit,
        // 58 characters in all for "morale/hr". The columns line up only while these widths hold.
        EXPECT_EQ(row.size(), 34u + 10u + 5u + std::string("morale/hr").size()) << row;
        EXPECT_EQ(row.substr(row.size() - 9), "morale/hr");
        EXPECT_EQ(minutes.moraleRows[size_t(i)].substr(minutes.moraleRows[size_t(i)].size() - 10), "morale/min");
    }
    EXPECT_EQ(hours.growthRows[6].substr(0, 34), "Total                             ");
    EXPECT_EQ(minutes.growthRows[0].substr(minutes.growthRows[0].size() - 13), "colonists/min");
    // Experience is a fiftieth of the population: 2,000 x 0.02 = 40.
    EXPECT_EQ(hours.population, "Population: 2,000 (40 exp/hr)");
}

TEST(RadioFiguresTest, GrowthRowsAddUpToTheGrowthFactor)
{
    ClientColony colony = Colony(10000, 5);
    ColonyData& d = colony.MutableData();
    d.government = 3;
    d.morale = 500.0f;
    d.stocks[1] = 1000000;
    d.stocks[3] = 1000000;
    d.discoveries[0] = 2;
    d.isProtected = true;
    const RadioFigures f = RadioFigures::Compute(colony, 2, false);
    float parts = 0.0f;
    for (int j = 0; j < 6; ++j)
        parts += f.growth[size_t(j)];
    // Row 6 is the total of rows 0 to 5. The half-unit tolerance absorbs float rounding in the
    // separately computed parts.
    EXPECT_NEAR(f.growth[6], parts, 0.5f);
    EXPECT_FLOAT_EQ(f.growth[3], 3.0f * 0.0085f * 10000.0f);
    EXPECT_FLOAT_EQ(f.growth[4], 50.0f);
    // Under U.N. protection the experience is quartered: 10,000 x 0.02 x 0.25.
    EXPECT_EQ(f.population, "Population: 10,000 (50 exp/hr)");
    EXPECT_EQ(f.moraleTotal, "    Morale: 500 (+2 rep/hr)");
    // For 10,000 the boundary between insufficient and sufficient lies between 12.4 and 12.6.
    EXPECT_FALSE(RadioFigures::IsSupplySufficient(12.4f, 10000.0f));
    EXPECT_TRUE(RadioFigures::IsSupplySufficient(12.6f, 10000.0f));
}

}  // namespace FileRadioFiguresTest
