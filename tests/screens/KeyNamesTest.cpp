/*
 * Checks the texts the player reads for keys and for the actions they are bound to. VirtualKeyName
 * is tested in three layers: codes with a name of their own, ranges whose names are computed, and
 * the remaining codes, which fall back to the character of their low byte. KeyActionName is tested
 * against a full list, and the two are then used together to read the key map's defaults. The
 * final test covers the key codes as a whole, so that none of them shows as empty text.
 */
#include "screens/player/KeyNames.h"

#include "client/settings/KeyMap.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using KeyNames::KeyActionName;
using KeyNames::VirtualKeyName;

// One expected pair. The code is signed because -1 stands for a key that is not assigned.
struct NamedCode {
    int32_t code;
    const char* name;
};

// Every key with a name of its own.
const std::vector<NamedCode> kNamedCodes = {
    {-1, "Not assigned"},
    {1, "Left mouse button"},
    {2, "Right mouse button"},
    {3, "Control-break processing"},
    {4, "Mouse Button 3"},
    {8, "BACKSPACE"},
    {9, "TAB"},
    {12, "CLEAR"},
    {13, "ENTER"},
    {16, "SHIFT"},
    {17, "CTRL"},
    {18, "ALT"},
    {19, "PAUSE"},
    {20, "CAPS LOCK"},
    {27, "ESC"},
    {32, "SPACEBAR"},
    {33, "PAGE UP"},
    {34, "PAGE DOWN"},
    {35, "END"},
    {36, "HOME"},
    {37, "LEFT ARROW"},
    {38, "UP ARROW"},
    {39, "RIGHT ARROW"},
    {40, "DOWN ARROW"},
    {41, "SELECT"},
    {42, "PRINT"},
    {43, "EXECUTE"},
    {44, "PRINT SCREEN"},
    {45, "INS"},
    {46, "DEL"},
    {47, "HELP"},
    {93, "CONTEXT"},
    {106, "MULTIPLY"},
    {107, "ADD"},
    {108, "SEPARATOR"},
    {109, "SUBTRACT"},
    {110, "DECIMAL"},
    {111, "DIVIDE"},
    {144, "NUM LOCK"},
    {145, "SCROLL LOCK"},
    {160, "Left SHIFT"},
    {161, "Right SHIFT"},
    {162, "Left CONTROL"},
    {163, "Right CONTROL"},
    {164, "Left MENU"},
    {165, "Right MENU"},
    {186, ";"},
    {187, "="},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "/"},
    {192, "`"},
    {219, "["},
    {220, "\\"},
    {221, "]"},
    {222, "'"},
    {250, "Play"},
    {251, "Zoom"},
    {4096, "Mouse 3"},
    {4097, "Mouse 4"},
    {4098, "Mouse 5"},
    {4099, "Right Mouse Btn"},
    {0xFE00, "Gamepad S1 Up"},
    {0xFE01, "Gamepad S1 Left"},
    {0xFE02, "Gamepad S1 Down"},
    {0xFE03, "Gamepad S1 Right"},
    {0xFE04, "Gamepad S2 Up"},
    {0xFE05, "Gamepad S2 Left"},
    {0xFE06, "Gamepad S2 Down"},
    {0xFE07, "Gamepad S2 Right"},
    {0xFE08, "Gamepad S3 Up"},
    {0xFE09, "Gamepad S3 Left"},
    {0xFE0A, "Gamepad S3 Down"},
    {0xFE0B, "Gamepad S3 Right"},
    {0xFE0C, "Gamepad S4 Up"},
    {0xFE0D, "Gamepad S4 Left"},
    {0xFE0E, "Gamepad S4 Down"},
    {0xFE0F, "Gamepad S4 Right"},
};

// A failure prints the code, since the name alone would not show which entry of the table is
// wrong.
TEST(KeyNamesTest, EveryNamedCode)
{
    for (const NamedCode& entry : kNamedCodes)
        EXPECT_EQ(VirtualKeyName(entry.code), entry.name) << "code " << entry.code;
}

// Names that follow from the position in a range, with both ends included: 48 gives "0", 65 gives
// "A" and 96 gives "NUM 0".
TEST(KeyNamesTest, RangesNamedByRule)
{
    for (int32_t code = 48; code <= 57; ++code)
        EXPECT_EQ(VirtualKeyName(code), std::string(1, char('0' + code - 48)));
    for (int32_t code = 65; code <= 90; ++code)
        EXPECT_EQ(VirtualKeyName(code), std::string(1, char('A' + code - 65)));
    for (int32_t code = 96; code <= 105; ++code)
        EXPECT_EQ(VirtualKeyName(code), "NUM " + std::to_string(code - 96));
    // The function keys count from 1, so 112 gives F1 and 135 gives F24.
    for (int32_t code = 112; code <= 135; ++code)
        EXPECT_EQ(VirtualKeyName(code), "F" + std::to_string(code - 111));
    // Gamepad buttons count from 0, so the 32 codes run from "Gamepad Btn 0" to "Gamepad Btn 31".
    for (int32_t code = 0xFF00; code <= 0xFF1F; ++code)
        EXPECT_EQ(VirtualKeyName(code), "Gamepad Btn " + std::to_string(code - 0xFF00));
    EXPECT_EQ(VirtualKeyName(0xFF05), "Gamepad Btn 5");
}

