// The character-creation screen in the client object with the local game server on
// real loopback sockets: the galaxy asks for a character, the screen opens over the
// hidden galaxy list, Done sends the create request, the galaxy's answers reach the
// screen, and Cancel or entering the world closes it.
#include "shell/session/GalaxyConnection.h"
#include "shell/startup/ClientStartup.h"
#include "client/frontend/ChosenGalaxy.h"
#include "client/frontend/ServerListWnd.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/settings/GalaxySettingValues.h"
#include "net/ClientServerTCPSocket.h"
#include "net/PacketReader.h"
#include "net/UDPSocket.h"
#include "screens/player/CharCreateClient.h"
#include "screens/store/AdmiralClub.h"
#include "screens/player/CharCreateWnd.h"
#include "screens/player/RecreateCharClient.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tools/servers/GameServer.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <chrono>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using TestServers::ScriptAction;
using TestServers::ServerScript;

// Plays the client's character creation against a scripted game server that runs on its own
// thread. A test sets the server's answers, triggers the client, and then runs it with RunUntil
// until the effect shows. The client's type 0 message is answered with a type 3 message that opens
// the creation screen or the store. Done sends a type 3 request, and the type 1 answer carries a
// result code back to the screen. Since the server answers by itself, a script has to be set
// before the message it is meant for.
class CharacterCreationTest : public ShellTest::ClientFixture {
protected:
    // Logs in to the local galaxy, which answers that the account has no character
    // there yet and what creating one costs.
    CharCreateWnd* ReachCreation(uint32_t tourneyPoints)
    {
        ServerScript script;
        // The leading byte 0 opens the creation screen directly; the store test sends 1 there
        // instead. The number after it becomes the screen's cost line: 2 gives "Creation will use
        // 2 Tourney Points.", while 0 leaves the screen without that text.
        script.onMessage[0] = {ScriptAction::Send(3, GameTest::Body([&](BuildPacket& p) {
                                   p.AddU8(0);
                                   p.AddU32(tourneyPoints);
                               }))};
        server_.SetScript(script);
        client_->Login().SetCredentials("star_pilot", "secret");
        client_->Front().CloseLoginWnd();
        EXPECT_NE(client_->Front().OpenServerListWnd(), nullptr);
        // The list is put into the state it has while a chosen galaxy is being contacted. Later
        // checks depend on it: the list is hidden behind the screen, and Cancel has to bring it
        // back with the connecting state cleared.
        client_->Front().GetServerListWnd()->SetConnecting(true);
        client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
        // An ASSERT cannot be used in a function that returns a value, so a timeout is only
        // recorded here and null is returned. Callers therefore check the pointer before using it.
        EXPECT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; }));
        return client_->Creation().GetCharCreateWnd();
    }

    // Presses Done as the player does: the toggle lights before the screen hears it.
    void PressDone(CharCreateWnd* wnd)
    {
        // OnCommand is called directly, without a click that would light the button, so the
        // selection is set by hand. The refusal test then watches it go out when the answer
        // arrives.
        wnd->GetDoneButton()->SetSelected(true);
        wnd->OnCommand(CharCreateWnd::kDoneId);
    }

    // Filters a copy of the server's received messages, taken under its lock, so the order of
    // arrival is kept. Only what the client sent is in it; the type 3 answer from the script does
    // not count.
    std::vector<TestServers::ReceivedMessage> CreateRequests()
    {
        std::vector<TestServers::ReceivedMessage> requests;
        for (const TestServers::ReceivedMessage& message : server_.Received())
            if (message.type == 3)
                requests.push_back(message);
        return requests;
    }

    // Each test gets a new fixture and so a new server on its own free port. As a member of the
    // derived class it is destroyed, and its thread joined, before the base fixture's members go.
    ShellTest::ServerThread<TestServers::GameServer> server_;
};

TEST_F(CharacterCreationTest, TheGalaxyAsksForACharacterAndTheScreenOpensOverTheHiddenGalaxyList)
{
    ASSERT_TRUE(server_.IsListening());
    CharCreateWnd* wnd = ReachCreation(2);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetZ(), CharacterCreation::kCharCreateWndZ);
    EXPECT_EQ(Brisk::ServiceSlot<CharCreateClient>::Get(), static_cast<CharCreateClient*>(&client_->Creation()));
    ASSERT_NE(client_->Front().GetServerListWnd(), nullptr);
    EXPECT_TRUE(client_->Front().GetServerListWnd()->IsHidden());
    EXPECT_EQ(client_->Front().GetLoginWnd(), nullptr);
    EXPECT_TRUE(client_->Front().IsFrontEndWindowOpen());
    ASSERT_NE(wnd->GetTourneyText(), nullptr);
    EXPECT_EQ(wnd->GetTourneyText()->GetText(), "~{cyan}~Creation will use 2 Tourney Points.");
    // The name field starts out filled from the account name: "star_pilot" arrives with each part
    // capitalised.
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "Star_Pilot");
    EXPECT_EQ(wnd->GetInfoText(), CharCreateWnd::kIntroText);
    EXPECT_TRUE(client_->Creation().HasGameConnection());

    // Entering the world closes it.
    client_->World().EnterWorld();
    EXPECT_EQ(client_->Creation().GetCharCreateWnd(), nullptr);
    EXPECT_TRUE(wnd->IsClosed());
}

