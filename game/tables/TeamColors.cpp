/*
 * Picks a team's base colour, then darkens all three channels by one common fraction and packs
 * them into a single value.
 */
#include "game/tables/TeamColors.h"

#include "engine/gfx/ColorMath.h"

#include <array>

namespace {

struct Rgb {
    uint32_t red, green, blue;
};

// Teams 1..15.
constexpr std::array<Rgb, 15> kTeams = {{
    {225, 0, 0}, {0, 135, 225}, {225, 225, 0}, {0, 200, 0}, {75, 75, 75}, {225, 107, 0},
    {0, 215, 215}, {225, 0, 224}, {190, 0, 80}, {190, 168, 90}, {0, 225, 107}, {143, 143, 143}, {107, 225, 0},
    {107, 0, 225}, {66, 92, 225},
}};

constexpr Rgb kOtherTeams = {190, 190, 190};
constexpr Rgb kVisibleBlack = {110, 110, 110};
constexpr int kBlackTeam = 5;

}  // namespace

uint32_t TeamColor(int team, uint32_t flags, bool greyFlag)
{
    Rgb colour = team >= 1 && team <= static_cast<int>(kTeams.size()) ? kTeams[static_cast<size_t>(team - 1)] : kOtherTeams;
    // The swap comes before the darkening, so the lighter grey is dimmed too: 110 becomes 73 at
    // two thirds.
    if (greyFlag && team == kBlackTeam)
        colour = kVisibleBlack;
    uint32_t numerator = 1;
    uint32_t denominator = 1;
    // Bit 1 is tested first and wins when both bits are set.
    if (flags & 2u) {
        numerator = 2;
        denominator = 3;
    } else if (flags & 1u) {
        numerator = 3;
        denominator = 4;
    }
    // Multiplying before dividing keeps the integer fraction from becoming 0: 225 * 3 / 4 gives
    // 168.
    return Brisk::RgbColor(uint8_t(colour.red * numerator / denominator), uint8_t(colour.green * numerator / denominator),
                           uint8_t(colour.blue * numerator / denominator));
}
