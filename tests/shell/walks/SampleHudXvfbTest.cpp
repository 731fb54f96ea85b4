// The HUD in the run command's sample galaxy as a player uses it: the client object in
// this process with its sample installation, a real window under a private X server,
// real keys and clicks from xdotool, and the local game server on loopback playing
// tools/sample-galaxy/galaxy.script. Enter opens the chat line and the typed line
// reaches the server as the chat request, byte for byte; the galaxy's answer shows in
// its colour; "/r " answers the pilot who sent a tell; "/savelog" writes the kept lines
// once; the instruments show the server's values; a click on the hardware bar and on
// the quick buttons sends their requests.
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ViewCamera.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/text/GameText.h"
#include "hud/GameHud.h"
#include "hud/chat/StatusBar.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/chat/ChatLog.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/PortFastButtons.h"
#include "hud/panels/StarbaseFastButtons.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/UseWnd.h"
#include "net/BuildPacket.h"
#include "screens/community/WhoList.h"
#include "screens/player/CharCreateWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/WharfholdMain.h"
#include "shell/screens/DockedScreens.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "tests/game/PacketFixture.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/shell/fixtures/SampleClientXvfb.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ScreenHistory.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace FileSampleHudXvfbTest {
namespace {

// The skins of the front end, with the game menu's titles and the docked screens'
// frames, buttons and exit over them.
std::vector<UiTest::SkinSpec> HudSkins()
{
    std::vector<UiTest::SkinSpec> skins = UiTest::WithFrameSkins(ScreensTest::CharCreateSkins());
    const std::vector<UiTest::SkinSpec> more{{"PulldownMenuTitleGame", 2, 120, 24, 0, 0, 0xFF304060u},
                                             {"PulldownMenuTitleComputer", 2, 120, 24, 0, 0, 0xFF304060u},
                                             {"PulldownMenuTitleOrders", 2, 120, 24, 0, 0, 0xFF304060u},
                                             {"BlueButtonLarge", 4, 144, 38, 0, 0, 0xFF6A1010u},
                                             {"ExitTriangle", 4, 128, 58, 0, 0, 0xFFA03030u}};
    skins.insert(skins.end(), more.begin(), more.end());
    return skins;
}

class SampleHudTest : public ShellTest::SampleClientXvfbTest {
protected:
    UiTest::SkinRegistry hudSkins_{HudSkins()};
    // The sample installation's own sprite pack, over the test skins once the front end
    // is up: the HUD and the space view are drawn with the art the run command shows.
    Brisk::SpriteRegistry samplePack_;
    std::optional<Brisk::ScopedService<Brisk::SpriteRegistry>> samplePackInstalled_;

    void SetUp() override
    {
        ShellTest::SampleClientXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(samplePack_.LoadPack(nullptr));
        samplePackInstalled_.emplace(samplePack_);
    }

