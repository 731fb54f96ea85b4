/*
 * Checks that a text window draws its text inside its own rectangle, passes text and font changes
 * on to its sprite, and lets the pointer through to the window beneath. The drawing test renders a
 * draw list to an off-screen surface and counts pixels, the second works on a window outside any
 * list, and the last sends pointer events through the window fixture.
 */
#include "ui/text/TextWnd.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/TextSprite.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "tests/support/BlitFixtures.h"
#include "tests/ui/WindowFixture.h"

#include <gtest/gtest.h>

namespace FileTextWndTest {
namespace {

// Opaque black, because the whole pixel, alpha included, is compared with it.
constexpr uint32_t kBlack = 0xFF000000;

TextWndStyle WhiteArial()
{
    TextWndStyle style;
    style.textColor = 0xFFFFFF;
    return style;
}

// Draws the whole list onto a fresh black screen; answers the inked pixels inside
// and outside a rectangle.
std::pair<int, int> DrawnInk(Brisk::DrawList& list, const Brisk::Rect& r)
{
    auto screen = KvTest::MakeSurface(320, 240, kBlack);
    KvTest::LockedBackBuffer back(*screen);
    Brisk::SetBlitBounds(320, 240);
    // The screen is new on every call, so everything has to be drawn again, not just what changed
    // since the last call.
    list.InvalidateAll();
    list.Draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < screen->Height(); ++y)
        for (int x = 0; x < screen->Width(); ++x)
            if (screen->Pixel(x, y) != kBlack)
                ++(r.Contains(x, y) ? inside : outside);
    return {inside, outside};
}

TEST(TextWndTest, TheTextIsDrawnWhereTheWindowIs)
{
    Brisk::DrawList list(320, 240);
    auto* text = new TextWnd(40, 30, 120, 24, "Cargo hold", WhiteArial());
    list.Add(text, false);
    // The rectangle holds edges, not a size: 40 + 120 = 160 and 30 + 24 = 54.
    auto [inside, outside] = DrawnInk(list, Brisk::Rect{40, 30, 160, 54});
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);

    text->MoveTo(100, 150, true);
    std::tie(inside, outside) = DrawnInk(list, Brisk::Rect{100, 150, 220, 174});
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);

    // Hidden with its sprite, it draws nothing.
    text->SetHiddenWithSprite(true);
    // With a default rectangle, ink left at the window's last place counts as outside.
    EXPECT_EQ(DrawnInk(list, Brisk::Rect{}).second, 0);
}

TEST(TextWndTest, TextOperationsReachTheSprite)
{
    TextWnd text(0, 0, 200, 24, "ab", WhiteArial());
    const int32_t narrow = text.GetTextWidth();
    EXPECT_GT(narrow, 0);
    EXPECT_GT(text.GetTextHeight(), 0);
    text.SetText("abcdefgh", false);
    EXPECT_GT(text.GetTextWidth(), narrow);
    EXPECT_EQ(text.GetText(), "abcdefgh");
    text.SetTextColor(0x123456);
    text.SetFontSize(20);
    text.SetFontWeight(700);
    // The setters only mark the sprite as dirty; ReapplyText brings it up to date once for all
    // three changes.
    EXPECT_TRUE(text.GetTextSprite().IsDirty());
    text.ReapplyText();
    EXPECT_FALSE(text.GetTextSprite().IsDirty());
    EXPECT_EQ(text.GetTextSprite().GetTextColor(), 0x123456u);
    EXPECT_EQ(text.GetTextSprite().GetFontHeight(), 20);
    text.SetSingleLine(true);
    EXPECT_TRUE(text.IsSingleLine());

    // GetText answers at most 2,047 characters.
    text.SetText(std::string(3000, 'x'), false);
    EXPECT_EQ(text.GetText().size(), TextWnd::kMostTextChars);
}

class TextWndInputTest : public UiTest::WindowFixture {};

TEST_F(TextWndInputTest, ClicksAndHoverGoThroughToTheWindowBelow)
{
    auto* below = new Wnd(0, 0, 200, 200, -1.0);
    below->SetZ(100, false);
    manager_.List().Add(below, false);
    auto* text = new TextWnd(20, 20, 100, 24, "Over", WhiteArial());
    text->SetZ(200, false);
    manager_.List().Add(text, false);
    // The point (30, 30) lies in both windows. Both report the pointer over them, yet the press
    // must reach the lower one, although the text has the higher Z.
    MoveTo(30, 30);
    EXPECT_TRUE(below->IsMouseOver());
    EXPECT_TRUE(text->IsMouseOver());
    feed_->Button(true, 30, 30);
    Pump();
    EXPECT_TRUE(below->IsPressed());
}

}  // namespace

}  // namespace FileTextWndTest
