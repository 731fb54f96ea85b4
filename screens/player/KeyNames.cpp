/*
 * Turns key codes and action numbers into the texts shown to the player. VirtualKeyName first
 * tries the ranges whose names follow a rule, then the table of fixed names, and last falls back
 * to the code's low byte, so a table entry for a code inside one of those ranges would not be
 * seen. KeyActionName is a plain index into an array kept in action order. Apart from the table,
 * which is built at the first lookup, there is no state.
 */
#include "screens/player/KeyNames.h"

#include "client/settings/KeyMap.h"
#include "platform/input/VirtualKeys.h"

#include <array>
#include <map>

namespace KeyNames {
namespace {

namespace Vk = Platform::VirtualKey;

// Keys whose name is not made by a rule.
const std::map<int32_t, const char*>& NamedKeys()
{
    // Built once, at the first call, and shared by later ones. A map keeps a single entry per key,
    // so a second name for a code already listed would be dropped without a compile error.
    static const std::map<int32_t, const char*> names = {
        {KeyMap::kUnbound, "Not assigned"},
        {Vk::LeftButton, "Left mouse button"},
        {Vk::RightButton, "Right mouse button"},
        {0x03, "Control-break processing"},
        {Vk::MiddleButton, "Mouse Button 3"},
        {Vk::Back, "BACKSPACE"},
        {Vk::Tab, "TAB"},
        {Vk::Clear, "CLEAR"},
        {Vk::Return, "ENTER"},
        {Vk::Shift, "SHIFT"},
        {Vk::Control, "CTRL"},
        {Vk::Menu, "ALT"},
        {Vk::Pause, "PAUSE"},
        {Vk::CapsLock, "CAPS LOCK"},
        {Vk::Escape, "ESC"},
        {Vk::Space, "SPACEBAR"},
        {Vk::PageUp, "PAGE UP"},
        {Vk::PageDown, "PAGE DOWN"},
        {Vk::End, "END"},
        {Vk::Home, "HOME"},
        {Vk::Left, "LEFT ARROW"},
        {Vk::Up, "UP ARROW"},
        {Vk::Right, "RIGHT ARROW"},
        {Vk::Down, "DOWN ARROW"},
        {0x29, "SELECT"},
        {0x2A, "PRINT"},
        {0x2B, "EXECUTE"},
        {Vk::Snapshot, "PRINT SCREEN"},
        {Vk::Insert, "INS"},
        {Vk::Delete, "DEL"},
        {Vk::Help, "HELP"},
        {Vk::Apps, "CONTEXT"},
        {Vk::Multiply, "MULTIPLY"},
        {Vk::Add, "ADD"},
        {0x6C, "SEPARATOR"},
        {Vk::Subtract, "SUBTRACT"},
        {Vk::Decimal, "DECIMAL"},
        {Vk::Divide, "DIVIDE"},
        {Vk::NumLock, "NUM LOCK"},
        {Vk::ScrollLock, "SCROLL LOCK"},
        {Vk::LeftShift, "Left SHIFT"},
        {Vk::RightShift, "Right SHIFT"},
        {Vk::LeftControl, "Left CONTROL"},
        {Vk::RightControl, "Right CONTROL"},
        {Vk::LeftMenu, "Left MENU"},
        {Vk::RightMenu, "Right MENU"},
        {Vk::Semicolon, ";"},
        {Vk::Plus, "="},
        {Vk::Comma, ","},
        {Vk::Minus, "-"},
        {Vk::Period, "."},
        {Vk::Slash, "/"},
        {Vk::Grave, "`"},
        {Vk::LeftBracket, "["},
        {Vk::Backslash, "\\"},
        {Vk::RightBracket, "]"},
        {Vk::Apostrophe, "'"},
        {0xFA, "Play"},
        {0xFB, "Zoom"},
        {KeyMap::kMiddleMouseKey, "Mouse 3"},
        {KeyMap::kMouse4Key, "Mouse 4"},
        {KeyMap::kMouse5Key, "Mouse 5"},
        {KeyMap::kRightMouseKey, "Right Mouse Btn"},
    };
    return names;
}

// In the order of a stick's four direction codes, since VirtualKeyName indexes this with the
// offset modulo 4.
constexpr std::array<const char*, 4> kStickDirections = {"Up", "Left", "Down", "Right"};

// The position is the action's number, so a name must stand at exactly that place. Too many names
// fail to compile, but too few leave null pointers at the end, and building a std::string from one
// is undefined.
constexpr std::array<const char*, KeyMap::kActionCount> kActionNames = {
    "Fire Prime Weapon",   "Fire Special",       "Fire 3rd Weapon",      "Thrust",
    "Turn Left",           "Turn Right",         "Reverse Thrust",       "Turbo Thrust",
    "Enter Mode",          "Anchor",             "Zoom Out",             "Zoom In",
    "Fire Any Missile",    "Fire Nuke",          "Fire Negotiator",      "Lay Mine",
    "Lay Compound Mine",   "Lay Any Mine",       "Deploy Any Cannon",    "Deploy Flak Cannon",
    "Deploy Laser Cannon", "Switch To Radar",    "Switch To Galaxy Map", "Switch To Portrait",
    "Switch To People List", "Auto Jettison",
};

// The range is half-open: with first 10 and count 3, the codes 10, 11 and 12 pass and 13 does not.
bool KeyNamesInRange(int32_t code, int32_t first, int32_t count)
{
    return code >= first && code < first + count;
}

}  // namespace

std::string VirtualKeyName(int32_t code)
{
    constexpr int32_t kNumpadKeys = 10;
    constexpr int32_t kFunctionKeys = 24;
    constexpr int32_t kStickCodes = KeyMap::kJoystickSticks * 4;
    // These virtual keys have the value of their ASCII digit or capital letter, so the code is
    // itself the character: 0x41 gives "A".
    if (KeyNamesInRange(code, Vk::Digit0, 10) || KeyNamesInRange(code, Vk::LetterA, 26))
        return std::string(1, static_cast<char>(code));
    if (KeyNamesInRange(code, Vk::Numpad0, kNumpadKeys))
        return std::string("NUM ").append(std::to_string(code - Vk::Numpad0));
    // The offset counts from 0 but the names from 1: the code F1 + 11 gives "F12".
    if (KeyNamesInRange(code, Vk::F1, kFunctionKeys))
        return std::string("F").append(std::to_string(code - Vk::F1 + 1));
    // Buttons are numbered from 0, so the first one reads "Gamepad Btn 0"; the sticks below count
    // from 1.
    if (KeyNamesInRange(code, KeyMap::kFirstJoystickButton, KeyMap::kJoystickButtons))
        return std::string("Gamepad Btn ").append(std::to_string(code - KeyMap::kFirstJoystickButton));
    if (KeyNamesInRange(code, KeyMap::kFirstJoystickDirection, kStickCodes)) {
        // Offset 6 is stick 6 / 4 + 1 = 2 and direction 6 % 4 = 2, giving "Gamepad S2 Down". The
        // range test keeps the offset from being negative, so the remainder is a valid index.
        const int32_t offset = code - KeyMap::kFirstJoystickDirection;
        return std::string("Gamepad S").append(std::to_string(offset / 4 + 1)).append(" ").append(kStickDirections[offset % 4]);
    }
    const auto named = NamedKeys().find(code);
    if (named != NamedKeys().end())
        return named->second;
    // The low byte as a character; a zero byte would end the text at once.
    const char character = static_cast<char>(code & 0xFF);
    // Codes that differ only above the low byte get the same text here.
    return character ? std::string(1, character) : std::string();
}

std::string KeyActionName(int32_t action)
{
    if (action >= 0 && action < KeyMap::kActionCount)
        return kActionNames[action];
    if (action == KeyMap::kNoAction)
        return "Select a command";
    return "ERROR";
}

}  // namespace KeyNames