    // The screens the walk opened stay in the program's screen history, which the
    // tests after this one start without.
    void TearDown() override
    {
        ShellTest::SampleClientXvfbTest::TearDown();
        GlobalScreenHistory().Clear();
        // Every sprite the walk's windows and space objects asked for is in the pack.
        if (samplePackInstalled_)
            EXPECT_EQ(samplePack_.MissedNames(), std::vector<std::string>{}) << "sprites the sample installation lacks";
        samplePackInstalled_.reset();
    }
    // The chat request's body for a line as the client sends it: u16 0, u32 0, u32 0 and
    // the line as long text.
    static std::vector<uint8_t> ChatBody(const std::string& line)
    {
        return GameTest::Body([&](BuildPacket& p) {
            p.AddU16(0);
            p.AddU32(0);
            p.AddU32(0);
            p.AddLongText(line);
        });
    }
    bool ServerHeard(GameRequest type, const std::vector<uint8_t>& body)
    {
        for (const std::vector<uint8_t>& heard : Requests(type))
            if (heard == body)
                return true;
        return false;
    }
    bool TabShows(const std::string& text)
    {
        for (const auto& line : client_->Hud()->GetChatBar()->GetTabs()[0].texts)
            if (line.first.find(text) != std::string::npos)
                return true;
        return false;
    }
    void TypeLine(const std::string& text)
    {
        ChatBar* bar = client_->Hud()->GetChatBar();
        ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
        ASSERT_TRUE(RunUntil([&] { return bar->IsEntryActive(); }));
        ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "30", text}));
        ASSERT_TRUE(RunUntil([&] { return bar->GetEntryLine()->GetEditText().size() >= text.size(); }));
    }
    void Click(int32_t x, int32_t y)
    {
        ASSERT_TRUE(KvTest::Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
        ASSERT_TRUE(RunUntil([&] { return loop_->FramesRun() > 0; }));
        ASSERT_TRUE(KvTest::Xdotool({"click", "1"}));
    }
    // The newcomer's way into Kestrel, as the player logs in from the front end.
    void EnterKestrel()
    {
        client_->Front().CloseNewUserWnd();
        client_->Front().CloseLoginWnd();
        client_->Login().SetCredentials("Newcomer", "any");
        client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
        ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; }));
        CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
        creation->GetNameEdit()->SetEditText("Newcomer");
        creation->GetDoneButton()->SetSelected(true);
        creation->OnCommand(CharCreateWnd::kDoneId);
        ASSERT_TRUE(RunUntil([&] { return client_->World().Arena() && client_->World().Arena()->World().PlayerShip() && client_->Hud(); }));
    }
    // A click of the real pointer on the middle of a quick-action button.
    void ClickButton(const PortFastButtons& bar, int32_t index)
    {
        const ButtonWnd* button = bar.GetButton(index);
        ASSERT_NE(button, nullptr) << index;
        ASSERT_TRUE(KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(button->GetX() + button->GetWidth() / 2),
                                     std::to_string(button->GetY() + button->GetHeight() / 2), "click", "1"}));
    }
    // The trade request's body the quick buttons send: buy, the item, as many as
    // possible (-1), no value.
    static std::vector<uint8_t> BuyAll(uint16_t item)
    {
        return {0, uint8_t(item), uint8_t(item >> 8), 0xFF, 0xFF, 0xFF, 0xFF, 0};
    }
    // True once the server has heard every one of the bodies of that type, in order,
    // after the first `skip` of them.
    bool HeardInOrder(GameRequest type, size_t skip, const std::vector<std::vector<uint8_t>>& bodies)
    {
        return RunUntil([&] {
            const std::vector<std::vector<uint8_t>> heard = Requests(type);
            return heard.size() >= skip + bodies.size() && std::equal(bodies.begin(), bodies.end(), heard.begin() + std::ptrdiff_t(skip));
        });
    }
    static int CountOf(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

}  // namespace

