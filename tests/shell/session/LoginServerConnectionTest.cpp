// The client object's login-server connection over real loopback sockets, the local
// login server on a thread of its own: the log-in resent once the connection is up,
// the time-out that shows the failure text, the way back to the same galaxy after a
// lost game connection, the new account, and the close that drops both connections.
#include "shell/session/GalaxyConnection.h"
#include "shell/startup/ClientStartup.h"
#include "client/frontend/GalaxyListClient.h"
#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "platform/system/Process.h"
#include "screens/options/OptionsWnd.h"
#include "space/arena/ArenaView.h"
#include "tests/client/LoginMessages.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tools/servers/GameServer.h"
#include "tools/servers/LoginServer.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/Tooltip.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

namespace FileLoginServerConnectionTest {
namespace {

using TestServers::LoginServer;
using TestServers::ScriptAction;

ScriptAction Send(uint16_t type, std::vector<uint8_t> body, bool compressed = false)
{
    ScriptAction action;
    action.kind = compressed ? ScriptAction::Kind::SendCompressed : ScriptAction::Kind::Send;
    action.type = type;
    action.body = std::move(body);
    return action;
}

class LoginServerConnectionTest : public ShellTest::ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        ASSERT_TRUE(login_.IsListening() && game_.IsListening());
        // The fixture's "client.cfg" again, with this test's login server.
        KvTest::WriteFile("client.cfg",
            "LoginServer=127.0.0.1\nLoginPort=" + std::to_string(login_.Port()) + "\nFullscreen=false\nShowIntro=off\n");
        ASSERT_TRUE(client_->Startup().ReadConfig());
        ASSERT_EQ(client_->Front().LoginPort(), login_.Port());
    }

    std::vector<LoginServer::LoginRequest> Logins()
    {
        return login_.Locked<std::vector<LoginServer::LoginRequest>>([](LoginServer& s) { return s.Logins(); });
    }

    ShellTest::ServerThread<LoginServer> login_;
    ShellTest::ServerThread<TestServers::GameServer> game_;
};

TEST_F(LoginServerConnectionTest, AConnectForTheLogInSendsItOnceTheConnectionIsUp)
{
    client_->Login().SetCredentials("Vega", "secret");
    client_->Front().ConnectLoginServerForLogin();
    EXPECT_TRUE(client_->Front().IsLoginResendOn());
    ASSERT_TRUE(RunUntil([&] { return !Logins().empty(); }));
    // Frames go on; the connection sent its one log-in.
    for (int frame = 0; frame < 20; ++frame)
        client_->Update(0.016);
    const std::vector<LoginServer::LoginRequest> logins = Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].name, "Vega");
    EXPECT_EQ(logins[0].password, "secret");
    EXPECT_EQ(logins[0].fields.machineId, client_->Startup().MachineId());
    EXPECT_EQ(logins[0].fields.buildValue, client_->Front().BuildValue());
    // The build value is the checksum of the running program's whole file.
    std::string program;
    ASSERT_TRUE(Brisk::ReadWholeFile(Platform::ProgramPath("KVClient"), program, uint64_t(1) << 30));
    EXPECT_EQ(client_->Front().BuildValue(),
        uint32_t(adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(program.data()), uInt(program.size()))));
    EXPECT_TRUE(client_->Front().IsLoginServerConnected());

    // The log-in accepted ends the resending.
    login_.SetScript({});
    client_->Front().OnLoginServerLoginOK();
    EXPECT_FALSE(client_->Front().IsLoginResendOn());
    EXPECT_EQ(DebugLog().find("secret"), std::string::npos) << "the password is never logged";
}

