// The HUD the shell builds beside the session, in a real window's draw list with the
// chat skins: its parts and their links, the side bars saved around docked and
// full-size screens, Escape, the Alt hot keys' pacing, the screens' view of the
// session and the chat tabs kept over a toggle.
#include "hud/GameHud.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "ui/widgets/ButtonWnd.h"
#include "hud/HudBarStates.h"
#include "hud/KeyRepeatGuard.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "protocol/roles/ChatDisplay.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "tests/hud/ChatBarFixture.h"
#include "ui/InterfaceScreen.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace FileGameHudTest {
namespace {

using Slot = HudBarStates::Slot;

std::array<int32_t, 4> Edges(const Brisk::Rect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Six side bars and a hardware bar as plain states the HUD switches.
struct BarBoard {
    std::array<bool, HudBarStates::kSlotCount> open{};
    int32_t hardware = 3;

    void Plug(HudBarStates& bars)
    {
        for (int slot = 0; slot < HudBarStates::kSlotCount; ++slot)
            bars.SetBar(Slot(slot), {[this, slot] { return open[size_t(slot)]; },
                                        [this, slot](bool on) { open[size_t(slot)] = on; }});
        bars.SetHardware({[this] { return hardware; }, [this](int32_t count) { hardware = count; }});
    }
};

class GameHudTest : public HudTest::ChatBarFixture {
protected:
    GameHud& Make(int32_t width = 1024, int32_t height = 768, ArenaView* session = nullptr, Brisk::DrawList* hudList = nullptr)
    {
        GameHudSetup setup;
        if (session) {
            sessionAccess_ = std::make_unique<ArenaSessionAccess>([session] { return session; });
            setup.session = &sessionAccess_->view;
            setup.commands = &sessionAccess_->commands;
            setup.inTransition = [session] { return session->Step().IsInTransition(); };
        }
        setup.hudList = hudList ? hudList : &manager_.List();
        setup.screens = &manager_;
        setup.screenWidth = width;
        setup.screenHeight = height;
        setup.options = &options_;
        setup.characterName = "Bob";
        setup.galaxyName = "Orion";
        setup.wallClock = [this] { return wallClock_; };
        setup.toggleScreen = [this](ScreenKind kind) { toggled_.push_back(NumberOf(kind)); };
        setup.leaveDockedScreen = [this] {
            ++leaves_;
            return true;
        };
        hud_ = std::make_unique<GameHud>(setup);
        hud_->Build();
        board_.Plug(hud_->Bars());
        return *hud_;
    }

    BarBoard board_;
    std::vector<int32_t> toggled_;
    int leaves_ = 0;
    std::unique_ptr<ArenaSessionAccess> sessionAccess_;
    std::unique_ptr<GameHud> hud_;
};

TEST_F(GameHudTest, TheStatusLineStandsOnTheChatBarAndBothAreLinked)
{
    GameHud& hud = Make();
    ChatBar* bar = hud.GetChatBar();
    StatusBar* status = hud.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(bar->GetY(), 768 - options_.chatBarHeight);
    EXPECT_EQ(status->GetY(), bar->GetY() - GameHud::kStatusBarHeight);
    EXPECT_EQ(status->GetWidth(), GameHud::kStatusBarWidth);
    EXPECT_EQ(status->IndicatorOffset(), bar->GetWidth() - 404);
    EXPECT_EQ(Brisk::ServiceSlot<ChatDisplay>::Get(), bar);
    EXPECT_EQ(Brisk::ServiceSlot<ScreenSession>::Get(), &hud);

    // The status line the chat bar shows its messages in is the HUD's.
    bar->ShowStatus("Warp engaged.");
    EXPECT_EQ(status->GetMessage(), "Warp engaged.");

    hud_.reset();
    EXPECT_EQ(Brisk::ServiceSlot<ChatDisplay>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<ScreenSession>::Get(), nullptr);
    EXPECT_TRUE(bar->IsClosed());
    // The list spends a bounded time on deletions per update; the HUD's windows may
    // take more than one on a busy machine.
    while (manager_.List().PendingDeleteCount() > 0)
        manager_.List().FlushDeletes();
    EXPECT_FALSE(manager_.List().Contains(bar));
}

TEST_F(GameHudTest, ASystemLineGoesIntoTheBarAndAFinishedLineToTheServer)
{
    GameHud& hud = Make();
    EXPECT_TRUE(hud.AddChatLine("Docking clamps released."));
    const ChatBar::Tab& everything = hud.GetChatBar()->GetTabs()[0];
    ASSERT_FALSE(everything.texts.empty());
    EXPECT_NE(everything.texts.back().first.find("Docking clamps released."), std::string::npos);

    Type("hello there");
    Enter(*hud.GetChatBar());
    ASSERT_EQ(channel_.frames.size(), 1u);
    // The chat request: channel 0, two zero words, the text.
    EXPECT_EQ(channel_.frames[0], HudTest::Frame(9, HudTest::Join({HudTest::U16(0), HudTest::U32(0), HudTest::U32(0),
                                                       HudTest::LongText("hello there")})));
}

// Each row: the screen size, what happens, and the side bars and hardware count after
// it, starting from every side bar closed and three hardware items shown.
struct BarCase {
    const char* name;
    int32_t width;
    int32_t height;
    std::function<void(GameHud&)> act;
    std::array<bool, HudBarStates::kSlotCount> open;
    int32_t hardware;
    bool saved;
};

TEST_F(GameHudTest, SideBarsAreSavedAroundScreensAndPutBack)
{
    constexpr std::array<bool, 6> kNone{};
    // Name, location, credits, experience, cargo, quick buttons.
    constexpr std::array<bool, 6> kTextAndCargo{true, true, true, true, true, false};
    constexpr std::array<bool, 6> kAll{true, true, true, true, true, true};
    const std::vector<BarCase> cases{
        {"docking on the smallest screen", 1024, 768, [](GameHud& h) { h.SetDockedScreen(true); }, kTextAndCargo, 3, true},
        {"docking and undocking", 1024, 768,
            [](GameHud& h) {
                h.SetDockedScreen(true);
                h.SetDockedScreen(false);
            },
            kNone, 3, false},
        {"docking on a larger screen", 1280, 1024, [](GameHud& h) { h.SetDockedScreen(true); }, kNone, 3, false},
        {"a screen over the view at 1280", 1280, 1024, [](GameHud& h) { h.OnScreenOpenChanged(1); }, kAll, 0, true},
        {"a screen over the view at 1600", 1600, 1200, [](GameHud& h) { h.OnScreenOpenChanged(1); }, kNone, 3, false},
        {"a screen opened and closed", 1280, 1024,
            [](GameHud& h) {
                h.OnScreenOpenChanged(1);
                h.OnScreenOpenChanged(0);
            },
            kNone, 3, false},
        {"a screen closed by its close button", 1280, 1024,
            [](GameHud& h) {
                h.OnScreenOpenChanged(1);
                h.SetScreenOpen(0);
            },
            kNone, 3, false},
        {"a screen over a docked screen saves once", 1024, 768,
            [](GameHud& h) {
                h.SetDockedScreen(true);
                h.OnScreenOpenChanged(1);
                h.OnScreenOpenChanged(0);
            },
            kNone, 3, false},
        {"the same opening twice counts once", 1280, 1024,
            [](GameHud& h) {
                h.OnScreenOpenChanged(1);
                h.OnScreenOpenChanged(1);
                h.OnScreenOpenChanged(0);
            },
            kNone, 3, false},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        board_ = BarBoard{};
        hud_.reset();
        GameHud& hud = Make(c.width, c.height);
        c.act(hud);
        EXPECT_EQ(board_.open, c.open);
        EXPECT_EQ(board_.hardware, c.hardware);
        EXPECT_EQ(hud.Bars().IsSaved(), c.saved);
    }
}

TEST_F(GameHudTest, AScreensBarRecordNamesExperienceBeforeCredits)
{
    Make();
    board_.open.fill(true);
    board_.hardware = 0;
    // Name, location, experience, credits, cargo, quick buttons, hardware.
    hud_->Bars().ApplyScreenRecord({0, 0, 1, 0, 1, 0, 1});
    EXPECT_EQ(board_.open, (std::array<bool, 6>{true, true, true, false, false, true}));
    EXPECT_EQ(board_.hardware, HudBarStates::kAllHardware);

    hud_->Bars().SetBarsOpen({1, 0, 0, 1, 0, 1, 0});
    EXPECT_EQ(board_.open, (std::array<bool, 6>{false, true, false, true, true, false}));
    EXPECT_EQ(board_.hardware, 0);
}

TEST_F(GameHudTest, EscapeClosesTheChatLineThenTheModalScreenThenTheDockedScreenThenGoesToTheMenu)
{
    options_.chatKeepsFocus = false;
    GameHud& hud = Make();

    ChatBar* bar = hud.GetChatBar();
    bar->SetEntryActive(true);
    ASSERT_TRUE(hud.IsChatEntryFocused());
    EXPECT_TRUE(hud.OnEscape());
    EXPECT_FALSE(bar->IsEntryActive());
    EXPECT_FALSE(hud.IsChatEntryFocused());

    hud.SetDockedScreen(true);
    auto* screen = new Wnd(50, 46, 840, 576, -1.0);
    manager_.List().Add(screen, false);
    manager_.RegisterScreen(screen);
    EXPECT_TRUE(hud.OnEscape());
    EXPECT_TRUE(screen->IsClosed()) << "the modal screen closes even while a docked screen is up";
    EXPECT_EQ(leaves_, 0);
    manager_.SetCurrentScreen(nullptr, true);

    EXPECT_TRUE(hud.OnEscape());
    EXPECT_EQ(leaves_, 1);

    // Nothing else takes it: the menu bar shows its strip, and the next Escape asks
    // for the log-out screen.
    hud.SetDockedScreen(false);
    toggled_.clear();
    EXPECT_TRUE(hud.OnEscape());
    EXPECT_TRUE(toggled_.empty());
    EXPECT_TRUE(hud.OnEscape());
    EXPECT_EQ(toggled_, (std::vector<int32_t>{27}));
    EXPECT_EQ(leaves_, 1);
}

TEST_F(GameHudTest, AHeldAltHotKeyTogglesItsScreenAtMostTwiceASecond)
{
    GameHud& hud = Make();
    // Alt+G held for two seconds: a key-repeat message every 30 ms.
    for (int64_t t = 0; t < 2000; t += 30)
        EXPECT_TRUE(hud.OnHotKey('G', GameHud::kUnboundAction, true, 10000 + t));
    EXPECT_EQ(toggled_, (std::vector<int32_t>{16, 16, 16, 16}));

    toggled_.clear();
    EXPECT_FALSE(hud.OnHotKey('G', GameHud::kUnboundAction, false, 20000)) << "without Alt it is no hot key";
    EXPECT_FALSE(hud.OnHotKey('Z', GameHud::kUnboundAction, true, 20000)) << "Z opens nothing";
    EXPECT_TRUE(hud.OnHotKey('M', GameHud::kUnboundAction, true, 20001));
    EXPECT_TRUE(hud.OnHotKey('Q', GameHud::kUnboundAction, true, 20002));
    EXPECT_EQ(toggled_, (std::vector<int32_t>{22, 27})) << "another key acts at once";
}

TEST(KeyRepeatGuardTest, RepeatsWaitTheirKindsLimit)
{
    struct Case {
        const char* name;
        int32_t key;
        int32_t action;
        int64_t second;
        bool accepted;
    };
    const Case cases[] = {
        {"a fast action repeated within 125 ms", 'W', 0, 124, false},
        {"a fast action after 125 ms", 'W', 0, 125, true},
        {"the last fast action", 'X', 20, 124, false},
        {"a plus key within 125 ms", 107, 26, 124, false},
        {"a minus key after 125 ms", 189, 26, 125, true},
        {"a hot key within 500 ms", 'G', 26, 499, false},
        {"a hot key after 500 ms", 'G', 26, 500, true},
        {"a bound slow action within 500 ms", 'Y', 21, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyRepeatGuard guard;
        EXPECT_TRUE(guard.Accept(c.key, c.action, 1000));
        EXPECT_EQ(guard.Accept(c.key, c.action, 1000 + c.second), c.accepted);
    }
    KeyRepeatGuard guard;
    EXPECT_TRUE(guard.Accept('G', 26, 1000));
    EXPECT_TRUE(guard.Accept('H', 26, 1001)) << "another key";
    EXPECT_TRUE(guard.Accept('G', 26, 1002)) << "the last press is H's now";
    EXPECT_FALSE(guard.Accept('G', 26, 900)) << "a clock that went back counts as no time";
}

TEST_F(GameHudTest, TheScreensSeeTheStripsAroundTheView)
{
    GameHud& hud = Make();
    int32_t x = 0, y = 0;
    hud.GetScreenPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 46);
    const GameHud::HudRects strips = hud.GetHudRects();
    EXPECT_EQ(Edges(strips[0]), (std::array<int32_t, 4>{0, 46, 50, 622}));
    EXPECT_EQ(Edges(strips[1]), (std::array<int32_t, 4>{0, 0, 1024, 46}));
    EXPECT_EQ(Edges(strips[2]), (std::array<int32_t, 4>{890, 46, 1024, 622}));
    EXPECT_EQ(Edges(strips[3]), (std::array<int32_t, 4>{0, 622, 1024, 768}));

    hud.SetHudLayout(92, 96, 840, 576);
    hud.GetScreenPosition(x, y);
    EXPECT_EQ(x, 92);
    EXPECT_EQ(Edges(hud.GetHudRects()[2]), (std::array<int32_t, 4>{932, 96, 1024, 672}));
    EXPECT_EQ(options_.screenX, 92);
    EXPECT_EQ(options_.screenY, 96);
    EXPECT_FALSE(hud.IsInTransition());
}

// A screen over the view leaves the session drawing only the strips round it, where
// the screen stands.
TEST_F(GameHudTest, TheSessionDrawsOnlyTheStripsWhileAScreenCoversTheView)
{
    ArenaView session(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
    GameHud& hud = Make(1024, 768, &session);
    EXPECT_FALSE(session.IsInterfaceScreenOpen());
    // The strips stand round the place the HUD gives the screens, wherever the
    // options had the panel, and follow the place a screen reports.
    // (The session's screen is the program's screen layout, which an earlier test of
    // the same run may have set to another size.)
    const int32_t right = Brisk::GlobalScreenLayout().width, bottom = Brisk::GlobalScreenLayout().height;
    EXPECT_EQ(Edges(session.GetHudRects()[2]), (std::array<int32_t, 4>{890, 46, right, 622}));
    EXPECT_EQ(Edges(session.GetHudRects()[3]), (std::array<int32_t, 4>{0, 622, right, bottom}));
    hud.SetHudLayout(92, 96, 840, 576);
    EXPECT_EQ(Edges(session.GetHudRects()[2]), (std::array<int32_t, 4>{932, 96, right, 672}));
    EXPECT_EQ(Edges(session.GetHudRects()[3]), (std::array<int32_t, 4>{0, 672, right, bottom}));
    hud.OnScreenOpenChanged(1);
    EXPECT_TRUE(session.IsInterfaceScreenOpen());
    hud.SetScreenOpen(0);
    EXPECT_FALSE(session.IsInterfaceScreenOpen());
    hud_.reset();
}

// A full-size screen over the view: the radar's panel (its frame, mode buttons and
// dots) stops drawing, and its tab hides where it reaches into the screen's place (the
// open radar's tab does, the closed one's at the edge does not); both come back with
// the view.
TEST_F(GameHudTest, TheRadarStepsAsideUnderAFullSizeScreen)
{
    ArenaView session(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
    GameHud& hud = Make(1024, 768, &session);
    Radar* radar = hud.GetRadar();
    ASSERT_NE(radar, nullptr);
    ASSERT_FALSE(radar->GetChildren().empty()) << "the mode buttons";
    RadarToggleInfoBar* toggle = nullptr;
    for (Brisk::DrawListElement* element : manager_.List().Elements())
        if (auto* found = dynamic_cast<RadarToggleInfoBar*>(element))
            toggle = found;
    ASSERT_NE(toggle, nullptr);
    const auto panelDrawn = [radar] {
        bool drawn = !radar->IsSkipDraw();
        for (const Wnd* child : radar->GetChildren())
            drawn = drawn && !child->IsSkipDraw();
        return drawn;
    };
    for (const bool radarOpen : {true, false}) {
        SCOPED_TRACE(radarOpen ? "radar open" : "radar closed");
        toggle->SetOpenState(radarOpen);
        EXPECT_TRUE(panelDrawn());
        hud.OnScreenOpenChanged(1);
        EXPECT_FALSE(panelDrawn());
        EXPECT_EQ(toggle->IsHidden(), radarOpen);
        EXPECT_EQ(toggle->GetTab()->IsHidden(), radarOpen);
        hud.SetScreenOpen(0);
        EXPECT_TRUE(panelDrawn());
        EXPECT_FALSE(toggle->IsHidden());
        EXPECT_FALSE(toggle->GetTab()->IsHidden());
    }
    hud_.reset();
}

// Under a full-size screen the radar takes no input where it stepped aside: the HUD's
// list, which is offered the clicks first, lets a press on the screen over the
// radar's place through to the screen, and the mode buttons change nothing; with the
// screen gone the radar takes both again.
TEST_F(GameHudTest, TheRadarTakesNoClicksUnderAFullSizeScreen)
{
    ArenaView session(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
    Brisk::DrawList hudList(1024, 768);
    manager_.Input().SetSessionList(&hudList);
    GameHud& hud = Make(1024, 768, &session, &hudList);
    Radar* radar = hud.GetRadar();
    ASSERT_NE(radar, nullptr);
    ASSERT_EQ(radar->GetMode(), Radar::kSystemRadar);
    const ButtonWnd* galaxyButton = nullptr;
    for (const Wnd* child : radar->GetChildren())
        if (child->GetID() == radar->GetModeButtonId(Radar::kGalaxyView))
            galaxyButton = dynamic_cast<const ButtonWnd*>(child);
    ASSERT_NE(galaxyButton, nullptr);
    const int32_t buttonX = galaxyButton->GetX() + galaxyButton->GetWidth() / 2;
    const int32_t buttonY = galaxyButton->GetY() + galaxyButton->GetHeight() / 2;

    auto* screen = new InterfaceScreen("Galactic Bank", "data\\Interface\\defs\\Bank.def", true, false);
    manager_.List().Add(screen, false);
    screen->OnAttached();
    manager_.RegisterScreen(screen);
    hud.SetScreenOpen(1);
    // A point of the radar's panel that the screen covers.
    const Brisk::Rect& panel = radar->Panel();
    const int32_t x = std::max(panel.left, screen->GetX()) + 10, y = std::max(panel.top, screen->GetY()) + 10;
    ASSERT_TRUE(screen->HitTest(x, y) && x < panel.right && y < panel.bottom) << "the screen covers part of the radar";

    feed_->Button(true, x, y);
    EXPECT_TRUE(Pump().empty());
    EXPECT_TRUE(screen->IsPressed()) << "the press went to the screen";
    feed_->Button(false, x, y);
    Pump();
    Click(buttonX, buttonY);
    EXPECT_EQ(radar->GetMode(), Radar::kSystemRadar) << "a mode button not drawn takes no click";

    screen->Close();
    hud.SetScreenOpen(0);
    feed_->Button(true, x, y);
    EXPECT_TRUE(Pump().empty()) << "the radar took the press";
    EXPECT_FALSE(screen->IsPressed());
    feed_->Button(false, x, y);
    Pump();
    Click(buttonX, buttonY);
    EXPECT_EQ(radar->GetMode(), Radar::kGalaxyView);
    hud_.reset();
    hudList.DeleteAll();
    manager_.Input().SetSessionList(nullptr);
}

// The close button pressed during a warp waits; the session closes the screen as the
// ship arrives, and a screen closed otherwise meanwhile leaves nothing waiting.
TEST_F(GameHudTest, AScreenClosedDuringAWarpClosesWhenTheShipArrives)
{
    ArenaView session(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
    session.Step().SetGameConnected(true);
    GameHud& hud = Make(1024, 768, &session);
    const auto open = [this, &hud] {
        auto* screen = new InterfaceScreen("Galactic Bank", "data\\Interface\\defs\\Bank.def", true, false);
        manager_.List().Add(screen, false);
        screen->OnAttached();
        manager_.RegisterScreen(screen);
        hud.SetScreenOpen(1);
        return screen;
    };
    InterfaceScreen* screen = open();
    session.Step().SetTravelState(3);
    EXPECT_FALSE(screen->OnCloseButton());
    EXPECT_FALSE(screen->IsClosed());
    EXPECT_TRUE(session.Step().IsScreenCloseDeferred());
    session.Step().SetTravelState(4);
    EXPECT_FALSE(screen->IsClosed()) << "still in the warp";
    session.Step().SetTravelState(0);
    EXPECT_TRUE(screen->IsClosed());
    EXPECT_FALSE(session.Step().IsScreenCloseDeferred());

    manager_.SetCurrentScreen(nullptr, true);
    InterfaceScreen* second = open();
    session.Step().SetTravelState(6);
    second->OnCloseButton();
    ASSERT_TRUE(session.Step().IsScreenCloseDeferred());
    hud.SetScreenOpen(0);
    EXPECT_FALSE(session.Step().IsScreenCloseDeferred()) << "the screen went another way";
    InterfaceScreen* third = open();
    session.Step().SetTravelState(0);
    EXPECT_FALSE(third->IsClosed()) << "a later screen is not the one that waited";
    hud_.reset();
}

// A colony's surface fills the screen: the top gauge and its numbers go with it and
// come back after it.
TEST_F(GameHudTest, TheTopGaugeHidesUnderAFullScreenDockedScreen)
{
    GameHud& hud = Make(1280, 800);
    EnergyBar* gauge = hud.GetCharacterBars().energy;
    ASSERT_NE(gauge, nullptr);
    const auto shown = [&] {
        return std::vector<bool>{!gauge->IsHidden(), !gauge->EnergyText()->IsHidden(), !gauge->ShieldText()->IsHidden(),
                                 !gauge->WarpText()->IsHidden()};
    };
    EXPECT_EQ(shown(), std::vector<bool>(4, true));
    hud.SetDockedScreen(true);
    hud.SetFullScreenDocked(true);
    EXPECT_EQ(shown(), std::vector<bool>(4, false));
    hud.SetFullScreenDocked(false);
    hud.SetDockedScreen(false);
    EXPECT_EQ(shown(), std::vector<bool>(4, true));
}

TEST_F(GameHudTest, TheChatTabsComeBackInANewBar)
{
    Make();
    ChatBar* bar = hud_->GetChatBar();
    bar->AddLine("~{white}~first", ChatBar::kSystemFlags, false);
    bar->AddLine("~{yellow}~second", 0x2000000, false);
    bar->SelectTab(2);
    const ChatTabsSnapshot saved = hud_->SaveChatTabs();
    ASSERT_EQ(saved.tabs.size(), bar->GetTabs().size());
    EXPECT_EQ(saved.currentTab, 2);

    hud_.reset();
    while (manager_.List().PendingDeleteCount() > 0)
        manager_.List().FlushDeletes();
    Make();
    ChatBar* again = hud_->GetChatBar();
    ASSERT_NE(again, bar);
    EXPECT_TRUE(again->GetTabs()[0].texts.empty());
    hud_->RestoreChatTabs(saved);
    EXPECT_EQ(again->GetCurrentTab(), 2);
    for (size_t i = 0; i < saved.tabs.size(); ++i) {
        SCOPED_TRACE(i);
        const ChatBar::Tab& tab = again->GetTabs()[i];
        EXPECT_EQ(tab.filter, saved.tabs[i].filter);
        const std::vector<std::pair<std::string, int32_t>> texts(tab.texts.begin(), tab.texts.end());
        EXPECT_EQ(texts, saved.tabs[i].texts);
    }
    EXPECT_EQ(again->GetTabs()[0].texts.size(), 2u);
}

// The options' bigger chat text makes the bar again: the new one keeps the old one's
// tabs, lines and choice, the old one closes, and the status line stands on the new one.
TEST_F(GameHudTest, TheChatBarMadeAgainKeepsItsTabs)
{
    Make();
    ChatBar* bar = hud_->GetChatBar();
    bar->AddLine("~{white}~first", ChatBar::kSystemFlags, false);
    bar->SelectTab(2);
    const ChatTabsSnapshot saved = hud_->SaveChatTabs();
    options_.biggerChatText = true;
    hud_->RebuildChatBar();
    ChatBar* again = hud_->GetChatBar();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, bar);
    EXPECT_TRUE(bar->IsClosed());
    EXPECT_EQ(again->GetCurrentTab(), 2);
    ASSERT_FALSE(saved.tabs.empty());
    const std::vector<std::pair<std::string, int32_t>> texts(again->GetTabs()[0].texts.begin(), again->GetTabs()[0].texts.end());
    EXPECT_EQ(texts, saved.tabs[0].texts);
    EXPECT_EQ(texts.size(), 1u);
}

}  // namespace
}  // namespace FileGameHudTest
