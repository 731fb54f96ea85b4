/*
 * Drives a framed connection against a loopback peer to check what happens to packets that the
 * system or the throttle does not take at once. What cannot go out waits as queued blocks, and a
 * Tick that opens a new send window clears the used budget and sends from the queue again. Tests
 * therefore call SendPacket first and Tick after it, and look for the peer's bytes inside WaitFor,
 * because delivery over TCP takes time. The failure cases tell a broken connection apart from a
 * packet that was merely refused.
 */
#include "net/BuildPacket.h"
#include "net/PacketReader.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/net/RecordingSocket.h"

#include <gtest/gtest.h>

namespace {

using NetTest::WaitFor;

using Pair = NetTest::ConnectedPair;

// Cuts the bytes a peer read into frames (u16 length counting itself).
std::vector<std::vector<uint8_t>> Frames(const std::vector<uint8_t>& stream)
{
    std::vector<std::vector<uint8_t>> frames;
    size_t at = 0;
    while (stream.size() - at >= 2) {
        size_t length = stream[at] | stream[at + 1] << 8;
        // A length below 2 would not cover its own field, and 0 would keep the loop in place for
        // ever; a frame cut short at the end is left out.
        if (length < 2 || stream.size() - at < length)
            break;
        frames.emplace_back(stream.begin() + at, stream.begin() + at + length);
        at += length;
    }
    return frames;
}

TEST(SendQueueTest, FourMegabytesArriveWholeAndInOrderThroughTheQueue)
{
    Pair pair;
    pair.socket.SetBufferSizes(TCPSocket::Buffers::Send, 4096);

    // Messages of mixed sizes, each numbered, until 4 MB are sent while the peer
    // does not read: the socket soon takes only parts, and the rest waits in order.
    const size_t sizes[] = { 8, 999, 63990, 4000, 17, 30000 };
    std::vector<std::vector<uint8_t>> sent;
    size_t total = 0;
    for (uint32_t number = 0; total < 4 * 1024 * 1024; ++number) {
        BuildPacket packet(static_cast<uint16_t>(number % 100), PacketForm::Plain);
        packet.AddU32(number);
        // The largest message is 63990 + 4 header bytes + 4 for the number = 63998 bytes, which
        // still fits the u16 length.
        size_t fill = sizes[number % 6];
        for (size_t i = 0; i < fill; ++i)
            packet.AddU8(static_cast<uint8_t>(number + i));
        ASSERT_TRUE(pair.socket.SendPacket(packet));
        sent.emplace_back(packet.Data(), packet.Data() + packet.Size());
        total += packet.Size();
    }
    EXPECT_GT(pair.socket.QueuedBlocks(), 0u);

    std::vector<uint8_t> received;
    ASSERT_TRUE(WaitFor([&] {
        // Slightly more than one window passes per call, so each try opens a window and moves more
        // of the queue.
        pair.socket.Tick(TCPPacketSocket::kSendWindow + 0.001);
        std::vector<uint8_t> bytes = pair.peer.ReadAvailable();
        received.insert(received.end(), bytes.begin(), bytes.end());
        return received.size() >= total;
    }));
    EXPECT_EQ(pair.socket.QueuedBlocks(), 0u);
    EXPECT_FALSE(pair.socket.HasFailed());
    EXPECT_EQ(Frames(received), sent);
}

TEST(SendQueueTest, ThrottlingHoldsBackWhatExceedsTheWindowBudget)
{
    Pair pair;
    pair.socket.SetThrottling(true);
    pair.socket.Tick(1.0);  // a fresh window
    ASSERT_EQ(pair.socket.UsedBudget(), 0);

    BuildPacket large(1, PacketForm::Plain);
    large.AddBytes(std::vector<uint8_t>(6996));
    ASSERT_TRUE(pair.socket.SendPacket(large));  // 7000 bytes: sent, 7600 counted
    // Counting adds 600 to the size: 7000 becomes 7600, and the 9000 bytes further down become
    // 9600.
    EXPECT_EQ(pair.socket.UsedBudget(), 7600);
    BuildPacket small(2, PacketForm::Plain);
    small.AddBytes(std::vector<uint8_t>(996));
    ASSERT_TRUE(pair.socket.SendPacket(small));  // 7600 + 1600 > 8192: queued
    EXPECT_EQ(pair.socket.QueuedBlocks(), 1u);
    EXPECT_TRUE(WaitFor([&] { return NetTest::PendingBytes(pair.peer.Handle()) == 7000; }));

    pair.socket.Tick(0);  // the accumulator still holds several windows: one opens
    EXPECT_EQ(pair.socket.QueuedBlocks(), 0u);
    EXPECT_TRUE(WaitFor([&] { return NetTest::PendingBytes(pair.peer.Handle()) == 8000; }));

    // A message larger than the whole budget goes out at once in an empty window.
    pair.socket.Tick(1.0);
    BuildPacket huge(3, PacketForm::Plain);
    huge.AddBytes(std::vector<uint8_t>(8996));
    ASSERT_TRUE(pair.socket.SendPacket(huge));
    EXPECT_EQ(pair.socket.QueuedBlocks(), 0u);
    EXPECT_EQ(pair.socket.UsedBudget(), 9600);
}

TEST(SendQueueTest, TickOpensAtMostOneWindowPerCall)
{
    Pair pair;
    pair.socket.Tick(1.0);
    BuildPacket packet(1, PacketForm::Plain);
    int windows = 0;
    for (int call = 0; call < 12; ++call) {
        // A send leaves the used budget above 0, so finding 0 after the Tick means that a window
        // opened; once the stored time is spent, the count stays up.
        pair.socket.SendPacket(packet);
        pair.socket.Tick(0);
        windows += pair.socket.UsedBudget() == 0;
    }
    // One second held about seven windows and each call used up one.
    EXPECT_GE(windows, 6);
    EXPECT_LE(windows, 7);
}

TEST(SendQueueTest, FailedSendFailsTheConnection)
{
    Pair pair;
    pair.peer.Close();
    BuildPacket packet(1, PacketForm::Plain);
    packet.AddU32(1);
    // The system may still accept sends after the peer closed, until the reset comes back, so
    // sending repeats until one fails.
    EXPECT_TRUE(WaitFor([&] { return !pair.socket.SendPacket(packet); }));
    EXPECT_TRUE(pair.socket.HasFailed());
    EXPECT_EQ(pair.socket.Receive(), 0);
    // The peer's reset or the broken pipe, whichever the system reports first.
    EXPECT_TRUE(pair.socket.EndReason().starts_with("sending failed: error ")) << pair.socket.EndReason();
}

TEST(SendQueueTest, OverflowingQueueFailsTheConnection)
{
    Pair pair;
    pair.socket.SetBufferSizes(TCPSocket::Buffers::Send, 4096);
    BuildPacket packet(1, PacketForm::Plain);
    packet.AddBytes(std::vector<uint8_t>(60));
    size_t sends = 0;
    while (pair.socket.SendPacket(packet))
        ++sends;
    EXPECT_TRUE(pair.socket.HasFailed());
    EXPECT_EQ(pair.socket.QueuedBlocks(), TCPPacketSocket::kMaxQueuedBlocks);
    // The first messages went into the system's buffers without queueing, so more sends succeed
    // than the queue can hold.
    EXPECT_GT(sends, TCPPacketSocket::kMaxQueuedBlocks);
    EXPECT_EQ(pair.socket.EndReason(),
              "the send queue is full: 50000 messages were waiting to be sent (the other end was not taking them in)");
}

TEST(SendQueueTest, WithoutTheQueueAPartialSendFailsTheConnection)
{
    Pair pair(PacketSocketOptions::Launcher());
    pair.socket.SetBufferSizes(TCPSocket::Buffers::Send, 4096);
    pair.peer.SetReceiveBuffer(4096);
    BuildPacket packet(1, PacketForm::Plain);
    packet.AddBytes(std::vector<uint8_t>(60000));
    // 60004 bytes exceed the small buffers; with no queue to hold the rest, the frame would stay
    // cut in the stream, so the connection has to fail.
    EXPECT_TRUE(WaitFor([&] { return !pair.socket.SendPacket(packet); }));
    EXPECT_TRUE(pair.socket.HasFailed());
    EXPECT_EQ(pair.socket.QueuedBlocks(), 0u);
}

TEST(SendQueueTest, BadPacketIsNotSent)
{
    Pair pair;
    BuildPacket packet(1, PacketForm::Game);
    packet.AddString(std::string(300, 'x'));
    EXPECT_FALSE(pair.socket.SendPacket(packet));
    EXPECT_FALSE(pair.socket.HasFailed());
    BuildPacket good(2, PacketForm::Plain);
    EXPECT_TRUE(pair.socket.SendPacket(good));
    std::vector<uint8_t> received;
    ASSERT_TRUE(WaitFor([&] {
        std::vector<uint8_t> bytes = pair.peer.ReadAvailable();
        received.insert(received.end(), bytes.begin(), bytes.end());
        return received.size() >= 4;
    }));
    // Length 4, then type 2, low bytes first: these being the only bytes shows that nothing of the
    // refused packet went out before.
    EXPECT_EQ(received, (std::vector<uint8_t> { 4, 0, 2, 0 }));
}

}  // namespace
