/*
 * Checks the price table, recipes, stored duration and the two free pricing functions against
 * numbers written out by hand. ExpectedBasePrices lists the prices of 204 codes independently of
 * the table under test, and the first test compares the two at three grades. The later tests pin
 * single values, many of them at edges: codes outside 0..203, grades outside 0..2, fills outside
 * 0..1 and quantities too large for an int result. No state passes between tests, so they can run
 * in any order.
 */
#include "game/tables/PriceTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

namespace {

// The vector starts at zero, so codes 174..203, which no block below assigns, are expected to cost
// 0. The blocks have to join exactly: low has 23 entries and ends at code 22, and the next run
// starts at 23. An entry added to a list or dropped from it shifts the prices behind it to the
// wrong codes.
std::vector<int> ExpectedBasePrices()
{
    std::vector<int> prices(204, 0);
    const std::vector<int> low = {5, 150000, 50000, 15000, 100000, 500, 240000, 50000, 125000, 4, 5000, 1000, 750000,
                                  375000, 3000000, 15000, 120000, 800000, 1500000, 500000, 1000000, 10000, 5000};
    for (size_t code = 0; code < low.size(); ++code)
        prices[code] = low[code];
    for (int code = 23; code <= 35; ++code)
        prices[code] = 10000;
    const std::vector<int> hulls = {1000, 128000, 174000, 800000, 1550000, 360000, 121000, 380000, 112000, 375000, 149000,
                                    425000, 145000, 580000, 1000000, 1180000};
    for (size_t i = 0; i < hulls.size(); ++i)
        prices[36 + i] = hulls[i];
    for (int code = 52; code <= 61; ++code)
        prices[code] = 10000;
    for (int code = 62; code <= 73; ++code)
        prices[code] = 500000;
    for (int code = 74; code <= 78; ++code)
        prices[code] = 10000;
    const std::vector<int> specials = {500000, 500000, 900000, 600000, 600000, 1300000, 1600000, 1700000, 850000, 450000,
                                       400000, 400000, 400000, 600000, 200000};
    for (size_t i = 0; i < specials.size(); ++i)
        prices[79 + i] = specials[i];
    for (int code = 94; code <= 112; ++code)
        prices[code] = 10000;
    prices[113] = 1000000;
    // These nine codes hold 10 because this is the figure ScaledPrice multiplies. BasePrice gives
    // other numbers for the same codes, which GoodsPricesIgnoreTheGrade checks.
    for (int code = 114; code <= 122; ++code)
        prices[code] = 10;
    for (int code = 123; code <= 143; ++code)
        prices[code] = 10000;
    const std::vector<int> augments = {3000000, 6000000, 4000000, 500000, 700000, 3500000, 5000000, 9000000};
    for (size_t i = 0; i < augments.size(); ++i)
        prices[144 + i] = augments[i];
    prices[152] = prices[153] = 10000000;
    for (int code = 154; code <= 173; ++code)
        prices[code] = 10000;
    return prices;
}

TEST(PriceTableTest, ScaledPricesOfEveryCodeAndGrade)
{
    const PriceTable table;
    const std::vector<int> prices = ExpectedBasePrices();
    for (int code = 0; code < 204; ++code) {
        const int base = prices[static_cast<size_t>(code)];
        EXPECT_EQ(table.ScaledPrice(code, 0), base) << code;
        EXPECT_EQ(table.ScaledPrice(code, 1), base * 10) << code;
        // The dearest codes, 152 and 153, reach 10,000,000 * 100 = 1,000,000,000 here, which still
        // fits an int.
        EXPECT_EQ(table.ScaledPrice(code, 2), base * 100) << code;
    }
}

TEST(PriceTableTest, OneIndexCheckAndClampedGrades)
{
    const PriceTable table;
    for (int code : {-1, 204, INT_MIN, INT_MAX}) {
        EXPECT_EQ(table.ScaledPrice(code, 0), -1) << code;
        EXPECT_EQ(table.BasePrice(code, 0), -1) << code;
        EXPECT_EQ(table.GetRecipe(code), PriceTable::Recipe {}) << code;
    }
    // Grades outside 0..2 are clamped before they scale a price.
    EXPECT_EQ(table.ScaledPrice(12, 3), 75000000);
    // Grade 100 counts as grade 2, so code 12 costs 750,000 * 100; the next line's grade -1 counts
    // as 0 and leaves the price unscaled.
    EXPECT_EQ(table.ScaledPrice(12, 100), 75000000);
    EXPECT_EQ(table.ScaledPrice(12, -1), 750000);
    EXPECT_EQ(table.ScaledPrice(153, INT_MAX), 1000000000);
}

TEST(PriceTableTest, GoodsPricesIgnoreTheGrade)
{
    const PriceTable table;
    const std::vector<int> goods = {300, 375, 500, 675, 900, 1175, 1500, 1875, 2300};
    for (int grade = 0; grade <= 2; ++grade) {
        for (size_t i = 0; i < goods.size(); ++i)
            EXPECT_EQ(table.BasePrice(114 + static_cast<int>(i), grade), goods[i]) << i;
    }
    // The goods prices follow 25 * n * (n + 2) + 300 with n = code - 114. Code 116 has n = 2 and
    // gives 25 * 2 * 4 + 300 = 500, and code 143 has n = 29 and gives 22,775, although ScaledPrice
    // starts from 10,000 for it.
    EXPECT_EQ(table.BasePrice(143, 0), 29 * 31 * 25 + 300);
    EXPECT_EQ(table.BasePrice(12, 1), 7500000);
    EXPECT_EQ(table.BasePrice(12, 2), 75000000);
    EXPECT_EQ(table.BasePrice(114, 2), 300);
    EXPECT_EQ(table.BasePrice(204, 0), -1);
}

TEST(PriceTableTest, Recipes)
{
    const PriceTable table;
    struct Row {
        int code;
        int ore, equipment, uranium;
    };
    const std::vector<Row> rows = {{1, 0, 15, 10}, {2, 0, 6, 3}, {3, 0, 4, 0}, {4, 0, 20, 15}, {7, 20, 15, 5}, {8, 35, 30, 15}};
    for (const Row& row : rows) {
        const PriceTable::Recipe recipe = table.GetRecipe(row.code);
        EXPECT_EQ(PriceTable::RecipeAmount(recipe, 0), row.ore) << row.code;
        EXPECT_EQ(PriceTable::RecipeAmount(recipe, 6), row.equipment) << row.code;
        EXPECT_EQ(PriceTable::RecipeAmount(recipe, 5), row.uranium) << row.code;
        // Together with goods 0, 5 and 6 above, these make up the eight amounts of a recipe, so an
        // amount in the wrong place fails here.
        for (int goods : {1, 2, 3, 4, 7})
            EXPECT_EQ(PriceTable::RecipeAmount(recipe, goods), 0) << row.code;
    }
    // Storage order differs from goods order: Organics before Medicine, Equipment before Uranium.
    const PriceTable::Recipe stored = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each stored value is its slot number plus one, so a result tells which slot was read: goods
    // 2 gives 4, which is slot 3, and goods 5 gives 7, which is slot 6.
    const std::vector<int> byGoods = {1, 2, 4, 3, 5, 7, 6, 8};
    for (int goods = 0; goods < 8; ++goods)
        EXPECT_EQ(PriceTable::RecipeAmount(stored, goods), byGoods[static_cast<size_t>(goods)]);
    EXPECT_EQ(PriceTable::RecipeAmount(stored, 8), 0);
    EXPECT_EQ(PriceTable::RecipeAmount(stored, -1), 0);
    EXPECT_EQ(table.GetRecipe(5), PriceTable::Recipe {});
}

TEST(PriceTableTest, DurationIsStoredButDoesNotReprice)
{
    PriceTable table;
    EXPECT_EQ(table.GetDuration(), 259200);
    // A negative duration becomes the maximum of 1,296,000, not zero, while an explicit 0 further
    // down is kept as it is.
    table.SetDuration(-5);
    EXPECT_EQ(table.GetDuration(), 1296000);
    table.SetDuration(2000000);
    EXPECT_EQ(table.GetDuration(), 1296000);
    table.SetDuration(259200);
    EXPECT_EQ(table.GetDuration(), 259200);
    table.SetDuration(1296000);
    EXPECT_EQ(table.GetDuration(), 1296000);
    table.SetDuration(0);
    EXPECT_EQ(table.GetDuration(), 0);
    EXPECT_EQ(table.ScaledPrice(6, 0), 240000);
}

TEST(PriceTableTest, MarketCurve)
{
    EXPECT_FLOAT_EQ(MarketPrice(0, 0.0f, true), 400.0f);
    EXPECT_FLOAT_EQ(MarketPrice(0, 1.0f, true), 100.0f);
    EXPECT_FLOAT_EQ(MarketPrice(0, 0.0f, false), 100.0f);
    EXPECT_FLOAT_EQ(MarketPrice(0, 1.0f, false), 25.0f);
    EXPECT_NEAR(MarketPrice(7, 0.5f, false), 213.225f, 1e-3f);
    EXPECT_NEAR(MarketPrice(7, 0.5f, true), 6.0f * (0.14875f * 120.0f + 40.0f), 1e-3f);
    // The fill is clamped to 0..1.
    EXPECT_FLOAT_EQ(MarketPrice(3, -2.0f, true), MarketPrice(3, 0.0f, true));
    EXPECT_FLOAT_EQ(MarketPrice(3, 5.0f, false), MarketPrice(3, 1.0f, false));
    EXPECT_FLOAT_EQ(MarketPrice(3, std::numeric_limits<float>::quiet_NaN(), false), MarketPrice(3, 0.0f, false));
    // Buying prices fall and selling prices rise as the stock empties.
    for (float fill = 0.0f; fill < 1.0f; fill += 0.125f) {
        // With either flag the price must be strictly higher at the lower fill. The step of 0.125
        // is exact in binary, so the last pair is 0.875 and 1.0; a step beyond 1.0 would be
        // clamped, give equal prices and fail.
        EXPECT_GT(MarketPrice(2, fill, false), MarketPrice(2, fill + 0.125f, false));
        EXPECT_GT(MarketPrice(2, fill, true), MarketPrice(2, fill + 0.125f, true));
    }
}

TEST(PriceTableTest, ColonySellPrice)
{
    EXPECT_EQ(ColonySellPrice(0, 100), 888);
    EXPECT_EQ(ColonySellPrice(0, 0), 0);
    EXPECT_EQ(ColonySellPrice(7, 10), 213);
    // At about 8.88 a unit these products do not fit an int, and the result has to stop at the
    // nearer int limit instead of wrapping.
    EXPECT_EQ(ColonySellPrice(0, INT_MAX), INT_MAX);
    EXPECT_EQ(ColonySellPrice(0, INT_MIN), INT_MIN);
}

}  // namespace
