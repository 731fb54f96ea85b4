// The log-in exchange over real loopback sockets with the local game server: the
// log-in request, the reply that opens the datagram socket and installs the keys,
// the unscrambled view request, then masked and scrambled traffic both ways and the
// datagram time syncs, whose sequence numbers wrap at 64.
#include "game/galaxy/ClientGalaxy.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "net/RequestCoding.h"
#include "net/Scrambling.h"
#include "net/UDPBuildPacket.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "protocol/requests/SessionRequests.h"
#include "tests/game/PacketFixture.h"
#include "tests/protocol/SessionRoles.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FileLoginLoopbackTest {
namespace {

using ProtocolTest::Log;
using TestServers::ScriptAction;

constexpr uint16_t kSendSeed = 0x1357;
constexpr uint16_t kReceiveSeed = 0x2468;
constexpr uint32_t kPlayerId = 42;

bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& step)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
    }
    return true;
}

// The game server's datagram socket: it keeps every datagram from the client.
class ServerDatagrams : public UDPSocket {
public:
    std::vector<std::vector<uint8_t>> received;

protected:
    void HandleDatagram(const uint8_t* data, size_t length) override { received.emplace_back(data, data + length); }
};

// The client object's part in the exchange: its datagram socket is real.
class LoopbackClient : public ProtocolTest::RecordingSessionClient {
public:
    LoopbackClient(Log& log, uint16_t serverPort)
        : RecordingSessionClient(log)
        , serverPort_(serverPort)
    {
    }
    void OpenDatagramSocket(uint16_t localPort, uint32_t playerId) override
    {
        ASSERT_TRUE(udp.Open(localPort, "127.0.0.1", static_cast<uint16_t>(serverPort_ + 1)));
        udp.SendHello(playerId);
    }

    ClientServerUDPSocket udp;

private:
    uint16_t serverPort_;
};

std::vector<uint8_t> LoginReply(uint16_t udpPort)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU8(0);
        p.AddString("Andromeda");
        p.AddU32(1300);
        p.AddU32(kPlayerId);
        p.AddU32(udpPort);
        p.AddU32(9);
        p.AddU8(0);
        p.AddU16(kSendSeed);
        p.AddU8(0);
        p.AddU8(0);
        p.AddU8(0);
        p.AddU16(kReceiveSeed);
        p.AddU8(0);
        p.AddBool(false);
    });
}

ScriptAction Action(ScriptAction::Kind kind, uint16_t type = 0, std::vector<uint8_t> body = {}, uint16_t key = 0)
{
    ScriptAction action;
    action.kind = kind;
    action.type = type;
    action.body = std::move(body);
    action.key = key;
    return action;
}

// A free datagram port for the client to bind, as the server would hand one out.
uint16_t FreeDatagramPort()
{
    UDPSocket probe;
    return probe.Open(0, "127.0.0.1", 1) ? probe.LocalPort() : 0;
}

