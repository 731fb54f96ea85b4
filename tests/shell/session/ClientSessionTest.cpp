// The in-space session the client object owns, over a real game connection on
// loopback with the local game server on its own thread: the server's placement
// makes the session, the session's control state reaches the server, and leaving
// destroys the session. The client answers the session's calls up (ArenaClient,
// ObserverView) from its own state.
#include "shell/session/WorldHost.h"
#include "space/arena/ViewCamera.h"
#include "space/weapons/WeaponFire.h"
#include "shell/session/GalaxyConnection.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/tables/PriceTable.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "ui/ScreenHistory.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/GameRequestType.h"
#include "net/RequestCoding.h"
#include "protocol/roles/SpaceObjects.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/bodies/GBeacon.h"
#include "ui/text/TextEditWnd.h"
#include "space/ships/AutopilotPair.h"
#include "screens/community/WhoList.h"
#include "screens/holdings/HoldingsWnd.h"
#include "shell/startup/FrameStats.h"
#include "shell/screens/ScreenHost.h"
#include "space/ArenaClient.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionModes.h"
#include "space/session/SessionAdapter.h"
#include "space/weapons/GBall.h"
#include "space/ships/GPlayerShip.h"
#include "space/ObserverView.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/widgets/ButtonWnd.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/WorldClientFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"

namespace {

using TestServers::ScriptAction;
using TestServers::ServerScript;

class ClientSessionTest : public ShellTest::WorldClientFixture {
protected:
    // Logs in to a galaxy whose server answers the log-in with open space of system 2,
    // over a real connection; the session exists once this returns.
    void EnterSystemTwo()
    {
        const std::vector<uint8_t> placement = GameTest::Body([](BuildPacket& p) {
            p.AddU8(0);
            p.AddU32(2);
            p.AddU32(7);
        });
        ServerScript script;
        script.onMessage[uint16_t(GameRequest::GameLogin)] = {ScriptAction::Send(uint16_t(GameMessage::LocationChange), placement)};
        server_.SetScript(script);
        ASSERT_TRUE(server_.IsListening());
        client_->Login().SetCredentials("Vega", "secret");
        client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
        ASSERT_TRUE(RunUntil([&] { return client_->World().IsInWorld(); }));
    }