// The galaxy list's refresh: with the login server down it connects and logs in again;
// with the connection up it asks for the list, request 40 with 65535.
TEST_F(LoginServerConnectionTest, TheGalaxyListsRefreshLogsInAgainWhileDownAndAsksForTheListOnceUp)
{
    client_->Login().SetCredentials("Vega", "secret");
    GalaxyListClient& list = client_->Front();
    ASSERT_EQ(Brisk::ServiceSlot<GalaxyListClient>::Get(), &list);
    list.RefreshGalaxyList();
    EXPECT_TRUE(client_->Front().IsLoginResendOn());
    ASSERT_TRUE(RunUntil([&] { return !Logins().empty(); }));
    ASSERT_TRUE(client_->Front().IsLoginServerConnected());
    const auto listRequests = [&] {
        std::vector<std::vector<uint8_t>> bodies;
        for (const TestServers::ReceivedMessage& message : login_.Received())
            if (message.type == 40)
                bodies.push_back(message.body);
        return bodies;
    };
    EXPECT_TRUE(listRequests().empty());
    list.RefreshGalaxyList();
    ASSERT_TRUE(RunUntil([&] { return !listRequests().empty(); }));
    EXPECT_EQ(listRequests()[0], (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(Logins().size(), 1u) << "no second log-in while the connection is up";
}

TEST_F(LoginServerConnectionTest, TheResendingStopsTenSecondsAfterTheConnect)
{
    client_->Front().ConnectLoginServerForLogin();
    for (int frame = 0; frame < 9; ++frame)
        client_->Update(1.0);
    EXPECT_TRUE(client_->Front().IsLoginResendOn());
    client_->Update(1.0);
    EXPECT_FALSE(client_->Front().IsLoginResendOn());
}

TEST_F(LoginServerConnectionTest, ALoginServerThatNeverAnswersShowsTheFailureInTheLoginWindow)
{
    // A port where nothing listens: taken and let go.
    uint16_t deadPort = 0;
    {
        TestServers::LoginServer probe;
        ASSERT_TRUE(probe.Listen(0));
        deadPort = probe.LocalPort();
    }
    KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=" + std::to_string(deadPort) + "\nFullscreen=false\n");
    ASSERT_TRUE(client_->Startup().ReadConfig());
    client_->Front().OpenLoginWnd();
    LoginWnd* login = client_->Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    login->GetEnterButton()->SetSelected(true);
    client_->Front().ConnectLoginServer();
    EXPECT_EQ(login->GetMessage(), "Connecting to server...");
    for (int frame = 0; frame < 19; ++frame)
        client_->Update(1.0);
    EXPECT_TRUE(client_->Front().LoginConnectPacer().IsRunning());
    client_->Update(1.0);
    client_->Update(1.0);
    EXPECT_FALSE(client_->Front().LoginConnectPacer().IsRunning());
    EXPECT_NE(login->GetMessage().find("Could not connect to the Wharfhold server."), std::string::npos) << login->GetMessage();
    // The port to open is the login server's, not a galaxy's (none is chosen yet).
    EXPECT_NE(login->GetMessage().find("open port " + std::to_string(deadPort) + " "), std::string::npos) << login->GetMessage();
    EXPECT_FALSE(login->GetEnterButton()->IsSelected());
    // No new attempt replaces the text behind the player's back.
    for (int frame = 0; frame < 5; ++frame)
        client_->Update(1.0);
    EXPECT_FALSE(client_->Front().LoginConnectPacer().IsRunning());
    EXPECT_NE(login->GetMessage().find("Could not connect"), std::string::npos);
}

TEST_F(LoginServerConnectionTest, ALoginServerThatAcceptsAndStaysSilentTimesOutInBothWindows)
{
    // The login server takes the connection and every request and never writes back;
    // frames of 1 s are the client's clock.
    const std::string failure = "Could not connect to the Wharfhold server.";
    client_->Front().OpenLoginWnd();
    LoginWnd* login = client_->Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    login->GetNameEdit()->SetEditText("Vega");
    login->GetPasswordEdit()->SetEditText("secret");
    login->RequestLogin();  // the Enter button
    ASSERT_TRUE(RunUntil([&] { return !Logins().empty() && client_->Front().IsAwaitingLoginAnswer(); }));
    for (int frame = 0; frame < 19; ++frame)
        client_->Update(1.0);
    EXPECT_EQ(login->GetMessage(), "Logging on...");
    client_->Update(1.0);
    client_->Update(1.0);
    EXPECT_NE(login->GetMessage().find(failure), std::string::npos) << login->GetMessage();
    EXPECT_FALSE(login->GetEnterButton()->IsSelected());
    EXPECT_FALSE(client_->Front().IsAwaitingLoginAnswer());
    EXPECT_FALSE(client_->Front().IsLoginServerConnected()) << "the silent connection is dropped";
    ASSERT_TRUE(RunUntil([&] { return login_.Connections() == 0; }));

    // The new-account window, in the log-in window's place (as its New User button
    // puts it), tells the same.
    client_->Front().CloseLoginWnd();
    client_->Front().OpenNewUserWnd();
    NewUserWnd* wnd = client_->Front().GetNewUserWnd();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(RunUntil([&] { return client_->Front().IsLoginServerConnected(); }));
    // Typed and sent from the window, as the player does.
    wnd->GetEdit(NewUserWnd::kName)->SetEditText("Vega");
    wnd->GetEdit(NewUserWnd::kPassword)->SetEditText("secret");
    wnd->GetEdit(NewUserWnd::kRepeatedPassword)->SetEditText("secret");
    wnd->GetEdit(NewUserWnd::kEmail)->SetEditText("vega@example.org");
    wnd->CreateAccount();
    EXPECT_FALSE(wnd->IsCreationPending()) << "the request went out at once";
    ASSERT_TRUE(RunUntil([&] { return !login_.Locked<bool>([](LoginServer& s) { return s.NewAccounts().empty(); }); }));
    for (int frame = 0; frame < 19; ++frame)
        client_->Update(1.0);
    EXPECT_EQ(wnd->GetMessageText().find(failure), std::string::npos);
    client_->Update(1.0);
    client_->Update(1.0);
    EXPECT_NE(wnd->GetMessageText().find(failure), std::string::npos) << wnd->GetMessageText();
    EXPECT_FALSE(wnd->IsCreationPending());
}

TEST_F(LoginServerConnectionTest, AnAnsweredLogInIsNotTimedOut)
{
    TestServers::ServerScript script;
    script.onMessage[LoginServer::kLoginRequest] = {Send(1, {1})};
    login_.SetScript(script);
    client_->Front().OpenLoginWnd();
    LoginWnd* login = client_->Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    login->GetNameEdit()->SetEditText("Vega");
    login->GetPasswordEdit()->SetEditText("secret");
    login->RequestLogin();
    ASSERT_TRUE(RunUntil([&] { return login->GetMessage() == "Username or password not recognized."; })) << login->GetMessage();
    EXPECT_FALSE(client_->Front().IsAwaitingLoginAnswer());
    for (int frame = 0; frame < 30; ++frame)
        client_->Update(1.0);
    EXPECT_EQ(login->GetMessage(), "Username or password not recognized.");
    EXPECT_TRUE(client_->Front().IsLoginServerConnected());
}

TEST_F(LoginServerConnectionTest, ALogOutWithReconnectReachesTheSameGalaxyThroughTheLoginServer)
{
    client_->Login().SetCredentials("Vega", "secret");
    TestServers::ServerScript script;
    script.onMessage[LoginServer::kLoginRequest] = {Send(2, {0}), Send(18, ClientTest::AccountBody(0)),
        Send(3, ClientTest::GalaxyListBody({{0, "Cygnus", 4, 43, "127.0.0.1", game_.Port()}}), true)};
    login_.SetScript(script);
    client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
    // The game server counts its connections from 0: the first log-in comes on 0.
    auto loggedInOn = [&](int connection) {
        for (const TestServers::ReceivedMessage& message : game_.Received())
            if (message.type == 0 && message.connection == connection)
                return true;
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return loggedInOn(0); }));

    client_->Login().RequestLogOut(true);
    client_->AfterDraw();  // the frame's end runs the deferred return
    EXPECT_NE(client_->Front().GetServerListWnd(), nullptr);
    // The login server is reached again, the list arrives, and the client goes back to
    // the galaxy it was in without the player choosing it.
    ASSERT_TRUE(RunUntil([&] { return loggedInOn(1); }));
    EXPECT_FALSE(client_->Login().IsGalaxyReconnectRequested());
    EXPECT_EQ(Logins().size(), 1u);
    EXPECT_EQ(client_->Front().GetServerListWnd()->VisibleGalaxies().size(), 1u);
}

