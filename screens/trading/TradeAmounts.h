#pragma once

#include <cstdint>
#include <string>

// The arithmetic of the shopkeeper panel and the item rows, apart from any window so
// that every rule can be checked on its own: clamping an amount to its limits,
// turning a slider position into an amount and back, the total price shown for an
// amount, the cap on what the player can afford and carry, and the stock percentage
// of a row. Prices, steps and bases come from the server or the screens; a zero or
// negative divisor never divides (the rule that needs it answers as if it had no
// limit from that side), and sums that can pass 32 bits are made in 64.
namespace TradeAmounts {

// min(maximum, max(amount, minimum)).
int32_t Clamp(int32_t amount, int32_t minimum, int32_t maximum);
// value rounded down to a multiple of step; a step below 1 counts as 1.
int32_t StepDown(int32_t value, int32_t step);
// The amount for a slider fraction: the maximum at the right end, the minimum at the
// left end or below it, else minimum + trunc((maximum + 1 - minimum) x fraction).
int32_t SliderAmount(float fraction, bool atStart, bool atEnd, int32_t minimum, int32_t maximum);
// Where the thumb sits for an amount: (amount - minimum) / (maximum - minimum), with a
// span below 1 counted as 1, held to 0..1.
float SliderFraction(int32_t amount, int32_t minimum, int32_t maximum);
// max(amount, 1) x unit price, truncated and rounded down to the price step (a step
// below 1 counts as 1), held to what 32 bits hold.
int64_t TotalPrice(int32_t amount, float unitPrice, int32_t priceStep);
// The largest amount the player can pay for and carry: credits / trunc(unit price)
// and the free cargo space (negative counts as 0). A price that truncates to 0 or
// less sets no money limit.
int32_t AffordableCap(int32_t credits, float unitPrice, int32_t freeCargoSpace);
// Units of a unit price the credits pay for (integer division); a price of 0 or less
// pays for none, so such an item never shows as affordable.
int32_t AffordableUnits(int32_t credits, int32_t unitPrice);
// A row's stock as a share of its base: min(trunc(stock / base x 100 + 1), 100), 0
// when the stock is below 1 or the base is not positive.
int32_t StockPercent(int32_t stock, int32_t base);
// The price column of an item row: "$" and the grouped unit price in money mode
// (a negative base), else the stock percentage with "%".
std::string RowPriceText(int32_t unitPrice, int32_t stock, int32_t base);

}  // namespace TradeAmounts