    ShellTest::ServerThread<TestServers::GameServer> server_;
};

TEST_F(ClientSessionTest, APlacementOverTheConnectionMakesTheSessionAndLeavingDestroysIt)
{
    // Open space of system 2, answering the log-in.
    ASSERT_NO_FATAL_FAILURE(EnterSystemTwo());
    ArenaView* session = client_->World().Arena();
    EXPECT_EQ(session->Place().GetStarSystemId(), 2);
    EXPECT_TRUE(session->Place().IsInSpace());
    EXPECT_TRUE(session->PlaceSession().GetLocationText().ends_with(" (0,0)"));
    EXPECT_NE(session->Camera().GetCamera(), nullptr);

    // Without a datagram connection the control state goes as the ship-state request,
    // at the session's heartbeat.
    ASSERT_TRUE(RunUntil([&] { return server_.HasReceived(uint16_t(GameRequest::ShipState)); }));

    client_->Login().RequestLogOut(false);
    client_->AfterDraw();
    EXPECT_TRUE(client_->World().IsInWorld()) << "the world is left at the next frame's end";
    client_->AfterDraw();
    EXPECT_FALSE(client_->World().IsInWorld());
    EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
}

// A beam or a cloak held in a hardware slot reaches the server with the heartbeat:
// the ship-state request's state byte carries a bit per running slot beside Enter Mode.
TEST_F(ClientSessionTest, TheHeartbeatTellsTheServerWhichSlotsRunABeamOrACloak)
{
    ASSERT_NO_FATAL_FAILURE(EnterSystemTwo());
    ArenaView& session = *client_->World().Arena();
    session.World().SetPlayerShipId(1000);
    session.Messages().CreateOrUpdate(SpaceObjectRecord{.kind = 2, .id = 1000});
    GObj* ship = session.World().PlayerShip();
    ASSERT_NE(ship, nullptr);

    // The state bytes of the ship-state requests the server has, in order.
    const auto stateBytes = [&] {
        constexpr size_t kStateByte = 18;
        std::vector<uint8_t> bytes;
        for (const TestServers::ReceivedMessage& message : server_.Received())
            if (message.type == uint16_t(GameRequest::ShipState) && message.body.size() > kStateByte)
                bytes.push_back(RequestCoding::UnmaskStateByte(message.body[kStateByte]));
        return bytes;
    };
    const auto heard = [&](uint8_t bits) {
        const size_t before = stateBytes().size();
        return RunUntil([&] {
            const std::vector<uint8_t> bytes = stateBytes();
            return bytes.size() > before && bytes.back() == bits;
        });
    };
    // The player's own Graviton Beam started on the first mount, as the fire key does.
    session.Fire().OnWeaponFired(WeaponFire::FireEvent{.itemCode = 14, .shooterId = 1000, .fromServer = false, .mount = 0});
    ASSERT_EQ(ship->GetStatusCode(0), 14);
    EXPECT_TRUE(heard(0x20)) << "the beam in slot 1";
    // A cloak in the second slot beside it, and Enter Mode.
    ship->SetStatusCode(1, 85);
    session.Flight().SetEnterMode(true);
    EXPECT_TRUE(heard(0x20 | 0x10 | 0x04));
    // The beam stopped: only the cloak and Enter Mode are left.
    session.Fire().OnWeaponFired(WeaponFire::FireEvent{.itemCode = 14, .shooterId = 1000, .fromServer = false, .mount = 2});
    EXPECT_TRUE(heard(0x10 | 0x04));
    // While the engine runs, the first slot's bit is the boost's, whatever the slot runs.
    auto* player = dynamic_cast<GPlayerShip*>(ship);
    ASSERT_NE(player, nullptr);
    session.Fire().OnWeaponFired(WeaponFire::FireEvent{.itemCode = 14, .shooterId = 1000, .fromServer = false, .mount = 0});
    EXPECT_TRUE(heard(0x20 | 0x10 | 0x04));
    player->SetEngineOn(true);
    EXPECT_TRUE(heard(0x10 | 0x04)) << "the engine without the boost";
    player->SetBoostOn(true);
    EXPECT_TRUE(heard(0x20 | 0x10 | 0x04)) << "the boost";
    player->SetEngineOn(false);
    player->SetBoostOn(false);
}

// The owner's click into the box under a beacon starts the edit of its message: the
// box takes the keyboard, the ship holds its place, and Enter sends the typed text to
// the server. A click just outside the box, or on another captain's beacon, starts
// nothing.
TEST_F(ClientSessionTest, TheOwnersClickOnABeaconEditsItsMessageAndEnterSendsIt)
{
    ASSERT_NO_FATAL_FAILURE(EnterSystemTwo());
    ArenaView& session = *client_->World().Arena();
    session.World().SetPlayerShipId(1000);
    const auto record = [](uint16_t kind, uint32_t id, float x, float y, uint32_t owner, uint32_t team) {
        SpaceObjectRecord r{.kind = kind, .id = id};
        r.values = {std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), 0, 0, 0, owner, team, 0};
        return r;
    };
    session.Messages().CreateOrUpdate(record(2, 1000, 1000.0f, 1000.0f, 1000, 4));
    session.Messages().CreateOrUpdate(record(7, 2001, 1000.0f, 900.0f, 1000, 4));
    session.Messages().CreateOrUpdate(record(7, 2002, 1600.0f, 900.0f, 55, 9));
    auto* own = dynamic_cast<GBeacon*>(session.World().FindObjectById(2001, false, false));
    auto* other = dynamic_cast<GBeacon*>(session.World().FindObjectById(2002, false, false));
    ASSERT_TRUE(own && other);
    session.Camera().CenterCamera();
    const auto click = [&](float x, float y) {
        int32_t sx = 0, sy = 0;
        session.Camera().GetCamera()->WorldToScreen(x, y, sx, sy);
        router_->OnMouseMove(sx, sy);
        router_->OnLButtonDown(sx, sy);
        router_->OnLButtonUp(sx, sy);
    };
    click(own->GetX() + 170.0f, own->GetY() + 50.0f);
    EXPECT_FALSE(own->IsEditing()) << "170 to the right is outside the box";
    click(other->GetX() + 100.0f, other->GetY() + 50.0f);
    EXPECT_FALSE(other->IsEditing()) << "another captain's beacon";