// A galaxy that wants Tourney Points before it takes a new character opens the
// premium store in the front end, in its Tourney Points mode, over the hidden galaxy
// list.
TEST_F(CharacterCreationTest, AGalaxyWantingTourneyPointsOpensTheStoreOverTheGalaxyList)
{
    ASSERT_TRUE(server_.IsListening());
    ServerScript script;
    // ReachCreation does not fit here, because it scripts a leading 0 and waits for the creation
    // screen. The 1 sends the client to the store first.
    script.onMessage[0] = {ScriptAction::Send(3, GameTest::Body([&](BuildPacket& p) {
                               p.AddU8(1);
                               p.AddU32(4);
                           }))};
    server_.SetScript(script);
    client_->Login().SetCredentials("star_pilot", "secret");
    client_->Front().CloseLoginWnd();
    ASSERT_NE(client_->Front().OpenServerListWnd(), nullptr);
    client_->Front().GetServerListWnd()->SetConnecting(true);
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return AdmiralClub::Open() != nullptr; }));
    AdmiralClub* store = AdmiralClub::Open();
    ASSERT_NE(store->GetTitle(), nullptr);
    EXPECT_EQ(store->GetTitle()->GetText(), "Tourney Points");
    EXPECT_TRUE(client_->Front().GetServerListWnd()->IsHidden());
    EXPECT_EQ(client_->Creation().GetCharCreateWnd(), nullptr);
    // Closing the store goes on to the character's creation, with the points kept.
    store->Close();
    // There is no RunUntil before this check: closing the store has to open the creation screen
    // before Close returns.
    ASSERT_NE(client_->Creation().GetCharCreateWnd(), nullptr);
    EXPECT_TRUE(client_->Front().GetServerListWnd()->IsHidden());
}

// The re-creation screen's client is the client's character creation: the client's
// machine identifier, and, while no galaxy settings say otherwise, a team battle for a
// galaxy of a day or less.
TEST_F(CharacterCreationTest, TheRecreationScreensClientIsTheCharacterCreation)
{
    const RecreateCharClient* recreation = Brisk::ServiceSlot<RecreateCharClient>::Get();
    ASSERT_EQ(recreation, static_cast<RecreateCharClient*>(&client_->Creation()));
    EXPECT_EQ(recreation->GetMachineId(), client_->Startup().MachineId());
    // A length of -1 marks a galaxy without an end, so it must not pass for a short one although
    // it is numerically below a day. The 3600 further down does count as a day or less.
    client_->Login().SetChosenGalaxy(ChosenGalaxy{.name = "Orion", .length = -1});
    EXPECT_FALSE(recreation->IsBlitzkriegGalaxy());
    client_->Login().SetChosenGalaxy(ChosenGalaxy{.name = "Arena", .length = 3600});
    EXPECT_TRUE(recreation->IsBlitzkriegGalaxy());
    EXPECT_FALSE(recreation->IsSoccerGame()) << "no galaxy settings name soccer";
}

TEST_F(CharacterCreationTest, DoneSendsTheRequestAndEachRefusalComesBackToTheScreen)
{
    CharCreateWnd* wnd = ReachCreation(0);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetTourneyText(), nullptr);
    wnd->GetNameEdit()->SetEditText("Vega");

    struct Case {
        uint8_t code;
        const char* text;
    };
    // Code 23 has no wording of its own, so its expected text carries the number itself.
    const Case cases[] = {
        {2, "That character name is already taken."},
        {20, "Not enough Tourney Points to create character."},
        {21, "Sorry, only beginners are allowed to play this galaxy."},
        {22, "You do not have enough medals to play in this world."},
        {23, "Char create failed for reason 23 (unused)."},
        {24, "Sorry, your account is not old enough to play here."},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        ServerScript script;
        script.onMessage[3] = {ScriptAction::Send(1, {c.code})};
        server_.SetScript(script);
        PressDone(wnd);
        // Checked before RunUntil lets the client run again, so this is the waiting state that
        // Done itself sets, not the effect of an answer.
        EXPECT_EQ(wnd->GetInfoText(), CharCreateWnd::kCreatingText);
        EXPECT_TRUE(wnd->GetDoneButton()->IsSelected());
        ASSERT_TRUE(RunUntil([&] { return wnd->GetInfoText() == c.text; }));
        EXPECT_FALSE(wnd->GetDoneButton()->IsSelected()) << "the player can try again";
        // The server must have taken the request before it could refuse it, so once the text has
        // changed the count can be read without waiting. Each press adds exactly one request.
        EXPECT_EQ(CreateRequests().size(), ++sent);
    }
    // A refusal neither clears the requested state nor closes the screen; after six of them the
    // same window is still open.
    EXPECT_TRUE(client_->Creation().IsCreationRequested());
    EXPECT_EQ(client_->Creation().GetCharCreateWnd(), wnd);

    const TestServers::ReceivedMessage request = CreateRequests().front();
    // The request is a string followed by six 32-bit values, read in the order they were written.
    // Checking that nothing remains catches a field added at the end.
    PacketReader body(request.body.data(), request.body.size());
    std::string name;
    uint32_t fields[6] = {};
    body.ReadString(name);
    for (uint32_t& field : fields)
        body.ReadU32(field);
    ASSERT_FALSE(body.Failed());
    EXPECT_EQ(body.Remaining(), 0u);
    EXPECT_EQ(name, "Vega");
    // The test changed only the name, so these five values are the choices the screen starts with.
    // The sixth field is the machine identifier and is compared separately.
    EXPECT_EQ(std::vector<uint32_t>(fields, fields + 5), (std::vector<uint32_t>{5, 5, 5, 18, 0}));
    EXPECT_EQ(fields[5], client_->Startup().MachineId());
    // The choices are remembered for the next creation.
    EXPECT_EQ(std::vector<int32_t>(client_->Options()->characterChoices, client_->Options()->characterChoices + 5),
              (std::vector<int32_t>{5, 5, 5, 18, 0}));
}

