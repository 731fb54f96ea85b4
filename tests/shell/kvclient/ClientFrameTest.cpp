/*
 * Checks that a started client's game connection handles the same message types as a freshly
 * filled dispatcher, and that the request channel's service slot empties and refills with the game
 * socket.
 */
#include "shell/session/GalaxyConnection.h"
#include <gtest/gtest.h>

#include "net/ClientServerTCPSocket.h"
#include "net/MessageDispatcher.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/RequestChannel.h"
#include "tests/shell/fixtures/WindowedClient.h"

namespace FileClientFrameTest {
namespace {

// The game connection of a client started up windowed.
class ClientFrameTest : public ShellTest::WindowedClientTest {};

TEST_F(ClientFrameTest, TheGameConnectionTakesTheProtocolAndTheRequests)
{
    ClientServerTCPSocket* connection = client_->Connection().GameConnection();
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr);
    // The reference table: the connection must agree with it on types 0 to 1023, handled or not.
    MessageDispatcher expected;
    ProtocolHandlers::AttachAll(expected);
    int attached = 0;
    for (uint16_t type = 0; type < 1024; ++type) {
        EXPECT_EQ(connection->Dispatcher().HasHandler(type), expected.HasHandler(type)) << type;
        attached += expected.HasHandler(type);
    }
    // Two empty tables would also agree, so this floor keeps the loop from passing with nothing
    // attached.
    EXPECT_GT(attached, 50);

    client_->Connection().DeleteGameSocket();
    EXPECT_EQ(client_->Connection().GameConnection(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr) << "no requests into a deleted connection";
    client_->Connection().RecreateGameSocket();
    EXPECT_NE(client_->Connection().GameConnection(), nullptr);
    EXPECT_NE(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr);
    // The slot was just refilled, so finding it null afterwards shows that destroying the client
    // empties it too.
    client_.reset();
    EXPECT_EQ(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr);
}

}  // namespace
}  // namespace FileClientFrameTest
