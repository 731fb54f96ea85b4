#pragma once

#include <span>

// Keeps a set of values (ability points, workforce percentages) at a fixed total by
// moving single points between the entries that are not locked, picked at random from
// the main generator with a chance proportional to their values. It gives up after
// 10000 rounds, or when no entry can move; then it answers false and the values are
// left where the rounds brought them (callers keep their old values on false).

// values and locked have one entry per value (extra entries of the longer are ignored).
// A locked entry is never changed; with allowUnlock the largest locked entry is
// unlocked when the total is too high and no unlocked entry can go lower.
bool BalancePoints(std::span<int> values, std::span<bool> locked, int total, int minimum, int maximum, bool allowUnlock);
