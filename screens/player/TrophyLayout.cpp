/*
 * Turns a list of award ids into trophy cup positions: CountCups tallies them by kind, then Place
 * spaces each kind over its band and keeps the result sorted by SortKey as it inserts.
 */
#include "screens/player/TrophyLayout.h"

#include <algorithm>

namespace TrophyLayout {

namespace {

constexpr float kBandWidth = 58.55856f;
constexpr float kBandLeft = 592.0f;
constexpr float kDrop = 32.0f;
constexpr float kTop = 446.0f;

// Rows first, then kind 2 before kind 0 within a row.
int32_t SortKey(const Cup& cup)
{
    // One row down adds 5, more than the largest kind (2) can take off, so y always outranks kind.
    return 5 * cup.y - cup.kind;
}

}  // namespace

std::array<int32_t, kKinds> CountCups(const std::vector<int32_t>& awards)
{
    std::array<int32_t, kKinds> counts{};
    for (int32_t award : awards) {
        // Award 4 gives (4 - 1) % 3 = kind 0, and a repeated id counts again.
        if (award >= 1 && award <= kLastCupAward)
            ++counts[size_t((award - 1) % kKinds)];
    }
    for (int32_t& count : counts)
        count = std::min(count, kMostCups);
    return counts;
}

std::vector<Cup> Place(const std::vector<int32_t>& awards)
{
    const std::array<int32_t, kKinds> counts = CountCups(awards);
    std::vector<Cup> cups;
    for (int32_t i = 0; i < kMostCups; ++i) {
        for (int32_t kind = kKinds - 1; kind >= 0; --kind) {
            const int32_t n = counts[size_t(kind)];
            // This also skips empty kinds, so the divisions by n below never see 0.
            if (n <= i)
                continue;
            const float step = float(i + 1);
            Cup cup;
            cup.kind = kind;
            // A lone cup of kind 0 gets step 1 of 1: x = 592, y = 478.
            cup.x = static_cast<int32_t>(float(kind + 1) * kBandWidth + kBandLeft - kBandWidth / float(n) * step);
            cup.y = static_cast<int32_t>(kDrop / float(n) * step + kTop);
            // Before the first placement that sorts after it; equal keys keep the
            // earlier placement first.
            const auto place = std::find_if(cups.begin(), cups.end(),
                                            [&cup](const Cup& other) { return SortKey(other) > SortKey(cup); });
            cups.insert(place, cup);
        }
    }
    return cups;
}

}  // namespace TrophyLayout
