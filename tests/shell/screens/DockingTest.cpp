// Docking replaces the view with the port, star-dock or Earth screen, open space
// takes it away again, and the trade, recruiting, station-goods and robbery messages
// reach the screens the client holds.
#include "shell/session/GalaxyConnection.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "client/settings/KeyMap.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCommodity.h"
#include "game/tables/ItemCode.h"
#include "game/tables/MessageCatalog.h"
#include "game/text/NumberFormat.h"
#include "hud/GameHud.h"
#include "hud/HudBarStates.h"
#include "net/GameRequestType.h"
#include "net/PacketReader.h"
#include "protocol/messages/CharacterMessages.h"
#include "protocol/messages/CombatMessages.h"
#include "protocol/messages/GalaxyMessages.h"
#include "protocol/messages/NoticeMessages.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/ClientModes.h"
#include "protocol/roles/TradeScreens.h"
#include "screens/port/ColonistWnd.h"
#include "screens/port/EarthWnd.h"
#include "screens/trading/ShipyardItem.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/TradeWnd.h"
#include "shell/screens/ScreenHost.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/port/WharfholdMain.h"
#include "shell/screens/DockedScreens.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/arena/ArenaInput.h"
#include "space/ships/AutopilotCourses.h"
#include "space/DockedScreenHost.h"
#include "tests/game/WorldWriters.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/shell/fixtures/WorldClientFixture.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace FileDockingTest {
namespace {

class DockingTest : public ShellTest::WorldClientFixture {
protected:
    void SetUp() override
    {
        WorldClientFixture::SetUp();
        if (HasFatalFailure())
            return;
        client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
        Place(0, 1, 0);
        ASSERT_NE(client_->World().Arena(), nullptr);
        ASSERT_NE(client_->Docked(), nullptr);
    }

    void Place(uint8_t kind, uint32_t place, uint32_t system)
    {
        LocationChange change;
        change.kind = kind;
        change.place = place;
        change.c = system;
        client_->World().OnLocationChanged(change);
    }

    // One frame of the root list: closed screens are destroyed.
    void Frame() { client_->RootDrawList()->Update(0.016); }
    // The sample planet list read into the first system, so that a planet's own
    // surface (a colony) can be the place.
    void LoadSamplePlanets()
    {
    BuildPacket planets(13, PacketForm::Plain);
    WorldTest::WritePlanetList(planets, WorldTest::SamplePlanets(), nullptr, {});
    const std::vector<uint8_t> planetBytes = WorldTest::BodyBytes(planets);
    PacketReader planetReader(planetBytes.data(), planetBytes.size());
    ASSERT_TRUE(GetClientGalaxy()->GetStarSystem(0)->ReadPlanetsFromPacket(planetReader));
    }

    bool Shown(const Wnd* screen) const { return screen && client_->RootDrawList()->Contains(screen); }

