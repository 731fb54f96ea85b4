// The run command's sample galaxy (tools/sample-galaxy/galaxy.script) played by the
// local game server over real loopback sockets to a game connection with every real
// message handler attached: the log-in, the character creation, the scrambled session
// with the galaxy, its systems and bodies, the placement and the ships, a flying
// ship's next leg, the answer to the player's fire and both travels through the warp
// tunnel. Each handler must read its message whole: nothing marked bad, nothing left.
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/settings/GalaxySettings.h"
#include "net/ClientServerTCPSocket.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "platform/files/RegularFile.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/ColonyRequests.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/requests/TradeRequests.h"
#include "game/records/ClientCharacter.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/protocol/RecordingScreens.h"
#include "tests/protocol/RecordingSpace.h"
#include "tests/protocol/SessionRoles.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/GameServer.h"
#include "tools/servers/ServerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using ProtocolTest::Log;

// What each dispatched message left in its reader.
struct Reading {
    uint16_t type = 0;
    bool failed = false;
    size_t left = 0;
};

// The real handlers, reached through a dispatcher of their own so that the checked
// entries below can hand each message on and then look at the reader. Only the test's
// thread touches them: the server is stepped on it too.
MessageDispatcher& RealHandlers()
{
    static MessageDispatcher dispatcher = [] {
        MessageDispatcher d;
        ProtocolHandlers::AttachAll(d);
        return d;
    }();
    return dispatcher;
}

std::vector<Reading>& Readings()
{
    static std::vector<Reading> readings;
    return readings;
}

template <uint16_t Type>
void Checked(PacketReader& message)
{
    RealHandlers().Dispatch(Type, message);
    Readings().push_back({Type, message.Failed(), message.Remaining()});
}

void AttachChecked(MessageDispatcher& dispatcher)
{
#define KV_ATTACH_CHECKED(type, name) dispatcher.Attach(GameMessage::name, Checked<type>);
    KV_GAME_MESSAGES(KV_ATTACH_CHECKED)
#undef KV_ATTACH_CHECKED
}

class SampleGalaxyScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Readings().clear();
        ASSERT_TRUE(server_.Listen(0));
        AttachChecked(socket_.Dispatcher());
    }
    void TearDown() override { DestroyClientGalaxy(); }

    void Step()
    {
        server_.Poll();
        socket_.Receive();
    }
    bool WaitFor(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Step();
        }
        return true;
    }
    bool Logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }
    bool WaitForLine(const std::string& line)
    {
        return WaitFor([&] { return Logged(line); });
    }
    // Logs in, creates the character the galaxy asks for and waits for the placement
    // in Kestrel's open space and the last of the messages that come with it (Mira
    // Solen's object record), so that a test's later readings are its own.
    bool EnterKestrel()
    {
        return WaitFor([&] { return socket_.Connect("127.0.0.1", server_.LocalPort(), false); })
               && SessionRequests::SendGameLogin("Newcomer", "any", 262144, 262144) && WaitForLine("open creation 0")
               && SessionRequests::SendCreateCharacter("Newcomer", {5, 5, 5, 18, 0, 0})
               && WaitForLine("location 0 0 0 0 0 600 300 system 0") && WaitFor([&] {
                      return std::any_of(log_.begin(), log_.end(),
                                         [](const std::string& line) { return line.rfind("object 2 102 3 ", 0) == 0; });
                  });
    }

    TestServers::GameServer server_{KvTest::ReadSampleScript("galaxy.script")};
    Log log_;
    ProtocolTest::RecordingGameClient game_{log_};
    ProtocolTest::RecordingSessionClient session_{log_};
    ProtocolTest::RecordingSpaceClient spaceClient_{log_};
    ProtocolTest::RecordingSpace space_{log_};
    ProtocolTest::RecordingCharacterScreens captains_{log_};
    ProtocolTest::RecordingShipClient ships_{log_};
    GalaxySettings settings_;
    Brisk::ScopedService<GalaxySettings> settingsInstalled_{settings_};
    ClientServerTCPSocket socket_;
    GameConnectionChannel channel_{socket_};
    Brisk::ScopedService<RequestChannel> channelInstalled_{channel_};
};

