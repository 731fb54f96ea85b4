#pragma once

#include <array>
#include <cstdint>

// The fixed layout of the star field's nebulae: which picture of the nebula sprite
// each of the 100 entries shows and the table of places they are put at. The first 30
// places lie in the outer field, the others in the area the view usually shows.
namespace NebulaTables {

constexpr int kCount = 100;
// Entries from this one on may be hidden far from the ship; the first ones never.
constexpr int kAlwaysShown = 30;

struct Place {
    int32_t x;
    int32_t y;
};

extern const std::array<int32_t, kCount> Frames;
extern const std::array<Place, kCount> Places;

}  // namespace NebulaTables
