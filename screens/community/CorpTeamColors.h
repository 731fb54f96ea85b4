#pragma once

#include <cstdint>

// The sixteen team colours a corporation paints its logo with, by palette index. The
// table has no row of its own for index 3: it is the white that every index outside
// the table gives, so a damaged or unknown index from the server still draws.
namespace CorpTeamColors {

// How many rows the colour lists show (indices 0 to 15).
constexpr int32_t kCount = 16;

void CorpTeamColor(int32_t index, uint8_t& red, uint8_t& green, uint8_t& blue);

// The same colour as an opaque 0xFFRRGGBB pixel.
uint32_t CorpTeamPixel(int32_t index);

} // namespace CorpTeamColors