TEST_F(SampleGalaxyScriptTest, EveryScriptedMessageIsReadWholeFromLogInToTravel)
{
    ClientCharacter player;
    GameTest::RecordingClient world;
    world.character = &player;
    world.ownId = 1000;
    ASSERT_TRUE(WaitFor([&] { return socket_.Connect("127.0.0.1", server_.LocalPort(), false); }));
    ASSERT_TRUE(SessionRequests::SendGameLogin("Newcomer", "any", 262144, 262144));
    ASSERT_TRUE(WaitForLine("open creation 0")) << "the galaxy asks for a character";
    ASSERT_TRUE(SessionRequests::SendCreateCharacter("Newcomer", {5, 5, 5, 18, 0, 0}));

    // Scrambled from the reply on: the galaxy, its bodies, the placement and the ships.
    ASSERT_TRUE(WaitForLine("accept Sample Reach 1300 1000 0 off"));
    // Kind 0, id, hull, x as its bits, relation as its bits.
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(log_.begin(), log_.end(), [](const std::string& line) { return line.rfind("object 2 102 3 ", 0) == 0; });
    }));
    EXPECT_TRUE(Logged("location 0 0 0 0 0 600 300 system 0"));
    EXPECT_TRUE(Logged("status shields 100 energy 1000 lag 0 flag 0 timers 0 0"));
    // The player's ship: its record (hull 1, the nuke and two mines in its bays) and its
    // appearance with its weapon.
    EXPECT_TRUE(WaitFor([&] { return ships_.ship.WasReceived(); }));
    EXPECT_EQ(ships_.ship.GetModel(), 1);
    EXPECT_EQ(ships_.ship.GetSlot(0), 1);
    EXPECT_EQ(ships_.ship.GetHardwareCount(3), 2);
    EXPECT_TRUE(WaitForLine("appearance 1000 hull 1 equipment 12 modules 12@1 special 0 paint 60,120,200,255,0,0"));
    // The player's own record comes with the placement: the side bars have a name,
    // experience and credits to show from the start.
    EXPECT_TRUE(player.WasReceived());
    EXPECT_EQ(player.GetName(), "Sample Pilot");
    EXPECT_EQ(player.GetCredits(), 25000);
    ClientGalaxy* galaxy = GetClientGalaxy();
    ASSERT_NE(galaxy, nullptr);
    EXPECT_EQ(galaxy->GetName(), "Sample Reach");
    ClientStarSystem* kestrel = galaxy->GetStarSystem(0);
    ClientStarSystem* marrow = galaxy->GetStarSystem(1);
    ASSERT_TRUE(kestrel && marrow);
    EXPECT_EQ(kestrel->GetName(), "Kestrel");
    EXPECT_EQ(marrow->GetName(), "Marrow");
    EXPECT_EQ(kestrel->GetLinkId(0), 1);
    EXPECT_EQ(marrow->GetLinkId(0), 0);
    EXPECT_TRUE(kestrel->ArePlanetsLoaded() && marrow->ArePlanetsLoaded());
    EXPECT_EQ(kestrel->GetPlanetCount(), 3);
    EXPECT_EQ(kestrel->GetMoonCount(0), 1);
    ASSERT_NE(kestrel->GetMoon(0, 0), nullptr);
    EXPECT_FLOAT_EQ(kestrel->GetMoon(0, 0)->GetX(), 1580.0f);
    ASSERT_NE(kestrel->GetWharfhold(), nullptr);
    EXPECT_EQ(kestrel->GetWharfhold()->GetData().name, "Kestrel Station");
    ASSERT_EQ(kestrel->GetAsteroidBelts().size(), 1u);
    EXPECT_EQ(kestrel->GetAsteroidBelts()[0].cells.size(), 32u);
    EXPECT_EQ(marrow->GetPlanetCount(), 1);
    EXPECT_EQ(marrow->GetMoonCount(0), 1);

    // Eight seconds on, Orin Vale turns the first corner.
    const auto turned = [&] {
        return std::any_of(log_.begin(), log_.end(), [](const std::string& line) { return line.rfind("object 2 101 2 v0 1137180672 ", 0) == 0; });
    };
    EXPECT_FALSE(turned());
    server_.StepTimers(8.0);
    ASSERT_TRUE(WaitFor(turned)) << "400.0f is 0x43C80000";

    // The player fires: Orin Vale fires back, the shot hits him and Mira Solen is removed.
    ASSERT_TRUE(SessionRequests::SendShipCommand(0, {600, 300, 0, -400, 0}));
    ASSERT_TRUE(WaitForLine("shot 101 weapon 1 target 1000 value 0 seq 1 time 0 extra 0 stamp 0"));
    ASSERT_TRUE(WaitForLine("hit 1 target 101 at 0 0 to 0 0 w4 300 shooter 1000"));
    ASSERT_TRUE(WaitForLine("remove 102 0"));

    // A chat line: Orin Vale answers it.
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "hello reach"));
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(Readings().begin(), Readings().end(), [](const Reading& reading) { return reading.type == 9; });
    }));

    // Through the tunnel to Marrow, and back.
    ASSERT_TRUE(SessionRequests::SendLeaveLocation(0, 1, 0xFFFFFFFF, 1));
    ASSERT_TRUE(WaitForLine("location 0 1 0 0 0 -3900 200 system 1"));
    ASSERT_TRUE(SessionRequests::SendLeaveLocation(0, 0, 0xFFFFFFFF, 1));
    ASSERT_TRUE(WaitForLine("location 0 0 0 0 0 3900 -200 system 0"));
    // Back in Kestrel, Mira Solen is sent again from her first corner (-2200.0f is 0xC5098000).
    ASSERT_TRUE(WaitFor([&] {
        return std::count_if(log_.begin(), log_.end(),
                             [](const std::string& line) { return line.rfind("object 2 102 3 v0 3305734144 ", 0) == 0; }) == 2;
    }));

    // Every message the galaxy sent went through a handler that read it whole.
    std::vector<uint16_t> types;
    for (const Reading& reading : Readings()) {
        SCOPED_TRACE("message type " + std::to_string(reading.type));
        EXPECT_FALSE(reading.failed);
        EXPECT_EQ(reading.left, 0u);
        types.push_back(reading.type);
    }
    for (uint16_t type : {3, 1, 12, 13, 30, 44, 17, 6, 7, 36, 8, 9, 83, 31, 32, 49})
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
}

