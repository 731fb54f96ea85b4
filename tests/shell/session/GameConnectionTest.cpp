// The client object's game connection over real loopback sockets with the local game
// server running on its own thread: the log-in request once connected, the refusal
// texts, the time-out against a port where nothing listens, and the close.
#include "shell/session/GalaxyConnection.h"
#include "client/frontend/LoginWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/Clock.h"
#include "game/galaxy/ClientGalaxy.h"
#include "net/ClientServerTCPSocket.h"
#include "net/PacketReader.h"
#include "net/Scrambling.h"
#include "net/TCPListenSocket.h"
#include "net/UDPSocket.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/requests/TradeRequests.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/AcceptedLogIn.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/FloodServer.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tools/servers/GameServer.h"
#include "ui/text/RichTextSprite.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

namespace {

using TestServers::ScriptAction;
using TestServers::ServerScript;

class GameConnectionTest : public ShellTest::ClientFixture {
protected:
    ShellTest::ServerThread<TestServers::GameServer> server_;
};

TEST_F(GameConnectionTest, ChoosingAGalaxySendsTheGameLogInOnceConnected)
{
    ASSERT_TRUE(server_.IsListening());
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    EXPECT_TRUE(client_->Connection().IsEnterPending());
    EXPECT_TRUE(client_->Connection().GameConnectPacer().IsRunning());
    ASSERT_TRUE(RunUntil([&] { return server_.HasReceived(0); }));

    const std::vector<TestServers::ReceivedMessage> received = server_.Received();
    ASSERT_EQ(received.size(), 1u) << "the log-in goes out once";
    PacketReader body(received[0].body.data(), received[0].body.size());
    std::string name;
    std::string password;
    uint32_t version = 0;
    uint32_t receiveBuffer = 0;
    uint32_t sendBuffer = 0;
    body.ReadString(name);
    body.ReadString(password);
    body.ReadU32(version);
    body.ReadU32(receiveBuffer);
    body.ReadU32(sendBuffer);
    ASSERT_FALSE(body.Failed());
    EXPECT_EQ(body.Remaining(), 0u);
    EXPECT_EQ(name, "Vega");
    EXPECT_EQ(password, "secret");
    EXPECT_EQ(version, SessionRequests::kProtocolVersion);
    ASSERT_NE(client_->Connection().GameConnection(), nullptr);
    EXPECT_EQ(receiveBuffer, uint32_t(client_->Connection().GameConnection()->ReceiveBufferSize()));
    EXPECT_EQ(sendBuffer, uint32_t(client_->Connection().GameConnection()->SendBufferSize()));
    EXPECT_GT(receiveBuffer, 0u);
    EXPECT_FALSE(client_->Connection().GameConnectPacer().IsRunning()) << "the attempt ended";
}

TEST_F(GameConnectionTest, AnAcceptedLogInRecordsThePlayerAndScramblesWhatFollows)
{
    ServerScript script;
    ASSERT_NO_FATAL_FAILURE(ShellTest::AcceptedLogInScript(script));
    server_.SetScript(script);

    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return server_.Received().size() >= 4; }));
    std::vector<uint16_t> types;
    for (const TestServers::ReceivedMessage& message : server_.Received())
        types.push_back(message.type);
    // The log-in, the unscrambled view request, then enter-game and the galaxy data
    // request, masked and scrambled with the reply's keys; the client's later requests
    // (sent while the snapshot is taken) may follow them.
    types.resize(4);
    EXPECT_EQ(types, (std::vector<uint16_t> { 0, 38, 1, 12 }));
    EXPECT_TRUE(client_->Login().IsLoggedIn());
    EXPECT_LE(std::abs(client_->Login().LoginTime() - Brisk::GetUnixTime()), 2);
    EXPECT_EQ(client_->Login().PlayerId(), 42u);
    EXPECT_EQ(client_->Login().ServerVersion(), 1300u);
    EXPECT_TRUE(client_->Login().LoginOption());
    EXPECT_TRUE(client_->Connection().GetSessionKeys().sendScrambling);
    ASSERT_NE(GetClientGalaxy(), nullptr);
    EXPECT_EQ(GetClientGalaxy()->GetName(), "Andromeda");
    DestroyClientGalaxy();
}

