/*
 * Maps one shared index space to colours, names and the next flag of a system. Fixed colours come
 * first, custom slots follow directly, and the marker colours lie apart from both, so Count covers
 * only flags.
 */
#include "hud/map/GalaxyFlagColors.h"

namespace GalaxyFlagColors {

uint32_t Rgb(int index, const std::vector<uint32_t>& custom)
{
    static constexpr uint32_t kFixed[kFixedColors] = {0, 0x0000EB, 0xEB0000, 0x00EB00, 0xEBEBEB, 0x00EBEB, 0xEBEB00, 0xEB00EB};
    if (index >= 0 && index < kFixedColors)
        return kFixed[index];
    // Index 10 is slot 2: the third custom colour, or black if the list holds only two. The mask
    // drops any alpha byte.
    if (index >= kFixedColors && index < kFixedColors + kMaxCustomColors) {
        const size_t slot = static_cast<size_t>(index - kFixedColors);
        return slot < custom.size() ? custom[slot] & 0xFFFFFFu : 0;
    }
    switch (index) {
    case kOwnColony:
        return 0xE26060;
    case kOwnColonyLevel8:
        return 0xD590BB;
    case kCorporateColony:
        return 0xC7AAFF;
    default:
        return 0;
    }
}

int Count(const std::vector<uint32_t>& custom)
{
    // Three custom colours give 11; a list longer than eight still gives 16.
    const size_t used = custom.size() < kMaxCustomColors ? custom.size() : kMaxCustomColors;
    return kFixedColors + static_cast<int>(used);
}

int NextFlag(int current, int color, int count)
{
    if (color != 0)
        return current == color ? 0 : color;
    // With a count of 11, flag 7 becomes 8 and flag 10 wraps to 0, as does a flag beyond the
    // count.
    return current + 1 < count ? current + 1 : 0;
}

std::string Name(int index)
{
    static const char* const kNames[] = {"blue", "red", "green", "white", "cyan", "yellow", "magenta"};
    return index >= 1 && index <= 7 ? kNames[index - 1] : "";
}

std::string ClearAllQuestion(int color)
{
    std::string text = "Captain, are you sure you want to clear all the ";
    if (color >= 1 && color <= 7)
        return text + Name(color) + " marking flags?";
    if (color == 0)
        return text + "marking flags of all colors?";
    return text + "marking flags of the selected color?";
}

}  // namespace GalaxyFlagColors