TEST_F(SampleHudTest, ThePlayerChatsAnswersATellSavesTheLogAndUsesTheInstruments)
{
    // Past the front end, as a newcomer who logged in: its windows are gone.
    client_->Front().CloseNewUserWnd();
    client_->Front().CloseLoginWnd();
    client_->Login().SetCredentials("Newcomer", "any");
    client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; }));
    CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
    creation->GetNameEdit()->SetEditText("Newcomer");
    creation->GetDoneButton()->SetSelected(true);
    creation->OnCommand(CharCreateWnd::kDoneId);
    ASSERT_TRUE(RunUntil([&] {
        const ArenaView* session = client_->World().Arena();
        const GameHud* hud = client_->Hud();
        return session && session->World().PlayerShip() && session->World().Registry().ShipCount() >= 3 && hud && hud->GetChatBar() &&
               hud->GetShipPanels() && hud->GetShipPanels()->GetUseBar();
    }));
    ArenaView& session = *client_->World().Arena();
    GameHud& hud = *client_->Hud();
    ChatBar* bar = hud.GetChatBar();
    session.Camera().SetZoomLevel(0);
    session.Step().GetTimers().worldDrawEnabled = true;
    // Enter opens the chat line: the toggle mode.
    client_->Options()->chatKeepsFocus = false;
    bar->UpdateFocus();

    // The instruments at the server's values: energy 1000 and shields 100 of the ship
    // status, eight hardware slots of the ship record.
    EnergyBar* energy = hud.GetCharacterBars().energy;
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(RunUntil([&] { return energy->GetEnergy() == 1000; })) << energy->GetEnergy();
    EXPECT_EQ(energy->GetShields(), 100);
    EXPECT_EQ(hud.GetShipPanels()->GetUseBar()->GetSlotCount(), 8);
    Screenshot("sample-hud-1-instruments");
    // The captains in the system: the radar's list shows the two other ships.
    Radar* radar = hud.GetRadar();
    ASSERT_NE(radar, nullptr);
    radar->SetMode(Radar::kCaptains);
    ASSERT_NE(radar->GetCaptainRows(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return radar->GetCaptainRows()->GetRowCount() == 2; }))
        << radar->GetCaptainRows()->GetRowCount();
    Screenshot("sample-hud-2-captains");
    radar->SetMode(Radar::kSystemRadar);

    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
        [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));

    // A chat line: the request's bytes at the server, and Orin Vale's yellow answer.
    TypeLine("hello");
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    ASSERT_TRUE(RunUntil([&] { return ServerHeard(GameRequest::ChatLine, ChatBody("hello")); }));
    ASSERT_TRUE(RunUntil([&] { return TabShows("Orin Vale: Welcome to Sample Reach") && TabShows("tells you"); }));
    const KvTest::ScreenPixels chat = Screenshot("sample-hud-3-chat");
    int yellow = 0;
    for (int32_t y = bar->GetY(); y < bar->GetY() + bar->GetHeight() && y < height_; ++y)
        for (int32_t x = bar->GetX(); x < bar->GetX() + bar->GetWidth() && x < width_; ++x) {
            const uint32_t pixel = chat.At(x, y);
            const uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
            yellow += r > 100 && r == g && b < 40;
        }
    EXPECT_GT(yellow, 20) << "Orin Vale's line in yellow in the chat bar";

    // Tamsin's tell: "/r " becomes a tell to Tamsin in the entry line.
    EXPECT_EQ(bar->GetEntryLine()->GetReplyName(), "Tamsin");
    TypeLine("/r ");
    ASSERT_TRUE(RunUntil([&] { return bar->GetEntryLine()->GetEditText() == "/t Tamsin "; }))
        << bar->GetEntryLine()->GetEditText();
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "30", "on my way"}));
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    ASSERT_TRUE(RunUntil([&] { return ServerHeard(GameRequest::ChatLine, ChatBody("/t Tamsin on my way")); }));

    // "/savelog": the kept lines, stamped and without markup, in the chat-log folder;
    // a second one adds only what came since.
    TypeLine("/savelog");
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    // The file is named after the character and the galaxy; the sample galaxy sends no
    // character record, so the name part is whatever the client knows.
    std::string path;
    ASSERT_TRUE(RunUntil([&] {
        std::error_code error;
        for (const auto& file : std::filesystem::directory_iterator(ChatLog::kFolder, error))
            path = file.path().string();
        return !path.empty();
    }));
    EXPECT_EQ(path.substr(path.size() - 4), ".txt");
    const std::string first = KvTest::ReadFile(path);
    std::istringstream lines(first);
    const std::regex stamped(R"(\[\d\d:\d\d:\d\d\] [^~]*)");
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_EQ(first.back(), '\n');
    // Orin Vale answered "hello" and the tell; Tamsin told once.
    EXPECT_EQ(CountOf(first, "] Orin Vale: Welcome to Sample Reach, pilot. Fly safe.\n"), 2) << first;
    EXPECT_EQ(CountOf(first, "] Tamsin tells you: Psst, pilot. Answer me with /r.\n"), 1) << first;
    TypeLine("/savelog");
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    ASSERT_TRUE(RunUntil([&] { return KvTest::ReadFile(path).size() > first.size(); }));
    const std::string second = KvTest::ReadFile(path);
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_EQ(CountOf(second, "] Orin Vale: Welcome to Sample Reach, pilot. Fly safe.\n"), 2) << second;
    EXPECT_EQ(CountOf(second, "] Tamsin tells you: Psst, pilot. Answer me with /r.\n"), 1) << second;

    // The hardware bar: a click on the first slot (a nuke) sends the use request for it.
    // Its first bay opens with a click on the bay's tab.
    UseWnd& use = *hud.GetShipPanels()->GetUseBar();
    if (use.GetShownBays() == 0) {
        ButtonWnd* tab = use.GetBayTab(0);
        ASSERT_NE(tab, nullptr);
        Click(tab->GetX() + tab->GetWidth() / 2, tab->GetY() + tab->GetHeight() / 2);
        ASSERT_TRUE(RunUntil([&] { return use.GetShownBays() > 0; }));
    }
    // The icon rows are placed from the top of the view (the first at 54), not from the
    // bar's own top.
    ASSERT_EQ(use.SlotAt(30, 54 + 30), 0);
    // The pointer over it names the key map's key for a nuke (F6 by default).
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", std::to_string(use.GetX() + 30), std::to_string(54 + 30)}));
    ASSERT_TRUE(RunUntil([&] { return hud.GetStatusBar() && hud.GetStatusBar()->GetMessage() == "[F6] Fire a Nuke"; }))
        << (hud.GetStatusBar() ? hud.GetStatusBar()->GetMessage() : std::string("no status bar"));
    Screenshot("sample-hud-3b-hardware-hover");
    Click(use.GetX() + 30, 54 + 30);
    ASSERT_TRUE(RunUntil([&] {
        for (const std::vector<uint8_t>& body : Requests(GameRequest::UseHardware))
            if (body.size() == 29 && body[4] == 0)
                return true;
        return false;
    })) << "the use request for slot 0";

    // The cargo bar: two kinds carried (10 and 5 of the ship record's amounts) and, on a
    // click, the manifest in the chat with the holds and the amounts.
    CargoInfoBar& cargo = *hud.GetShipPanels()->GetCargoBar();
    EXPECT_EQ(cargo.GetKindCount(), 2);
    Click(cargo.GetX() + cargo.GetWidth() / 2, cargo.GetY() + cargo.GetHeight() / 2);
    ASSERT_TRUE(RunUntil([&] { return TabShows("CARGO manifest (~{white}~45~{green}~ total holds)"); }));
    EXPECT_TRUE(TabShows("~{cyan}~10 ~{white}~") || TabShows("~{white}~10 ~{gray}~"));

    // The game menu: the pointer on its strip shows the titles; a click on "Computer"
    // opens its menu, and a click on "Galaxy Map" there opens the map.
    MenuWnd* menu = nullptr;
    for (Brisk::DrawListElement* element : session.GetHudDrawList().Elements())
        if (auto* found = dynamic_cast<MenuWnd*>(element))
            menu = found;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", std::to_string(menu->GetX() + 100), std::to_string(menu->GetY())}));
    ASSERT_TRUE(RunUntil([&] { return menu->IsShown(); }));
    // The middle of the Computer title as the menu finds it.
    int32_t left = MenuWnd::kWidth, right = -1, top = 40, bottom = -1;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < MenuWnd::kWidth; ++x)
            if (menu->TitleAt(x, y) == MenuWnd::kComputer) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    const int32_t titleX = (left + right) / 2, titleY = (top + bottom) / 2;
    ASSERT_GE(right, left) << "the Computer title on the strip";
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", std::to_string(titleX), std::to_string(titleY)}));
    ASSERT_TRUE(RunUntil([&] { return loop_->FramesRun() > 0; }));
    ASSERT_TRUE(KvTest::Xdotool({"click", "1"}));
    ASSERT_TRUE(RunUntil([&] { return menu->GetOpenMenu() == MenuWnd::kComputer; })) << "the click opens the Computer menu";
    Screenshot("sample-hud-4-computer-menu");
    int32_t entryX = -1, entryY = -1;
    for (int32_t x = menu->GetX(); x < menu->GetX() + MenuWnd::kWidth && entryX < 0; x += 8)
        for (int32_t y = menu->GetY(); y < menu->GetY() + 400 && entryX < 0; ++y)
            if (menu->ItemAt(x, y) == 1) {  // "Galaxy Map"
                entryX = x + 20;
                entryY = y + MenuWnd::kItemHeight / 2;
            }
    ASSERT_GE(entryX, 0);
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", std::to_string(entryX), std::to_string(entryY)}));
    ASSERT_TRUE(RunUntil([&] { return menu->GetHoverItem() == 1; }));
    ASSERT_TRUE(KvTest::Xdotool({"click", "1"}));
    ASSERT_TRUE(RunUntil([&] { return Brisk::ServiceSlot<GalaxyMapView>::Get() != nullptr; })) << "the map opens";
    const ButtonWnd* mapButton = hud.GetQuickButtons()->GetButton(QuickButtonsInfoBar::kGalaxyMap);
    ASSERT_NE(mapButton, nullptr);
    EXPECT_TRUE(mapButton->IsSelected()) << "the map opened from the menu lights its quick button";
    Screenshot("sample-hud-5-map");
    ASSERT_TRUE(KvTest::Xdotool({"key", "Escape"}));
    ASSERT_TRUE(RunUntil([&] { return Brisk::ServiceSlot<GalaxyMapView>::Get() == nullptr; })) << "Escape closes it";
    EXPECT_FALSE(mapButton->IsSelected()) << "closing the map puts the light out, so the next press opens it again";

    // The quick buttons: the comm button, with no trade call waiting, opens the who
    // list, which asks the server for it.
    ButtonWnd* comm = hud.GetQuickButtons()->GetButton(QuickButtonsInfoBar::kComm);
    ASSERT_NE(comm, nullptr);
    Click(comm->GetX() + comm->GetWidth() / 2, comm->GetY() + comm->GetHeight() / 2);
    ASSERT_TRUE(RunUntil([&] { return !Requests(GameRequest::WhoList).empty(); }));
    const WhoList* who = nullptr;
    for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
        if (auto* found = dynamic_cast<WhoList*>(element))
            who = found;
    ASSERT_NE(who, nullptr);
    // Nearby players only, except in a Blitzkrieg galaxy (a galaxy not chosen from the
    // list counts as one).
    EXPECT_EQ(who->IsNearbyOnly(), !client_->Login().IsBlitzkriegGalaxy());
    Screenshot("sample-hud-6-who-list");
}