// The galaxy list refreshes itself while the character is being made; entering the
// world closes it before the answer comes. That late list stays away from the world
// the player is in, and the log-out still brings the list back.
TEST_F(LoginServerConnectionTest, AListRefreshAnsweredAfterEnteringTheWorldStaysOffTheWorld)
{
    const std::vector<uint8_t> galaxies = ClientTest::GalaxyListBody({{0, "Cygnus", 4, 43, "127.0.0.1", game_.Port()}});
    TestServers::ServerScript script;
    script.onMessage[LoginServer::kLoginRequest] = {Send(2, {0}), Send(18, ClientTest::AccountBody(0)), Send(3, galaxies, true)};
    script.onMessage[40] = {Send(3, galaxies, true)};
    login_.SetScript(script);
    client_->Front().OpenLoginWnd();
    LoginWnd* login = client_->Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    login->GetNameEdit()->SetEditText("Vega");
    login->GetPasswordEdit()->SetEditText("secret");
    login->RequestLogin();
    ASSERT_TRUE(RunUntil([&] { return client_->Front().GetServerListWnd() && client_->Front().GetServerListWnd()->VisibleGalaxies().size() == 1; }));
    ServerListWnd* list = client_->Front().GetServerListWnd();

    // The galaxy accepted the log-in; the list's timer runs out in the frame that
    // enters the world, before the login server could answer.
    client_->Login().OnGameLoginOK(0);
    const uint64_t answered = client_->Front().LoginConnection()->MessagesReceived();
    list->Tick(ServerListWnd::kListRequestSeconds + 0.5);
    client_->World().EnterWorld();
    ASSERT_NE(client_->World().Arena(), nullptr);
    EXPECT_EQ(client_->Front().GetServerListWnd(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return client_->Front().LoginConnection()->MessagesReceived() > answered; }));
    EXPECT_EQ(client_->Front().GetServerListWnd(), nullptr) << "no galaxy list over the world";
    EXPECT_FALSE(client_->Front().IsFrontEndWindowOpen());
    EXPECT_FALSE(client_->World().Arena()->Place().IsDockedScreenUp()) << "the world is still drawn";

    // Logging out leaves the galaxy: the list opens again and the login server's
    // answer to the new log-in fills it.
    client_->Login().RequestLogOut(false);
    client_->AfterDraw();
    ASSERT_NE(client_->Front().GetServerListWnd(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Logins().size() == 2 && client_->Front().GetServerListWnd()->VisibleGalaxies().size() == 1; }));
}

