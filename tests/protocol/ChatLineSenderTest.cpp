/*
 * Connects a client socket to a test server over loopback TCP and checks the exact request that a
 * chat line becomes. The channel is found through its service slot, as a caller would find it, and
 * WaitFor polls the server between checks until the data has arrived.
 */
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "net/ClientServerTCPSocket.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "tests/net/TestGameClient.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace FileChatLineSenderTest {
namespace {

// The condition is tested before each step, so one that already holds returns at once; after 20
// seconds the wait gives up with false.
bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& step)
{
    const int64_t deadline = Brisk::GetTickMs() + 20000;
    while (!condition()) {
        if (Brisk::GetTickMs() > deadline)
            return false;
        step();
        Brisk::SleepMs(1);
    }
    return true;
}

// The world model's plain chat line goes out over the game connection's channel as
// the chat request with no channel or target, for as long as that channel lives.
TEST(ChatLineSenderTest, TheGameConnectionSendsTheLine)
{
    TestServers::GameServer server;
    // Port 0 lets the system pick a free port, which LocalPort() then reports.
    ASSERT_TRUE(server.Listen(0));
    TestGameClient client;
    client.connection = std::make_unique<ClientServerTCPSocket>();
    ClientServerTCPSocket& connection = *client.connection;
    ASSERT_TRUE(WaitFor([&] { return connection.Connect("127.0.0.1", server.LocalPort(), false) && server.ConnectionCount() == 1; },
                        [&] { server.Poll(); }));
    {
        GameConnectionChannel channel(connection);
        ChatLineSender* sender = Brisk::ServiceSlot<ChatLineSender>::Get();
        ASSERT_EQ(sender, &channel);
        sender->SendChatLine("/edit galaxy name Orion");
        ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == 1; }, [&] { server.Poll(); }));
        const std::vector<TestServers::ReceivedMessage> received = server.Received();
        EXPECT_EQ(received[0].type, 9);
        const std::string text = "/edit galaxy name Orion";
        // Ten zero bytes, then 1 and 0, then the text length in one byte: 23 here, for a body of
        // 36 bytes.
        std::vector<uint8_t> body = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, static_cast<uint8_t>(text.size())};
        body.insert(body.end(), text.begin(), text.end());
        EXPECT_EQ(received[0].body, body);
    }
    EXPECT_EQ(Brisk::ServiceSlot<ChatLineSender>::Get(), nullptr);
}

}  // namespace

}  // namespace FileChatLineSenderTest