// The galaxy's header carries its settings, which the galaxy information screen lists:
// the sample's own name, description and figures, not the table's defaults.
TEST_F(SampleGalaxyScriptTest, TheGalaxyHeaderCarriesTheSamplesSettings)
{
    ASSERT_TRUE(EnterKestrel());
    ASSERT_NE(settings_.GetSetting(0), nullptr);
    EXPECT_EQ(settings_.GetSetting(0)->textValue, "Sample Reach");
    EXPECT_EQ(settings_.GetSetting(45)->textValue, "The sample galaxy: Kestrel and Marrow, linked by a warp tunnel.");
    EXPECT_EQ(settings_.GetIntValue(1), 2) << "two star systems";
    EXPECT_EQ(settings_.GetIntValue(2), 0) << "no computer pilots";
    EXPECT_EQ(settings_.GetIntValue(21), 25000) << "the credits a new character has";
    EXPECT_EQ(settings_.GetIntValue(22), 500) << "the warp fuel it has";
    EXPECT_EQ(settings_.GetIntValue(5), -1) << "no end";
}

// Switching between full screen and a window remakes the session, which then asks to
// be put back: the placement comes with the ship's status, so the shields are known.
TEST_F(SampleGalaxyScriptTest, ThePutBackRequestBringsTheShipsStatus)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t statuses = std::count(log_.begin(), log_.end(), std::string("status shields 100 energy 1000 lag 0 flag 0 timers 0 0"));
    ASSERT_TRUE(SessionRequests::SendLeaveLocation(7, 0xFFFFFFFF, 0xFFFFFFFF, 1));
    ASSERT_TRUE(WaitFor([&] {
        return size_t(std::count(log_.begin(), log_.end(), std::string("status shields 100 energy 1000 lag 0 flag 0 timers 0 0"))) > statuses;
    }));
}

