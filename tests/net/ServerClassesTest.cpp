#include "engine/core/CRand.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "net/NameTests.h"
#include "net/TCPListenSocket.h"
#include "net/TCPPacketSocket.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/support/TempDir.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using NetTest::WaitFor;

// Connects one client to the listener, stepping it until the listener has taken
// the connection (kept or closed).
std::unique_ptr<TCPPacketSocket> ConnectClient(TCPListenSocket& listener)
{
    auto client = std::make_unique<TCPPacketSocket>();
    EXPECT_TRUE(WaitFor([&] { return client->Connect("127.0.0.1", listener.LocalPort(), false); }, [&] { listener.Poll(); }));
    return client;
}

TEST(ServerClassesTest, EleventhConnectionWithinAMinuteIsRefusedAndClosed)
{
    KvTest::TempDir dir(true);
    TCPListenSocket listener;
    ASSERT_TRUE(listener.Listen(0));
    std::vector<std::unique_ptr<TCPPacketSocket>> clients;
    for (size_t i = 1; i <= 10; ++i) {
        clients.push_back(ConnectClient(listener));
        ASSERT_TRUE(WaitFor([&] { return listener.Connections().size() == i; }, [&] { listener.Poll(); }));
    }
    auto refused = ConnectClient(listener);
    // The listener accepts it only to close it; the kept ones stay open.
    EXPECT_TRUE(WaitFor([&] { return refused->Receive() == 0; }, [&] { listener.Poll(); }));
    EXPECT_EQ(listener.Connections().size(), 10u);
    for (auto& client : clients)
        EXPECT_EQ(client->Receive(), 1);
    EXPECT_NE(KvTest::ReadFile("socket.log").find("Refused connection from 127.0.0.1 because 10 connex this minute."), std::string::npos);
}

TEST(ServerClassesTest, AddressCountsLastAMinute)
{
    KvTest::TempDir dir(true);
    TCPListenSocket listener;
    const uint32_t address = 0x0A000005;  // 10.0.0.5
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(listener.AdmitAddress(address)) << i;
    for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(listener.AdmitAddress(address));
    EXPECT_TRUE(listener.AdmitAddress(0x0A000006));
    // Refusals are logged at counts 10, 20, ... up to the ceiling of 250; lines alike
    // within a second are counted, and the count, with the last of them, is written
    // at the latest as the program ends.
    Brisk::FlushLogs();
    std::string log = KvTest::ReadFile("socket.log");
    size_t lines = 0;
    for (size_t at = 0; (at = log.find("Refused connection from 10.0.0.5", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_GE(lines, 1u);
    EXPECT_NE(log.find("because 250 connex"), std::string::npos);

    listener.Tick(59);
    EXPECT_FALSE(listener.AdmitAddress(address));
    listener.Tick(2);
    EXPECT_TRUE(listener.AdmitAddress(address));

    listener.SetConnectionLimit(0);
    EXPECT_TRUE(listener.AdmitAddress(0x0A000007));
    EXPECT_FALSE(listener.AdmitAddress(0x0A000007));
}

TEST(ServerClassesTest, ConnectionWhosePeerLeftIsDroppedAndRemoved)
{
    TCPListenSocket listener;
    ASSERT_TRUE(listener.Listen(0));
    auto client = ConnectClient(listener);
    ASSERT_TRUE(WaitFor([&] { return listener.Connections().size() == 1; }, [&] { listener.Poll(); }));
    client.reset();
    EXPECT_TRUE(WaitFor([&] { return listener.Connections().empty(); }, [&] { listener.Poll(); }));
}

// A local test server runs beside the program it serves, which may start the shared
// clock again; the server must not see time run backwards.
TEST(ServerClassesTest, AClockStartedAgainIsNoStepBack)
{
    class Recording : public TCPListenSocket {
    public:
        std::vector<double> steps;
        void Tick(double elapsedSeconds) override
        {
            steps.push_back(elapsedSeconds);
            TCPListenSocket::Tick(elapsedSeconds);
        }
    } listener;
    ASSERT_TRUE(listener.Listen(0));
    Brisk::SleepMs(20);
    Brisk::StartClocks();
    listener.Poll();
    Brisk::SleepMs(20);
    listener.Poll();
    ASSERT_EQ(listener.steps.size(), 2u);
    EXPECT_EQ(listener.steps[0], 0.0);
    EXPECT_GT(listener.steps[1], 0.0);
}

// Taking a connection draws on no generator the program shares: a test server does
// it on a thread of its own while the code under test draws on them.
TEST(ServerClassesTest, AcceptingAConnectionLeavesTheSharedGeneratorsAlone)
{
    TestServers::GameServer server;
    ASSERT_TRUE(server.Listen(0));
    TCPPacketSocket client;
    Brisk::SharedCRand().Seed(5);
    Brisk::Rand::MainRNG().Seed(6);
    ASSERT_TRUE(WaitFor([&] { return client.Connect("127.0.0.1", server.LocalPort(), false) && server.ConnectionCount() == 1; },
        [&] { server.Poll(); }));
    EXPECT_EQ(Brisk::SharedCRand().Next(), Brisk::CRand(5).Next());
    EXPECT_EQ(Brisk::Rand::MainRNG().Next(), Brisk::Rand::RNG(6).Next());
}

TEST(ServerClassesTest, NameTests)
{
    EXPECT_EQ(NameDifferenceScore("Warden", "warden"), 1);
    EXPECT_EQ(NameDifferenceScore(std::string(256, 'a'), "warden"), 0);
    // One letter off at the end weighs little; a swap with the neighbour half as much.
    EXPECT_EQ(NameDifferenceScore("Wardem", "Warden"), 1 + 2 + 7);
    EXPECT_EQ(NameDifferenceScore("Wraden", "Warden"), 1 + (1 << 4) + 7 + (1 << 3) + 7);
    // A shorter name pays for the missing length.
    EXPECT_EQ(NameDifferenceScore("Ward", "Warden"), 1 + 9 * 2);

    struct Case {
        const char* name;
        bool allowed;
    };
    for (Case c : { Case { "Stargazer", true }, Case { "Warden", false }, Case { "wArDeN", false }, Case { "W4rden", false },
             Case { "Wardem", false }, Case { "-Archon", false }, Case { "TheCustosFan", false }, Case { "SysAdmin", false },
             Case { "Archer", false }, Case { "Ward", false }, Case { "Bob", true } }) {
        EXPECT_EQ(IsReservedName(c.name), c.allowed) << c.name;
    }

    EXPECT_TRUE(IsAllDigits("0123456789"));
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-1"));
}

}  // namespace