// Codes without a name give the character of their low byte, including just past the
// ends of every range.
TEST(KeyNamesTest, UnknownCodesGiveTheirLowByte)
{
    // Cutting to the low byte explains the values: 0x141 keeps 0x41, which is "A", 4100 is 0x1004
    // and keeps 4, and -2 keeps 0xFE. A low byte of 0 gives empty text, not a string holding one
    // zero character.
    const struct {
        int32_t code;
        std::string name;
    } cases[] = {
        {5, std::string(1, '\x05')},
        {0x0A, "\n"},
        {136, std::string(1, '\x88')},        // past F24
        {0xFF20, " "},                         // past the last gamepad button
        {0xFE10, std::string(1, '\x10')},     // past the fourth stick
        {0xFDFF, std::string(1, '\xFF')},     // before the first stick
        {4100, std::string(1, '\x04')},       // past the mouse buttons
        {0x141, "A"},                          // only the low byte counts
        {-2, std::string(1, '\xFE')},
        {0, ""},
        {0x100, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyName(c.code), c.name) << "code " << c.code;
}

TEST(KeyNamesTest, ActionNames)
{
    const std::vector<std::string> names = {
        "Fire Prime Weapon", "Fire Special",         "Fire 3rd Weapon",   "Thrust",
        "Turn Left",         "Turn Right",           "Reverse Thrust",    "Turbo Thrust",
        "Enter Mode",        "Anchor",               "Zoom Out",          "Zoom In",
        "Fire Any Missile",  "Fire Nuke",            "Fire Negotiator",   "Lay Mine",
        "Lay Compound Mine", "Lay Any Mine",         "Deploy Any Cannon", "Deploy Flak Cannon",
        "Deploy Laser Cannon", "Switch To Radar",    "Switch To Galaxy Map", "Switch To Portrait",
        "Switch To People List", "Auto Jettison",
    };
    // Stops the test when an action is added without its name here, because the loop below indexes
    // this list up to the key map's count.
    ASSERT_EQ(names.size(), size_t(KeyMap::kActionCount));
    for (int action = 0; action < KeyMap::kActionCount; ++action)
        EXPECT_EQ(KeyActionName(action), names[size_t(action)]) << "action " << action;
    // The number just after the last action, 26, has a text of its own. From 27 on, and below 0,
    // the answer is "ERROR".
    EXPECT_EQ(KeyActionName(26), "Select a command");
    for (int32_t other : {-1, 27, 1000, INT32_MIN, INT32_MAX})
        EXPECT_EQ(KeyActionName(other), "ERROR") << "action " << other;
}

// The keys a reset of the key map gives each action, as the player reads them.
TEST(KeyNamesTest, DefaultKeysPerAction)
{
    // The entries stand in the order of the action numbers. Action 8, "Enter Mode", is the one
    // with a second key, END beside F3. The array takes its size from the key map, so a new action
    // without an entry here would leave null pointers instead of texts.
    const struct {
        const char* primary;
        const char* secondary;
    } defaults[KeyMap::kActionCount] = {
        {"CTRL", "Not assigned"},        {"TAB", "Not assigned"},         {"`", "Not assigned"},
        {"UP ARROW", "Not assigned"},    {"LEFT ARROW", "Not assigned"},  {"RIGHT ARROW", "Not assigned"},
        {"DOWN ARROW", "Not assigned"},  {"SHIFT", "Not assigned"},       {"F3", "END"},
        {"DEL", "Not assigned"},         {"F1", "Not assigned"},          {"F2", "Not assigned"},
        {"Not assigned", "Not assigned"}, {"F6", "Not assigned"},         {"F5", "Not assigned"},
        {"Not assigned", "Not assigned"}, {"Not assigned", "Not assigned"}, {"F7", "Not assigned"},
        {"F8", "Not assigned"},          {"Not assigned", "Not assigned"}, {"Not assigned", "Not assigned"},
        {"F9", "Not assigned"},          {"F10", "Not assigned"},         {"F11", "Not assigned"},
        {"F12", "Not assigned"},         {"F4", "Not assigned"},
    };
    KvTest::TempDir dir(true);
    KeyMap keys;
    // A reset replaces the bindings the player made.
    keys.SetPrimaryKey(0, 'Q');
    keys.SetSecondaryKey(3, 'W');
    // Action 0 has to return from Q to CTRL, and the second key of action 3 from W to "Not
    // assigned", which is the text for -1.
    keys.SetDefaults();
    for (int action = 0; action < KeyMap::kActionCount; ++action) {
        EXPECT_EQ(VirtualKeyName(keys.GetPrimaryKey(action)), defaults[action].primary) << KeyActionName(action);
        EXPECT_EQ(VirtualKeyName(keys.GetSecondaryKey(action)), defaults[action].secondary) << KeyActionName(action);
    }
}

// Whatever a key map holds has a printable name: no empty text for any bindable code.
TEST(KeyNamesTest, EveryBindableCodeHasAName)
{
    std::set<int32_t> codes;
    // Starts at 1 because code 0 gives empty text. Codes in this range without a name of their own
    // pass through the low-byte rule, which gives one character for each of them.
    for (int32_t code = 1; code < 0xFF; ++code)
        codes.insert(code);
    // The sixteen stick directions and the thirty-two gamepad buttons follow, with the upper ends
    // exclusive: 0xFE0F and 0xFF1F are the last codes added.
    for (int32_t code = 0xFE00; code < 0xFE10; ++code)
        codes.insert(code);
    for (int32_t code = 0xFF00; code < 0xFF20; ++code)
        codes.insert(code);
    for (int32_t code : codes)
        EXPECT_FALSE(VirtualKeyName(code).empty()) << "code " << code;
}

}  // namespace
