#include "ui/widgets/ButtonWnd.h"

#include "engine/draw/Sprite.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"

#include <gtest/gtest.h>

namespace {

using UiTest::RecordingParentWnd;

// Buttons under a parent in the manager's list of a real window, with the skins
// "One" .. "Four" (that many frames, 40 x 20) and "Frame" (a one-frame stretch skin).
class ButtonWndTest : public UiTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd();  // no area of its own: what misses the buttons goes on
        manager_.List().Add(parent_, false);
    }
    ButtonWnd* AddSpriteButton(const char* skin, int x = 100, int y = 100, int id = 7)
    {
        auto* button = new ButtonWnd(x, y, 0, 0, skin, ButtonLook::kSkinSprite, false);
        button->SetID(id);
        parent_->AttachChild(button, Wnd::kNextChildSlot, nullptr, false);
        return button;
    }
    ButtonWnd* AddLabelButton(const std::string& text)
    {
        ButtonLook look;
        look.skinName = "Frame";
        look.label = text;
        look.labelInsetX = 5;
        look.labelInsetY = 4;
        look.fontName = "Courier New";
        auto* button = new ButtonWnd(100, 100, 80, 30, look);
        button->SetID(9);
        parent_->AttachChild(button, Wnd::kNextChildSlot, nullptr, false);
        return button;
    }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{{{"One", 1, 40, 20}, {"Two", 2, 40, 20}, {"Three", 3, 40, 20}, {"Four", 4, 40, 20}, {"Frame", 1, 8, 8}}};
    RecordingParentWnd* parent_ = nullptr;
};

