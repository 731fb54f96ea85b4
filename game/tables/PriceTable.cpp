/*
 * Builds the table of base prices and factory recipes, answers price and recipe lookups, and
 * computes market prices from stock levels. The constructor fills the arrays once, layering broad
 * defaults first and specific values over them. Lookups check the code before indexing, and
 * resource items bypass the price table for a formula. The market functions use no table and
 * depend only on their arguments.
 */
#include "game/tables/PriceTable.h"

#include "engine/core/MathUtil.h"
#include "game/tables/ItemCode.h"

#include <algorithm>

namespace {

// Codes 0..20 for the duration rule; code 6 (Biodome Kit) is computed, 0 and any
// code without its own value cost 5.
constexpr std::array<int32_t, 21> kHardwarePrices = {
    5, 150000, 50000, 15000, 100000, 500, 0, 50000, 125000, 5, 5,
    1000, 750000, 375000, 3000000, 15000, 120000, 800000, 1500000, 500000, 1000000,
};

constexpr std::array<int32_t, 16> kHullPrices = {
    1000, 128000, 174000, 800000, 1550000, 360000, 121000, 380000, 112000, 375000, 149000, 425000, 145000, 580000,
    1000000, 1180000,
};

constexpr std::array<int32_t, 15> kSpecialPrices = {
    500000, 500000, 900000, 600000, 600000, 1300000, 1600000, 1700000, 850000, 450000, 400000, 400000, 400000, 600000,
    200000,
};

constexpr std::array<int32_t, 8> kAugmentPrices = {3000000, 6000000, 4000000, 500000, 700000, 3500000, 5000000, 9000000};

// Where each goods index (Metal Ore, Anaerobes, Medicine, Organics, Oil, Uranium,
// Equipment, Spice) is kept in a recipe.
constexpr std::array<int, 8> kRecipeSlot = {0, 1, 3, 2, 4, 6, 5, 7};

constexpr float kMarketLow = 10.0f;
constexpr float kMarketMiddle = 40.0f;
constexpr float kMarketHigh = 160.0f;

// Out-of-range grades are pulled to the nearest end, so a price is multiplied by 100 at most.
int ClampGrade(int grade)
{
    return std::clamp(grade, 0, 2);
}

}  // namespace

PriceTable::PriceTable()
{
    for (Recipe& recipe : recipes)
        recipe.fill(0);
    // BuildTable reads the duration, so it has to be set first.
    duration = DefaultDuration;
    BuildTable();
}

void PriceTable::BuildTable()
{
    // Whole days, rounded down and capped at 15; the default 259200 seconds make 3 days.
    const int32_t days = std::min(duration / 86400, 15);
    for (int code = 0; code <= 20; ++code)
        prices[code] = kHardwarePrices[code];
    // For 3 days this is (3 * 11 + 15) * 5000 = 240000; at 15 days the price also triples. It must
    // follow the copy above, which puts 0 here.
    prices[ItemCode::BiodomeKit] = (days * (days + 8) + 15) * 5000 * (days >= 15 ? 3 : 1);
    prices[ItemCode::Shield] = 4;
    prices[ItemCode::CargoHold] = 5000;

    // A default for the whole range; the lines below overwrite parts of it and so must stay after
    // it.
    for (int code = 21; code <= 173; ++code)
        prices[code] = 10000;
    prices[ItemCode::SurfaceMissilesHardware] = 5000;
    // Sixteen hull prices land on codes 36..51.
    std::copy(kHullPrices.begin(), kHullPrices.end(), prices.begin() + 36);
    std::fill(prices.begin() + 62, prices.begin() + 74, 500000);
    // Fifteen values land on codes 79..93.
    std::copy(kSpecialPrices.begin(), kSpecialPrices.end(), prices.begin() + 79);
    prices[ItemCode::ProximityWarp] = 1000000;
    std::fill(prices.begin() + 114, prices.begin() + 123, 10);
    std::copy(kAugmentPrices.begin(), kAugmentPrices.end(), prices.begin() + 144);
    prices[152] = 10000000;
    prices[153] = 10000000;
    std::fill(prices.begin() + 174, prices.end(), 0);

    // Storage order: Metal Ore, Anaerobes, Organics, Medicine, Oil, Equipment, Uranium, Spice.
    recipes[ItemCode::Nuke] = {0, 0, 0, 0, 0, 15, 10, 0};
    recipes[ItemCode::Negotiator] = {0, 0, 0, 0, 0, 6, 3, 0};
    recipes[ItemCode::Mine] = {0, 0, 0, 0, 0, 4, 0, 0};
    recipes[ItemCode::CompoundMine] = {0, 0, 0, 0, 0, 20, 15, 0};
    recipes[ItemCode::FlakCannon] = {20, 0, 0, 0, 0, 15, 5, 0};
    recipes[ItemCode::LaserCannon] = {35, 0, 0, 0, 0, 30, 15, 0};
}

int PriceTable::ScaledPrice(int code, int grade) const
{
    if (!IsValidPriceIndex(code))
        return -1;
    int price = prices[static_cast<size_t>(code)];
    // The largest table price, 10000000, reaches 1000000000 at grade 2, which still fits an int; a
    // dearer item could overflow.
    for (int step = ClampGrade(grade); step > 0; --step)
        price *= 10;
    return price;
}

int PriceTable::BasePrice(int code, int grade) const
{
    // The grade plays no part here. The formula gives 300 for code 114 and 375 for code 115.
    if (IsResourceItem(code))
        return (code - 114) * (code - 112) * 25 + 300;
    return ScaledPrice(code, grade);
}

PriceTable::Recipe PriceTable::GetRecipe(int code) const
{
    return IsValidPriceIndex(code) ? recipes[static_cast<size_t>(code)] : Recipe {};
}

int PriceTable::RecipeAmount(const Recipe& recipe, int goodsIndex)
{
    if (goodsIndex < 0 || goodsIndex >= static_cast<int>(kRecipeSlot.size()))
        return 0;
    // The two orders differ, so the index is translated: goods index 5 (Uranium) reads slot 6,
    // which is 10 for the Nuke.
    return recipe[static_cast<size_t>(kRecipeSlot[static_cast<size_t>(goodsIndex)])];
}

void PriceTable::SetDuration(int seconds)
{
    duration = seconds < 0 || seconds > MaxDuration ? MaxDuration : seconds;
}

float MarketPrice(int goodsIndex, float fill, bool selling)
{
    // Written so that NaN lands on an empty stock.
    const float x = fill > 0.0f ? std::min(fill, 1.0f) : 0.0f;
    // The weights add up to 1, so the curve runs from 0 at t = 0 to 1 at t = 1. The selling level
    // thus falls from 160 with an empty stock to 40 with a full one, and the buying level from 40
    // to 10.
    auto curve = [](float t) { return 0.85f * t * t * t + 0.13f * t * t + 0.02f * t; };
    const float level = selling ? curve(1.0f - x) * (kMarketHigh - kMarketMiddle) + kMarketMiddle
                                : kMarketMiddle - curve(x) * (kMarketMiddle - kMarketLow);
    // The goods factor grows from 2.5 for index 0 to 6 for index 7.
    return (static_cast<float>(goodsIndex) + 5.0f) * 0.5f * level;
}

int ColonySellPrice(int goodsIndex, int colonyValue)
{
    // Uses the buying price of a half-full stock. Goods index 0 with value 10 comes to about 88.8
    // before the conversion to int.
    return Brisk::SaturatingInt(MarketPrice(goodsIndex, 0.5f, false) * (static_cast<float>(colonyValue) * 0.1f));
}