    click(own->GetX() + 150.0f, own->GetY() + 100.0f);
    ASSERT_TRUE(own->IsEditing());
    EXPECT_EQ(router_->GetFocus(), static_cast<Wnd*>(own->GetMessageBox()));
    EXPECT_TRUE(session.GetAutopilot().Active().IsAnchored()) << "the ship holds its place";
    for (char c : std::string("Meet here"))
        router_->OnChar(c);
    router_->OnChar(13);
    EXPECT_FALSE(own->IsEditing());
    ASSERT_TRUE(RunUntil([&] { return server_.HasReceived(uint16_t(GameRequest::BeaconText)); }));
    for (const TestServers::ReceivedMessage& message : server_.Received())
        if (message.type == uint16_t(GameRequest::BeaconText))
            EXPECT_NE(std::string(message.body.begin(), message.body.end()).find("Meet here"), std::string::npos);
}

// Going back to the log-in window closes what the world had open (the full-size
// screen over the view and the chat bar) and forgets the screen history of that world.
TEST_F(ClientSessionTest, LeavingForTheFrontEndClosesTheWorldsScreensAndHistory)
{
    client_->World().EnterWorld();
    ASSERT_TRUE(client_->World().IsInWorld());
    ScreenHistoryEntry whoList;
    whoList.kind = 15;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(whoList, true));
    Wnd* screen = router_->GetCurrentScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(GlobalScreenHistory().GetSize(), 0u);
    ChatBar* bar = client_->Hud()->GetChatBar();
    ASSERT_NE(bar, nullptr);

    client_->Login().ReturnToFrontEnd(true);
    EXPECT_TRUE(screen->IsClosed()) << "the who list";
    EXPECT_TRUE(bar->IsClosed()) << "the chat bar";
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 0u);
    EXPECT_EQ(DebugLog().find("CloseAllScreens"), std::string::npos) << "nothing is left undone";
    client_->AfterDraw();
    client_->AfterDraw();
    EXPECT_FALSE(client_->World().IsInWorld());
}

// The ship's status the galaxy sends right after the log-in comes before the placement
// that makes the session: the session starts with it rather than empty.
TEST_F(ClientSessionTest, TheShipStatusBeforeThePlacementIsTheSessionsFirstState)
{
    const std::vector<uint8_t> status = GameTest::Body([](BuildPacket& p) {
        p.AddU32(0);
        p.AddU32(80);
        p.AddFloat(500.0f);
        p.AddU32(0);
        p.AddBool(false);
        p.AddBool(false);
        p.AddFloat(0.0f);
        p.AddFloat(0.0f);
    });
    const std::vector<uint8_t> placement = GameTest::Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(2);
        p.AddU32(7);
    });
    ServerScript script;
    script.onMessage[uint16_t(GameRequest::GameLogin)] = {
        ScriptAction::Send(uint16_t(GameMessage::ShipEquipment), status),
        ScriptAction::Send(uint16_t(GameMessage::LocationChange), placement)};
    server_.SetScript(script);
    ASSERT_TRUE(server_.IsListening());

    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->World().IsInWorld(); }));
    ArenaView* session = client_->World().Arena();
    EXPECT_FLOAT_EQ(session->Condition().GetShields(false), 80.0f);
    EXPECT_FLOAT_EQ(session->Condition().GetEnergy(), 500.0f);
    EXPECT_FALSE(client_->World().HasKeptShipStatus()) << "the kept status is used once";
}