// "/earth" lands on Earth, Kestrel's third planet.
TEST_F(SampleGalaxyScriptTest, TheEarthLineLandsOnEarth)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/earth"));
    ASSERT_TRUE(WaitForLine("location 4 65282 0 0 0 0 0 system 0"));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
}

// The request for a system's bodies is answered for either system, read whole.
TEST_F(SampleGalaxyScriptTest, ASystemsBodiesAreSentAgainOnRequest)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(SessionRequests::SendStarSystemRequest(1));
    ASSERT_TRUE(SessionRequests::SendStarSystemRequest(0));
    ASSERT_TRUE(WaitFor([&] { return Readings().size() >= before + 2; }));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_EQ(Readings()[i].type, 13);
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The profile request for Orin Vale is answered with his whole character record,
// which the open profile takes.
TEST_F(SampleGalaxyScriptTest, TheProfileRequestIsAnsweredWithTheRecord)
{
    ASSERT_TRUE(EnterKestrel());
    captains_.shownId = 2001;
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendCharacterTextById(2001, "Orin Vale"));
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(Readings().begin() + std::ptrdiff_t(before), Readings().end(), [](const Reading& r) { return r.type == 18; });
    }));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
    EXPECT_EQ(captains_.shown.GetName(), "Orin Vale");
    EXPECT_EQ(captains_.shown.GetQuote(), "Clear skies over Kestrel.");
    EXPECT_EQ(captains_.shown.GetAwards(), (std::vector<int32_t>{1, 5, 3}));
    EXPECT_EQ(captains_.shown.GetDaysUntilErasable(), 30);

    // The player's own profile is answered too.
    captains_.shownId = 1000;
    const size_t own = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendCharacterTextById(1000, ""));
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(Readings().begin() + std::ptrdiff_t(own), Readings().end(), [](const Reading& r) { return r.type == 18; });
    }));
    for (size_t i = own; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
    EXPECT_EQ(captains_.shown.GetName(), "Sample Pilot");
    EXPECT_EQ(captains_.shown.GetQuote(), "New to the Reach.");

    // And Mira Solen's, as the who list and the rankings name her.
    captains_.shownId = 2002;
    const size_t mira = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendCharacterTextById(2002, "Mira Solen"));
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(Readings().begin() + std::ptrdiff_t(mira), Readings().end(), [](const Reading& r) { return r.type == 18; });
    }));
    for (size_t i = mira; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
    EXPECT_EQ(captains_.shown.GetName(), "Mira Solen");
}

// The port request at Kestrel Station is answered with the placement that docks there.
TEST_F(SampleGalaxyScriptTest, ThePortRequestDocksAtTheStation)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(SessionRequests::SendLeaveLocation(1, 0, 0xFFFFFFFF, 1));
    ASSERT_TRUE(WaitForLine("location 1 0 0 0 0 900 900 system 0"));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The chat lines "/dock" and "/market" dock at Kestrel Station as a star dock and a
