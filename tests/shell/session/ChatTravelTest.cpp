// The chat's travel commands, the warp command and the commands that open screens,
// carried out on the session of the run command's sample galaxy
// (tools/sample-galaxy/galaxy.script) over real loopback sockets: the commands typed
// into the chat bar set the autopilot for a system, a port or a planet and stop the
// engines for the warp, an unknown place is told in the chat while nothing moves, and
// "/help" and "/info" open their screens and close them again.
#include "shell/session/GalaxyConnection.h"
#include "client/frontend/ServerListWnd.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/tables/MessageCatalog.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/chat/StatusBar.h"
#include "screens/galaxy/GalaxyInfoWnd.h"
#include "screens/guide/PediaWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/session/ChatTravel.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/GameServer.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace FileChatTravelTest {
namespace {

class ChatTravelTest : public ShellTest::ClientFixture {
protected:
    void SetUp() override
    {
        ShellTest::ClientFixture::SetUp();
        server_.SetScript(KvTest::ReadSampleScript("galaxy.script"));
        ASSERT_TRUE(server_.IsListening());
        client_->Login().SetCredentials("Newcomer", "any");
        client_->Front().CloseLoginWnd();
        ASSERT_NE(client_->Front().OpenServerListWnd(), nullptr);
        client_->Front().GetServerListWnd()->SetConnecting(true);
        client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
        ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; }));
        CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
        creation->GetNameEdit()->SetEditText("Newcomer");
        creation->GetDoneButton()->SetSelected(true);
        creation->OnCommand(CharCreateWnd::kDoneId);
        ASSERT_TRUE(RunUntil([&] {
            const ArenaView* session = client_->World().Arena();
            return session && session->World().PlayerShip() && session->World().Registry().ShipCount() >= 3 && client_->Hud() &&
                   client_->Hud()->GetChatBar();
        }));
        // The autopilot's orders as given, not as the step turns them into flight.
        client_->Options()->gotoModeAlwaysOn = false;
    }
    void TearDown() override
    {
        client_->World().LeaveWorld();
        DestroyClientGalaxy();
    }
    void Type(const std::string& line)
    {
        ChatBar* bar = client_->Hud()->GetChatBar();
        bar->GetEntryLine()->SetEditText(line, false, false, true);
        bar->OnEnterKey(0);
    }
    Autopilot& Pilot() { return client_->World().Arena()->GetAutopilot().Active(); }
    // The status line's minimum time of a course text (ten seconds) runs out, as the
    // HUD's frames count it: a later message may then show.
    void LetTheLineFree()
    {
        for (int i = 0; i < 105; ++i)
            client_->World().Arena()->GetHudDrawList().Update(0.1);
    }
    std::string LastChatLine()
    {
        const ChatBar::Tab& tab = client_->Hud()->GetChatBar()->GetTabs()[0];
        return tab.texts.empty() ? std::string() : tab.texts.back().first;
    }

    ShellTest::ServerThread<TestServers::GameServer> server_;
};

}  // namespace

TEST_F(ChatTravelTest, TheTravelCommandsSetTheAutopilot)
{
    ArenaView& session = *client_->World().Arena();
    // "/go Marrow": a course through the tunnel to the other system.
    Type("/go Marrow");
    EXPECT_TRUE(Pilot().IsEngaged());
    EXPECT_TRUE(Pilot().IsOnSystemCourse());
    EXPECT_EQ(Pilot().GetTargetSystem(), 1);
    EXPECT_EQ(client_->Hud()->GetStatusBar()->GetMessage(), "Setting course for MARROW");
    // While the course text holds its ten seconds a later message waits.
    Type("/port");
    EXPECT_EQ(client_->Hud()->GetStatusBar()->GetMessage(), "Setting course for MARROW");
    LetTheLineFree();

    // "/port": Kestrel Station, told in the status line.
    Type("/port");
    EXPECT_EQ(client_->Hud()->GetStatusBar()->GetMessage(), "Heading to port");
    EXPECT_FLOAT_EQ(Pilot().GetDestination().x, 900.0f);
    EXPECT_FLOAT_EQ(Pilot().GetDestination().y, 900.0f);

    // "/land 1": Kestrel's first planet; "/land 1a" its moon.
    Type("/land 1");
    EXPECT_FLOAT_EQ(Pilot().GetDestination().x, 1400.0f);
    EXPECT_FLOAT_EQ(Pilot().GetDestination().y, -600.0f);
    Type("/land 1a");
    EXPECT_FLOAT_EQ(Pilot().GetDestination().x, 1580.0f);
    EXPECT_FLOAT_EQ(Pilot().GetDestination().y, -720.0f);
    // A word that is no designation and "/invade" with no hostile planet known: nothing.
    Type("/land somewhere");
    Type("/invade");
    EXPECT_FLOAT_EQ(Pilot().GetDestination().x, 1580.0f);

    // "/p Kestrel": the port of a named system, told with its name.
    Type("/p Kestrel");
    EXPECT_NE(client_->Hud()->GetStatusBar()->GetMessage().find("Heading to "), std::string::npos);
    EXPECT_NE(client_->Hud()->GetStatusBar()->GetMessage(), "Heading to port");
    EXPECT_EQ(session.Place().GetStarSystemId(), 0);
}

