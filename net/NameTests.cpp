/*
 * Judges character names by their likeness to staff names. IsReservedName first scores the name
 * against each full staff name, then searches a lower-case copy for forbidden fragments, which
 * catches them anywhere in the name.
 */
#include "net/NameTests.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Our staff handles and the look-alikes players would try: digits for letters,
// leading dots and dashes.
constexpr std::array<std::string_view, 17> kStaffNames = {
    "Warden",
    "W4rden",
    "Ward3n",
    "W4rd3n",
    ".Warden",
    "-Warden",
    "Archon",
    "Arch0n",
    "4rchon",
    "4rch0n",
    ".Archon",
    "-Archon",
    "Custos",
    "Cust0s",
    "Cu5t05",
    ".Custos",
    "-Custos",
};
constexpr std::array<std::string_view, 6> kStaffStems = { "warden", "w4rd", "archon", "arch0", "custos", "cust0" };
constexpr int kReservedBelow = 70;
constexpr size_t kMaxNameCopy = 253;

// Changes only A to Z, so the result does not depend on the locale.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

int NameDifferenceScore(std::string_view name, std::string_view reference)
{
    if (name.size() >= 256 || reference.size() >= 256)
        return 0;
    std::string a = Lower(name);
    std::string b = Lower(reference);
    int n = static_cast<int>(a.size());
    int r = static_cast<int>(b.size());
    int score = 1;
    for (int i = 0; i < std::min(n, r); ++i) {
        if (a[i] == b[i])
            continue;
        // Early differences cost far more. Against "Warden", "W4rden" differs at index 1: weight
        // 11 - 2 = 9, score 1 + 512 + 7 = 520. "Warder" differs at index 5: weight 1, score 10.
        int weight = std::min(16, n + 5) - 2 * i;
        bool swapped
            = (i > 0 && (a[i] == b[i - 1] || a[i - 1] == b[i])) || (i + 1 < r && a[i] == b[i + 1]) || (i + 1 < n && a[i + 1] == b[i]);
        if (swapped)
            weight >>= 1;
        score += (1 << std::clamp(weight, 0, 25)) + 7;
    }
    // Only missing length costs: "Ward" against "Warden" adds 9 * 2 = 18, while "Warden12" still
    // scores 1.
    if (r > n)
        score += std::max(5, 13 - n) * std::min(12, r - n);
    return score;
}

bool IsReservedName(std::string_view name)
{
    for (std::string_view staff : kStaffNames) {
        // A name of 256 characters or more scores 0 and is therefore refused here too.
        if (NameDifferenceScore(name, staff) < kReservedBelow)
            return false;
    }
    std::string copy = Lower(name.substr(0, std::min(name.size(), kMaxNameCopy)));
    if (copy.find("admin") != std::string::npos)
        return false;
    return std::none_of(
        kStaffStems.begin(), kStaffStems.end(), [&copy](std::string_view stem) { return copy.find(stem) != std::string::npos; });
}

bool IsAllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
