#include "tools/servers/ScriptedServer.h"

#include "tools/servers/GameServer.h"
#include "tools/servers/ServerScript.h"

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
    // Counted by type in full, though only the last of them are kept.
    EXPECT_EQ(server.RequestCount(26), kFlood);
    EXPECT_EQ(server.RequestCount(27), 0u);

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
    EXPECT_EQ(server.RequestCount(26), 0u);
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

// Reads what the client has been sent until `count` bytes are in (or 20 s have passed),
// stepping the server meanwhile.
std::vector<uint8_t> ReadBytes(GameServer& server, int client, size_t count)
{
    std::vector<uint8_t> received;
    PollUntil(server, [&] {
        uint8_t buffer[256];
        const ssize_t got = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            received.insert(received.end(), buffer, buffer + got);
        return received.size() >= count;
    });
    return received;
}

// Nothing more arrives within a few steps.
bool NothingMore(GameServer& server, int client)
{
    for (int i = 0; i < 20; ++i) {
        server.Poll();
        ::usleep(1000);
    }
    uint8_t byte = 0;
    return ::recv(client, &byte, 1, MSG_DONTWAIT) < 0;
}

// A timed action runs first after its delay and then once a period, once for a step
// that spans several periods, and not after a stop. The clock is the test's: the
// margins of 100 s leave the real time that the steps take out of it.
TEST(ScriptedServerTest, TimedActionsRunOnTheirClockUntilStopped)
{
    TestServers::ServerScript script;
    std::string error;
    ASSERT_TRUE(TestServers::ServerScript::Parse("connect: every 1000000 500000 send 7 u8:1\non 9: stop\n", script, error)) << error;
    GameServer server(script);
    ASSERT_TRUE(server.Listen(0));
    int client = ConnectBlocking(server.LocalPort());
    ASSERT_TRUE(PollUntil(server, [&] { return server.ConnectionCount() == 1; }));
    const std::vector<uint8_t> frame = {5, 0, 7, 0, 1};

    struct Step {
        double seconds;
        size_t frames;
    };
    // Due at 500 s and then every 1000 s; a step of 3500 s runs it once and keeps the
    // phase (due 400 s later).
    for (const Step step : {Step{400.0, 0}, Step{200.0, 1}, Step{1000.0, 1}, Step{3500.0, 1}, Step{300.0, 0}, Step{200.0, 1}}) {
        SCOPED_TRACE(step.seconds);
        server.StepTimers(step.seconds);
        if (step.frames == 1)
            EXPECT_EQ(ReadBytes(server, client, frame.size()), frame);
        EXPECT_TRUE(NothingMore(server, client));
    }

    const uint8_t stop[] = {4, 0, 9, 0};
    ASSERT_EQ(::send(client, stop, sizeof stop, 0), ssize_t(sizeof stop));
    ASSERT_TRUE(PollUntil(server, [&] { return server.RequestCount() == 1; }));
    server.StepTimers(5000.0);
    EXPECT_TRUE(NothingMore(server, client));
    ::close(client);
}

// A rule answers only the requests whose body starts with its bytes, after the
// actions of the type.
TEST(ScriptedServerTest, BodyRulesAnswerTheRequestsTheyMatch)
{
    TestServers::ServerScript script;
    std::string error;
    ASSERT_TRUE(TestServers::ServerScript::Parse("on 6 00 01000000: send 6 u8:1\n"
                                                 "on 6 00 00000000: send 6 u8:0\n"
                                                 "on 6: send 8\n",
                                                 script, error))
        << error;
    GameServer server(script);
    ASSERT_TRUE(server.Listen(0));
    int client = ConnectBlocking(server.LocalPort());
    ASSERT_TRUE(PollUntil(server, [&] { return server.ConnectionCount() == 1; }));

    struct Case {
        std::vector<uint8_t> body;
        std::vector<uint8_t> answer;
    };
    const Case cases[] = {
        {{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}, {4, 0, 8, 0, 5, 0, 6, 0, 1}},
        {{0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}, {4, 0, 8, 0, 5, 0, 6, 0, 0}},
        // Too short for either start, or another start: the type's answer alone.
        {{0, 1}, {4, 0, 8, 0}},
        {{1, 1, 0, 0, 0}, {4, 0, 8, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> request = {uint8_t(4 + c.body.size()), 0, 6, 0};
        request.insert(request.end(), c.body.begin(), c.body.end());
        ASSERT_EQ(::send(client, request.data(), request.size(), 0), ssize_t(request.size()));
        EXPECT_EQ(ReadBytes(server, client, c.answer.size()), c.answer);
        EXPECT_TRUE(NothingMore(server, client));
    }
    ::close(client);
}

}  // namespace