TEST_F(ButtonWndTest, AClickOnTheButtonSendsItsCommandAndPlaysTheClick)
{
    ButtonWnd* button = AddSpriteButton("Two");
    EXPECT_EQ(button->GetWidth(), 40);  // a sprite skin gives the size
    EXPECT_EQ(button->GetHeight(), 20);
    MoveTo(110, 110);
    EXPECT_TRUE(button->IsHovered());
    EXPECT_EQ(manager_.cursors.front(), 2);  // the hand, before the move's arrow
    feed_->Button(true, 110, 110);
    Pump();
    EXPECT_TRUE(button->IsLit());
    EXPECT_TRUE(parent_->log.empty());
    feed_->Button(false, 112, 112);
    Pump();
    EXPECT_FALSE(button->IsLit());
    EXPECT_EQ(parent_->log, (std::vector<std::string>{"command 7"}));
    EXPECT_EQ(sounds_.played, (std::vector<std::pair<int32_t, int32_t>>{{42, 130}}));
    EXPECT_TRUE(manager_.IsFocusClaimed());
    MoveTo(10, 10);
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(ButtonWndTest, OnlyAPressAndAReleaseBothOnTheButtonSendTheCommand)
{
    ButtonWnd* button = AddSpriteButton("Two");
    // Released away from it: nothing, and unlit.
    feed_->Button(true, 110, 110);
    feed_->Button(false, 300, 200);
    Pump();
    EXPECT_FALSE(button->IsLit());
    // Pressed away from it, released over it: swallowed.
    feed_->Button(true, 300, 200);
    EXPECT_EQ(Pump().size(), 1u);  // the press went on to the session
    feed_->Button(false, 110, 110);
    EXPECT_TRUE(Pump().empty());
    // Pressed, then the pointer left it: the press is forgotten.
    feed_->Motion(110, 110);
    feed_->Button(true, 110, 110);
    feed_->Motion(300, 200);
    feed_->Motion(110, 110);
    feed_->Button(false, 110, 110);
    Pump();
    EXPECT_TRUE(parent_->log.empty());

    // Disabled and hidden buttons ignore the mouse.
    button->SetDisabled(true);
    Click(110, 110);
    button->SetDisabled(false);
    button->Hide();
    Click(110, 110);
    EXPECT_TRUE(parent_->log.empty());
    button->Show();
    Click(110, 110);
    EXPECT_EQ(parent_->log.size(), 1u);
}

TEST_F(ButtonWndTest, AToggleFlipsBeforeItsParentHearsOfIt)
{
    ButtonWnd* button = AddSpriteButton("Four");
    button->SetToggle(true);
    std::vector<bool> seen;
    parent_->onCommand = [&](int32_t) { seen.push_back(button->IsSelected()); };
    Click(110, 110);
    EXPECT_TRUE(button->IsLit());  // checked
    Click(110, 110);
    EXPECT_FALSE(button->IsLit());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // With command on press the press sends, and the release neither flips nor sends.
    button->SetCommandOnPress(true);
    feed_->Button(true, 110, 110);
    Pump();
    EXPECT_EQ(seen.size(), 3u);
    feed_->Button(false, 110, 110);
    Pump();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(button->IsSelected());
}

TEST_F(ButtonWndTest, AHeldAutoRepeatButtonSendsAtOnceThenEveryTenthFrom618Ms)
{
    ButtonWnd* button = AddSpriteButton("Two");
    button->SetAutoRepeat(true);
    feed_->Button(true, 110, 110);
    Pump();
    EXPECT_TRUE(parent_->log.empty());  // the press itself sends nothing
    auto ticks = [&](uint32_t ms, double seconds) {
        clock_.Advance(ms);
        button->Tick(seconds);
        return parent_->log.size();
    };
    EXPECT_EQ(ticks(16, 0.016), 1u);  // the first tick
    EXPECT_EQ(ticks(300, 0.3), 1u);
    EXPECT_EQ(ticks(302, 0.3), 1u);  // 618 ms: not yet past the delay
    EXPECT_EQ(ticks(1, 0.06), 1u);   // 619 ms: 0.06 s counted
    EXPECT_EQ(ticks(50, 0.05), 2u);  // 0.11 s
    EXPECT_EQ(ticks(50, 0.04), 2u);
    EXPECT_EQ(ticks(50, 0.04), 2u);
    EXPECT_EQ(ticks(10, 0.03), 3u);
    feed_->Button(false, 110, 110);
    Pump();
    EXPECT_EQ(parent_->log.size(), 3u);  // the release sends none
    EXPECT_EQ(ticks(200, 0.2), 3u);

    // A new press starts over: at once, then after the delay.
    feed_->Button(true, 110, 110);
    Pump();
    EXPECT_EQ(ticks(16, 0.2), 4u);
    EXPECT_EQ(ticks(16, 0.2), 4u);
}

TEST_F(ButtonWndTest, TheSkinFrameFollowsTheStateAndTheFrameCount)
{
    // frames, lit, hovered, blink phase -> frame shown
    struct Case {
        const char* skin;
        bool lit, hovered, blink;
        int32_t frame;
    };
    const Case cases[] = {
        {"One", false, false, false, 0}, {"One", true, true, false, 0},    {"Two", false, false, false, 1},
        {"Two", false, true, false, 1},  {"Two", true, false, false, 0},   {"Two", false, false, true, 0},
        {"Two", true, false, true, 1},   {"Three", false, false, false, 2}, {"Three", false, true, false, 1},
        {"Three", true, true, false, 0}, {"Three", false, false, true, 1}, {"Three", true, false, true, 0},
        {"Four", false, false, false, 2}, {"Four", false, true, false, 1},  {"Four", true, false, false, 0},
        {"Four", true, true, false, 3},  {"Four", false, false, true, 1},  {"Four", true, false, true, 3},
        {"Four", false, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + (c.lit ? " lit" : "") + (c.hovered ? " hovered" : "") + (c.blink ? " blink" : ""));
        ButtonWnd* button = AddSpriteButton(c.skin);
        button->SetBlinking(c.blink);
        if (c.hovered)
            button->OnMouseMove(110, 110);
        if (c.lit)
            button->OnLButtonDown(110, 110);
        button->PostDraw();
        EXPECT_EQ(button->GetShownFrame(), c.frame);
        button->Close();
        manager_.List().Update(0.0);
    }
}

TEST_F(ButtonWndTest, ABlinkingButtonAlternatesEachInterval)
{
    ButtonWnd* button = AddSpriteButton("Four");
    button->SetBlinking(true);
    std::vector<int32_t> shown;
    for (int i = 0; i < 4; ++i) {
        button->PostDraw();
        shown.push_back(button->GetShownFrame());
        clock_.Advance(1001);
        button->Tick(1.0);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 1, 2}));
    button->SetBlinking(false);
    button->PostDraw();
    EXPECT_EQ(button->GetShownFrame(), 2);
}