// trading port, with the player's credits and bank balance and the station's goods;
// the bank, the trades and the police answer with results the screens read whole.
TEST_F(SampleGalaxyScriptTest, DockingAndTheStationsAnswersAreReadWhole)
{
    ClientCharacter player;
    GameTest::RecordingClient world;
    world.character = &player;
    world.ownId = 1000;
    WorldTest::RecordingPlace place;
    place.shown = 0;
    Brisk::ScopedService<ShownPlace> placeInstalled(place);
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/dock"));
    ASSERT_TRUE(WaitForLine("location 2 0 0 0 0 900 900 system 0"));
    EXPECT_EQ(player.GetCredits(), 25000);
    EXPECT_EQ(player.GetBankBalance(), 100000);
    const ClientWharfhold* station = GetClientGalaxy()->GetStarSystem(0)->GetWharfhold();
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->GetData().commodities.size(), 3u);
    EXPECT_EQ(station->GetData().commodities[1].id, 37);

    const size_t answers = Readings().size();
    ASSERT_TRUE(TradeRequests::SendBankTransaction(TradeRequests::BankOperation::Deposit, 5000));
    ASSERT_TRUE(WaitFor([&] { return player.GetBankBalance() == 105000; }));
    EXPECT_EQ(player.GetCredits(), 20000);
    ASSERT_TRUE(TradeRequests::SendBankTransaction(TradeRequests::BankOperation::Withdraw, 5000));
    ASSERT_TRUE(WaitFor([&] { return player.GetBankBalance() == 95000; }));
    ASSERT_TRUE(TradeRequests::SendTradeRequest(TradeRequests::TradeKind::Buy, 9, 1, 0));
    ASSERT_TRUE(TradeRequests::SendPoliceRequest(1, 0));
    ASSERT_TRUE(TradeRequests::SendPoliceRequest(2, 2002, 1000));
    ASSERT_TRUE(TradeRequests::SendTradeOffer(0, 0, 0, 0, "Orin Vale"));
    ASSERT_TRUE(TradeRequests::SendTradeCancel());
    ASSERT_TRUE(TradeRequests::SendTradeOffer(2, 0, 1000, 0, ""));
    ASSERT_TRUE(TradeRequests::SendTradeOffer(5, 1, 0, 0, ""));
    ASSERT_TRUE(WaitFor([&] { return Readings().size() >= answers + 13; }));
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/market"));
    ASSERT_TRUE(WaitForLine("location 1 0 0 0 0 900 900 system 0"));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
}

// The chat line "/surface" lands on Kestrel's first planet: its surface map decodes
// whole (rock round the edge, open ground on the landing tile) before the placement;
// "/space" takes off again into Kestrel's open space.
TEST_F(SampleGalaxyScriptTest, TheSurfaceLineLandsOnAPlanetWithItsMap)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/surface"));
    ASSERT_TRUE(WaitForLine("location 3 65280 0 0 0 4160 4160 system 0"));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
    ClientPlanet* planet = GetClientGalaxy()->GetBody(0, 0, -1);
    ASSERT_NE(planet, nullptr);
    ASSERT_TRUE(planet->HasSurface());
    const GPlanetSurface& surface = planet->GetSurface();
    int column = -1, row = -1;
    ASSERT_TRUE(planet->GetLandingTile(column, row));
    EXPECT_EQ(column, 32);
    EXPECT_EQ(row, 32);
    EXPECT_TRUE(surface.IsOpenAt(32, 32));
    EXPECT_FALSE(surface.IsOpenAt(0, 10));
    EXPECT_FALSE(surface.IsOpenAt(22, 19)) << "an outcrop";

    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/space"));
    ASSERT_TRUE(WaitForLine("location 0 0 0 0 0 1550 -450 system 0"));
}