TEST(LoginLoopbackTest, LogsInAndTalksScrambledBothWays)
{
    const uint16_t clientUdpPort = FreeDatagramPort();
    ASSERT_NE(clientUdpPort, 0);

    TestServers::ServerScript script;
    // The reply goes out plain; what the server sends after it is scrambled. The view
    // request comes unscrambled, the requests after it masked and scrambled.
    script.onMessage[0] = {Action(ScriptAction::Kind::Send, 1, LoginReply(clientUdpPort)),
                           Action(ScriptAction::Kind::ScrambleOut, 0, {}, Scrambling::ReceiveKeyFromSeed(kReceiveSeed))};
    script.onMessage[38] = {Action(ScriptAction::Kind::UnscrambleIn, 0, {}, Scrambling::SendKeyFromSeed(kSendSeed))};
    script.onMessage[12] = {Action(ScriptAction::Kind::Send, 5, {77, 0, 0, 0})};

    // The server's datagram port is its TCP port + 1: find a pair that is free.
    std::unique_ptr<TestServers::GameServer> server;
    ServerDatagrams serverUdp;
    for (int attempt = 0; attempt < 20 && !server; ++attempt) {
        auto candidate = std::make_unique<TestServers::GameServer>(script);
        if (candidate->Listen(0) && serverUdp.Open(static_cast<uint16_t>(candidate->LocalPort() + 1), "127.0.0.1", clientUdpPort))
            server = std::move(candidate);
    }
    ASSERT_TRUE(server);

    Log log;
    ProtocolTest::RecordingGameClient game(log);
    LoopbackClient client(log, server->LocalPort());
    ProtocolTest::RecordingSessionState session(log);
    ClientServerTCPSocket socket;
    ProtocolHandlers::AttachAll(socket.Dispatcher());
    GameConnectionChannel channel(socket);
    Brisk::ScopedService<RequestChannel> installedChannel(channel);

    auto step = [&] {
        server->Poll();
        socket.Receive();
        serverUdp.Poll();
    };
    ASSERT_TRUE(WaitFor([&] { return socket.Connect("127.0.0.1", server->LocalPort(), false); }, step));
    ASSERT_TRUE(SessionRequests::SendGameLogin("Vega", "secret", 262144, 262144));
    ASSERT_TRUE(WaitFor([&] { return std::count(log.begin(), log.end(), "session value 77") == 1 && !serverUdp.received.empty(); },
                        step));

    const std::vector<TestServers::ReceivedMessage> received = server->Received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].type, 0);
    EXPECT_EQ(received[1].type, 38);
    EXPECT_EQ(received[2].type, 1);
    EXPECT_EQ(received[3].type, 12);
    EXPECT_EQ(received[0].body[0], 4);
    EXPECT_EQ(std::string(received[0].body.begin() + 1, received[0].body.begin() + 5), "Vega");
    const std::vector<uint8_t>& view = received[1].body;
    const size_t marked = 1 + RequestCoding::FillerCount(view[0]) + 8;
    ASSERT_EQ(view.size(), marked + 12);
    EXPECT_TRUE(RequestCoding::HasViewMarker(view[marked] | view[marked + 1] << 8 | view[marked + 2] << 16
                                              | static_cast<uint32_t>(view[marked + 3]) << 24));
    EXPECT_TRUE(received[2].body.empty());
    EXPECT_EQ(received[3].body, (std::vector<uint8_t> {1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));

    // The hello: kind 0, sequence 0, the player id.
    EXPECT_EQ(serverUdp.received[0], (std::vector<uint8_t> {0, kPlayerId, 0, 0, 0}));
    EXPECT_EQ(GetClientGalaxy()->GetName(), "Andromeda");

    // 65 time syncs: the client answers each, counting its sequence 0 .. 63, 0.
    serverUdp.received.clear();
    for (uint32_t i = 0; i < 65; ++i) {
        UDPBuildPacket sync(ClientServerUDPSocket::TimeSync, 0);
        sync.AddU8(1);
        sync.AddU32(0);
        sync.AddU32(i);
        ASSERT_TRUE(serverUdp.Send(sync.Data(), sync.Size()));
        ASSERT_TRUE(WaitFor([&] { return client.udp.Poll() == UDPSocket::Received; }, [] {}));
    }
    ASSERT_TRUE(WaitFor([&] { return serverUdp.received.size() == 65; }, [&] { serverUdp.Poll(); }));
    for (uint32_t i = 0; i < 65; ++i) {
        const std::vector<uint8_t>& answer = serverUdp.received[i];
        ASSERT_EQ(answer.size(), 9u);
        EXPECT_EQ(answer[0] & 3, ClientServerUDPSocket::TimeSync);
        EXPECT_EQ(answer[0] >> 2, i % 64) << i;
        EXPECT_EQ(answer[1], i);
    }
    DestroyClientGalaxy();
}

}  // namespace

}  // namespace FileLoginLoopbackTest
