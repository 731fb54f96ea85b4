/*
 * Shares the missing or surplus fraction among the sliders that can still move, then reads whole
 * points back from the fractions and places the leftover so that they add up to 15 where the
 * ranges allow it.
 */
#include "screens/player/AttributeBalance.h"

#include "ui/widgets/SliderWnd.h"

#include <algorithm>

namespace {

constexpr float kNearlyFull = 0.999f;
constexpr float kNearlyEmpty = 0.0001f;

float ClampFraction(float fraction)
{
    return std::clamp(fraction, 0.0f, SliderWnd::kMostFraction);
}

bool InRange(int32_t value)
{
    return value >= 0 && value <= AttributeBalance::kMostPoints;
}

}  // namespace

AttributeBalance BalanceAttributes(const std::array<float, 3>& fractions, const std::array<bool, 3>& held)
{
    AttributeBalance result;
    result.fractions = fractions;
    std::array<float, 3>& f = result.fractions;
    const float gap = AttributeBalance::kTotalFraction - (f[0] + f[1] + f[2]);

    std::array<bool, 3> locked = held;
    for (size_t i = 0; i < 3; ++i) {
        // Tested with the whole gap: at 0.9 with a gap of 0.2 a slider would pass its end, so it
        // counts as held.
        if ((gap > 0.0f && f[i] + gap > kNearlyFull) || (gap <= 0.0f && f[i] + gap < kNearlyEmpty))
            locked[i] = true;
    }
    const auto freeCount = std::count(locked.begin(), locked.end(), false);
    if (freeCount == 1) {
        f[size_t(std::find(locked.begin(), locked.end(), false) - locked.begin())] += gap;
    } else {
        // With none or two free, the first held slider decides which two share it.
        const float half = gap * 0.5f;
        // The first slider moved to 0.7 beside two at 0.5 gives a gap of -0.2: the others drop to
        // 0.4, and the points are 7, 4 and 4.
        if (locked[0]) {
            f[1] += half;
            f[2] += half;
        } else if (locked[1]) {
            f[0] += half;
            f[2] += half;
        } else {
            f[0] += half;
            f[1] += half;
        }
    }

    std::array<int32_t, 3>& v = result.values;
    for (size_t i = 0; i < 3; ++i) {
        f[i] = ClampFraction(f[i]);
        v[i] = std::clamp(int32_t(f[i] * 11.0f), 0, AttributeBalance::kMostPoints);
    }
    // Rounding down can miss the total: 0.37, 0.37 and 0.76 read as 4, 4 and 8, a leftover of -1.
    const int32_t leftover = AttributeBalance::kTotalPoints - (v[0] + v[1] + v[2]);
    if (leftover == 0)
        return result;
    // A free attribute takes the leftover first; a held one only when no free one can.
    for (bool mustBeFree : {true, false}) {
        for (size_t i = 0; i < 3; ++i) {
            if ((!mustBeFree || !locked[i]) && InRange(v[i] + leftover)) {
                v[i] += leftover;
                return result;
            }
        }
    }
    result.thumbsReset = true;
    for (size_t i = 0; i < 3; ++i)
        f[i] = float(v[i]) / 10.0f;
    return result;
}
