/*
 * Exercises three small widgets by reading their layout back and, for the two sprite tests, by
 * sampling pixels. The sprite tests fill a draw list and pass it to DrawAndCheck, which draws it
 * onto a black surface where anything still black was not painted. The radio button tests use a
 * window fixture instead: simulated clicks reach the group through its parent, whose log shows the
 * commands it received. The skins registered by a test fix the frame counts and sizes from which
 * its expected numbers are worked out.
 */
#include "ui/widgets/IconStack3Sprite.h"
#include "ui/widgets/RadioButtonGroupWnd.h"
#include "ui/widgets/SpriteWnd.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "tests/support/BlitFixtures.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

namespace FileSmallWidgetsTest {
namespace {

using UiTest::FrameColor;
using UiTest::RecordingParentWnd;

constexpr uint32_t kBlack = 0xFF000000;

// Draws the whole list onto a fresh black 320 x 240 screen and hands it to `check`.
template <typename Check>
void DrawAndCheck(Brisk::DrawList& list, Check check)
{
    // The surface is locked as the back buffer and the blit bounds are set to its size before
    // anything is drawn. Invalidating the list first makes the whole scene count as changed, so a
    // window that was moved earlier is painted at its final place.
    auto screen = KvTest::MakeSurface(320, 240, kBlack);
    KvTest::LockedBackBuffer back(*screen);
    Brisk::SetBlitBounds(320, 240);
    list.InvalidateAll();
    list.Draw();
    check(*screen);
}

TEST(SpriteWndTest, ABitmapIsDrawnWhereTheWindowIsAndANamedSpriteComesOnAttach)
{
    UiTest::SkinRegistry skins({{"Button64", 2, 24, 12}});
    Brisk::DrawList list(320, 240);
    auto* parent = new RecordingParentWnd();
    list.Add(parent, false);
    auto bitmap = KvTest::MakeBitmap(8, 6, [](int, int) { return 0xFF00C000u; });
    auto* picture = new SpriteWnd(30, 40, 8, 6, std::move(bitmap));
    parent->AttachChild(picture, Wnd::kNextChildSlot, nullptr, false);
    // Built with neither size nor bitmap, so the 24 x 12 checked below can only come from the
    // registered skin once the window is attached.
    auto* named = new SpriteWnd();
    named->MoveTo(100, 50, false);
    parent->AttachChild(named, Wnd::kNextChildSlot, nullptr, false);
    EXPECT_EQ(named->GetWidth(), 24);  // the sprite's size, as it had none
    EXPECT_EQ(named->GetHeight(), 12);
    EXPECT_FALSE(named->GetSprite()->GetName().empty());
    // The 8 x 6 bitmap now covers x 60..67 and y 70..75, so (67, 75) is its last pixel and (68,
    // 75) is just outside. The old corner at (30, 40) must stay black.
    picture->MoveTo(60, 70, true);
    DrawAndCheck(list, [](const Platform::Surface& screen) {
        EXPECT_EQ(screen.Pixel(60, 70), 0xFF00C000u);
        EXPECT_EQ(screen.Pixel(67, 75), 0xFF00C000u);
        EXPECT_EQ(screen.Pixel(68, 75), kBlack);
        EXPECT_EQ(screen.Pixel(30, 40), kBlack);
        EXPECT_EQ(screen.Pixel(100, 50), FrameColor(0));
        EXPECT_EQ(screen.Pixel(123, 61), FrameColor(0));
    });
    // Clicks go through it.
    EXPECT_FALSE(picture->OnLButtonDown(61, 71));
    EXPECT_FALSE(picture->ConsumesMouse());
}

TEST(IconStack3SpriteTest, ColumnsSpreadTheirIconsOverTheHeightAndCutWhatDoesNotFit)
{
    UiTest::SkinRegistry skins({{"Medal", 1, 20, 20}, {"Cup", 1, 20, 20}, {"Star", 1, 10, 20}});
    // The counts pick three cases: 12 icons are too many for the room, 4 fit with a computed gap,
    // and 0 must not lead to a division by zero.
    IconStack3Sprite stacks(10, 0, 90, 60, {"Medal", "Cup", "Star"}, {12, 4, 0});
    stacks.OnAttached();
    // height 60, icons 20 high: 50 pixels of room, at most 10 icons 5 apart.
    EXPECT_EQ(stacks.GetCount(0), 10);
    // 50 / 12 would give only 4, below the least spacing of 5, which is why the count is cut as
    // well.
    EXPECT_EQ(stacks.GetSpacing(0), 5);
    EXPECT_EQ(stacks.GetCount(1), 4);
    // Integer division: 50 / 4 is 12, and that is under the icon height of 20, so it stands.
    EXPECT_EQ(stacks.GetSpacing(1), 12);
    EXPECT_EQ(stacks.GetSpacing(2), 20);  // 50 / 1, at most an icon's height
    // A column's x is its centre less half the width of its own icon: 10 for the 20-wide Cup and 5
    // for the 10-wide Star. The halves are cut to whole pixels, as in 55 / 2 = 27.
    EXPECT_EQ(stacks.GetColumnX(1), 45);  // 45 + 10 - 10
    EXPECT_EQ(stacks.GetColumnX(0), 17);  // (10 + 45) / 2 - 10
    EXPECT_EQ(stacks.GetColumnX(2), 77);  // (20 + 90 + 10 + 45) / 2 - 5
    // There are columns 0 to 2 only, so counts for 3 and -1 must be dropped without touching a
    // neighbour.
    stacks.SetCount(3, 7);
    stacks.SetCount(-1, 7);
    EXPECT_EQ(stacks.GetCount(2), 0);
    stacks.SetCount(2, 2);
    EXPECT_EQ(stacks.GetCount(2), 2);
    stacks.MoveTo(20, 0, false);
    EXPECT_EQ(stacks.GetColumnX(1), 55);
}

TEST(IconStack3SpriteTest, EachColumnIsDrawnCountTimesUpToTheTop)
{
    UiTest::SkinRegistry skins({{"Medal", 1, 10, 10}, {"Cup", 2, 10, 10}, {"Star", 1, 10, 10}});
    Brisk::DrawList list(320, 240);
    auto* stacks = new IconStack3Sprite(100, 100, 90, 100, {"Medal", "Cup", "Star"}, {0, 3, 0});
    stacks->OnAttached();
    list.Add(stacks, false);
    // 95 pixels of room: spacing 31, cut to the icon's 10; icons at y 100, 110, 120.
    ASSERT_EQ(stacks->GetSpacing(1), 10);
    // 100 + 45 - 5 = 140 here. Sampling 2 pixels further in stays well inside the 10-wide icon.
    const int x = stacks->GetColumnX(1);
    DrawAndCheck(list, [&](const Platform::Surface& screen) {
        for (int y = 100; y < 130; ++y)
            EXPECT_EQ(screen.Pixel(x + 2, y), FrameColor(0)) << y;
        // Three icons of 10 rows fill y 100..129, so row 130 shows that no fourth was drawn. The
        // column with a count of 0 must paint nothing at all.
        EXPECT_EQ(screen.Pixel(x + 2, 130), kBlack);
        EXPECT_EQ(screen.Pixel(stacks->GetColumnX(0) + 2, 100), kBlack);
    });
}

class RadioButtonGroupTest : public UiTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd();
        manager_.List().Add(parent_, false);
    }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BlueButtonLarge", 4, 16, 16}, {"Panel", 1, 8, 8}}};
    RecordingParentWnd* parent_ = nullptr;
};

