#include "screens/options/KeyCapture.h"

#include "client/settings/KeyMap.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace FileKeyCaptureTest {
namespace {

struct TypingCase {
    int32_t code;
    bool typing;
};

}  // namespace

// Keys the chat line would take as text switch its keyboard focus off; the keypad's 0,
// Ctrl and the keys past F15 do not.
TEST(KeyCaptureTest, PrintableCodesAreTypingKeys)
{
    const TypingCase cases[] = {
        {31, false}, {32, true},  {33, true},   {0x26, true}, {'0', true},  {'W', true},  {96, false},
        {97, true},  {0x6B, true}, {112, true}, {116, true},  {126, true},  {127, false}, {17, false},
        {27, false}, {0x1000, false}, {0xFF00 + 32, false},
    };
    for (const TypingCase& c : cases)
        EXPECT_EQ(KeyCapture::IsTypingKey(c.code), c.typing) << c.code;
}

// One key serves one action: binding it takes it from every other binding first.
TEST(KeyCaptureTest, AKeyMovesFromWhereItWasBound)
{
    KvTest::TempDir dir(true);
    KeyMap keys;
    keys.SetSecondaryKey(3, 'W');
    keys.SetPrimaryKey(9, 'W');
    const KeyCapture::Result bound = KeyCapture::Assign(keys, 0, true, 'W');
    EXPECT_EQ(bound.boxText, "W");
    EXPECT_TRUE(bound.chatFocusOff);
    EXPECT_FALSE(bound.releaseFocus);
    EXPECT_EQ(keys.GetPrimaryKey(0), 'W');
    EXPECT_EQ(keys.GetSecondaryKey(3), KeyMap::kUnbound);
    EXPECT_EQ(keys.GetPrimaryKey(9), KeyMap::kUnbound);
    EXPECT_EQ(keys.GetPrimaryKey(3), 0x26);  // the other binding of that action stays

    // The alternate slot; a code's high bits are not part of the key.
    const KeyCapture::Result f5 = KeyCapture::Assign(keys, 0, false, 0x10000 + 116);
    EXPECT_EQ(f5.boxText, "F5");
    EXPECT_TRUE(f5.chatFocusOff);
    EXPECT_EQ(keys.GetSecondaryKey(0), 116);
    EXPECT_EQ(keys.GetPrimaryKey(14), KeyMap::kUnbound);  // "Fire Negotiator" had F5

    const KeyCapture::Result ctrl = KeyCapture::Assign(keys, 1, true, 17);
    EXPECT_FALSE(ctrl.chatFocusOff);
    EXPECT_EQ(keys.GetPrimaryKey(1), 17);

    // Escape unbinds the slot and gives up the focus.
    const KeyCapture::Result escape = KeyCapture::Assign(keys, 0, true, KeyCapture::kEscape);
    EXPECT_EQ(escape.boxText, "Not assigned");
    EXPECT_TRUE(escape.releaseFocus);
    EXPECT_FALSE(escape.chatFocusOff);
    EXPECT_EQ(keys.GetPrimaryKey(0), KeyMap::kUnbound);
    EXPECT_EQ(keys.GetSecondaryKey(0), 116);
}

}  // namespace FileKeyCaptureTest
