/*
 * Translates between SDL scancodes and the game's key numbers. Letters are worked out by offset;
 * the other keys come from one table of pairs, searched from the top in both directions, with a
 * smaller keypad table put in front of it when Num Lock is off. The two directions are not exact
 * inverses: two scancodes can share a key number, and the keypad table serves only the way from
 * scancode to key number. The tables are constant and no state is kept between calls.
 */
#include "platform/input/VirtualKeys.h"

#include <SDL_scancode.h>

namespace Platform {
namespace {

// One row of a table. A key number may appear in several rows, but a scancode has one row per
// table: a lookup by scancode stops at its first match, so a second row would not be reached.
struct KeyPair {
    SDL_Scancode scancode;
    int virtualKey;
};

// Both directions: a scancode answers its key number, and a key number answers the
// first scancode listed for it.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VirtualKey::Back},
    {SDL_SCANCODE_TAB, VirtualKey::Tab},
    {SDL_SCANCODE_CLEAR, VirtualKey::Clear},
    {SDL_SCANCODE_RETURN, VirtualKey::Return},
    {SDL_SCANCODE_KP_ENTER, VirtualKey::Return},
    {SDL_SCANCODE_PAUSE, VirtualKey::Pause},
    {SDL_SCANCODE_CAPSLOCK, VirtualKey::CapsLock},
    {SDL_SCANCODE_ESCAPE, VirtualKey::Escape},
    {SDL_SCANCODE_SPACE, VirtualKey::Space},
    {SDL_SCANCODE_PAGEUP, VirtualKey::PageUp},
    {SDL_SCANCODE_PAGEDOWN, VirtualKey::PageDown},
    {SDL_SCANCODE_END, VirtualKey::End},
    {SDL_SCANCODE_HOME, VirtualKey::Home},
    {SDL_SCANCODE_LEFT, VirtualKey::Left},
    {SDL_SCANCODE_UP, VirtualKey::Up},
    {SDL_SCANCODE_RIGHT, VirtualKey::Right},
    {SDL_SCANCODE_DOWN, VirtualKey::Down},
    {SDL_SCANCODE_PRINTSCREEN, VirtualKey::Snapshot},
    {SDL_SCANCODE_INSERT, VirtualKey::Insert},
    {SDL_SCANCODE_DELETE, VirtualKey::Delete},
    {SDL_SCANCODE_HELP, VirtualKey::Help},
    {SDL_SCANCODE_0, VirtualKey::Digit0},
    {SDL_SCANCODE_1, VirtualKey::Digit0 + 1},
    {SDL_SCANCODE_2, VirtualKey::Digit0 + 2},
    {SDL_SCANCODE_3, VirtualKey::Digit0 + 3},
    {SDL_SCANCODE_4, VirtualKey::Digit0 + 4},
    {SDL_SCANCODE_5, VirtualKey::Digit0 + 5},
    {SDL_SCANCODE_6, VirtualKey::Digit0 + 6},
    {SDL_SCANCODE_7, VirtualKey::Digit0 + 7},
    {SDL_SCANCODE_8, VirtualKey::Digit0 + 8},
    {SDL_SCANCODE_9, VirtualKey::Digit0 + 9},
    {SDL_SCANCODE_LGUI, VirtualKey::LeftWindows},
    {SDL_SCANCODE_RGUI, VirtualKey::RightWindows},
    {SDL_SCANCODE_APPLICATION, VirtualKey::Apps},
    {SDL_SCANCODE_SLEEP, VirtualKey::Sleep},
    {SDL_SCANCODE_KP_0, VirtualKey::Numpad0},
    {SDL_SCANCODE_KP_1, VirtualKey::Numpad0 + 1},
    {SDL_SCANCODE_KP_2, VirtualKey::Numpad0 + 2},
    {SDL_SCANCODE_KP_3, VirtualKey::Numpad0 + 3},
    {SDL_SCANCODE_KP_4, VirtualKey::Numpad0 + 4},
    {SDL_SCANCODE_KP_5, VirtualKey::Numpad0 + 5},
    {SDL_SCANCODE_KP_6, VirtualKey::Numpad0 + 6},
    {SDL_SCANCODE_KP_7, VirtualKey::Numpad0 + 7},
    {SDL_SCANCODE_KP_8, VirtualKey::Numpad0 + 8},
    {SDL_SCANCODE_KP_9, VirtualKey::Numpad0 + 9},
    {SDL_SCANCODE_KP_MULTIPLY, VirtualKey::Multiply},
    {SDL_SCANCODE_KP_PLUS, VirtualKey::Add},
    {SDL_SCANCODE_KP_MINUS, VirtualKey::Subtract},
    {SDL_SCANCODE_KP_PERIOD, VirtualKey::Decimal},
    {SDL_SCANCODE_KP_DIVIDE, VirtualKey::Divide},
    {SDL_SCANCODE_F1, VirtualKey::F1},
    {SDL_SCANCODE_F2, VirtualKey::F1 + 1},
    {SDL_SCANCODE_F3, VirtualKey::F1 + 2},
    {SDL_SCANCODE_F4, VirtualKey::F1 + 3},
    {SDL_SCANCODE_F5, VirtualKey::F1 + 4},
    {SDL_SCANCODE_F6, VirtualKey::F1 + 5},
    {SDL_SCANCODE_F7, VirtualKey::F1 + 6},
    {SDL_SCANCODE_F8, VirtualKey::F1 + 7},
    {SDL_SCANCODE_F9, VirtualKey::F1 + 8},
    {SDL_SCANCODE_F10, VirtualKey::F1 + 9},
    {SDL_SCANCODE_F11, VirtualKey::F1 + 10},
    {SDL_SCANCODE_F12, VirtualKey::F1 + 11},
    {SDL_SCANCODE_F13, VirtualKey::F1 + 12},
    {SDL_SCANCODE_F14, VirtualKey::F1 + 13},
    {SDL_SCANCODE_F15, VirtualKey::F1 + 14},
    {SDL_SCANCODE_F16, VirtualKey::F1 + 15},
    {SDL_SCANCODE_F17, VirtualKey::F1 + 16},
    {SDL_SCANCODE_F18, VirtualKey::F1 + 17},
    {SDL_SCANCODE_F19, VirtualKey::F1 + 18},
    {SDL_SCANCODE_F20, VirtualKey::F1 + 19},
    {SDL_SCANCODE_F21, VirtualKey::F1 + 20},
    {SDL_SCANCODE_F22, VirtualKey::F1 + 21},
    {SDL_SCANCODE_F23, VirtualKey::F1 + 22},
    {SDL_SCANCODE_F24, VirtualKey::F1 + 23},
    {SDL_SCANCODE_NUMLOCKCLEAR, VirtualKey::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, VirtualKey::ScrollLock},
    {SDL_SCANCODE_LSHIFT, VirtualKey::LeftShift},
    {SDL_SCANCODE_RSHIFT, VirtualKey::RightShift},
    {SDL_SCANCODE_LCTRL, VirtualKey::LeftControl},
    {SDL_SCANCODE_RCTRL, VirtualKey::RightControl},
    {SDL_SCANCODE_LALT, VirtualKey::LeftMenu},
    {SDL_SCANCODE_RALT, VirtualKey::RightMenu},
    {SDL_SCANCODE_MUTE, VirtualKey::VolumeMute},
    {SDL_SCANCODE_VOLUMEDOWN, VirtualKey::VolumeDown},
    {SDL_SCANCODE_VOLUMEUP, VirtualKey::VolumeUp},
    {SDL_SCANCODE_AUDIONEXT, VirtualKey::MediaNext},
    {SDL_SCANCODE_AUDIOPREV, VirtualKey::MediaPrevious},
    {SDL_SCANCODE_AUDIOSTOP, VirtualKey::MediaStop},
    {SDL_SCANCODE_AUDIOPLAY, VirtualKey::MediaPlayPause},
    {SDL_SCANCODE_SEMICOLON, VirtualKey::Semicolon},
    {SDL_SCANCODE_EQUALS, VirtualKey::Plus},
    {SDL_SCANCODE_COMMA, VirtualKey::Comma},
    {SDL_SCANCODE_MINUS, VirtualKey::Minus},
    {SDL_SCANCODE_PERIOD, VirtualKey::Period},
    {SDL_SCANCODE_SLASH, VirtualKey::Slash},
    {SDL_SCANCODE_GRAVE, VirtualKey::Grave},
    {SDL_SCANCODE_LEFTBRACKET, VirtualKey::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, VirtualKey::Backslash},
    {SDL_SCANCODE_NONUSHASH, VirtualKey::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, VirtualKey::RightBracket},
    {SDL_SCANCODE_APOSTROPHE, VirtualKey::Apostrophe},
    {SDL_SCANCODE_NONUSBACKSLASH, VirtualKey::Oem102},
};

// With Num Lock off the keypad is a second set of navigation keys.
constexpr KeyPair kKeypadWithoutNumLock[] = {
    {SDL_SCANCODE_KP_0, VirtualKey::Insert},
    {SDL_SCANCODE_KP_1, VirtualKey::End},
    {SDL_SCANCODE_KP_2, VirtualKey::Down},
    {SDL_SCANCODE_KP_3, VirtualKey::PageDown},
    {SDL_SCANCODE_KP_4, VirtualKey::Left},
    {SDL_SCANCODE_KP_5, VirtualKey::Clear},
    {SDL_SCANCODE_KP_6, VirtualKey::Right},
    {SDL_SCANCODE_KP_7, VirtualKey::Home},
    {SDL_SCANCODE_KP_8, VirtualKey::Up},
    {SDL_SCANCODE_KP_9, VirtualKey::PageUp},
    {SDL_SCANCODE_KP_PERIOD, VirtualKey::Delete},
};

}  // namespace

