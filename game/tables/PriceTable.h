#pragma once

#include <array>
#include <cstdint>

// The base price of every item code and the goods that the colony weapons factory
// needs to build each item; one instance lives in the client object. A grade (clamped
// to 0..2) multiplies a price by ten per step; goods have a price formula of their own.
// Codes outside 0..203 are answered with -1 (prices) or an empty recipe, never looked up.
class PriceTable {
public:
    // Goods amounts of one recipe, in storage order: Metal Ore, Anaerobes, Organics,
    // Medicine, Oil, Equipment, Uranium, Spice. Read them with RecipeAmount.
    using Recipe = std::array<int32_t, 8>;

    static constexpr int32_t DefaultDuration = 259200;
    static constexpr int32_t MaxDuration = 1296000;

    PriceTable();

    int ScaledPrice(int code, int grade) const;
    int BasePrice(int code, int grade) const;
    Recipe GetRecipe(int code) const;
    // The amount of goods index 0..7 (Metal Ore, Anaerobes, Medicine, Organics, Oil,
    // Uranium, Equipment, Spice); 0 for any other index.
    static int RecipeAmount(const Recipe& recipe, int goodsIndex);

    // The galaxy's game length in seconds; outside 0..1,296,000 stores 1,296,000.
    void SetDuration(int seconds);
    int32_t GetDuration() const { return duration; }

private:
    void BuildTable();

    std::array<int32_t, 204> prices {};
    std::array<Recipe, 204> recipes {};
    int32_t duration = DefaultDuration;
};

// The market curve of goods at a station: fill is how full the stock is (0..1);
// selling is the station's selling price, else its buying price.
float MarketPrice(int goodsIndex, float fill, bool selling);

// What a colony pays for goods of the given value.
int ColonySellPrice(int goodsIndex, int colonyValue);