// The chat line the news screen sends as it opens, "/readnews", brings a news page
// with the developers' news and both lists, read whole and ending with the redraw.
TEST_F(SampleGalaxyScriptTest, TheReadNewsLineBringsTheNewsPage)
{
    ProtocolTest::RecordingNews news(log_);
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/readnews"));
    ASSERT_TRUE(WaitForLine("news redraw"));
    const std::vector<std::string> expected = {"news open", "news clear",
        "news developer Welcome to Sample Reach. Kestrel Station pays well for ore this week.", "news personal",
        "news item 0 Sample Pilot Mira Solen ", "news galactic", "news item 3 Orin Vale Kestrel ",
        "news item 0 Mira Solen Marrow ", "news redraw"};
    const auto first = std::find(log_.begin(), log_.end(), "news open");
    ASSERT_NE(first, log_.end());
    EXPECT_EQ(std::vector<std::string>(first, first + std::min<std::ptrdiff_t>(log_.end() - first, 9)), expected);
    bool sawNews = false;
    for (size_t i = before; i < Readings().size(); ++i) {
        sawNews = sawNews || Readings()[i].type == 65;
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
    EXPECT_TRUE(sawNews);
}

TEST_F(SampleGalaxyScriptTest, TheWhoListAndTheInboxAreAnswered)
{
    ProtocolTest::RecordingScreens screens(log_);
    Brisk::ScopedService<CommunityScreens> installed(screens);
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendWhoListRequest());
    // The captains by their character ids, as the captains list and the profiles know them.
    ASSERT_TRUE(WaitForLine("who [1000 Sample Pilot New to the Reach. 1] [2001 Orin Vale Trader out of Kestrel. 1] "
                            "[2002 Mira Solen Wanted in Marrow. 0]"));
    ASSERT_TRUE(CommunityRequests::SendMailListRequest());
    ASSERT_TRUE(WaitForLine("inbox [Orin Vale 1765656420 Ore prices Kestrel Station pays well for ore this week.] "
                            "[Mira Solen 1765570020 Stay clear Marrow is not safe. Keep your shields up.]"));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The galaxy map's questions about Kestrel (its colonies and the player's note) and a
// flag set on Marrow are answered, each read whole.
TEST_F(SampleGalaxyScriptTest, TheMapsRequestsAreAnswered)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(ColonyRequests::SendSystemInfoRequest(0));
    ASSERT_TRUE(ColonyRequests::SendSystemNoteRequest(0));
    ASSERT_TRUE(ColonyRequests::SendSystemFlag(1, 2));
    const auto answered = [&](uint16_t type) {
        return std::any_of(Readings().begin() + static_cast<std::ptrdiff_t>(before), Readings().end(),
                           [type](const Reading& reading) { return reading.type == type; });
    };
    ASSERT_TRUE(WaitFor([&] { return answered(77) && answered(78) && answered(9); }));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The rankings and the corporation register's requests are answered with records read
// whole.
TEST_F(SampleGalaxyScriptTest, TheRankingsAndTheCorporationRequestsAreAnswered)
{
    ProtocolTest::RecordingScreens screens(log_);
    Brisk::ScopedService<CommunityScreens> installed(screens);
    ProtocolTest::RecordingCorporations corporations(log_);
    corporations.registerOpen = true;
    corporations.myCorporationOpen = false;
    ClientCharacter player;
    GameTest::RecordingClient world;
    world.character = &player;
    world.ownId = 1000;
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendRankingsRequest(false));
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(log_.begin(), log_.end(), [](const std::string& line) {
            return line.rfind("rankings player ", 0) == 0
                   && line.find(" [1 Orin Vale 98000] [2 Mira Solen 56000] [3 Sample Pilot 1200]  0 0") != std::string::npos;
        });
    }));
    ASSERT_TRUE(CommunityRequests::SendCorpScreenOpened());
    ASSERT_TRUE(WaitForLine("refresh register"));
    EXPECT_TRUE(Logged("corporation 1 Kestrel Traders 5000000000"));
    EXPECT_TRUE(Logged("corporation 2 Marrow Raiders 750000"));
    ASSERT_TRUE(CommunityRequests::SendCorpInfoRequest(1));
    ASSERT_TRUE(WaitForLine("details 1 7 Ore first."));
    // Forming a corporation makes the player its CEO: the status update's flag and the
    // record's corporation, whose information names the player first.
    // (The status that came with the placement is not the corporation's.)
    const auto flagsBefore = static_cast<std::ptrdiff_t>(world.statusFlags.size());
    ASSERT_TRUE(CommunityRequests::SendCorpRequest(1, "Reach Haulers", "ore-and-ice", 5, 2, 9));
    ASSERT_TRUE(WaitFor([&] { return player.GetCorporationId() == 3; }));
    EXPECT_EQ(player.GetCorporationName(), "Reach Haulers");
    EXPECT_EQ(std::vector<uint8_t>(world.statusFlags.begin() + flagsBefore, world.statusFlags.end()), std::vector<uint8_t>{1});
    ASSERT_TRUE(CommunityRequests::SendCorpInfoRequest(3));
    ASSERT_TRUE(WaitForLine("details 3 5 Haul it all."));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The ship status request is answered with the player's ship, read whole.
