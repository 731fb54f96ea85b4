#pragma once

#include <cstdint>
#include <string>

// The value the corporation register ranks by, kept as whole billions and the rest
// below them so that values beyond 32 bits still sort and show exactly. The split is
// arithmetic, not a loop of subtractions, so even the largest value the protocol
// delivers takes constant time; a negative value counts as 0.
namespace CorpRankValue {

constexpr uint32_t kMostLow = 4294967290u;

struct Split {
    uint32_t low = 0;
    int32_t billions = 0;
};

// `units` is the value in ones (the server's millions already multiplied out).
Split FromUnits(int64_t units);
// Highest value first.
bool Greater(const Split& a, const Split& b);
// The whole value with comma groups ("5,000,000,000", "750,000").
std::string Text(const Split& value);

}  // namespace CorpRankValue
