// The watch that wakes the resting main loop, over real datagram sockets on loopback:
// data arriving during a watch wakes it once and `Stop` says so; a watch with nothing
// arriving wakes nothing, also after a watch that was woken (no readiness left over);
// data that waited before the watch wakes it at once; no socket to watch is no watch.
#include "net/SocketWatch.h"
#include "net/UDPSocket.h"
#include "tests/net/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

namespace FileSocketWatchTest {
namespace {

using NetTest::WaitFor;

struct WatchedPair {
    WatchedPair()
    {
        EXPECT_TRUE(peer.Open(0, "127.0.0.1", 9));
        EXPECT_TRUE(watched.Open(0, "127.0.0.1", peer.LocalPort()));
        EXPECT_TRUE(peer.Open(peer.LocalPort(), "127.0.0.1", watched.LocalPort()));
    }
    bool SendToWatched()
    {
        const uint8_t datagram[] = {1, 2, 3};
        return peer.Send(datagram, sizeof datagram);
    }

    UDPSocket peer;
    UDPSocket watched;
    std::atomic<int> wakes{0};
    SocketWatch watch{[this] { ++wakes; }};
};

TEST(SocketWatchTest, DataArrivingDuringAWatchWakesItOnceAndNothingIsLeftForTheNext)
{
    WatchedPair pair;
    ASSERT_TRUE(pair.watch.Start({&pair.watched}));
    EXPECT_FALSE(pair.watch.Stop()) << "nothing arrived";
    EXPECT_EQ(pair.wakes.load(), 0);

    ASSERT_TRUE(pair.watch.Start({&pair.watched}));
    ASSERT_TRUE(pair.SendToWatched());
    ASSERT_TRUE(WaitFor([&] { return pair.wakes.load() > 0; }));
    EXPECT_TRUE(pair.watch.Stop());
    EXPECT_EQ(pair.wakes.load(), 1);

    // Read, the socket has nothing more; the stop signal of the watch before is spent.
    ASSERT_TRUE(WaitFor([&] { return pair.watched.Poll() == UDPSocket::Received; }));
    ASSERT_TRUE(pair.watch.Start({&pair.watched}));
    EXPECT_FALSE(pair.watch.Stop());
    EXPECT_EQ(pair.wakes.load(), 1);
}

TEST(SocketWatchTest, DataWaitingBeforeTheWatchWakesItAtOnce)
{
    WatchedPair pair;
    ASSERT_TRUE(pair.SendToWatched());
    ASSERT_TRUE(WaitFor([&] { return NetTest::PendingBytes(pair.watched.Handle()) > 0; }));
    ASSERT_TRUE(pair.watch.Start({&pair.watched}));
    ASSERT_TRUE(WaitFor([&] { return pair.wakes.load() > 0; }));
    EXPECT_TRUE(pair.watch.Stop());
}

TEST(SocketWatchTest, NoOpenSocketIsNoWatch)
{
    std::atomic<int> wakes{0};
    SocketWatch watch([&] { ++wakes; });
    UDPSocket closed;
    EXPECT_TRUE(watch.Start({}));
    EXPECT_FALSE(watch.Stop());
    EXPECT_TRUE(watch.Start({nullptr, &closed}));
    EXPECT_FALSE(watch.Stop());
    EXPECT_EQ(wakes.load(), 0);
}

}  // namespace
}  // namespace FileSocketWatchTest