// The quick-action columns of the docked screens, clicked with the real pointer: the
// trading port's buys shields, then missiles and leaves; the star dock's buys the
// defences, then shields and launches. Each buy is the trade request for as many as
// the player can afford, each leave the leave request, as the game server reads them.
TEST_F(SampleHudTest, TheDockedScreensQuickActionColumnsBuyAndLeave)
{
    EnterKestrel();
    ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
    ASSERT_NE(chat, nullptr);
    chat->SendChatLine("/market");
    ASSERT_TRUE(RunUntil([&] {
        const WharfholdMain* port = client_->Docked() ? client_->Docked()->GetPort() : nullptr;
        return port && port->GetFastButtons();
    })) << "docked at the trading port, its column over the picture";
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    const PortFastButtons& portBar = *client_->Docked()->GetPort()->GetFastButtons();
    ASSERT_NE(portBar.GetButton(6), nullptr);
    EXPECT_EQ(portBar.GetButton(7), nullptr);
    Screenshot("sample-hud-7-port-quick-actions");

    const size_t trades = Requests(GameRequest::Trade).size();
    const size_t leaves = Requests(GameRequest::LeaveLocation).size();
    ClickButton(portBar, 0);  // "Shields"
    ASSERT_TRUE(HeardInOrder(GameRequest::Trade, trades, {BuyAll(9)}));
    EXPECT_EQ(Requests(GameRequest::LeaveLocation).size(), leaves) << "F1 stays docked";
    ClickButton(portBar, 5);  // "Missiles, Exit"
    ASSERT_TRUE(HeardInOrder(GameRequest::Trade, trades, {BuyAll(9), BuyAll(2)}));
    ASSERT_TRUE(RunUntil([&] { return Requests(GameRequest::LeaveLocation).size() == leaves + 1; })) << "and leaves";
    ASSERT_TRUE(RunUntil([&] { return client_->Docked() && !client_->Docked()->GetPort(); })) << "back in space";

    chat->SendChatLine("/dock");
    ASSERT_TRUE(RunUntil([&] {
        const StarDockMain* dock = client_->Docked() ? client_->Docked()->GetStarDock() : nullptr;
        return dock && dock->GetFastButtons();
    })) << "docked at the star dock, its column over the picture";
    const PortFastButtons& dockBar = *client_->Docked()->GetStarDock()->GetFastButtons();
    Screenshot("sample-hud-8-star-dock-quick-actions");
    ClickButton(dockBar, 4);  // "Defenses": laser cannons, then flak cannons
    ASSERT_TRUE(HeardInOrder(GameRequest::Trade, trades, {BuyAll(9), BuyAll(2), BuyAll(8), BuyAll(7)}));
    ClickButton(dockBar, 1);  // "Shields, Exit"
    ASSERT_TRUE(HeardInOrder(GameRequest::Trade, trades, {BuyAll(9), BuyAll(2), BuyAll(8), BuyAll(7), BuyAll(9)}));
    ASSERT_TRUE(RunUntil([&] { return Requests(GameRequest::LeaveLocation).size() == leaves + 2; })) << "and launches";
}

}  // namespace FileSampleHudXvfbTest
