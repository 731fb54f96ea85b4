/*
 * Sends the update server more version checks than it keeps and expects the latest ones to remain,
 * while the request count still includes them all. Server and client share one thread, so neither
 * moves on unless pollUntil steps it.
 */
#include "tools/update-server/UpdateServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

#include "net/BuildPacket.h"
#include "net/TCPPacketSocket.h"

namespace {

using TestServers::UpdateServer;

// A launcher that keeps asking leaves the server with its last questions only.
TEST(UpdateServerTest, KeepsOnlyTheLastVersionChecks)
{
    UpdateServer server(UpdateServer::Plan{1000, {}, 1000});
    ASSERT_TRUE(server.Listen(0));
    TCPPacketSocket client;
    auto pollUntil = [&](const std::function<bool()>& condition) {
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); std::chrono::steady_clock::now() < deadline;) {
            server.Poll();
            client.Receive();
            if (condition())
                return true;
        }
        return false;
    };
    // Connect is called again in each round until it reports success, and the server must have
    // taken the connection as well.
    ASSERT_TRUE(pollUntil([&] { return client.Connect("127.0.0.1", server.LocalPort(), false) && server.ConnectionCount() == 1; }));

    constexpr size_t kChecks = 3 * UpdateServer::kKeptChecks;
    // The version doubles as a sequence number: if the limit were 10, 30 checks would go out and
    // versions 20 to 29 would remain.
    for (size_t version = 0; version < kChecks; ++version) {
        BuildPacket check(9, PacketForm::Launcher);
        check.AddU32(static_cast<uint32_t>(version));
        check.AddU32(3);
        ASSERT_TRUE(client.SendPacket(check));
    }
    ASSERT_TRUE(pollUntil([&] { return server.RequestCount() == kChecks; }));
    std::vector<UpdateServer::VersionCheck> checks = server.VersionChecks();
    ASSERT_EQ(checks.size(), UpdateServer::kKeptChecks);
    EXPECT_EQ(checks.front().version, static_cast<int32_t>(kChecks - UpdateServer::kKeptChecks));
    EXPECT_EQ(checks.back().version, static_cast<int32_t>(kChecks - 1));
}

}  // namespace