TEST_F(CharacterCreationTest, AnAcceptedCreationShowsTheSuccessAndTheLogInGoesOn)
{
    CharCreateWnd* wnd = ReachCreation(0);
    ASSERT_NE(wnd, nullptr);
    wnd->GetNameEdit()->SetEditText("Vega");
    uint16_t datagramPort = 0;
    {
        // Opening on port 0 lets the system pick a free UDP port. Only its number is needed, for
        // the answer below, so the probe lives no longer than this block.
        UDPSocket probe;
        ASSERT_TRUE(probe.Open(0, "127.0.0.1", 1));
        datagramPort = probe.LocalPort();
    }
    ServerScript script;
    // The leading 0 means accepted, where the refusals send 2 or 20 to 24. The fields after it are
    // read by position, so their order matters: 42 comes back as the player's identifier, and the
    // port is the one the probe found.
    script.onMessage[3] = {ScriptAction::Send(1, GameTest::Body([&](BuildPacket& p) {
                               p.AddU8(0);
                               p.AddString("Andromeda");
                               p.AddU32(1300);
                               p.AddU32(42);
                               p.AddU32(datagramPort);
                               p.AddU32(9);
                               // The key bytes and seeds (zero seeds make keys too).
                               for (int i = 0; i < 9; ++i)
                                   p.AddU8(0);
                               p.AddBool(false);
                           }))};
    server_.SetScript(script);
    PressDone(wnd);
    ASSERT_TRUE(RunUntil([&] { return client_->Login().IsLoggedIn(); }));
    EXPECT_EQ(wnd->GetInfoText(), "~{yellow}~Character successfully created. Downloading galaxy data...");
    EXPECT_EQ(client_->Login().PlayerId(), 42u);
    EXPECT_EQ(client_->Creation().GetCharCreateWnd(), wnd) << "open until the world is entered";
    // The client galaxy is reached through free functions rather than owned by the client object,
    // so it is dropped here to keep this log-in's galaxy out of the next test.
    DestroyClientGalaxy();
}

TEST_F(CharacterCreationTest, CancelDropsTheConnectionAndShowsTheGalaxyListAgain)
{
    CharCreateWnd* wnd = ReachCreation(0);
    ASSERT_NE(wnd, nullptr);
    wnd->OnCommand(CharCreateWnd::kCancelId);
    EXPECT_EQ(client_->Creation().GetCharCreateWnd(), nullptr);
    // The closed window can still be read because no client frame has run since the command; the
    // draw list deletes it only during a later update.
    EXPECT_TRUE(wnd->IsClosed());
    ServerListWnd* list = client_->Front().GetServerListWnd();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsHidden());
    EXPECT_FALSE(list->IsConnecting());
    EXPECT_EQ(list->GetInfoBox()->GetText(), "New character cancelled.");
    EXPECT_FALSE(client_->Creation().HasGameConnection());
    EXPECT_TRUE(CreateRequests().empty());
    client_->Update(0.016);  // the draw list lets the closed screen go
}

TEST_F(CharacterCreationTest, GoingBackToTheLogInWindowClosesTheScreen)
{
    CharCreateWnd* wnd = ReachCreation(0);
    ASSERT_NE(wnd, nullptr);
    // This goes one step further back than Cancel: the galaxy list is gone as well, and the log-in
    // window is open again.
    client_->Login().ReturnToFrontEnd(true);
    EXPECT_EQ(client_->Creation().GetCharCreateWnd(), nullptr);
    EXPECT_TRUE(wnd->IsClosed());
    EXPECT_NE(client_->Front().GetLoginWnd(), nullptr);
    EXPECT_EQ(client_->Front().GetServerListWnd(), nullptr);
    // One frame lets the draw list delete the closed screen, so wnd must not be used after this.
    client_->Update(0.016);
}

}  // namespace
