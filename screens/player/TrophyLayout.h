#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Where the character profile draws its trophy cups: the award ids counted by kind
// (ids 1, 4, ..., 40 are kind 0; 2, 5, ..., 41 kind 1; 3, 6, ..., 42 kind 2; any other
// id is no cup), at most 25 cups a kind. Each kind fills a band 58.55856 pixels wide,
// its cups running diagonally from the band's right edge towards its left and 32
// pixels down in all. The placements come in drawing order: from the top row down,
// and within a row from kind 2 to kind 0. Pure; every award list has an answer.
namespace TrophyLayout {

constexpr int32_t kKinds = 3;
constexpr int32_t kMostCups = 25;
constexpr int32_t kLastCupAward = 42;

struct Cup {
    int32_t kind = 0;
    // From the profile frame's top-left corner.
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Cup&) const = default;
};

// The cups of each kind, each capped at 25.
std::array<int32_t, kKinds> CountCups(const std::vector<int32_t>& awards);

std::vector<Cup> Place(const std::vector<int32_t>& awards);

}  // namespace TrophyLayout
