#include "screens/community/CorpTeamColors.h"

#include <array>
#include <cstddef>

namespace CorpTeamColors {
namespace {

struct TeamRgb {
    uint8_t red, green, blue;
};

constexpr TeamRgb kWhite { 255, 255, 255 };

// Index 3 is white on purpose (it shares the fallback); index 5 is a magenta one step
// off the transparent key 0xFF00FF, so a swatch of it is never taken for a hole.
constexpr std::array<TeamRgb, kCount> kPalette { {
    { 105, 63, 25 },
    { 0, 0, 0 },
    { 150, 150, 150 },
    kWhite,
    { 127, 0, 0 },
    { 255, 0, 254 },
    { 127, 0, 255 },
    { 0, 35, 220 },
    { 0, 150, 255 },
    { 0, 200, 225 },
    { 0, 255, 127 },
    { 0, 153, 0 },
    { 127, 255, 0 },
    { 255, 255, 0 },
    { 255, 127, 0 },
    { 255, 0, 0 },
} };

const TeamRgb& Lookup(int32_t index)
{
    return index >= 0 && index < kCount ? kPalette[std::size_t(index)] : kWhite;
}

} // namespace

void CorpTeamColor(int32_t index, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    const TeamRgb& colour = Lookup(index);
    red = colour.red;
    green = colour.green;
    blue = colour.blue;
}

uint32_t CorpTeamPixel(int32_t index)
{
    const TeamRgb& colour = Lookup(index);
    return 0xFF000000u | uint32_t(colour.red) << 16 | uint32_t(colour.green) << 8 | colour.blue;
}

} // namespace CorpTeamColors