// The frame rate is low when either the minute's average or the last second falls
// below 16, and high only when both are above 50.
TEST_F(ClientSessionTest, TheFrameRateRulesWeighTheMinuteAndTheLastSecond)
{
    struct Case {
        float minuteFrameTime;
        float lastSecondFrameTime;
        bool low;
        bool high;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f / 60.0f, false, true},
        {1.0f / 60.0f, 1.0f / 10.0f, true, false},
        {1.0f / 10.0f, 1.0f / 60.0f, true, false},
        {1.0f / 30.0f, 1.0f / 60.0f, false, false},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (int frame = 0; frame < int(20.0f / c.minuteFrameTime + 0.5f); ++frame)
            stats.Update(c.minuteFrameTime);
        // Two seconds, so the last one measured holds only these frames.
        for (int frame = 0; frame < int(2.0f / c.lastSecondFrameTime + 0.5f); ++frame)
            stats.Update(c.lastSecondFrameTime);
        client_->World().NoteFrameStats(stats);
        EXPECT_EQ(client_->World().IsFrameRateLow(), c.low) << stats.MeasuredAverage() << " average, " << stats.LastSecondRate() << " last second";
        EXPECT_EQ(client_->World().IsFrameRateHigh(), c.high) << stats.MeasuredAverage() << " average, " << stats.LastSecondRate() << " last second";
    }
}

TEST_F(ClientSessionTest, TheSessionAsksTheClientAboutSpectatingAndTheFrameRate)
{
    client_->World().EnterWorld();
    ArenaView& session = *client_->World().Arena();
    ASSERT_EQ(Brisk::ServiceSlot<ArenaClient>::Get(), &client_->World());
    ASSERT_EQ(Brisk::ServiceSlot<ObserverView>::Get(), &client_->World());

    EXPECT_FALSE(session.Modes().IsEditorOrObserver());
    EXPECT_NE(session.World().Effects().TakePooledEffect(), nullptr) << "a good frame rate has effects";
    FrameStats slow;
    for (int frame = 0; frame < 20; ++frame)
        slow.Update(0.1f);
    client_->World().NoteFrameStats(slow);
    EXPECT_EQ(session.World().Effects().TakePooledEffect(), nullptr) << "below 16 frames a second, none";

    // The server's spectate confirmation: the session turns observer and says so, and
    // the open who-is-online list's spectate button goes down.
    ScreenHistoryEntry whoList;
    whoList.kind = 15;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(whoList, false));
    const WhoList* who = client_->Screens().OpenScreen<WhoList>(ScreenKind::WhoList);
    ASSERT_NE(who, nullptr);
    ASSERT_NE(who->GetSpectate(), nullptr);
    EXPECT_FALSE(who->GetSpectate()->IsSelected());
    client_->World().SetSpectator(true);
    EXPECT_TRUE(session.Modes().IsEditorOrObserver());
    ASSERT_NE(client_->Hud(), nullptr);
    EXPECT_EQ(client_->Hud()->GetStatusBar()->Indicators().count(3), 1u) << "\"Spectating\" above the status line";
    EXPECT_TRUE(who->GetSpectate()->IsSelected());
    // A spectated ship shows the spectator view, which keeps the energy full.
    client_->World().SetSpectated(55, 0);
    session.Condition().SetEnergy(3.0f);
    EXPECT_FLOAT_EQ(session.Condition().GetEnergy(), session.Condition().GetMaxEnergy());
    client_->World().ForgetSpectated(54);
    EXPECT_EQ(client_->World().SpectatedObjectId(), 55);
    client_->World().ForgetSpectated(55);
    EXPECT_EQ(client_->World().SpectatedObjectId(), 0);
    session.Condition().SetEnergy(3.0f);
    EXPECT_FLOAT_EQ(session.Condition().GetEnergy(), 3.0f);
    client_->World().SetSpectated(0xFFFFFFF0u, 0);
    EXPECT_EQ(client_->World().SpectatedObjectId(), 0) << "no object has that id";
    client_->World().SetSpectator(false);
    EXPECT_FALSE(session.Modes().IsEditorOrObserver());
    EXPECT_FALSE(who->GetSpectate()->IsSelected());

    // The turrets fire on the server's word until it moves movement onto the game
    // connection; from then on they fire here.
    EXPECT_TRUE(session.World().ServerFiresTurrets());
    client_->Connection().UseTcpMovement();
    EXPECT_FALSE(session.World().ServerFiresTurrets());
}

