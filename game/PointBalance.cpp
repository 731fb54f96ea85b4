/*
 * Brings a list of values to a wanted total one point at a time. Each round picks an unlocked
 * entry, then lowers it, raises it, or changes a lock when it cannot move, and ends the loop once
 * the sum and every entry's range are right. The helper class works on the caller's own arrays
 * through spans, so changed values and lock flags remain there after success and failure alike.
 */
#include "game/PointBalance.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMaxRounds = 10000;

class Balancer {
public:
    // The lock span is cut to the length of the values member, so values must stay declared before
    // locked: members are initialized in declaration order.
    Balancer(std::span<int> values, std::span<bool> locked, int total, int minimum, int maximum)
        : values(values.first(std::min(values.size(), locked.size())))
        , locked(locked.first(this->values.size()))
        , total(total)
        , minimum(minimum)
        , maximum(maximum)
    {
    }

    bool Balanced() const { return Sum() == total && !AnyAbove() && !AnyBelow(); }
    // A right sum is not enough: one entry above the maximum also counts as too high.
    // BalancePoints asks this before TooLow, so lowering goes first when both are true.
    bool TooHigh() const { return Sum() > total || AnyAbove(); }
    bool TooLow() const { return Sum() < total || AnyBelow(); }

    // An unlocked entry drawn with a chance proportional to its value, or the largest
    // unlocked entry when the draw lands on none; -1 when every entry is locked.
    int PickUnlocked() const
    {
        int64_t weight = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            if (!locked[i] && values[i] > 0)
                weight += values[i];
        }
        if (weight > 0) {
            // With unlocked values 2, 3 and 5, a draw of 4 passes the first entry, leaves 2, and
            // lands on the second. Zero and negative entries carry no weight.
            int64_t draw = Brisk::RandomBelow(static_cast<uint32_t>(std::min<int64_t>(weight, UINT32_MAX)));
            for (size_t i = 0; i < values.size(); ++i) {
                if (locked[i] || values[i] <= 0)
                    continue;
                if (draw < values[i])
                    return static_cast<int>(i);
                draw -= values[i];
            }
        }
        // Lets entries that are all zero still be raised; equal values go to the first.
        return LargestWhere(false);
    }

    // The largest entry whose lock flag equals the given one; -1 when there is none.
    int LargestWhere(bool isLocked) const
    {
        int best = -1;
        for (size_t i = 0; i < values.size(); ++i) {
            if (locked[i] == isLocked && (best < 0 || values[i] > values[static_cast<size_t>(best)]))
                best = static_cast<int>(i);
        }
        return best;
    }

    bool AllLocked() const
    {
        return std::all_of(locked.begin(), locked.end(), [](bool flag) { return flag; });
    }

    std::span<int> values;
    std::span<bool> locked;

private:
    int64_t Sum() const
    {
        int64_t sum = 0;
        for (int value : values)
            sum += value;
        return sum;
    }
    bool AnyAbove() const
    {
        return std::any_of(values.begin(), values.end(), [this](int value) { return value > maximum; });
    }
    bool AnyBelow() const
    {
        return std::any_of(values.begin(), values.end(), [this](int value) { return value < minimum; });
    }

    int64_t total;
    int minimum;
    int maximum;
};

}  // namespace

bool BalancePoints(std::span<int> values, std::span<bool> locked, int total, int minimum, int maximum, bool allowUnlock)
{
    Balancer balancer(values, locked, total, minimum, maximum);
    if (balancer.Balanced())
        return true;
    for (int round = 0; round < kMaxRounds; ++round) {
        const int picked = balancer.PickUnlocked();
        if (balancer.TooHigh()) {
            if (picked >= 0 && balancer.values[static_cast<size_t>(picked)] > minimum) {
                --balancer.values[static_cast<size_t>(picked)];
            } else {
                // A pick that cannot go lower ends the call unless allowUnlock frees a locked
                // entry. Such a round moves no point.
                const int unlock = allowUnlock ? balancer.LargestWhere(true) : -1;
                if (unlock < 0)
                    return false;
                balancer.locked[static_cast<size_t>(unlock)] = false;
            }
        } else if (balancer.TooLow()) {
            if (picked < 0)
                return false;
            if (balancer.values[static_cast<size_t>(picked)] < maximum) {
                ++balancer.values[static_cast<size_t>(picked)];
            } else {
                // Locking a full entry keeps later picks away from it, so the remaining points go
                // to the others.
                balancer.locked[static_cast<size_t>(picked)] = true;
                if (balancer.AllLocked())
                    return false;
            }
        }
        if (balancer.Balanced())
            return true;
    }
    return false;
}