TEST_F(GameConnectionTest, RefusedLogInsShowTheirTextsAndCodeFourReturnsToTheLogInWindow)
{
    struct Case {
        uint8_t code;
        const char* text;
    };
    const Case cases[] = {
        { 0, "Username or password not recognized." },
        { 1, "Version out of date. Exit to desktop and run Wharfhold again." },
        { 2, "You have been banned." },
        { 3, "You must wait a moment before logging back in." },
        { 4, nullptr },
        { 9, nullptr },
    };
    client_->Login().SetCredentials("Vega", "secret");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        ServerScript script;
        script.onMessage[0] = { ScriptAction::Send(2, { c.code }) };
        server_.SetScript(script);
        // The player chooses the galaxy from the list; code 4 left the log-in window open.
        client_->Front().CloseLoginWnd();
        ASSERT_NE(client_->Front().OpenServerListWnd(), nullptr);
        ServerListWnd* list = client_->Front().GetServerListWnd();
        list->SetInfoText("");
        auto infoText = [&] { return client_->Front().GetServerListWnd() ? list->GetInfoBox()->GetText() : std::string(); };
        client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
        if (c.text) {
            ASSERT_TRUE(RunUntil([&] { return infoText().find(c.text) != std::string::npos; }));
            EXPECT_EQ(client_->Front().GetLoginWnd(), nullptr);
        } else if (c.code == 4) {
            ASSERT_TRUE(RunUntil([&] { return client_->Front().GetLoginWnd() != nullptr; }));
            EXPECT_EQ(client_->Front().GetServerListWnd(), nullptr) << "the galaxy list closed";
        } else {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            RunUntil([&] { return std::chrono::steady_clock::now() > until; });
            EXPECT_EQ(client_->Front().GetLoginWnd(), nullptr);
            EXPECT_EQ(infoText(), "");
        }
        EXPECT_EQ(DebugLog().find("secret"), std::string::npos) << "the password is never logged";
    }
}

TEST_F(GameConnectionTest, AGalaxyThatNeverAnswersTimesOutAfterSixtySecondsOfFrames)
{
    uint16_t deadPort = 0;
    {
        TCPListenSocket probe;
        ASSERT_TRUE(probe.Listen(0));
        deadPort = probe.LocalPort();
    }
    client_->Connection().SetGalaxyAddress("127.0.0.1", deadPort);
    // Frames of the longest length the update takes (1 s): the time-out counts frames.
    for (int frame = 0; frame < 59; ++frame)
        client_->Update(1.0);
    EXPECT_TRUE(client_->Connection().GameConnectPacer().IsRunning());
    EXPECT_EQ(DebugLog().find("Could not connect"), std::string::npos);
    client_->Update(1.0);
    client_->Update(1.0);
    EXPECT_FALSE(client_->Connection().GameConnectPacer().IsRunning());
    ASSERT_NE(client_->Connection().GameConnection(), nullptr) << "a fresh connection object for the next attempt";
    EXPECT_FALSE(client_->Connection().GameConnection()->IsConnected());
    const std::string expected = "Could not connect to the Wharfhold server. The server may be down temporarily, or you may "
                                 "need to open port "
        + std::to_string(deadPort) + " on your firewall settings";
    EXPECT_NE(DebugLog().find(expected), std::string::npos);
}

TEST_F(GameConnectionTest, AGalaxyPortOutsideTheRangeFailsWithoutConnecting)
{
    client_->Connection().SetGalaxyAddress("127.0.0.1", 70000);
    for (int frame = 0; frame < 61; ++frame)
        client_->Update(1.0);
    EXPECT_FALSE(client_->Connection().GameConnectPacer().IsRunning());
    EXPECT_NE(DebugLog().find("open port 70000"), std::string::npos);
}

TEST_F(GameConnectionTest, ClosingTheWindowWhileConnectedDropsTheConnection)
{
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return server_.HasReceived(0); }));
    ASSERT_EQ(server_.Connections(), 1u);

    client_->Input().OnCloseRequest();
    EXPECT_EQ(client_->Connection().GameConnection(), nullptr);
    EXPECT_EQ(quitRequests_, 1);
    ASSERT_TRUE(RunUntil([&] { return server_.Connections() == 0; })) << "the server sees the connection go";
}

// The request sender the client hands its screens outlives its connections: with no
// connection a request through it is not sent and the call is on record; while one is
// up the server reads it as laid out.
TEST_F(GameConnectionTest, TheRequestSenderSendsOnlyWhileAConnectionIsUp)
{
    using TradeRequests::BankOperation;
    client_->Connection().DeleteGameSocket();
    ASSERT_EQ(client_->Connection().GameConnection(), nullptr);
    EXPECT_FALSE(TradeRequests::SendBankTransaction(client_->Connection().Requests(), BankOperation::Deposit, 5));
    EXPECT_NE(DebugLog().find("not handled: RequestChannel::Send\n"), std::string::npos) << DebugLog();

    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return server_.HasReceived(0); }));
    ASSERT_TRUE(TradeRequests::SendBankTransaction(client_->Connection().Requests(), BankOperation::Withdraw, 1000));
    ASSERT_TRUE(RunUntil([&] { return server_.HasReceived(26); }));
    for (const TestServers::ReceivedMessage& message : server_.Received()) {
        if (message.type == 26)
            EXPECT_EQ(message.body, (std::vector<uint8_t> {1, 0xE8, 3, 0, 0}));
    }

    client_->Input().OnCloseRequest();
    ASSERT_EQ(client_->Connection().GameConnection(), nullptr);
    EXPECT_FALSE(TradeRequests::SendBankTransaction(client_->Connection().Requests(), BankOperation::Deposit, 5))
        << "nothing goes into a connection that has gone";
}

