#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "hud/panels/InfoBar.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "hud/panels/TextInfoBar.h"
#include "tests/hud/HudPanelFixture.h"
#include "ui/Tooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileSideBarsTest {
namespace {

using HudTest::HudPanelFixture;

class SideBarsTest : public HudPanelFixture {};

// The type of a recorded request frame.
int32_t FrameType(const std::vector<uint8_t>& frame)
{
    return frame.size() < 4 ? -1 : frame[2] | frame[3] << 8;
}

// A side bar toggles between open (its width, the tab left of it) and closed (no
// width, the tab at the screen edge); twice returns the tab to where it was. SetOpen
// alone changes the flag only.
TEST_F(SideBarsTest, InfoBarTogglesItsTabAndWidth)
{
    auto* bar = Add(new InfoBar(16, 1024, true, 300));
    ButtonWnd* tab = bar->GetTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_EQ(tab->GetX(), 1024 - 300 - 32);
    EXPECT_EQ(bar->GetWidth(), 300);
    bar->Toggle();
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_EQ(tab->GetX(), 1024 - 32);
    EXPECT_EQ(bar->GetWidth(), 0);
    bar->Toggle();
    EXPECT_EQ(tab->GetX(), 1024 - 300 - 32);
    EXPECT_EQ(bar->GetWidth(), 300);
    // The owner's forcing pair: SetOpen with the opposite value, then Toggle.
    bar->SetOpen(false);
    EXPECT_EQ(tab->GetX(), 1024 - 300 - 32);
    bar->Toggle();
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_EQ(tab->GetX(), 1024 - 300 - 32);
    // A click on the tab closes it; a click where the bar was falls through.
    Click(1024 - 300 - 32 + 5, 20);
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_FALSE(bar->HitTest(1024 - 100, 20));
}

// The client's main draw list as the bars see it while a full screen covers the view.
class MainListClient : public Brisk::DrawListClient {
public:
    void ForgetElement(Brisk::DrawListElement*) override {}
    Brisk::DrawList* GetMainDrawList() override { return &main; }
    bool IsCloseToPlanet() const override { return false; }

    Brisk::DrawList main {1024, 768};

private:
    Brisk::ScopedService<Brisk::DrawListClient> installed_ {*this};
};

// While a full screen is open a toggled bar is also marked dirty in the main list, so
// it redraws over the screen; without a screen only its own list redraws it.
TEST_F(SideBarsTest, BarRedrawsOverAFullScreen)
{
    MainListClient client;
    bool screenUp = false;
    auto* bar = Add(new TextInfoBar(TextInfoBarParams {.text = "Kestrel", .y = 16, .rightX = 1024}));
    bar->SetScreenCheck([&] { return screenUp; });
    // A new list is dirty for its first two passes (one per back buffer).
    client.main.Draw();
    client.main.Draw();
    bar->Toggle();
    client.main.Draw();
    EXPECT_TRUE(client.main.LastDrawnArea().empty());
    screenUp = true;
    bar->Toggle();
    client.main.Draw();
    ASSERT_FALSE(client.main.LastDrawnArea().empty());
    bool covers = false;
    for (const Brisk::Rect& area : client.main.LastDrawnArea())
        covers = covers || area.Contains(1024 - 150, 20);
    EXPECT_TRUE(covers);
}

// A closed text bar keeps its text and opening it shows the latest one.
TEST_F(SideBarsTest, TextBarKeepsItsTextWhileClosed)
{
    auto* bar = Add(new TextInfoBar(TextInfoBarParams {.text = "Credits", .y = 112, .rightX = 1024, .color = 0x00FF00, .fontSize = 20}));
    EXPECT_EQ(bar->GetText(), "Credits");
    bar->Toggle();
    bar->SetText("$   1,250");
    EXPECT_EQ(bar->GetText(), "$   1,250");
    bar->Toggle();
    EXPECT_TRUE(bar->IsOpen());
    DrawAll();
    // The panel background shows behind the text while open.
    EXPECT_EQ(back_.Pixel(1024 - 299, 112 + 30), UiTest::FrameColor(0, 0xFF303040u));
}

// The radar tab shows and hides the panel it is linked to.
TEST_F(SideBarsTest, RadarToggleShowsAndHidesItsPanel)
{
    auto* panel = Add(new Wnd(760, 440, 250, 300, -1.0));
    auto* bar = Add(new RadarToggleInfoBar(768 - 306, 1024));
    bar->LinkPanel(panel);
    EXPECT_FALSE(bar->ConsumesMouse());
    bar->Toggle();
    EXPECT_TRUE(panel->IsHidden());
    EXPECT_EQ(bar->GetTab()->GetX(), 1024 - 32);
    bar->SetOpenState(true);
    EXPECT_FALSE(panel->IsHidden());
    EXPECT_EQ(bar->GetTab()->GetX(), 1024 - 257 - 32);
}

class QuickButtonsTest : public HudPanelFixture {
protected:
    QuickButtonsInfoBar* Make(bool goToAlwaysOn)
    {
        return Add(new QuickButtonsInfoBar(QuickButtonsSetup {
            .y = 201,
            .rightX = 1024,
            .goToAlwaysOn = goToAlwaysOn,
            .state = [this] { return state_; },
            .command = [this](QuickCommand c) { commands_.push_back(QuickCommandName(c)); },
            .keyName = [this](int32_t action) { return action == QuickButtonsInfoBar::kAnchorAction ? anchorKey_ : std::string("E"); }}));
    }
    // A click on button i of the column.
    void ClickButton(int32_t i) { Click(1024 - 20, 201 + 36 * i + 18); }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(commands_);
        return taken;
    }

