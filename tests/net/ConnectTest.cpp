/*
 * Connects a TCPPacketSocket to a loopback peer, to a closed port and to names that cannot exist,
 * in its default form and with the Launcher options. Connect is made to be repeated: it answers
 * Pending until the attempt settles as Connected or Failed. Most tests therefore drive it through
 * ConnectUntilSettled and then look at the error, the peer address or the readiness waits. Client
 * and peer share one thread, so the tests poll for a result where it may take time.
 */
#include "net/HostResolver.h"
#include "net/TCPPacketSocket.h"
#include "tests/net/LoopbackPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using NetTest::LoopbackPeer;
using NetTest::WaitFor;

// A port on which nothing listens: bound once, then released.
uint16_t ClosedPort()
{
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local {};
    // The port stays zero from the braces, which lets the system pick a free one at bind.
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof local);
    socklen_t size = sizeof local;
    // Reads back the port the system chose; until this call local still holds zero.
    getsockname(handle, reinterpret_cast<sockaddr*>(&local), &size);
    ::close(handle);
    return ntohs(local.sin_port);
}

// Repeats Connect with the same target until it stops answering Pending. If the wait gives up
// first, the caller gets Pending back, which fails a comparison with either settled status. A null
// pendingAnswers skips the counting.
ConnectStatus ConnectUntilSettled(TCPPacketSocket& socket, const std::string& host, uint16_t port, int* pendingAnswers = nullptr)
{
    ConnectStatus status = ConnectStatus::Pending;
    WaitFor([&] {
        socket.Connect(host, port, false, &status);
        if (status == ConnectStatus::Pending && pendingAnswers)
            ++*pendingAnswers;
        return status != ConnectStatus::Pending;
    });
    return status;
}

TEST(ConnectTest, DottedQuadConnects)
{
    LoopbackPeer peer;
    TCPPacketSocket socket;
    EXPECT_EQ(ConnectUntilSettled(socket, "127.0.0.1", peer.Port()), ConnectStatus::Connected);
    EXPECT_TRUE(socket.IsConnected());
    EXPECT_EQ(socket.ConnectError(), 0);
    // The system finishes the handshake from the listen queue, so the client can be connected
    // before the peer accepts.
    EXPECT_TRUE(peer.Accept());
    // Asking again keeps answering connected.
    EXPECT_TRUE(socket.Connect("127.0.0.1", peer.Port(), false));
}