// A team-battle galaxy with its soccer setting on has a ball to follow: the session's
// ball object. Anywhere else the ball's id is -1, which no object has.
class SoccerSettings : public GalaxySettingValues {
public:
    explicit SoccerSettings(int soccer) : soccer_(soccer) {}
    bool FindWholeValue(int id, int& value) const override
    {
        value = id == 29 ? 1 : soccer_;
        return id == 29 || id == 47;
    }

private:
    int soccer_;
};

TEST_F(ClientSessionTest, TheSoccerBallIsTheSessionsBallInASoccerGameOnly)
{
    client_->World().EnterWorld();
    auto* ball = new GBall();
    ball->SetId(77);
    ball->MutableState().objectType = GBall::kObjectType;
    client_->World().Arena()->World().AddObject(ball);
    EXPECT_EQ(client_->World().SoccerBallId(), uint32_t(-1)) << "no settings: no soccer game";
    for (const int soccer : {0, 1}) {
        SoccerSettings settings(soccer);
        Brisk::ScopedService<GalaxySettingValues> installed(settings);
        EXPECT_EQ(client_->Login().IsSoccerGame(), soccer != 0);
        EXPECT_EQ(client_->World().SoccerBallId(), soccer ? 77u : uint32_t(-1));
    }
}

// The holdings and colony-data messages fill the colony registry the client owns;
// without one, every holdings list the server sent was dropped as not handled.
TEST_F(ClientSessionTest, TheClientsColonyRegistryTakesTheServersHoldingsCount)
{
    ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get();
    ASSERT_NE(colonies, nullptr) << "the client installs its registry";
    // And its price table, which the records' base prices come from.
    const PriceTable* prices = Brisk::ServiceSlot<const PriceTable>::Get();
    ASSERT_NE(prices, nullptr);
    EXPECT_GT(prices->BasePrice(11, 0), 0);
    const std::vector<uint8_t> placement = GameTest::Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(2);
        p.AddU32(7);
    });
    // A fresh holdings list of 3 colonies.
    const std::vector<uint8_t> holdingsStart = GameTest::Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(0);
        p.AddU32(3);
        p.AddU8(0);
    });
    ServerScript script;
    script.onMessage[uint16_t(GameRequest::GameLogin)] = {
        ScriptAction::Send(uint16_t(GameMessage::LocationChange), placement),
        ScriptAction::Send(uint16_t(GameMessage::ColonyData), holdingsStart)};
    server_.SetScript(script);
    ASSERT_TRUE(server_.IsListening());

    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return colonies->GetExpectedCount() == 3; }));
    EXPECT_EQ(Brisk::ServiceSlot<ClientColonyManager>::Get(), colonies);
}

// The holdings screen waits on the world's colony records: leaving the world closes it
// and drops what it was waiting for; without the screen open the records stay.
TEST_F(ClientSessionTest, LeavingTheWorldClosesTheHoldingsScreenAndDropsTheColoniesItAwaited)
{
    ClientColonyManager colonies;
    Brisk::ScopedService<ClientColonyManager> installedColonies(colonies);
    auto holdingsOpen = [&] {
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (dynamic_cast<HoldingsWnd*>(element) != nullptr)
                return true;
        return false;
    };
    client_->World().EnterWorld();
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(ScreenHistoryEntry{.kind = 5}, false));
    ASSERT_TRUE(holdingsOpen());
    colonies.SetExpectedCount(3);
    colonies.FindOrCreate(77, true);

    client_->World().LeaveWorld();
    do
        client_->RootDrawList()->Update(0.0);
    while (client_->RootDrawList()->PendingDeleteCount() > 0);
    EXPECT_FALSE(holdingsOpen());
    EXPECT_EQ(colonies.GetRecordCount(), 0);
    EXPECT_EQ(colonies.GetExpectedCount(), -1);

    colonies.FindOrCreate(78, true);
    client_->World().EnterWorld();
    client_->World().LeaveWorld();
    EXPECT_EQ(colonies.GetRecordCount(), 1);
}

}  // namespace
