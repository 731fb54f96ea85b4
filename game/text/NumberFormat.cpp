#include "game/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kColouredDollar = "~{normal}~$~{prevcolor}~";
constexpr const char* kColouredSeparator = "~{normal}~,~{prevcolor}~";
constexpr const char* kIntClampColoured = "2~{normal}~,~{prevcolor}~000~{normal}~,~{prevcolor}~000~{normal}~,~{prevcolor}~000";
constexpr const char* kIntClampPlain = "2,000,000,000";
constexpr unsigned kIntClamp = 2000000000u;

// The widest a padded number may grow: the callers' buffers held 256 characters.
constexpr int kMaxWidth = 255;

// Writes the groups highest first: the first as a signed "%d", the rest as "%.3d".
std::string JoinGroups(const int* groups, int count, const char* separator)
{
    char text[24];
    std::snprintf(text, sizeof text, "%d", groups[0]);
    std::string result = text;
    for (int i = 1; i < count; ++i) {
        std::snprintf(text, sizeof text, "%.3d", groups[i]);
        result += separator;
        result += text;
    }
    return result;
}

// The first `digits` digits after the point of the decimal the float was meant to
// hold: the shortest decimal that reads back as the same float, cut (not rounded) and
// padded with zeros. The float's exact binary value would show 0.7f as 0.69999998...,
// one too low in the last digit a player reads.
std::string FractionDigits(float magnitude, int digits)
{
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed);
    const std::string_view shortest(text, written.ec == std::errc() ? size_t(written.ptr - text) : 0);
    const size_t point = shortest.find('.');
    std::string fraction(point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1, size_t(digits)));
    fraction.append(size_t(digits) - fraction.size(), '0');
    return fraction;
}

}  // namespace

std::string FormatNumber(int value, bool dollar, int width, bool colourTags, int extraBillions)
{
    std::string result;
    if (dollar)
        result = colourTags ? kColouredDollar : "$";

    const bool negative = value < 0;
    // Unsigned negation is defined for the most negative int, whose magnitude then
    // reaches the clamp like any other large amount.
    const unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (magnitude >= kIntClamp) {
        if (negative)
            result += "-";
        return result + (colourTags ? kIntClampColoured : kIntClampPlain);
    }

    const long long billions = static_cast<long long>(magnitude / 1000000000u) + extraBillions;
    const int millions = static_cast<int>(magnitude / 1000000u % 1000u);
    const int thousands = static_cast<int>(magnitude / 1000u % 1000u);
    const int units = static_cast<int>(magnitude % 1000u);
    int groups[4];
    int count;
    if (billions > 0) {
        groups[0] = static_cast<int>(billions % 1000);
        groups[1] = millions;
        groups[2] = thousands;
        groups[3] = units;
        count = 4;
    } else if (millions > 0) {
        groups[0] = millions;
        groups[1] = thousands;
        groups[2] = units;
        count = 3;
    } else if (thousands > 0) {
        groups[0] = thousands;
        groups[1] = units;
        count = 2;
    } else {
        groups[0] = units;
        count = 1;
    }
    if (negative)
        groups[0] = -groups[0];

    std::string number = JoinGroups(groups, count, colourTags ? kColouredSeparator : ",");
    if (!colourTags && width > static_cast<int>(number.size()))
        number.insert(0, std::min(width, kMaxWidth) - number.size(), ' ');
    return result + number;
}

std::string FormatDecimal(float value, int decimals, bool dollar, bool colourTags)
{
    const bool negative = value < 0;
    const double magnitude = std::fabs(static_cast<double>(value));
    // NaN fails this test as well and shows as the clamp rather than as garbage.
    if (!(magnitude < 1e9))
        return negative ? "-1,000,000,000" : "1,000,000,000";

    std::string prefix;
    if (dollar)
        prefix = colourTags ? kColouredDollar : "$";

    const int whole = static_cast<int>(magnitude);
    std::string fraction = "0";
    if (decimals > 0)  // at most nine digits, as many as a float can mean and more
        fraction = FractionDigits(std::fabs(value), std::min(decimals, 9));
    const int millions = whole / 1000000;
    const int thousands = whole / 1000 % 1000;
    const int units = whole % 1000;
    char text[48];
    if (millions >= 1)
        std::snprintf(text, sizeof text, "%d,%.3d,%.3d.", millions, thousands, units);
    else if (thousands >= 1)
        std::snprintf(text, sizeof text, "%d,%.3d.", thousands, units);
    else
        std::snprintf(text, sizeof text, "%d.", units);
    return prefix + (negative ? "-" : "") + text + fraction;
}