TEST(ConnectTest, HostNameIsPendingWhileResolvingThenConnects)
{
    LoopbackPeer peer;
    TCPPacketSocket socket;
    ConnectStatus status;
    // One call is not enough for a host name: the default options leave the lookup running and
    // return false at once.
    EXPECT_FALSE(socket.Connect("localhost", peer.Port(), false, &status));
    EXPECT_EQ(status, ConnectStatus::Pending);
    EXPECT_EQ(ConnectUntilSettled(socket, "localhost", peer.Port()), ConnectStatus::Connected);
    // Both sides are in network byte order, so they compare without conversion.
    EXPECT_EQ(socket.PeerAddress().sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_TRUE(peer.Accept());
}

TEST(ConnectTest, LauncherFormResolvesAtOnce)
{
    LoopbackPeer peer;
    TCPPacketSocket socket(PacketSocketOptions::Launcher());
    ConnectStatus status;
    socket.Connect("localhost", peer.Port(), false, &status);
    // Only the lookup is done within the first call. The TCP handshake may or may not be over by
    // then, so Pending and Connected are both accepted.
    EXPECT_NE(status, ConnectStatus::Failed);
    EXPECT_EQ(ConnectUntilSettled(socket, "localhost", peer.Port()), ConnectStatus::Connected);

    TCPPacketSocket unknown(PacketSocketOptions::Launcher());
    // With the lookup finished inside the call, an unknown name is Failed right away and needs no
    // polling.
    EXPECT_FALSE(unknown.Connect("no-such-host.invalid", peer.Port(), false, &status));
    EXPECT_EQ(status, ConnectStatus::Failed);
}

// Names under the reserved "invalid" domain never exist: the resolver refuses them
// without asking a name server, so no network is needed to learn it. Other names
// are still looked up.
TEST(ConnectTest, NamesUnderTheInvalidDomainAreRefusedAtOnce)
{
    struct Case {
        const char* name;
        bool reserved;
    };
    // Only the whole last label counts, in upper or lower case and with one closing dot allowed.
    // So "a.b.Invalid." matches, while "notinvalid" and "x.invalidx" merely contain the word and
    // "invalid.example" has it in the wrong place.
    const Case cases[] = {
        {"login.korvane.invalid", true}, {"INVALID", true},          {"a.b.Invalid.", true}, {"invalid.", true},
        {"invalid.example", false},      {"notinvalid", false},      {"x.invalidx", false},  {"", false},
        {"localhost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostResolver::IsReservedInvalid(c.name), c.reserved) << c.name;
    EXPECT_FALSE(HostResolver::ResolveNow("login.korvane.invalid"));
    EXPECT_EQ(HostResolver::ResolveNow("localhost"), htonl(INADDR_LOOPBACK));
}

TEST(ConnectTest, RefusedOrBadAddressFails)
{
    TCPPacketSocket refused;
    EXPECT_EQ(ConnectUntilSettled(refused, "127.0.0.1", ClosedPort()), ConnectStatus::Failed);
    EXPECT_FALSE(refused.IsConnected());
    EXPECT_EQ(refused.ConnectError(), ECONNREFUSED);
    // A failed attempt stays failed.
    ConnectStatus status;
    // The port is a different one, yet a single call answers Failed and the earlier ECONNREFUSED
    // is still there, so no new attempt is begun on this socket.
    EXPECT_FALSE(refused.Connect("127.0.0.1", 1, false, &status));
    EXPECT_EQ(status, ConnectStatus::Failed);
    EXPECT_EQ(refused.ConnectError(), ECONNREFUSED);

    TCPPacketSocket bad;
    // 300 does not fit in an address byte, so the call fails without a Pending stage.
    EXPECT_FALSE(bad.Connect("300.1.2.3", 7000, false, &status));
    EXPECT_EQ(status, ConnectStatus::Failed);
}

// The waits that loops above the socket library use instead of the descriptor.
TEST(ConnectTest, WaitsTellWhenTheSocketIsReady)
{
    // A refused connect becomes writable and leaves its error to be taken once.
    TCPPacketSocket refused;
    ConnectStatus status;
    refused.Connect("127.0.0.1", ClosedPort(), false, &status);
    // The attempt must still be open here. Connect is not called again, since the outcome is to be
    // collected through WaitWritable and TakeError instead.
    ASSERT_EQ(status, ConnectStatus::Pending);
    EXPECT_TRUE(refused.WaitWritable(20000));
    EXPECT_EQ(refused.TakeError(), ECONNREFUSED);
    EXPECT_EQ(refused.TakeError(), 0);

    // A connection is readable once the peer writes, and again once it closes.
    LoopbackPeer peer;
    TCPPacketSocket socket;
    ASSERT_EQ(ConnectUntilSettled(socket, "127.0.0.1", peer.Port()), ConnectStatus::Connected);
    ASSERT_TRUE(peer.Accept());
    EXPECT_TRUE(socket.WaitWritable(20000));
    // A zero timeout only asks for the present state, and the peer has written nothing yet.
    EXPECT_FALSE(socket.WaitReadable(0));
    // One whole message: the length 3, low byte first and counting its own two bytes, then a
    // single byte.
    peer.Write({ 3, 0, 1 });
    EXPECT_TRUE(socket.WaitReadable(20000));
    // Takes the bytes out of the system's buffer; without this the next check would still find the
    // socket readable.
    EXPECT_EQ(socket.Receive(), 1);
    EXPECT_FALSE(socket.WaitReadable(0));
    peer.Close();
    // The end of the stream counts as readable too, so a waiting owner wakes up and learns of it
    // from Receive.
    EXPECT_TRUE(socket.WaitReadable(20000));

    // Without a socket nothing becomes ready.
    socket.Shutdown();
    EXPECT_FALSE(socket.IsValid());
    EXPECT_FALSE(socket.WaitReadable(1));
    EXPECT_FALSE(socket.WaitWritable(1));
    EXPECT_EQ(socket.TakeError(), 0);
}

TEST(ConnectTest, BufferSizesAreTheAcceptedValues)
{
    TCPPacketSocket socket;
    EXPECT_EQ(socket.ReceiveBufferSize(), 262144);
    EXPECT_EQ(socket.SendBufferSize(), 262144);
    // The getters tell the size in force, not the one asked for: 1000 comes back as 4096. Naming
    // Send leaves the receive size as it was.
    socket.SetBufferSizes(TCPSocket::Buffers::Send, 1000);
    EXPECT_EQ(socket.SendBufferSize(), 4096);
    EXPECT_EQ(socket.ReceiveBufferSize(), 262144);
}

}  // namespace
