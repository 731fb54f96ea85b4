#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/settings/GalaxySettings.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/chat/StatusBar.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/HudPanelParts.h"
#include "hud/panels/InfoBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/arena/ArenaInput.h"
#include "space/TutorialEvents.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace FileHudPanelPartsTest {
namespace {

// The HUD built beside a session as the client builds it: its instruments are parts
// of it, in its draw list, and their side bars answer the HUD's bar states.
class HudPanelPartsTest : public HudTest::HudPanelFixture {
protected:
    GameHud& Make()
    {
        GameHudSetup setup;
        setup.hudList = &manager_.List();
        setup.screens = &manager_;
        setup.options = &options_;
        setup.characterName = "Bob";
        setup.toggleScreen = [this](ScreenKind kind) { toggled_.push_back(NumberOf(kind)); };
        setup.session = &sessionAccess_.view;
        setup.commands = &sessionAccess_.commands;
        hud_ = std::make_unique<GameHud>(setup);
        hud_->Build();
        return *hud_;
    }
    template <typename Panel>
    std::vector<Panel*> Find()
    {
        std::vector<Panel*> found;
        for (Brisk::DrawListElement* element : manager_.List().Elements())
            if (auto* panel = dynamic_cast<Panel*>(element))
                found.push_back(panel);
        return found;
    }