// Tries the letters, then the keypad table when Num Lock is off, then the main table; a scancode
// found in none of them answers 0.
int VirtualKeyFromScancode(int scancode, bool numLock)
{
    // SDL numbers A to Z without a gap, so SDL_SCANCODE_C, two past A, gives LetterA + 2. The
    // digits have table rows instead, as SDL places 0 after 9.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return VirtualKey::LetterA + (scancode - SDL_SCANCODE_A);
    // This table must come first, since the main one lists the same scancodes as keypad digits:
    // KP_7 gives Home here but Numpad0 + 7 with Num Lock on. Keypad keys it lacks, such as KP_PLUS
    // or KP_ENTER, fall through to the main table and read the same either way.
    if (!numLock) {
        for (const KeyPair& pair : kKeypadWithoutNumLock) {
            if (pair.scancode == scancode)
                return pair.virtualKey;
        }
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.scancode == scancode)
            return pair.virtualKey;
    }
    return 0;
}

// Takes no Num Lock state and searches only the main table, so Home answers SDL_SCANCODE_HOME
// rather than KP_7, which belongs to Numpad0 + 7. A number with no row answers
// SDL_SCANCODE_UNKNOWN.
int ScancodeFromVirtualKey(int virtualKey)
{
    // The upper bound is exclusive: LetterA + 25 is the last number taken and becomes
    // SDL_SCANCODE_Z.
    if (virtualKey >= VirtualKey::LetterA && virtualKey < VirtualKey::LetterA + 26)
        return SDL_SCANCODE_A + (virtualKey - VirtualKey::LetterA);
    // The table holds modifiers only as left and right keys, so the left key stands in for a
    // side-free number, which would otherwise find no row.
    switch (virtualKey) {
    case VirtualKey::Shift:
        virtualKey = VirtualKey::LeftShift;
        break;
    case VirtualKey::Control:
        virtualKey = VirtualKey::LeftControl;
        break;
    case VirtualKey::Menu:
        virtualKey = VirtualKey::LeftMenu;
        break;
    }
    // Row order decides between shared numbers: Return finds SDL_SCANCODE_RETURN before KP_ENTER,
    // and Backslash finds SDL_SCANCODE_BACKSLASH before NONUSHASH. Swapping such rows changes the
    // answer here but not in VirtualKeyFromScancode.
    for (const KeyPair& pair : kKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Folds LeftShift and RightShift into Shift, and the other modifiers likewise; a side-free number
// comes back unchanged. The side cannot be recovered afterwards: RightControl becomes Control,
// which ScancodeFromVirtualKey turns into SDL_SCANCODE_LCTRL.
int SideFreeVirtualKey(int virtualKey)
{
    switch (virtualKey) {
    case VirtualKey::LeftShift:
    case VirtualKey::RightShift:
        return VirtualKey::Shift;
    case VirtualKey::LeftControl:
    case VirtualKey::RightControl:
        return VirtualKey::Control;
    case VirtualKey::LeftMenu:
    case VirtualKey::RightMenu:
        return VirtualKey::Menu;
    default:
        return virtualKey;
    }
}

}  // namespace Platform
