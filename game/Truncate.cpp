/*
 * Saturating conversion; NaN goes first because it would fail both range comparisons and reach the
 * cast.
 */
#include "game/Truncate.h"

#include <climits>

int TruncateToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}