TEST_F(ButtonWndTest, AnUnknownSkinLeavesTheButtonFramelessAtItsGivenSize)
{
    auto* button = new ButtonWnd(10, 10, 30, 12, "NoSuchSkin", ButtonLook::kSkinSprite, false);
    button->SetID(3);
    parent_->AttachChild(button, Wnd::kNextChildSlot, nullptr, false);
    EXPECT_EQ(button->GetFrameCount(), 0);
    button->PostDraw();
    EXPECT_EQ(button->GetShownFrame(), 0);
    Click(15, 15);
    EXPECT_EQ(parent_->log, (std::vector<std::string>{"command 3"}));
}

TEST_F(ButtonWndTest, TheLabelMovesWithTheButtonAndAnswersForItsText)
{
    ButtonWnd* button = AddLabelButton("Launch");
    ASSERT_NE(button->GetLabel(), nullptr);
    EXPECT_EQ(button->GetText(), "Launch");
    EXPECT_EQ(button->GetLabelFont(), "Courier New");
    EXPECT_EQ(button->GetLabelCenterOffset(), (30 - 20) / 2);
    EXPECT_EQ(button->GetLabel()->GetX(), 105);
    EXPECT_EQ(button->GetLabel()->GetY(), 104);
    button->MoveTo(50, 60, false);
    EXPECT_EQ(button->GetLabel()->GetX(), 55);
    EXPECT_EQ(button->GetLabel()->GetY(), 64);
    EXPECT_EQ(button->GetSkinFrame()->GetX(), 50);
    // A lit button draws its label a pixel lower and to the right, then puts it back.
    button->OnLButtonDown(60, 70);
    button->Draw(Brisk::Rect{0, 0, 320, 240});
    EXPECT_EQ(button->GetLabel()->GetX(), 56);
    EXPECT_EQ(button->GetLabel()->GetY(), 65);
    button->PostDraw();
    EXPECT_EQ(button->GetLabel()->GetX(), 55);

    button->SetRecolorLabel(true);
    button->SetSelected(false);
    EXPECT_EQ(button->GetLabel()->GetColor(), ButtonWnd::kUncheckedLabelColor);
    button->SetSelected(true);
    EXPECT_EQ(button->GetLabel()->GetColor(), ButtonWnd::kLabelColor);

    ButtonWnd* bare = AddSpriteButton("One");
    bare->SetText("ignored");
    EXPECT_EQ(bare->GetText(), "none");
    EXPECT_EQ(bare->GetLabelFont(), "none");
    EXPECT_EQ(bare->GetLabelCenterOffset(), 0);
}

TEST_F(ButtonWndTest, TheClickGoesToTheInstalledSoundManagerUnlessSilenced)
{
    ButtonWnd* button = AddSpriteButton("One");
    {
        // A second, inner recorder shows the click goes to whatever is installed ...
        UiTest::RecordingUiSounds inner;
        Click(110, 110);
        EXPECT_EQ(inner.played.size(), 1u);
    }
    // ... and a negative sound id plays nothing.
    button->SetClickSound(-1, 0);
    Click(110, 110);
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_EQ(parent_->log.size(), 2u);
}

}  // namespace