    QuickButtonsState state_;
    std::vector<std::string> commands_;
    std::string anchorKey_ = "A";
};

// Each button's click asks for its command, after disarming go-to mode; go-to arms on
// its first click and resets the autopilot on its second; the comm button answers a
// pending trade request with request 45 and otherwise opens the nearby list.
TEST_F(QuickButtonsTest, ClicksSendTheirCommands)
{
    Make(false);
    ClickButton(QuickButtonsInfoBar::kGoTo);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "MoveButtonPressed", "ArmGoTo"}));
    ClickButton(QuickButtonsInfoBar::kGoTo);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "MoveButtonPressed", "ResetAutopilot"}));
    ClickButton(QuickButtonsInfoBar::kAnchor);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "ToggleAnchor"}));
    ClickButton(QuickButtonsInfoBar::kEnter);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "EnterModeOn"}));
    ClickButton(QuickButtonsInfoBar::kGalaxyMap);
    ClickButton(QuickButtonsInfoBar::kGalaxyMap);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "OpenGalaxyMap", "DisarmGoTo", "CloseGalaxyMap"}));
    ClickButton(QuickButtonsInfoBar::kPersonal);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "OpenOwnCharacter"}));

    ClickButton(QuickButtonsInfoBar::kComm);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "OpenWhoListNearby"}));
    EXPECT_TRUE(channel_.frames.empty());
    state_.commAlert = true;
    ClickButton(QuickButtonsInfoBar::kComm);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "ClearCommAlert"}));
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(FrameType(channel_.frames[0]), 45);
    EXPECT_EQ(channel_.frames[0].at(4), 1);  // the invited player's answer
    state_ = QuickButtonsState {.blitzkriegGalaxy = true};
    ClickButton(QuickButtonsInfoBar::kComm);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "OpenWhoListAll"}));
}

// The lights follow the session each frame; with "Go-to Mode Always On" the go-to
// button resumes the last destination, says so, and go-to mode does not light it.
TEST_F(QuickButtonsTest, LightsFollowTheSession)
{
    QuickButtonsInfoBar* bar = Make(true);
    EXPECT_EQ(bar->GetButton(QuickButtonsInfoBar::kGoTo)->GetTooltip()->GetText(), "Resume last Autopilot destination (Alt-D)");
    EXPECT_EQ(bar->GetButton(QuickButtonsInfoBar::kAnchor)->GetTooltip()->GetText(), "[A] Anchor your ship so that it doesn't move");
    anchorKey_ = "Z";
    bar->NotifyTopLevel();
    EXPECT_EQ(bar->GetButton(QuickButtonsInfoBar::kAnchor)->GetTooltip()->GetText(), "[Z] Anchor your ship so that it doesn't move");

    state_ = QuickButtonsState {.holdingPosition = true, .goToMode = true, .enterModeOn = true};
    bar->Tick(0.016);
    EXPECT_TRUE(bar->GetButton(QuickButtonsInfoBar::kAnchor)->IsSelected());
    EXPECT_FALSE(bar->GetButton(QuickButtonsInfoBar::kGoTo)->IsSelected());
    EXPECT_TRUE(bar->GetButton(QuickButtonsInfoBar::kEnter)->IsSelected());
    state_.pointTargetFar = true;
    bar->Tick(0.016);
    EXPECT_TRUE(bar->GetButton(QuickButtonsInfoBar::kGoTo)->IsSelected());
    ClickButton(QuickButtonsInfoBar::kGoTo);
    EXPECT_EQ(Take(), (std::vector<std::string> {"DisarmGoTo", "MoveButtonPressed", "ResumeAutopilot"}));

    // Closed by its tab, the buttons are hidden and take no click.
    Click(1024 - 37 - 32 + 5, 201 + 5);
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_TRUE(bar->GetButton(QuickButtonsInfoBar::kAnchor)->IsHidden());
    Take();
    ClickButton(QuickButtonsInfoBar::kAnchor);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace FileSideBarsTest
