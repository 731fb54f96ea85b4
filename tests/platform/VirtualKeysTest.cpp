/*
 * Checks the translation between SDL scancodes and virtual key numbers in both directions. A table
 * pins single numbers, then two loops run over the whole range of each side and convert there and
 * back, so a new entry in one direction without its partner shows up. Zero means no key number and
 * SDL_SCANCODE_UNKNOWN no scancode. Left and right modifiers have numbers of their own, which fold
 * into one where the side does not matter.
 */
#include "platform/input/VirtualKeys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

TEST(VirtualKeysTest, ScancodesGiveTheSystemsKeyNumbers)
{
    struct Case {
        SDL_Scancode scancode;
        // Matters for keypad keys with two meanings: KP_7 is 0x67 with Num Lock on and 0x24 with
        // it off, while KP_ENTER and KP_PLUS keep their number when it is off.
        bool numLock;
        int key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, true, 'A'},
        {SDL_SCANCODE_Z, false, 'Z'},
        {SDL_SCANCODE_0, true, '0'},
        {SDL_SCANCODE_9, true, '9'},
        {SDL_SCANCODE_F1, true, 0x70},
        {SDL_SCANCODE_F12, true, 0x7B},
        {SDL_SCANCODE_F24, true, 0x87},
        {SDL_SCANCODE_RETURN, true, 0x0D},
        {SDL_SCANCODE_KP_ENTER, false, 0x0D},
        {SDL_SCANCODE_ESCAPE, true, 0x1B},
        {SDL_SCANCODE_LSHIFT, true, 0xA0},
        {SDL_SCANCODE_RCTRL, true, 0xA3},
        {SDL_SCANCODE_RALT, true, 0xA5},
        {SDL_SCANCODE_SEMICOLON, true, 0xBA},
        {SDL_SCANCODE_GRAVE, true, 0xC0},
        {SDL_SCANCODE_APOSTROPHE, true, 0xDE},
        {SDL_SCANCODE_NONUSBACKSLASH, true, 0xE2},
        {SDL_SCANCODE_KP_7, true, 0x67},
        {SDL_SCANCODE_KP_7, false, 0x24},  // Home
        {SDL_SCANCODE_KP_5, false, 0x0C},  // Clear
        {SDL_SCANCODE_KP_PERIOD, true, 0x6E},
        {SDL_SCANCODE_KP_PERIOD, false, 0x2E},  // Delete
        {SDL_SCANCODE_KP_PLUS, false, 0x6B},
        {SDL_SCANCODE_UNKNOWN, true, 0},
        {SDL_SCANCODE_KP_EQUALS, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode, c.numLock), c.key) << SDL_GetScancodeName(c.scancode) << " numlock " << c.numLock;
}

TEST(VirtualKeysTest, EveryScancodeComesBackFromItsKeyNumber)
{
    // Keys that share a number with a main-block key answer that key in reverse.
    auto isTwin = [](int scancode) { return scancode == SDL_SCANCODE_KP_ENTER || scancode == SDL_SCANCODE_NONUSHASH; };
    int mapped = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        // Num Lock counts as on, so the keypad digits have their own numbers. With it off, KP_7
        // would give the number of Home and could not be told from that key on the way back.
        int key = VirtualKeyFromScancode(scancode, true);
        if (key == 0)
            continue;
        ++mapped;
        ASSERT_GT(key, 0);
        ASSERT_LT(key, VirtualKey::Count);
        if (!isTwin(scancode)) {
            EXPECT_EQ(ScancodeFromVirtualKey(key), scancode) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
        }
    }
    // Keeps the loop from passing on a translation that maps little or nothing.
    EXPECT_GT(mapped, 100);
}

TEST(VirtualKeysTest, EveryKeyNumberWithAScancodeComesBack)
{
    for (int key = 1; key < VirtualKey::Count; ++key) {
        int scancode = ScancodeFromVirtualKey(key);
        if (scancode != SDL_SCANCODE_UNKNOWN) {
            // Sides are folded before comparing, because a modifier number without a side comes
            // back with one: Shift gives the left Shift scancode, which gives LeftShift, and that
            // folds to Shift again.
            EXPECT_EQ(SideFreeVirtualKey(VirtualKeyFromScancode(scancode, true)), SideFreeVirtualKey(key)) << key;
        }
    }
    // A modifier number without a side answers the left key.
    EXPECT_EQ(ScancodeFromVirtualKey(VirtualKey::Shift), SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(ScancodeFromVirtualKey(VirtualKey::Menu), SDL_SCANCODE_LALT);
    EXPECT_EQ(ScancodeFromVirtualKey(VirtualKey::Insert), SDL_SCANCODE_INSERT);
    // Mouse buttons have key numbers but no place on the keyboard. Numbers that name no key,
    // negative ones included, get the same answer.
    EXPECT_EQ(ScancodeFromVirtualKey(VirtualKey::LeftButton), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(ScancodeFromVirtualKey(0x1003), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(ScancodeFromVirtualKey(-1), SDL_SCANCODE_UNKNOWN);
}

TEST(VirtualKeysTest, SidesOfModifiersFoldIntoOneNumber)
{
    EXPECT_EQ(SideFreeVirtualKey(VirtualKey::LeftShift), VirtualKey::Shift);
    EXPECT_EQ(SideFreeVirtualKey(VirtualKey::RightShift), VirtualKey::Shift);
    EXPECT_EQ(SideFreeVirtualKey(VirtualKey::LeftControl), VirtualKey::Control);
    EXPECT_EQ(SideFreeVirtualKey(VirtualKey::RightControl), VirtualKey::Control);
    EXPECT_EQ(SideFreeVirtualKey(VirtualKey::LeftMenu), VirtualKey::Menu);
    EXPECT_EQ(SideFreeVirtualKey(VirtualKey::RightMenu), VirtualKey::Menu);
    // A key without sides passes through unchanged.
    EXPECT_EQ(SideFreeVirtualKey('A'), 'A');
}

}  // namespace