    // Message 45 as the server sends it.
    static void TradeMessage(uint8_t code, uint32_t partner, const std::string& name, bool fullTrade, uint32_t freeBays)
    {
        std::vector<uint8_t> body { code };
        auto u32 = [&body](uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8)
                body.push_back(static_cast<uint8_t>(value >> shift));
        };
        u32(partner);
        body.push_back(0);
        u32(0);
        body.push_back(static_cast<uint8_t>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        body.push_back(fullTrade ? 1 : 0);
        u32(freeBays);
        PacketReader reader(body.data(), body.size());
        StationMessages::HandleTradeOffer(reader);
    }
};

TEST_F(DockingTest, EachDockingPlacementOpensItsScreenAndOpenSpaceClosesIt)
{
    DockedScreens& docked = *client_->Docked();
    ArenaView& session = *client_->World().Arena();

    Place(1, 3, 2);
    WharfholdMain* port = docked.GetPort();
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(Shown(port));
    EXPECT_TRUE(session.Place().IsDockedScreenUp());
    Place(1, 3, 2);
    EXPECT_EQ(docked.GetPort(), port) << "the open port of the same system is kept";

    Place(2, 3, 2);
    StarDockMain* dock = docked.GetStarDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(docked.GetPort(), nullptr) << "one docked screen at a time";
    Frame();
    EXPECT_FALSE(Shown(port));
    EXPECT_TRUE(Shown(dock));

    Place(4, 0, 0);
    EarthWnd* earth = docked.GetEarth();
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(docked.GetStarDock(), nullptr);
    Frame();
    EXPECT_TRUE(Shown(earth));
    EXPECT_FALSE(Shown(dock));

    Place(0, 1, 0);
    EXPECT_EQ(docked.GetEarth(), nullptr);
    EXPECT_FALSE(session.Place().IsDockedScreenUp());
    Frame();
    EXPECT_FALSE(Shown(earth));
    EXPECT_FALSE(session.Courses().LeaveDockedScreen()) << "nothing to leave in open space";
}

TEST_F(DockingTest, AScreenThatClosesItselfIsForgottenAndLeavingTheWorldClosesTheRest)
{
    DockedScreens& docked = *client_->Docked();
    Place(2, 3, 1);
    ASSERT_NE(docked.GetStarDock(), nullptr);
    docked.GetStarDock()->CloseSubScreens();
    Frame();
    EXPECT_EQ(docked.GetStarDock(), nullptr);
    Place(2, 3, 1);
    ASSERT_NE(docked.GetStarDock(), nullptr) << "docking again opens a new one";
    Wnd* dock = docked.GetStarDock();

    client_->World().LeaveWorld();
    EXPECT_EQ(client_->Docked(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<DockedScreenHost>::Get(), nullptr);
    // The trade messages have no session to go to: an offer opens nothing.
    TradeMessage(1, 42, "Vega", true, 12);
    EXPECT_EQ(client_->Screens().OpenScreen<TradeWnd>(ScreenKind::Trade), nullptr);
    Frame();
    EXPECT_FALSE(Shown(dock));
}

TEST_F(DockingTest, TheSessionLeavesTheDockedScreenThatIsUp)
{
    ArenaView& session = *client_->World().Arena();
    for (int kind : {1, 2, 4}) {
        SCOPED_TRACE(kind);
        Place(static_cast<uint8_t>(kind), 3, 2);
        EXPECT_TRUE(session.Courses().LeaveDockedScreen());
        Place(0, 1, 0);
    }
}

// Leaving the colony's surface from the session asks to go back to the open space of
// the shown system, not down to the planet.
TEST_F(DockingTest, TheSessionLeavesTheColonyScreenToSpace)
{
    constexpr uint32_t kPlanetItself = 0 | (255u << 8);
    ASSERT_NO_FATAL_FAILURE(LoadSamplePlanets());
    ProtocolTest::RecordingChannel channel;
    ArenaView& session = *client_->World().Arena();
    Place(5, kPlanetItself, 0);
    ASSERT_TRUE(client_->Docked()->IsColonyScreenOpen());
    ASSERT_TRUE(session.Place().IsDockedScreenUp());
    channel.frames.clear();
    EXPECT_TRUE(session.Courses().LeaveDockedScreen());
    std::vector<std::vector<uint8_t>> leaves;
    for (const std::vector<uint8_t>& frame : channel.frames)
        if (frame.size() > 4 && frame[2] == uint8_t(GameRequest::LeaveLocation) && frame[3] == 0)
            leaves.emplace_back(frame.begin() + 4, frame.end());
    // Mode 0 (to space), the system, no second place, the flag.
    const std::vector<uint8_t> toSpace {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(std::vector<uint8_t>(leaves[0].begin(), leaves[0].begin() + std::ptrdiff_t(std::min(leaves[0].size(), toSpace.size()))), toSpace);
}

TEST_F(DockingTest, TheRecruitingNoticeReachesTheOpenEarthScreen)
{
    DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    ASSERT_EQ(host, client_->Docked());
    EXPECT_FALSE(host->OfferRecruitResult(EarthWnd::kRefusedCode)) << "no Earth screen";
    Place(4, 0, 0);
    EXPECT_FALSE(host->OfferRecruitResult(15)) << "not Earth's code";
    EXPECT_TRUE(host->OfferRecruitResult(EarthWnd::kRefusedCode));
    Place(0, 1, 0);
    EXPECT_FALSE(host->OfferRecruitResult(EarthWnd::kRefusedCode));
}

// The galaxy's closed-Earth flag, as the galaxy header sets it in the client, reaches
// the Earth screen opened after it: its panel says nobody leaves.
TEST_F(DockingTest, TheGalaxysClosedEarthFlagReachesTheEarthScreen)
{
    Place(4, 0, 0);
    ASSERT_NE(client_->Docked()->GetEarth(), nullptr);
    EXPECT_EQ(client_->Docked()->GetEarth()->GetPanel()->GetMessage(), std::string(ColonistWnd::kWelcome));
    Place(0, 1, 0);
    static_cast<ClientModes&>(client_->Connection()).SetGalaxyFlags(true, false);
    Place(4, 0, 0);
    ASSERT_NE(client_->Docked()->GetEarth(), nullptr);
    EXPECT_NE(client_->Docked()->GetEarth()->GetPanel()->GetMessage(), std::string(ColonistWnd::kWelcome));
}

// Message 50 with Earth's refusal is worded in the open Earth screen's panel.
TEST_F(DockingTest, TheServerNoticeOfARefusedRecruitReachesEarth)
{
    Place(4, 0, 0);
    EarthWnd* earth = client_->Docked()->GetEarth();
    ASSERT_NE(earth, nullptr);
    ASSERT_NE(earth->GetPanel(), nullptr);
    const std::string before = earth->GetPanel()->GetMessage();
    const uint8_t body[] = { static_cast<uint8_t>(EarthWnd::kRefusedCode) };
    PacketReader reader(body, sizeof body);
    NoticeMessages::HandleServerNotice(reader);
    EXPECT_NE(earth->GetPanel()->GetMessage(), before);
    EXPECT_NE(earth->GetPanel()->GetMessage().find("unwilling to leave"), std::string::npos) << earth->GetPanel()->GetMessage();
}

// The star dock's shipyard lists the station's goods: message 103 names one changed
// item, and only that item's row takes the new figures; a change the refresh names no
// item for (message 105) brings every row in step.
TEST_F(DockingTest, AChangedItemOfTheStationUpdatesOnlyItsRowInTheOpenShipyard)
{
    constexpr int kLaser = 13;
    ClientWharfhold& port = GetClientGalaxy()->GetStarSystem(2)->CreateWharfhold();
    WharfholdData data;
    data.commodities = {ClientCommodity(ItemCode::Shield, 0, 30, 500, -1, 900), ClientCommodity(kLaser, 0, 4000, 5, -1, 9)};
    port.SetData(data);
    Place(2, 3, 2);
    StarDockMain* dock = client_->Docked()->GetStarDock();
    ASSERT_NE(dock, nullptr);
    dock->OpenShipyard(false);
    const ShipyardWnd* yard = dock->GetShipyard();
    ASSERT_NE(yard, nullptr);
    const auto priceOf = [yard](int code) -> std::string {
        for (int32_t tab = 0; tab < ShipyardWnd::kTabs; ++tab)
            for (int32_t i = 0; yard->GetList(tab) && i < yard->GetList(tab)->GetRowCount(); ++i)
                if (const auto* row = dynamic_cast<const ShipyardItem*>(yard->GetList(tab)->GetItem(i)); row && row->GetItemCode() == code)
                    return row->GetPriceText()->GetText();
        return "no row";
    };
    ASSERT_EQ(priceOf(ItemCode::Shield), "$30");
    ASSERT_EQ(priceOf(kLaser), "$4,000");

    // The shield's price changes in the record without a word to the screens.
    port.UpdateCommodity(ClientCommodity(ItemCode::Shield, 0, 55, 500, -1, 900));
    BuildPacket commodity(103, PacketForm::Plain);
    WorldTest::WriteCommodity(commodity, kLaser, 0, 3000, 4, 9);
    const std::vector<uint8_t> commodityBody = WorldTest::BodyBytes(commodity);
    PacketReader commodityReader(commodityBody.data(), commodityBody.size());
    GalaxyMessages::HandleStationCommodity(commodityReader);
    EXPECT_EQ(priceOf(kLaser), "$3,000");
    EXPECT_EQ(priceOf(ItemCode::Shield), "$30") << "only the named item's row is updated";

    BuildPacket price(105, PacketForm::Plain);
    price.AddU32(2);
    price.AddU32(999);
    const std::vector<uint8_t> priceBody = WorldTest::BodyBytes(price);
    PacketReader priceReader(priceBody.data(), priceBody.size());
    GalaxyMessages::HandleStationPrice(priceReader);
    EXPECT_EQ(priceOf(ItemCode::Shield), "$55");
    EXPECT_EQ(priceOf(kLaser), "$3,000");
}

// The server's notices of a robbery at the trading port (message 34 kinds 4 and 5:
// the reputation and what the robbery cost; message 35 kinds 4 and 5: the fine or the
// cash taken) reach the open merchant docks through the session, which word them in
// the chat bar with the robbery's outcome; without both reputation figures nothing is
// worded, and with the docks closed the reports are dropped.
TEST_F(DockingTest, RobberyNoticesAreWordedByTheMerchantDocksWithTheOutcome)
{
    const MessageCatalog catalog = ProtocolTest::MakeCatalog();
    Brisk::ScopedService<const MessageCatalog> catalogInstalled {catalog};
    ProtocolTest::Log log;
    ProtocolTest::RecordingChatBar chat {log};
    const auto reputation = [](uint32_t kind, float figure, float change) {
        BuildPacket packet(34, PacketForm::Plain);
        packet.AddU32(kind);
        packet.AddFloat(100.0f);
        packet.AddFloat(figure);
        packet.AddU32(0);
        packet.AddFloat(figure);
        packet.AddFloat(change);
        const std::vector<uint8_t> body = WorldTest::BodyBytes(packet);
        PacketReader reader(body.data(), body.size());
        CharacterMessages::HandleReputationChange(reader);
    };
    const auto amount = [](uint32_t kind, float credits) {
        BuildPacket packet(35, PacketForm::Plain);
        packet.AddU32(kind);
        packet.AddFloat(25000.0f);
        packet.AddU32(0);
        packet.AddFloat(credits);
        const std::vector<uint8_t> body = WorldTest::BodyBytes(packet);
        PacketReader reader(body.data(), body.size());
        CombatMessages::HandleDuelNotice(reader);
    };

    DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->ReportRobberyReputation(-1500, 250)) << "no merchant docks open";
    Place(1, 3, 2);
    WharfholdMain* port = client_->Docked()->GetPort();
    ASSERT_NE(port, nullptr);
    port->OpenMerchantDocks();
    WharfholdInfo* docks = port->GetMerchantDocks();
    ASSERT_NE(docks, nullptr);

    // Caught: the reputation lost, then the fine.
    reputation(4, -1500.0f, -250.0f);
    amount(4, -5000.0f);
    docks->HandleRobberyResult(1);
    EXPECT_TRUE(log.empty()) << "worded with the outcome, after the suspense";
    docks->Tick(WharfholdInfo::kRobberySeconds + 0.1);
    EXPECT_EQ(log, (ProtocolTest::Log {"chat 114:-1,500|~{red}~lowered|250",
                                       "chat 144:" + FormatNumber(5000, true, 0, true)}));

    // The cash taken, then the reputation lost (kind 5 reports it as a size).
    log.clear();
    reputation(5, -1600.0f, -100.0f);
    amount(5, 3000.0f);
    docks->HandleRobberyResult(2);
    docks->Tick(WharfholdInfo::kRobberySeconds + 0.1);
    EXPECT_EQ(log, (ProtocolTest::Log {"chat 143:" + FormatNumber(3000, true, 0, true), "chat 113:1,600|~{red}~lowered|100"}));

    // The figures were used: a refusal after them words nothing.
    log.clear();
    docks->HandleRobberyResult(7);
    EXPECT_TRUE(log.empty());
}

TEST_F(DockingTest, TradeMessagesRaiseTheCommAlertAndOpenTheTradeScreen)
{
    DockedScreens& docked = *client_->Docked();
    ArenaView& session = *client_->World().Arena();
    ASSERT_EQ(client_->Screens().OpenScreen<TradeWnd>(ScreenKind::Trade), nullptr);
    const size_t historySteps = GlobalScreenHistory().GetSize();

    TradeMessage(0, 42, "Vega", false, 0);
    EXPECT_TRUE(session.Step().IsCommAlertOn());
    EXPECT_EQ(docked.GetTrade(), nullptr);

    TradeMessage(1, 42, "Vega", true, 12);
    TradeWnd* trade = docked.GetTrade();
    ASSERT_NE(trade, nullptr);
    EXPECT_TRUE(Shown(trade));
    EXPECT_EQ(client_->Screens().OpenScreen<TradeWnd>(ScreenKind::Trade), trade);
    ASSERT_EQ(trade->GetOtherList()->GetRowCount(), 0);
    TradeMessage(2, 42, "Vega", false, 0);
    EXPECT_EQ(trade->GetOtherList()->GetRowCount(), 1) << "the open screen takes the trade steps";
    EXPECT_EQ(GlobalScreenHistory().GetSize(), historySteps + 1);

    trade->Close();
    EXPECT_EQ(docked.GetTrade(), nullptr) << "a closed screen is no one's";
    // The draw list deletes closed windows within a time budget a frame (at least 32
    // a frame), so on a slow machine the screen and its children may take a few frames.
    for (int frame = 0; frame < 50 && client_->Screens().OpenScreen<TradeWnd>(ScreenKind::Trade); ++frame)
        Frame();
    EXPECT_EQ(client_->Screens().OpenScreen<TradeWnd>(ScreenKind::Trade), nullptr) << "the next trade can open";
    TradeMessage(1, 43, "Rigel", false, 0);
    ASSERT_NE(docked.GetTrade(), nullptr);
    EXPECT_EQ(GlobalScreenHistory().GetSize(), historySteps + 2);
}

// A duel the server starts (message 35, kind 21) ends the trade in progress: the
// trade screen closes, no screen counts as open, and the duel's side bars stand as
// the duel sets them, not as the closing screen would put them back.
TEST_F(DockingTest, ADuelStartingClosesTheTradeScreenAndClearsTheScreenFlag)
{
    DockedScreens& docked = *client_->Docked();
    ArenaView& session = *client_->World().Arena();
    GameHud* hud = client_->Hud();
    ASSERT_NE(hud, nullptr);
    const auto duel = [](uint32_t opponent) {
        BuildPacket packet(35, PacketForm::Plain);
        packet.AddU32(21);
        packet.AddFloat(10.0f);
        packet.AddU32(opponent);
        packet.AddFloat(5000.0f);
        const std::vector<uint8_t> body = WorldTest::BodyBytes(packet);
        PacketReader reader(body.data(), body.size());
        CombatMessages::HandleDuelNotice(reader);
    };

    for (const bool tradeOpen : {true, false}) {
        SCOPED_TRACE(tradeOpen ? "a trade screen open" : "no trade screen");
        if (tradeOpen) {
            TradeMessage(1, 42, "Vega", true, 12);
            ASSERT_NE(docked.GetTrade(), nullptr);
            ASSERT_EQ(router_->GetCurrentScreen(), docked.GetTrade());
            ASSERT_TRUE(router_->GetScreenFlag());
            ASSERT_TRUE(hud->IsScreenOverView());
        } else {
            router_->SetScreenFlag(true);
        }
        duel(42);
        EXPECT_EQ(docked.GetTrade(), nullptr);
        EXPECT_EQ(router_->GetCurrentScreen(), nullptr);
        EXPECT_FALSE(router_->GetScreenFlag());
        EXPECT_FALSE(hud->IsScreenOverView());
        EXPECT_TRUE(session.Condition().IsDueling());
        // Slots: name, location, credits, experience, cargo, quick buttons.
        std::array<bool, 6> open {};
        for (int slot = 0; slot < 6; ++slot)
            open[size_t(slot)] = hud->Bars().IsOpen(HudBarStates::Slot(slot));
        EXPECT_EQ(open, (std::array<bool, 6> {false, true, true, false, true, true}));
        session.Condition().EndDuel();
        for (int frame = 0; frame < 50 && client_->Screens().OpenScreen<TradeWnd>(ScreenKind::Trade); ++frame)
            Frame();
    }
    EXPECT_EQ(client_->Screens().OpenScreen<TradeWnd>(ScreenKind::Trade), nullptr) << "the next trade can open";
    TradeMessage(1, 43, "Rigel", false, 0);
    EXPECT_NE(docked.GetTrade(), nullptr);
}

// The Auto Jettison key sends the cargo request (item 255, one unit) whenever the game
// connection is up, at a port too, where the server judges it as anywhere; only the
// colony's surface screen, which holds the heads-up windows, refuses it.
TEST_F(DockingTest, AutoJettisonIsRefusedOnlyByTheColonyScreenAndWithoutAConnection)
{
    constexpr int kAutoJettison = 25;
    constexpr uint32_t kPlanetItself = 0 | (255u << 8);
    ASSERT_NO_FATAL_FAILURE(LoadSamplePlanets());
    KeyMap keys;
    Brisk::ScopedService<KeyMap> keysInstalled {keys};
    const int32_t key = keys.GetPrimaryKey(kAutoJettison);
    ASSERT_EQ(keys.FindActionForKey(key), kAutoJettison);
    ProtocolTest::RecordingChannel channel;
    ArenaView& session = *client_->World().Arena();

    struct Case {
        const char* name;
        uint8_t kind;
        uint32_t place;
        bool connected;
        bool sends;
    };
    const Case cases[] = {
        {"open space", 0, 1, true, true},         {"the port", 1, 3, true, true},
        {"the star dock", 2, 3, true, true},      {"Earth", 4, 0, true, true},
        {"the colony", 5, kPlanetItself, true, false}, {"open space, no connection", 0, 1, false, false},
    };
    int64_t nowMs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.kind, c.place, 0);
        EXPECT_EQ(client_->Docked()->IsColonyScreenOpen(), c.kind == 5);
        session.Step().SetGameConnected(c.connected);
        channel.frames.clear();
        EXPECT_TRUE(session.Input().OnKeyDownAt(key, nowMs += 1000)) << "the key is the session's either way";
        int jettisons = 0;
        for (const std::vector<uint8_t>& frame : channel.frames)
            jettisons += frame.size() == 17 && frame[2] == 48 && frame[3] == 0 && frame[4] == 255 && frame[5] == 1;
        EXPECT_EQ(jettisons, c.sends ? 1 : 0);
        Frame();
    }
}

TEST_F(DockingTest, AMalformedTradeMessageOpensNothing)
{
    std::vector<uint8_t> body {1, 42, 0, 0};
    PacketReader reader(body.data(), body.size());
    StationMessages::HandleTradeOffer(reader);
    EXPECT_EQ(client_->Docked()->GetTrade(), nullptr);
}

} // namespace
} // namespace FileDockingTest