// The options screen's e-mail alert box names the address the account's data carry
// among its texts; before any account data it names none.
TEST_F(LoginServerConnectionTest, TheOptionsScreenNamesTheAccountsEmailAddress)
{
    ScreenHistoryEntry options;
    options.kind = 8;
    const auto emailTip = [&] {
        client_->RootDrawList()->Update(0.0);
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (auto* screen = dynamic_cast<OptionsWnd*>(element); screen && !screen->IsClosed()) {
                const Tooltip* tip = screen->GetCheckBox(OptionsWnd::kEmailAlerts)->GetTooltip();
                return tip ? tip->GetText() : std::string();
            }
        return std::string("no options screen");
    };
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(options, false));
    EXPECT_NE(emailTip().find("will be sent to <no email>"), std::string::npos) << emailTip();

    TestServers::ServerScript script;
    const std::vector<uint8_t> account = GameTest::Body([](BuildPacket& p) {
        for (int i = 3; i <= 13; ++i)
            p.AddString(i == 5 ? "vega@example.org" : "text " + std::to_string(i));
        p.AddU8(0);
        p.AddU32(0);
        p.AddU32(1600000000);
        p.AddU32(0);
        p.AddU32(0);
    });
    script.onMessage[LoginServer::kLoginRequest] = {Send(2, {0}), Send(18, account)};
    login_.SetScript(script);
    client_->Login().SetCredentials("Vega", "secret");
    client_->Front().ConnectLoginServerForLogin();
    ASSERT_TRUE(RunUntil([&] { return client_->Front().GetAccountInfo()->EmailAddress() == "vega@example.org"; }));
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(options, false));
    EXPECT_EQ(emailTip(), "With this option checked, a copy of each mail you receive in wharfhold will be sent to vega@example.org");
}

