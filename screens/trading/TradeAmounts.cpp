/*
 * Turns amounts, slider positions, credits and stock into the figures a trading panel or row
 * shows, keeping no state between calls. Amounts, prices and percentages drop their fraction
 * instead of rounding to nearest.
 */
#include "screens/trading/TradeAmounts.h"

#include "game/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TradeAmounts {

int32_t Clamp(int32_t amount, int32_t minimum, int32_t maximum)
{
    // The maximum is applied last, so it wins when the limits cross: amount 5 with minimum 10 and
    // maximum 3 gives 3.
    return std::min(maximum, std::max(amount, minimum));
}

int32_t StepDown(int32_t value, int32_t step)
{
    if (step < 1)
        step = 1;
    return value - value % step;
}

int32_t SliderAmount(float fraction, bool atStart, bool atEnd, int32_t minimum, int32_t maximum)
{
    if (atEnd)
        return maximum;
    // The extra 1 gives the maximum its own stretch of the slider: for 1 to 10 the span is 10, so
    // 0.5 gives 1 + 5 = 6 and 0.95 gives 10.
    const int64_t span = static_cast<int64_t>(maximum) + 1 - minimum;
    const double offset = std::trunc(static_cast<double>(span) * static_cast<double>(fraction));
    const int64_t amount = minimum + static_cast<int64_t>(offset);
    if (atStart || amount < minimum)
        return minimum;
    // A fraction of 1 without atEnd lands one past the maximum, which this cap takes back.
    return static_cast<int32_t>(std::min<int64_t>(amount, maximum));
}

float SliderFraction(int32_t amount, int32_t minimum, int32_t maximum)
{
    // No extra 1 here, so the maximum sits at exactly 1: amount 6 of 1 to 10 gives 5/9, which
    // SliderAmount turns back into 6.
    int64_t span = static_cast<int64_t>(maximum) - minimum;
    if (span < 1)
        span = 1;
    const double fraction = static_cast<double>(static_cast<int64_t>(amount) - minimum) / static_cast<double>(span);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

int64_t TotalPrice(int32_t amount, float unitPrice, int32_t priceStep)
{
    const double raw = static_cast<double>(std::max(amount, 1)) * static_cast<double>(unitPrice);
    constexpr double kMost = static_cast<double>(std::numeric_limits<int32_t>::max());
    // Clamped before the cast, since converting a double outside the integer's range is undefined.
    // For 3 units at 12.5 the raw 37.5 becomes 37, and a step of 5 makes it 35.
    int64_t total = static_cast<int64_t>(std::trunc(std::clamp(raw, -kMost, kMost)));
    const int64_t step = std::max(priceStep, 1);
    return total - total % step;
}

int32_t AffordableCap(int32_t credits, float unitPrice, int32_t freeCargoSpace)
{
    int32_t cap = std::max(freeCargoSpace, 0);
    const double price = std::trunc(static_cast<double>(unitPrice));
    // A price of 0.5 truncates to 0 and skips the division, leaving cargo space as the only limit.
    // With 1000 credits, a price of 12.9 and 50 free, 1000 / 12 gives 83 and the cap stays 50.
    if (price >= 1.0) {
        const double units = std::trunc(static_cast<double>(std::max(credits, 0)) / price);
        cap = static_cast<int32_t>(std::min(units, static_cast<double>(cap)));
    }
    return cap;
}

int32_t AffordableUnits(int32_t credits, int32_t unitPrice)
{
    if (unitPrice <= 0)
        return 0;
    return credits / unitPrice;
}

int32_t StockPercent(int32_t stock, int32_t base)
{
    if (stock < 1 || base <= 0)
        return 0;
    // Adding 1 before truncating keeps a tiny stock from showing 0: 1 of 1000 gives 1, 50 of 200
    // gives 26, and a full stock reaches 101, cut to 100.
    const double percent = std::trunc(static_cast<double>(stock) / static_cast<double>(base) * 100.0 + 1.0);
    return static_cast<int32_t>(std::min(percent, 100.0));
}

std::string RowPriceText(int32_t unitPrice, int32_t stock, int32_t base)
{
    // Built by appending rather than with operator+ or assignment from a literal: gcc 12
    // at -O3 warns falsely about overlapping copies in those forms.
    if (base < 0) {
        std::string text(1, '$');
        text.append(FormatNumber(unitPrice));
        return text;
    }
    std::string text = std::to_string(StockPercent(stock, base));
    text.push_back('%');
    return text;
}

}  // namespace TradeAmounts
