/*
 * Splits a value into billions and a 32-bit rest, and orders and prints such splits.
 */
#include "screens/corporation/CorpRankValue.h"

#include <algorithm>
#include <climits>

namespace CorpRankValue {

namespace {

constexpr int64_t kBillion = 1000000000;

}  // namespace

Split FromUnits(int64_t units)
{
    if (units <= 0)
        return {};
    // 4,294,967,290 stays whole in low; one more gives 1 billion and 3,294,967,291.
    if (units <= static_cast<int64_t>(kMostLow))
        return Split {.low = static_cast<uint32_t>(units), .billions = 0};
    // The fewest billions that bring the rest down to kMostLow or below.
    int64_t billions = (units - static_cast<int64_t>(kMostLow) + kBillion - 1) / kBillion;
    // The largest 64-bit input needs over 9 billion billions, so the count is capped and low then
    // clamps to kMostLow.
    billions = std::min<int64_t>(billions, INT32_MAX);
    const int64_t low = std::clamp<int64_t>(units - billions * kBillion, 0, kMostLow);
    return Split {.low = static_cast<uint32_t>(low), .billions = static_cast<int32_t>(billions)};
}

// Comparing billions first is right only for splits from FromUnits, which uses the fewest billions
// possible.
bool Greater(const Split& a, const Split& b)
{
    if (a.billions != b.billions)
        return a.billions > b.billions;
    return a.low > b.low;
}

std::string Text(const Split& value)
{
    // At most about 2.1e18 plus 4.3e9: fits an unsigned 64-bit number.
    const uint64_t whole = static_cast<uint64_t>(std::max(value.billions, 0)) * static_cast<uint64_t>(kBillion) + value.low;
    std::string digits = std::to_string(whole);
    std::string text;
    // Ten digits lead with 1, "5,000,000,000"; six lead with 3, avoiding a comma in front.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        text += ',';
        text.append(digits, i, 3);
    }
    return text;
}

}  // namespace CorpRankValue