TEST_F(LoginServerConnectionTest, ANewAccountIsSentAndItsRefusalReachesTheWindow)
{
    TestServers::ServerScript script;
    std::vector<uint8_t> refusal = GameTest::Body([](BuildPacket& p) {
        p.AddString("taken");
        p.AddU32(NewUserWnd::kNameExistsCode);
    });
    script.onMessage[LoginServer::kNewAccountRequest] = {Send(7, refusal)};
    login_.SetScript(script);
    client_->Front().OpenNewUserWnd();
    NewUserWnd* wnd = client_->Front().GetNewUserWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetZ(), FrontEnd::kNewUserWndZ);
    EXPECT_TRUE(client_->Front().LoginConnectPacer().IsRunning()) << "the window connects as it opens";
    ASSERT_TRUE(RunUntil([&] { return client_->Front().IsLoginServerConnected(); }));
    // Typed and sent from the window, as the player does.
    wnd->GetEdit(NewUserWnd::kName)->SetEditText("Vega");
    wnd->GetEdit(NewUserWnd::kPassword)->SetEditText("secret");
    wnd->GetEdit(NewUserWnd::kRepeatedPassword)->SetEditText("secret");
    wnd->GetEdit(NewUserWnd::kEmail)->SetEditText("vega@example.org");
    wnd->CreateAccount();
    EXPECT_FALSE(wnd->IsCreationPending()) << "the request went out at once";
    ASSERT_TRUE(RunUntil([&] { return wnd->GetMessageText().find("Sorry, that username exists already.") != std::string::npos; }))
        << wnd->GetMessageText();

    // Made (the player pressed Enter in the e-mail field): the log-in window takes its
    // place with the account remembered and its name filled in, and the typing starts
    // in its password field.
    wnd->GetEdit(NewUserWnd::kEmail)->SetFocus();
    client_->Front().OnNewAccountCreated();
    EXPECT_EQ(client_->Front().GetNewUserWnd(), nullptr);
    LoginWnd* login = client_->Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetMessage(), "New account created.");
    EXPECT_TRUE(login->GetRememberBox()->IsSelected());
    for (int frame = 0; frame < 3; ++frame)
        client_->Update(0.016);
    EXPECT_EQ(login->GetNameEdit()->GetText(), "Vega");
    EXPECT_TRUE(login->GetPasswordEdit()->HasFocus());
}

TEST_F(LoginServerConnectionTest, ClosingTheWindowDropsBothConnections)
{
    client_->Front().ConnectLoginServer();
    client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->Front().IsLoginServerConnected() && game_.HasReceived(0); }));
    ASSERT_TRUE(RunUntil([&] { return login_.Connections() == 1 && game_.Connections() == 1; }));
    client_->Input().OnCloseRequest();
    EXPECT_FALSE(client_->Front().IsLoginServerConnected());
    EXPECT_EQ(quitRequests_, 1);
    ASSERT_TRUE(RunUntil([&] { return login_.Connections() == 0 && game_.Connections() == 0; })) << "both servers see their connection go";
}

}  // namespace

}  // namespace FileLoginServerConnectionTest
