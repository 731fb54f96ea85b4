#pragma once

#include <array>
#include <cstdint>

// The three linked attribute sliders of the character screens (charisma, dexterity,
// wisdom): each slider's fraction 0..0.999999 is worth 10 points over its track, and
// the three together must hold 15 points. After a move the sliders that are not held
// take up the difference, and the points are read back from the fractions with the
// leftover point or two given to the first attribute that can take it.
//
// A slider at its end cannot take more: it then counts as held too. When every
// attribute would leave its range by taking the leftover, the points stay as read and
// the thumbs go back to the points' places; nothing here fails otherwise.
struct AttributeBalance {
    static constexpr int32_t kTotalPoints = 15;
    static constexpr int32_t kMostPoints = 10;
    static constexpr float kTotalFraction = 1.5f;

    std::array<float, 3> fractions{};
    std::array<int32_t, 3> values{};
    // No attribute could take the leftover: `fractions` are the values' own places.
    bool thumbsReset = false;
};

// `fractions` as the sliders stand; `held` the slider being moved and those released
// less than two minutes ago.
AttributeBalance BalanceAttributes(const std::array<float, 3>& fractions, const std::array<bool, 3>& held);