    ClientOptions options_;
    SessionTimers timers_;
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_ {client_};
    std::unique_ptr<ArenaView> session_ =
        std::make_unique<ArenaView>(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {.timers = &timers_});
    ArenaSessionAccess sessionAccess_{[this] { return session_.get(); }};
    std::unique_ptr<GameHud> hud_;
    std::vector<int32_t> toggled_;
};

TEST_F(HudPanelPartsTest, InstrumentsArePartsOfTheHud)
{
    GameHud& hud = Make();
    EXPECT_EQ(Find<TextInfoBar>().size(), 4u);
    ASSERT_EQ(Find<CargoInfoBar>().size(), 1u);
    ASSERT_EQ(Find<QuickButtonsInfoBar>().size(), 1u);
    EXPECT_EQ(Find<MenuWnd>().size(), 1u);
    EXPECT_EQ(Find<EnergyBar>().size(), 1u);
    ASSERT_EQ(Find<Radar>().size(), 1u);
    ASSERT_EQ(Find<RadarToggleInfoBar>().size(), 1u);

    // The HUD's bar states open and close the side bars.
    CargoInfoBar* cargo = Find<CargoInfoBar>()[0];
    EXPECT_TRUE(hud.Bars().IsOpen(HudBarStates::kCargo));
    hud.Bars().SetOpen(HudBarStates::kCargo, false);
    EXPECT_FALSE(cargo->IsOpen());
    EXPECT_FALSE(hud.Bars().IsOpen(HudBarStates::kCargo));
    hud.Bars().SetOpen(HudBarStates::kCargo, true);
    EXPECT_TRUE(cargo->IsOpen());

    // The galaxy-map quick button opens the map through the window commands.
    QuickButtonsInfoBar* quick = Find<QuickButtonsInfoBar>()[0];
    ButtonWnd* map = quick->GetButton(QuickButtonsInfoBar::kGalaxyMap);
    Click(map->GetX() + 10, map->GetY() + 10);
    EXPECT_EQ(toggled_, (std::vector<int32_t> {16}));

    // The radar's tab hides the radar.
    Find<RadarToggleInfoBar>()[0]->Toggle();
    EXPECT_TRUE(Find<Radar>()[0]->IsCollapsed());
}

// The tutorial's "FlashMoveButton" opens the quick-buttons bar and switches its go-to
// button's blinking; pressing that button is reported to the tutorial.
TEST_F(HudPanelPartsTest, TheTutorialBlinksTheGoToButtonAndHearsItsPress)
{
    struct Reports : TutorialEvents {
        void OnShipMoved() override {}
        void OnGoto() override {}
        void OnEnterMode() override {}
        void OnAutopilotToSystem() override {}
        void OnMoveButtonPressed() override { ++presses; }
        void OnResourceBought() override {}
        void OnMerchantDocked() override {}
        int presses = 0;
    } reports;
    Brisk::ScopedService<TutorialEvents> installed(reports);
    GameHud& hud = Make();
    QuickButtonsInfoBar* quick = Find<QuickButtonsInfoBar>()[0];
    ASSERT_EQ(hud.GetQuickButtons(), quick);
    ButtonWnd* goTo = quick->GetButton(QuickButtonsInfoBar::kGoTo);
    hud.Bars().SetOpen(HudBarStates::kQuickButtons, false);

    EXPECT_TRUE(hud.FlashMoveButton());
    EXPECT_TRUE(hud.Bars().IsOpen(HudBarStates::kQuickButtons));
    EXPECT_TRUE(goTo->IsBlinking());
    EXPECT_TRUE(hud.FlashMoveButton());
    EXPECT_FALSE(goTo->IsBlinking());

    manager_.List().Update(0.5);
    Click(goTo->GetX() + 10, goTo->GetY() + 10);
    EXPECT_EQ(reports.presses, 1);
}

// A radar the player hid stays hidden when the HUD is built again (the next start
// reads the same options): collapsed, its tab at the edge.
TEST_F(HudPanelPartsTest, AHiddenRadarStaysHidden)
{
    Make();
    Find<RadarToggleInfoBar>()[0]->Toggle();
    ASSERT_TRUE(Find<Radar>()[0]->IsCollapsed());
    ASSERT_TRUE(options_.radarHidden);
    // The HUD goes with its session's list, as at the end of a run.
    hud_.reset();
    manager_.List().DeleteAll();
    Make();
    ASSERT_EQ(Find<Radar>().size(), 1u);
    EXPECT_TRUE(Find<Radar>()[0]->IsCollapsed());
    RadarToggleInfoBar* tab = Find<RadarToggleInfoBar>()[0];
    EXPECT_FALSE(tab->IsOpen());
    EXPECT_EQ(tab->GetTab()->GetX(), 1024 - 32);
}

// The HUD's list destroys its parts in any order, a few a frame: the radar can go
// before its tab and the status line before the chat bar above which it stands. The
// tab and the chat bar reach neither afterwards.
TEST_F(HudPanelPartsTest, PartsThatKeepAnotherPartReachNothingOnceItWent)
{
    Make();
    ASSERT_EQ(Find<Radar>().size(), 1u);
    ASSERT_EQ(Find<StatusBar>().size(), 1u);
    ASSERT_EQ(Find<ChatBar>().size(), 1u);
    RadarToggleInfoBar* tab = Find<RadarToggleInfoBar>()[0];
    ChatBar* chat = Find<ChatBar>()[0];
    Find<Radar>()[0]->Close();
    Find<StatusBar>()[0]->Close();
    manager_.List().FlushDeletes();
    ASSERT_TRUE(Find<Radar>().empty());
    ASSERT_TRUE(Find<StatusBar>().empty());

    const bool open = tab->IsOpen();
    tab->Toggle();
    EXPECT_NE(tab->IsOpen(), open) << "the tab still moves";
    chat->ShowStatus("Docking denied");
    chat->SetWidth(chat->GetWidth() + 20);
}

// In a galaxy whose characters cost subscriber points (its "SubscriberPoints"
// setting above 0) the store's entry of the Orders menu reads "Subscriber Pts".
TEST_F(HudPanelPartsTest, TheStoresEntryReadsSubscriberPointsWhereTheGalaxyCostsThem)
{
    GalaxySettings settings;
    Brisk::ScopedService<GalaxySettings> installed(settings);
    Make();
    ASSERT_EQ(Find<MenuWnd>().size(), 1u);
    const MenuWnd& menu = *Find<MenuWnd>()[0];
    EXPECT_EQ(menu.ShownText(2, 4), "Admirals Club");
    ASSERT_TRUE(settings.GetSetting(15)->SetInt(5, false));
    EXPECT_EQ(menu.ShownText(2, 4), "Subscriber Pts");
}

// Every entry of the HUD's game menu that opens a screen asks for its window command,
// and Escape on the shown strip asks for the log-out screen.
TEST_F(HudPanelPartsTest, TheMenusEntriesOpenTheirScreens)
{
    Make();
    ASSERT_EQ(Find<MenuWnd>().size(), 1u);
    MenuWnd& menu = *Find<MenuWnd>()[0];
    struct Entry {
        int32_t menu, item, kind;
    };
    const Entry entries[] = {{0, 0, 8},  {0, 1, 15}, {0, 2, 10}, {0, 3, 4},  {0, 4, 38}, {0, 5, 27}, {1, 0, 9},
                             {1, 1, 16}, {1, 2, 5},  {1, 3, 3},  {1, 4, 23}, {2, 1, 22}, {2, 2, 21}, {2, 3, 6}, {2, 4, 28}};
    for (const Entry& e : entries) {
        toggled_.clear();
        const int32_t x = e.menu * 224 + 50;
        MoveTo(900, 600);
        MoveTo(x, 1);
        Click(x, 10);
        ASSERT_EQ(menu.GetOpenMenu(), e.menu) << e.menu << " " << e.item;
        Click(x, 24 + 24 * e.item + 12);
        EXPECT_EQ(toggled_, (std::vector<int32_t> {e.kind})) << e.menu << " " << e.item;
    }
    // The first Escape shows the strip, the second asks for the log-out screen.
    MoveTo(900, 600);
    manager_.List().Update(10.0);
    toggled_.clear();
    if (!menu.IsShown())
        EXPECT_TRUE(menu.OnEscape());
    ASSERT_TRUE(menu.IsShown());
    EXPECT_TRUE(toggled_.empty());
    EXPECT_TRUE(menu.OnEscape());
    EXPECT_EQ(toggled_, (std::vector<int32_t> {27}));
}

// The quick buttons steer the session: go-to mode armed and released, enter mode on
// and off, and the comm button answering a trade invitation clears the alert.
TEST_F(HudPanelPartsTest, TheQuickButtonsSteerTheSession)
{
    // Without "Go-to Mode Always On" the go-to button arms the mode for one click.
    options_.gotoModeAlwaysOn = false;
    GameHud& hud = Make();
    hud.Bars().SetOpen(HudBarStates::kQuickButtons, true);
    QuickButtonsInfoBar* quick = Find<QuickButtonsInfoBar>()[0];
    auto press = [&](QuickButtonsInfoBar::Button which) {
        manager_.List().Update(0.5);
        ButtonWnd* button = quick->GetButton(which);
        ASSERT_NE(button, nullptr);
        Click(button->GetX() + 10, button->GetY() + 10);
        manager_.List().Update(0.0);
    };
    press(QuickButtonsInfoBar::kGoTo);
    EXPECT_TRUE(session_->Input().IsGoToMode());
    press(QuickButtonsInfoBar::kGoTo);
    EXPECT_FALSE(session_->Input().IsGoToMode());
    press(QuickButtonsInfoBar::kEnter);
    EXPECT_TRUE(session_->Flight().IsEnterModeOn());
    press(QuickButtonsInfoBar::kEnter);
    EXPECT_FALSE(session_->Flight().IsEnterModeOn());

    session_->Step().SetCommAlert(true);
    const size_t sent = channel_.frames.size();
    press(QuickButtonsInfoBar::kComm);
    EXPECT_FALSE(session_->Step().IsCommAlertOn());
    ASSERT_EQ(channel_.frames.size(), sent + 1);
    const std::vector<uint8_t>& frame = channel_.frames.back();
    EXPECT_EQ(frame.at(2) | frame.at(3) << 8, 45);  // the trade answer
}

// The go-to button is lit while the autopilot flies to a point more than 60 units
// away, whatever the go-to mode.
TEST_F(HudPanelPartsTest, TheGoToButtonLightsWhileTheAutopilotFliesToAFarPoint)
{
    options_.gotoModeAlwaysOn = true;
    GameHud& hud = Make();
    hud.Bars().SetOpen(HudBarStates::kQuickButtons, true);
    ButtonWnd* goTo = Find<QuickButtonsInfoBar>()[0]->GetButton(QuickButtonsInfoBar::kGoTo);
    Autopilot& pilot = session_->GetAutopilot().Active();
    auto litAfterTick = [&] {
        manager_.List().Update(0.02);
        return goTo->IsSelected();
    };
    EXPECT_FALSE(litAfterTick());
    pilot.GoToPoint(1000.0f, 0.0f, AutopilotPointOrder {});
    EXPECT_TRUE(litAfterTick());
    pilot.GoToPoint(30.0f, 40.0f, AutopilotPointOrder {});
    EXPECT_FALSE(litAfterTick()) << "50 units away";
    pilot.GoToPoint(0.0f, -61.0f, AutopilotPointOrder {});
    EXPECT_TRUE(litAfterTick());
    pilot.Reset();
    EXPECT_FALSE(litAfterTick());
}

// "/max" typed into the chat closes every side bar as it maximises the chat bar;
// "/min" opens them again as it minimises it.
TEST_F(HudPanelPartsTest, TheChatsSizeCommandsCloseAndOpenTheSideBars)
{
    GameHud& hud = Make();
    ChatBar* chat = hud.GetChatBar();
    ASSERT_NE(chat, nullptr);
    const HudBarStates::Slot slots[] = {HudBarStates::kName,    HudBarStates::kLocation, HudBarStates::kCredits,
                                        HudBarStates::kExpRep,  HudBarStates::kCargo,    HudBarStates::kQuickButtons};
    auto type = [&](const char* line) {
        chat->GetEntryLine()->SetEditText(line, false, false, true);
        chat->OnEnterKey(0);
    };
    type("/max");
    EXPECT_EQ(chat->GetSizeState(), 2);
    for (HudBarStates::Slot slot : slots)
        EXPECT_FALSE(hud.Bars().IsOpen(slot)) << slot;
    type("/min");
    EXPECT_EQ(chat->GetSizeState(), 0);
    for (HudBarStates::Slot slot : slots)
        EXPECT_TRUE(hud.Bars().IsOpen(slot)) << slot;
    EXPECT_EQ(hud.Bars().HardwareCount(), 0);
}

// The chat bar maximised stands over the hardware-use bar: maximising it hides the
// bar's bays; minimising does not.
TEST_F(HudPanelPartsTest, MaximisingTheChatBarHidesTheHardwareBays)
{
    GameHud& hud = Make();
    hud.GetShipPanels()->RebuildHardwareBar(16, 16);
    UseWnd* bays = hud.GetShipPanels()->GetUseBar();
    ASSERT_NE(bays, nullptr);
    ASSERT_EQ(bays->GetShownBays(), 2);
    ChatBar* chat = hud.GetChatBar();
    chat->OnCommand(ChatBar::kMinimiseId);
    EXPECT_EQ(chat->GetSizeState(), 0);
    EXPECT_EQ(bays->GetShownBays(), 2);
    chat->OnCommand(ChatBar::kMaximiseId);
    chat->OnCommand(ChatBar::kMaximiseId);
    EXPECT_EQ(chat->GetSizeState(), 2);
    EXPECT_EQ(bays->GetShownBays(), 0);
}

// A full-size screen at (50,46), 840 x 576, on the smallest display: the HUD's list
// draws over the screens, so each side bar reaching into the screen is hidden while
// it is open (the text bars, 300 wide, would cover its title row); the quick buttons
// beside it stay, and the cargo bar as far as it reaches. Closing the screen shows
// them as they were.
TEST_F(HudPanelPartsTest, SideBarsOverAFullSizeScreenAreHiddenWhileItIsOpen)
{
    GameHud& hud = Make();
    std::vector<InfoBar*> bars;
    for (TextInfoBar* bar : Find<TextInfoBar>())
        bars.push_back(bar);
    CargoInfoBar* cargo = Find<CargoInfoBar>()[0];
    QuickButtonsInfoBar* quick = Find<QuickButtonsInfoBar>()[0];
    hud.Bars().SetOpen(HudBarStates::kName, false);

    hud.OnScreenOpenChanged(1);
    for (InfoBar* bar : bars) {
        EXPECT_TRUE(bar->IsHidden());
        EXPECT_TRUE(bar->IsOpen());
        EXPECT_TRUE(bar->GetTab()->IsHidden());
    }
    EXPECT_FALSE(quick->IsHidden());
    EXPECT_TRUE(quick->IsOpen());
    EXPECT_EQ(cargo->IsHidden(), 1024 - cargo->GetOpenWidth() - 32 < 50 + 840) << cargo->GetOpenWidth();

    hud.OnScreenOpenChanged(0);
    EXPECT_FALSE(cargo->IsHidden());
    for (InfoBar* bar : bars) {
        EXPECT_FALSE(bar->IsHidden());
        EXPECT_FALSE(bar->GetTab()->IsHidden());
    }
    // The name bar was closed before the screen: closed again, its tab at the edge.
    EXPECT_FALSE(hud.Bars().IsOpen(HudBarStates::kName));
    for (InfoBar* bar : bars)
        EXPECT_EQ(bar->GetTab()->GetX(), bar->IsOpen() ? 1024 - bar->GetOpenWidth() - 32 : 1024 - 32);
}

}  // namespace
// Every menu entry opens its screen by the window-command kind its hot key opens.
TEST(MenuScreenKindTest, EachEntryOpensItsScreen)
{
    const std::pair<MenuAction, int32_t> kinds[] = {
        {MenuAction::Options, 8},       {MenuAction::WhoIsOnline, 15}, {MenuAction::Rankings, 10},
        {MenuAction::Corporations, 4},  {MenuAction::BlitzSummary, 37}, {MenuAction::GalaxyInfo, 38},
        {MenuAction::LogOut, 27},       {MenuAction::Lorevault, 9},    {MenuAction::GalaxyMap, 16},
        {MenuAction::Holdings, 5},      {MenuAction::Personal, 3},     {MenuAction::ShipStatus, 23},
        {MenuAction::Mail, 22},         {MenuAction::News, 21},        {MenuAction::Jettison, 6},
        {MenuAction::AdmiralsClub, 28}};
    auto number = [](std::optional<ScreenKind> kind) { return kind ? NumberOf(*kind) : 0; };
    for (const auto& [action, kind] : kinds)
        EXPECT_EQ(number(HudPanelParts::MenuScreenKind(action)), kind) << MenuActionName(action);
    // The hot keys open the same screens.
    EXPECT_EQ(number(GameHud::HotKeyScreen('R')), 10);
    EXPECT_EQ(number(GameHud::HotKeyScreen('C')), 4);
    EXPECT_EQ(number(GameHud::HotKeyScreen('W')), 15);
}

}  // namespace FileHudPanelPartsTest