TEST_F(SampleGalaxyScriptTest, TheShipStatusRequestIsAnsweredWithThePlayersShip)
{
    ships_.statusShown = 1000;
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(TradeRequests::SendShipStatusRequest(1000));
    ASSERT_TRUE(WaitForLine("ship info 1000 Far Reach pairs 1 item 0"));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The holdings list request brings the colony-data header and two rows, read whole
// into the colony registry.
TEST_F(SampleGalaxyScriptTest, TheHoldingsListIsAnswered)
{
    ClientColonyManager registry;
    Brisk::ScopedService<ClientColonyManager> registryInstalled(registry);
    WorldTest::RecordingPlace place;
    Brisk::ScopedService<ShownPlace> placeInstalled(place);
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(TradeRequests::SendHoldingsListRequest());
    ASSERT_TRUE(WaitFor([&] { return registry.GetRecordCount() == 2; }));
    EXPECT_EQ(registry.GetExpectedCount(), 2);
    ASSERT_NE(registry.Find(static_cast<int>(0xFF010000u)), nullptr);
    EXPECT_EQ(registry.Find(static_cast<int>(0xFF010000u))->Data().treasury, 900);
    // A row's details, as its selection asks for them: the colony's whole record.
    ASSERT_TRUE(TradeRequests::SendHoldingsRequest(0xFF000000u));
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(Readings().begin() + std::ptrdiff_t(before), Readings().end(), [](const Reading& r) { return r.type == 47; })
               && registry.Find(static_cast<int>(0xFF000000u)) && registry.Find(static_cast<int>(0xFF000000u))->GetName() == "New Haven"
               && registry.Find(static_cast<int>(0xFF000000u))->Data().population == 12000;
    })) << "New Haven's details";
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The mission requests each bring their answers (the active list with the tutorial's
// start and placeholder, the available list, an offer, a completion), all read whole.
TEST_F(SampleGalaxyScriptTest, TheMissionRequestsAreAnsweredWithRecordsReadWhole)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendMissionListRequest());
    ASSERT_TRUE(CommunityRequests::SendMissionCommand());
    ASSERT_TRUE(CommunityRequests::SendMissionInquiry(0));
    ASSERT_TRUE(CommunityRequests::SendMissionRequest(true, 7));
    auto missionMessages = [&] {
        size_t count = 0;
        for (size_t i = before; i < Readings().size(); ++i)
            count += Readings()[i].type == 76;
        return count;
    };
    ASSERT_TRUE(WaitFor([&] { return missionMessages() == 7u; }));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
}