TEST_F(RadioButtonGroupTest, ButtonsShareTheAreaAndOneClickLightsOnlyOne)
{
    // The three buttons share 130 less four gaps of 10, which is 30 each, and start 40 apart at y
    // 30, 70 and 110. Their width is 200 less a gap on either side.
    auto* group = new RadioButtonGroupWnd(
        { .x = 20, .y = 20, .width = 200, .height = 130, .frameSkin = "Panel", .labels = {"Low", "Mid", "High"}, .gapX = 10, .gapY = 10 });
    group->SetID(40);
    parent_->AttachChild(group, Wnd::kNextChildSlot, nullptr, false);
    const std::vector<ButtonWnd*>& buttons = group->GetButtons();
    ASSERT_EQ(buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[size_t(i)]->GetX(), 30);
        EXPECT_EQ(buttons[size_t(i)]->GetY(), 30 + 40 * i);
        EXPECT_EQ(buttons[size_t(i)]->GetWidth(), 180);
        EXPECT_EQ(buttons[size_t(i)]->GetHeight(), 30);
        EXPECT_EQ(buttons[size_t(i)]->GetLabelFont(), "Courier New");  // the face "Courier" means
    }
    EXPECT_EQ(group->GetSelectedIndex(), -1);
    Click(100, 75);
    EXPECT_EQ(group->GetSelectedIndex(), 1);
    // The parent hears the group's own ID, 40, and not that of the button that was clicked.
    EXPECT_EQ(parent_->log, (std::vector<std::string>{"command 40"}));
    // Clicking the lit one keeps it lit; another takes over.
    Click(100, 75);
    EXPECT_TRUE(buttons[1]->IsSelected());
    Click(100, 115);
    EXPECT_EQ(group->GetSelectedIndex(), 2);
    EXPECT_FALSE(buttons[1]->IsSelected());
    EXPECT_TRUE(buttons[2]->IsSelected());
    // Three clicks gave three commands, so clicking the lit button again is reported although the
    // selection does not change.
    EXPECT_EQ(parent_->log.size(), 3u);

    group->SelectButton(3);  // past the last: ignored
    EXPECT_EQ(group->GetSelectedIndex(), 2);
    // Unlike an index past the end, -1 is accepted and means no selection.
    group->SelectButton(-1);
    for (ButtonWnd* button : buttons)
        EXPECT_FALSE(button->IsSelected());
    // A command that belongs to none of the group's buttons is left unhandled.
    EXPECT_FALSE(group->OnCommand(12345));
}

