// The galaxy map's "..." flag menu: what each entry does for the marking colour, the
// refusals the chat bar shows, and the slash commands the colour picker's answers send.
#include "hud/map/GalaxyFlagMenu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace FileGalaxyFlagMenuTest {
namespace {

using GalaxyFlagMenu::Outcome;

struct Case {
    const char* name;
    int entry;
    // Colour 0 stands for all colours, 1 to 7 are fixed, and custom ones start at 8, so colour 9
    // is index 1 in the custom list. With two custom colours, 10 would need index 2 and counts as
    // not received yet.
    int color;
    size_t customCount;
    // Decides only removal here: 4 systems in use refuse it, while clearing blue with 3 still just
    // asks.
    int systemsWithColor;
    Outcome::Kind kind;
    const char* text;
    // The meaning depends on the kind: the colour itself for ToggleRow (2 for red), the custom
    // index for PickChangedColor (1 for colour 9), and 8 after removing colour 9, whose command
    // carries index 1 instead. It is -1 in the other outcomes.
    int row;
};

TEST(GalaxyFlagMenuTest, EachEntryDecidesForTheMarkingColour)
{
    const Case cases[] = {
        {"clear blue", GalaxyFlagMenu::ClearAll, 1, 0, 3, Outcome::AskClear,
         "Captain, are you sure you want to clear all the blue marking flags?", -1},
        {"clear every colour", GalaxyFlagMenu::ClearAll, 0, 0, 0, Outcome::AskClear,
         "Captain, are you sure you want to clear all the marking flags of all colors?", -1},
        {"clear a custom colour", GalaxyFlagMenu::ClearAll, 9, 2, 0, Outcome::AskClear,
         "Captain, are you sure you want to clear all the marking flags of the selected color?", -1},
        {"show/hide all", GalaxyFlagMenu::ShowHideColor, 0, 0, 0, Outcome::ToggleFlags, "", -1},
        {"show/hide red", GalaxyFlagMenu::ShowHideColor, 2, 0, 0, Outcome::ToggleRow, "", 2},
        {"show/hide a colour not received yet", GalaxyFlagMenu::ShowHideColor, 10, 2, 0, Outcome::Nothing, "", -1},
        {"add with 8 custom", GalaxyFlagMenu::AddColor, 1, 8, 0, Outcome::Refuse,
         "You must remove a custom flag color before adding another one (maximum of 8).", -1},
        {"add with 3 custom", GalaxyFlagMenu::AddColor, 1, 3, 0, Outcome::PickNewColor,
         "Choose a color for your new custom flag type! You can have up to 8 custom flag colors. You have 3 custom "
         "colors currently.",
         -1},
        {"change a custom colour", GalaxyFlagMenu::ChangeColor, 9, 2, 0, Outcome::PickChangedColor,
         "Change the color of these flags.", 1},
        {"change a fixed colour", GalaxyFlagMenu::ChangeColor, 3, 2, 0, Outcome::Nothing, "", -1},
        {"remove an unused custom colour", GalaxyFlagMenu::RemoveColor, 9, 2, 0, Outcome::SendCommand,
         "/removeflagcolor 1", 8},
        {"remove a custom colour in use", GalaxyFlagMenu::RemoveColor, 8, 1, 4, Outcome::Refuse,
         "Can't remove a flag color without clearing all flags of that color first.", -1},
        {"remove a fixed colour", GalaxyFlagMenu::RemoveColor, 7, 1, 0, Outcome::Refuse, "This color can't be removed.", -1},
        {"remove a colour not received yet", GalaxyFlagMenu::RemoveColor, 10, 1, 0, Outcome::Refuse,
         "This color can't be removed.", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the number of custom colours matters to these cases, so they all share one value.
        const std::vector<uint32_t> custom(c.customCount, 0x123456u);
        const Outcome outcome = GalaxyFlagMenu::Choose(c.entry, c.color, custom, c.systemsWithColor);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(outcome.row, c.row);
    }
}

// Follows a change from the menu's outcome to its command: the row Choose returns is passed on to
// ChangeColorCommand as the custom index.
TEST(GalaxyFlagMenuTest, ThePickersAnswersBecomeSlashCommands)
{
    const std::vector<uint32_t> custom{0x102030u, 0xA0B0C0u};
    const Outcome change = GalaxyFlagMenu::Choose(GalaxyFlagMenu::ChangeColor, 9, custom, 0);
    // Stops the test here if no colour was given, since reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(change.startColor.has_value());
    EXPECT_EQ(*change.startColor, 0xFFA0B0C0u) << "the current colour, opaque";
    // The picked colour is split into decimal red, green and blue: 0x0A, 0x0B and 0x0C become 10
    // 11 12 after the index 1.
    EXPECT_EQ(GalaxyFlagMenu::ChangeColorCommand(change.row, 0x0A0B0Cu), "/changeflagcolor 1 10 11 12");
    // A new colour has no index yet, so the command holds just the three components.
    EXPECT_EQ(GalaxyFlagMenu::AddColorCommand(0xFF8000u), "/addflagcolor 255 128 0");
    EXPECT_EQ(GalaxyFlagMenu::Entries().size(), 5u);
}

}  // namespace
}  // namespace FileGalaxyFlagMenuTest
