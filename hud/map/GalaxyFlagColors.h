#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The colours of the galaxy map's flags and colony markers, and the rules of marking:
// seven fixed colours (1-7), up to eight custom colours of the player's own (8-15),
// and the three colony marker colours (100-102). Pure functions over the custom
// colour list (0xRRGGBB each); a colour index with nothing behind it is black, which
// the renderer never draws.
namespace GalaxyFlagColors {

constexpr int kFixedColors = 8;  // index 0 (no flag, or "all colours") and 1-7
constexpr int kMaxCustomColors = 8;
constexpr int kOwnColony = 100;
constexpr int kOwnColonyLevel8 = 101;
constexpr int kCorporateColony = 102;

// 0xRRGGBB of a flag or marker colour; 0 for none.
uint32_t Rgb(int index, const std::vector<uint32_t>& custom);
// The flag values in use: 0 .. count - 1.
int Count(const std::vector<uint32_t>& custom);
// The flag a system gets when marked with `color` while it carries `current`: the
// same colour again removes it; colour 0 cycles through every colour and back to none.
int NextFlag(int current, int color, int count);
// The name of a fixed colour 1-7 ("blue" ... "magenta"), "" for any other.
std::string Name(int index);
// The clear-flags confirmation's question for a marking colour.
std::string ClearAllQuestion(int color);

}  // namespace GalaxyFlagColors