// Counts the burst's messages; only the test's thread runs the client.
int burstMessagesHandled = 0;
void CountBurstMessage(PacketReader&)
{
    ++burstMessagesHandled;
}

// A burst of small messages must not fill the receive ring: a frame receives again
// while more wait (each call still handing on at most 200), so given the time one
// frame takes every waiting message.
TEST_F(GameConnectionTest, ABurstOfSmallMessagesIsTakenMoreThanOnceAFrame)
{
    constexpr GameMessage kType = GameMessage::RouteTable;
    constexpr size_t kBurst = 3000;
    constexpr size_t kFrameBytes = 5;
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return server_.HasReceived(0); }));
    ASSERT_NE(client_->Connection().GameConnection(), nullptr);
    client_->Connection().GameConnection()->Dispatcher().Attach(kType, CountBurstMessage);

    const std::vector<ScriptAction> burst(kBurst, ScriptAction::Send(static_cast<uint16_t>(kType), {7}));
    ASSERT_TRUE(server_.Locked<bool>([&](TestServers::GameServer& s) { return s.Perform(0, burst); }));
    const int handle = client_->Connection().GameConnection()->Handle();
    bool waiting = false;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !waiting && std::chrono::steady_clock::now() < deadline;) {
        int bytes = 0;
        ::ioctl(handle, FIONREAD, &bytes);
        waiting = static_cast<size_t>(bytes) >= kBurst * kFrameBytes;
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(waiting);

    burstMessagesHandled = 0;
    client_->Connection().SetReceiveBudgetMs(60000);
    client_->Update(0.016);
    EXPECT_EQ(burstMessagesHandled, static_cast<int>(kBurst));
    EXPECT_NE(client_->Connection().GameConnection(), nullptr);
}

TEST_F(GameConnectionTest, AConnectionTheServerClosesIsDroppedAndItsKeysCleared)
{
    ServerScript script;
    ScriptAction close;
    close.kind = ScriptAction::Kind::Close;
    script.onMessage[0] = { close };
    server_.SetScript(script);
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->Connection().GameConnection() == nullptr; }));
    EXPECT_FALSE(client_->Connection().GetSessionKeys().sendScrambling);
    EXPECT_FALSE(SessionRequests::SendEnterGame()) << "no channel outlives its connection";
    EXPECT_NE(DebugLog().find("The game connection ended: the other end closed the connection.\n"), std::string::npos) << DebugLog();
}

// A server that floods pings (kind 1, which the client answers) and never reads the
// answers: they fill the socket, then the send queue, and the client ends the
// connection. Why it did is on record, where nothing was said before.
TEST_F(GameConnectionTest, APingFloodWhoseAnswersAreNeverReadEndsTheConnectionWithItsReasonOnRecord)
{
    // Far more answers than the socket's buffers and the queue's 50,000 places hold,
    // and far fewer bytes than the client's 16 MB receive ring: the queue fills first
    // however fast either side runs.
    constexpr uint32_t kPings = 400000;
    std::string pings;
    for (uint32_t i = 0; i < kPings; ++i)
        pings += std::string{9, 0, 82, 0, 1, char(i), char(i >> 8), char(i >> 16), char(i >> 24)};
    ShellTest::FloodServer flooder(pings);
    ASSERT_NE(flooder.Port(), 0);
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", flooder.Port());
    // A guard against a hang only: the client takes what waits each frame.
    client_->Connection().SetReceiveBudgetMs(60000);
    bool ended = false;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3); !ended && std::chrono::steady_clock::now() < deadline;) {
        client_->Update(0.016);
        ended = client_->Connection().GameConnection() == nullptr && !client_->Connection().GameConnectPacer().IsRunning();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ended);
    EXPECT_NE(DebugLog().find("The game connection ended: the send queue is full: 50000 messages were waiting to be sent (the other "
                              "end was not taking them in).\n"),
              std::string::npos)
        << DebugLog();
}

} // namespace