// Kestrel Station's bar: the station offers a passenger ride to Marrow, and the lounge
// requests are answered with the willing colonists and a bartender's line, read whole.
TEST_F(SampleGalaxyScriptTest, TheBarAnswersTheLoungeRequests)
{
    ASSERT_TRUE(EnterKestrel());
    ClientStarSystem* kestrel = GetClientGalaxy()->GetStarSystem(0);
    ASSERT_TRUE(kestrel && kestrel->GetWharfhold());
    EXPECT_EQ(kestrel->GetWharfhold()->GetData().barCounters, (std::array<int32_t, 3> {1, 2, 1}));
    const size_t before = Readings().size();
    ASSERT_TRUE(TradeRequests::SendLoungeListRequest());
    ASSERT_TRUE(TradeRequests::SendLoungeRequest(1, 5, 0));
    ASSERT_TRUE(WaitFor([&] { return Readings().size() >= before + 2; }));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_EQ(Readings()[i].type, 59);
        EXPECT_FALSE(Readings()[i].failed);
        EXPECT_EQ(Readings()[i].left, 0u);
    }
}

// The chat line "/colony" lands in the player's colony on Kestrel's first planet: its
// record comes whole before the colony placement, with what the colony screens show
// (the biodome, the refinery, the radio receiver, the weapons factory, the solar
// cannon and the atom smasher, owned by the player); a colony request is answered
// with the record again.
TEST_F(SampleGalaxyScriptTest, TheColonyLineLandsInThePlayersColonyAndItsRequestsAreAnswered)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/colony"));
    ASSERT_TRUE(WaitForLine("location 5 65280 0 0 0 0 0 system 0"));
    const auto colonyRecords = [&] {
        return std::count_if(Readings().begin() + static_cast<std::ptrdiff_t>(before), Readings().end(),
            [](const Reading& r) { return r.type == 15; });
    };
    EXPECT_EQ(colonyRecords(), 1);
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
    ClientPlanet* planet = GetClientGalaxy()->GetBody(0, 0, -1);
    ASSERT_NE(planet, nullptr);
    ClientColony* colony = planet->GetColony();
    ASSERT_NE(colony, nullptr);
    const ColonyData& data = colony->Data();
    EXPECT_EQ(data.population, 2600);
    EXPECT_EQ(data.treasury, 250000);
    EXPECT_EQ(data.ownerId, 1000);
    EXPECT_EQ(colony->GetName(), "New Hope");
    for (int kind : {0, 3, 6, 8, 9, 12})
        EXPECT_TRUE(colony->HasBuilding(kind)) << kind;
    EXPECT_EQ(data.currentBuild, 4);
    EXPECT_TRUE(data.isProtected);

    ASSERT_TRUE(ColonyRequests::SendColonyRequest(0xFFFFFFFFu, 0, *colony));
    ASSERT_TRUE(WaitFor([&] { return colonyRecords() == 2; }));
    EXPECT_FALSE(Readings().back().failed);
    EXPECT_EQ(Readings().back().left, 0u);
}

// The chat line "/greenfield" lands in the player's second colony, on Kestrel's third
// planet, an Earthlike one: its special building is the Church of Earth.
TEST_F(SampleGalaxyScriptTest, TheGreenfieldLineLandsInTheEarthlikeColony)
{
    ASSERT_TRUE(EnterKestrel());
    const size_t before = Readings().size();
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "/greenfield"));
    ASSERT_TRUE(WaitForLine("location 5 65282 0 0 0 0 0 system 0"));
    for (size_t i = before; i < Readings().size(); ++i) {
        EXPECT_FALSE(Readings()[i].failed) << Readings()[i].type;
        EXPECT_EQ(Readings()[i].left, 0u) << Readings()[i].type;
    }
    ClientPlanet* planet = GetClientGalaxy()->GetBody(0, 2, -1);
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->GetPlanetType(), 0);
    ClientColony* colony = planet->GetColony();
    ASSERT_NE(colony, nullptr);
    EXPECT_EQ(colony->GetName(), "Greenfield");
    EXPECT_EQ(colony->Data().buildings, (1u << 0) | (1u << 3) | (1u << 10));
}

}  // namespace