TEST_F(ChatTravelTest, AnUnknownPlaceIsToldAndNothingMoves)
{
    std::vector<MessageCatalogEntry> entries;
    for (int i = 0; i <= ChatTravel::kUnknownPlaceMessage; ++i)
        entries.push_back({"No place called %s.", i, MessageCatalog::kSystem});
    const std::string text = MessageCatalog::FormatText(entries);
    MessageCatalog catalog;
    catalog.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    Brisk::ScopedService<const MessageCatalog> installed(catalog);
    Type("/go Nowhere At All");
    EXPECT_FALSE(Pilot().IsEngaged());
    EXPECT_NE(LastChatLine().find("Nowhere At All"), std::string::npos) << LastChatLine();
}

// "/goto" alone over the holdings screen names no place: the catalogue's entry 6 is
// told and nothing moves.
TEST_F(ChatTravelTest, GoToAloneOverTheHoldingsNamesNoPlace)
{
    std::vector<MessageCatalogEntry> entries;
    for (int i = 0; i <= ChatTravel::kNoPlaceMessage; ++i)
        entries.push_back({i == ChatTravel::kNoPlaceMessage ? "Choose a place first." : "No place called %s.", i, MessageCatalog::kSystem});
    const std::string text = MessageCatalog::FormatText(entries);
    MessageCatalog catalog;
    catalog.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    Brisk::ScopedService<const MessageCatalog> installed(catalog);
    ScreenHistoryEntry holdings;
    holdings.kind = HoldingsWnd::kHistoryKind;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(holdings, false));
    Type("/goto");
    EXPECT_FALSE(Pilot().IsEngaged());
    EXPECT_NE(LastChatLine().find("Choose a place first."), std::string::npos) << LastChatLine();
}

// "/help" opens the encyclopedia at its help page and "/info" the galaxy information;
// the same command again closes the screen it opened.
TEST_F(ChatTravelTest, HelpAndInfoOpenTheirScreensAndCloseThemAgain)
{
    auto open = [this]<typename Screen>(Screen*) {
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (auto* screen = dynamic_cast<Screen*>(element); screen && !screen->IsClosed())
                return screen;
        return static_cast<Screen*>(nullptr);
    };
    Type("/help");
    const PediaWnd* pedia = open(static_cast<PediaWnd*>(nullptr));
    ASSERT_NE(pedia, nullptr);
    EXPECT_EQ(pedia->GetTopic(), 70);
    Type("/help");
    EXPECT_EQ(open(static_cast<PediaWnd*>(nullptr)), nullptr);

    Type("/info");
    EXPECT_NE(open(static_cast<GalaxyInfoWnd*>(nullptr)), nullptr);
    Type("/galaxy");
    EXPECT_EQ(open(static_cast<GalaxyInfoWnd*>(nullptr)), nullptr);
}

TEST_F(ChatTravelTest, WarpStopsTheEnginesAndGoesToTheServer)
{
    Type("/warp");
    EXPECT_FLOAT_EQ(client_->World().Arena()->Flight().GetEngineStopTime(), KVClient::kWarpEngineStopSeconds);
    ASSERT_TRUE(RunUntil([&] {
        for (const TestServers::ReceivedMessage& message : server_.Received())
            if (message.type == 9 && std::string(message.body.begin(), message.body.end()).find("/warp") != std::string::npos)
                return true;
        return false;
    })) << "the warp line also goes to the server";

}

}  // namespace FileChatTravelTest
