/*
 * Turns a menu choice into an Outcome without changing anything itself, so the caller has to act
 * on the result. Choose starts from an outcome of kind Nothing and fills in only the fields its
 * kind needs; a choice that does not apply either stays Nothing or becomes a Refuse with a text to
 * show. Colours chosen in the picker come back later through the two command builders.
 */
#include "hud/map/GalaxyFlagMenu.h"

#include "hud/map/GalaxyFlagColors.h"

namespace GalaxyFlagMenu {

namespace {

// Decimal red, green and blue separated by spaces: 0xEB0080 becomes "235 0 128".
std::string GalaxyFlagMenuRgb(uint32_t rgb)
{
    return std::to_string((rgb >> 16) & 0xFF) + " " + std::to_string((rgb >> 8) & 0xFF) + " " + std::to_string(rgb & 0xFF);
}

// The upper bound follows the list: with two custom colours only 8 and 9 pass.
bool IsCustomRow(int color, const std::vector<uint32_t>& custom)
{
    return color >= GalaxyFlagColors::kFixedColors && color < GalaxyFlagColors::Count(custom);
}

}  // namespace

std::vector<std::string> Entries()
{
    // The order must match the Entry values, because Choose takes an entry by its number.
    return {"Clear All", "Show/Hide This Color", "Add a Color", "Change This Color", "Remove This Color"};
}

Outcome Choose(int entry, int color, const std::vector<uint32_t>& custom, int systemsWithColor)
{
    Outcome outcome;
    switch (entry) {
    case ClearAll:
        outcome.kind = Outcome::AskClear;
        outcome.text = GalaxyFlagColors::ClearAllQuestion(color);
        break;
    case ShowHideColor:
        // Colour 0 stands for all flags and so switches the whole display rather than one row. An
        // index past the last colour is ignored.
        if (color == 0) {
            outcome.kind = Outcome::ToggleFlags;
        } else if (color > 0 && color < GalaxyFlagColors::Count(custom)) {
            outcome.kind = Outcome::ToggleRow;
            outcome.row = color;
        }
        break;
    case AddColor:
        if (custom.size() >= GalaxyFlagColors::kMaxCustomColors) {
            outcome.kind = Outcome::Refuse;
            outcome.text = "You must remove a custom flag color before adding another one (maximum of 8).";
        } else {
            outcome.kind = Outcome::PickNewColor;
            outcome.text = "Choose a color for your new custom flag type! You can have up to 8 custom flag colors. You have " +
                           std::to_string(custom.size()) + " custom colors currently.";
        }
        break;
    case ChangeColor:
        // A fixed colour has no custom slot to change.
        if (IsCustomRow(color, custom)) {
            outcome.kind = Outcome::PickChangedColor;
            outcome.text = "Change the color of these flags.";
            // Commands and the picker count custom colours from slot 0, so colour 10 is slot 2.
            outcome.row = color - GalaxyFlagColors::kFixedColors;
            outcome.startColor = 0xFF000000u | GalaxyFlagColors::Rgb(color, custom);
        }
        break;
    case RemoveColor:
        // Refusal is the starting answer, and only the last branch replaces it. The custom check
        // comes first, so a fixed colour gets its own message even while systems carry it.
        outcome.kind = Outcome::Refuse;
        if (!IsCustomRow(color, custom)) {
            outcome.text = "This color can't be removed.";
        } else if (systemsWithColor > 0) {
            outcome.text = "Can't remove a flag color without clearing all flags of that color first.";
        } else {
            outcome.kind = Outcome::SendCommand;
            outcome.text = "/removeflagcolor " + std::to_string(color - GalaxyFlagColors::kFixedColors);
            // The row above takes the selection, since the removed one goes away: removing colour
            // 9 sends slot 1 and selects row 8.
            outcome.row = color - 1 > 0 ? color - 1 : 0;
        }
        break;
    default:
        break;
    }
    return outcome;
}

std::string AddColorCommand(uint32_t rgb)
{
    return "/addflagcolor " + GalaxyFlagMenuRgb(rgb);
}

std::string ChangeColorCommand(int slot, uint32_t rgb)
{
    return "/changeflagcolor " + std::to_string(slot) + " " + GalaxyFlagMenuRgb(rgb);
}

}  // namespace GalaxyFlagMenu