TEST_F(RadioButtonGroupTest, AHorizontalRowAndAGroupWithoutLabels)
{
    // In a row the gaps are taken from the width: (310 - 4 * 10) / 3 = 90. The height only loses
    // the gap above and below: 40 - 2 * 5 = 30.
    auto* row = new RadioButtonGroupWnd(
        { .width = 310, .height = 40, .labels = {"A", "B", "C"}, .gapX = 10, .gapY = 5, .horizontal = true });
    parent_->AttachChild(row, Wnd::kNextChildSlot, nullptr, false);
    ASSERT_EQ(row->GetButtons().size(), 3u);
    EXPECT_EQ(row->GetButtons()[2]->GetX(), 10 + 2 * (90 + 10));
    EXPECT_EQ(row->GetButtons()[2]->GetWidth(), 90);
    EXPECT_EQ(row->GetButtons()[2]->GetHeight(), 30);

    auto* empty = new RadioButtonGroupWnd({ .width = 100, .height = 100, .frameSkin = "Panel", .labels = {}, .gapX = 5, .gapY = 5 });
    parent_->AttachChild(empty, Wnd::kNextChildSlot, nullptr, false);
    EXPECT_TRUE(empty->GetButtons().empty());
    // With no labels there is nothing to divide the area by, so the constructor reports an error
    // and makes no buttons. The single entry also shows that the row above raised none.
    EXPECT_EQ(host_.errors, (std::vector<std::string>{"Divide By Zero: RadioButtonGroupWnd:Constructor"}));
}

}  // namespace

}  // namespace FileSmallWidgetsTest
