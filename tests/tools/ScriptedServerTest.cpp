#include "tools/servers/ScriptedServer.h"

#include "tools/servers/GameServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TestServers::GameServer;
using TestServers::ReceivedMessage;
using TestServers::ScriptedConnection;

// Steps the server until the condition holds; false after a generous time.
bool PollUntil(GameServer& server, const std::function<bool()>& condition)
{
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); std::chrono::steady_clock::now() < deadline;) {
        server.Poll();
        if (condition())
            return true;
    }
    return false;
}

// A plain blocking client: writes its bytes whole, whatever the server reads.
int ConnectBlocking(uint16_t port)
{
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return handle;
}

// A peer that floods the server with small requests leaves it with the last few and
// their count, and nothing once it has gone.
TEST(ScriptedServerTest, AFloodOfRequestsKeepsOnlyTheLastAndGoesWithTheConnection)
{
    GameServer server;
    ASSERT_TRUE(server.Listen(0));
    int client = ConnectBlocking(server.LocalPort());
    ASSERT_TRUE(PollUntil(server, [&] { return server.ConnectionCount() == 1; }));

    constexpr size_t kFlood = 20000;
    std::vector<uint8_t> frames;
    for (size_t i = 0; i < kFlood; ++i) {
        uint8_t frame[6] = {6, 0, 26, 0, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
        frames.insert(frames.end(), frame, frame + sizeof frame);
    }
    for (size_t sent = 0; sent < frames.size();) {
        ssize_t written = ::send(client, frames.data() + sent, frames.size() - sent, MSG_DONTWAIT);
        if (written > 0)
            sent += static_cast<size_t>(written);
        server.Poll();
    }
    ASSERT_TRUE(PollUntil(server, [&] { return server.RequestCount() == kFlood; }));

    std::vector<ReceivedMessage> kept = server.Received();
    ASSERT_EQ(kept.size(), ScriptedConnection::kKeptRequests);
    for (size_t i = 0; i < kept.size(); ++i) {
        size_t number = kFlood - kept.size() + i;
        EXPECT_EQ(kept[i].type, 26);
        EXPECT_EQ(kept[i].body, (std::vector<uint8_t>{static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8)})) << i;
    }

    ::close(client);
    ASSERT_TRUE(PollUntil(server, [&] { return server.ConnectionCount() == 0; }));
    EXPECT_TRUE(server.Received().empty());
    EXPECT_EQ(server.RequestCount(), 0u);
}

// A trickling server writes what it sends one byte per step, and a scripted close
// waits until the last byte went out.
TEST(ScriptedServerTest, TrickledMessagesArriveOneBytePerStepBeforeTheClose)
{
    GameServer server;
    server.SetTrickle(true);
    ASSERT_TRUE(server.Listen(0));
    int client = ConnectBlocking(server.LocalPort());
    ASSERT_TRUE(PollUntil(server, [&] { return server.ConnectionCount() == 1; }));

    TestServers::ScriptAction send;
    send.type = 7;
    send.body = {1, 2, 3, 4, 5};
    TestServers::ScriptAction close;
    close.kind = TestServers::ScriptAction::Kind::Close;
    ASSERT_TRUE(server.Perform(0, {send, close}));
    const std::vector<uint8_t> frame = {9, 0, 7, 0, 1, 2, 3, 4, 5};

    std::vector<uint8_t> received;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         received.size() < frame.size() && std::chrono::steady_clock::now() < deadline;) {
        server.Poll();
        // Wait until the step's byte (if any) is readable: never more than one.
        ::usleep(2000);
        int waiting = 0;
        ASSERT_EQ(::ioctl(client, FIONREAD, &waiting), 0);
        ASSERT_LE(waiting, 1);
        uint8_t byte = 0;
        if (waiting == 1 && ::recv(client, &byte, 1, 0) == 1)
            received.push_back(byte);
    }
    EXPECT_EQ(received, frame);
    ASSERT_TRUE(PollUntil(server, [&] { return server.ConnectionCount() == 0; }));
    uint8_t byte = 0;
    EXPECT_EQ(::recv(client, &byte, 1, 0), 0);
    ::close(client);
}

}  // namespace
