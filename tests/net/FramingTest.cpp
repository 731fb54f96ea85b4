/*
 * Checks how the incoming byte stream is cut into messages, whatever blocks it arrives in. A
 * message starts with a two-byte length, low byte first, which counts itself; RecordingSocket
 * stores what follows it. Receive takes in what has arrived and hands on whole messages until 200
 * are done or more than ten milliseconds have passed, and the rest waits in the ring for the next
 * call. It answers 1 while the connection goes on and 0 once the peer has closed or the stream has
 * failed.
 */
#include "tests/net/LoopbackPeer.h"
#include "tests/net/RecordingSocket.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using NetTest::Frame;
using NetTest::LoopbackPeer;
using NetTest::RecordingSocket;
using NetTest::WaitFor;

std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Neighbouring bytes differ by 7, as in 40, 47, 54, and a value comes back only after 256 bytes,
// so a lost, doubled or shifted byte changes the comparison.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// Writes bytes and runs one receive call once all of them have arrived.
void DeliverAndReceive(LoopbackPeer& peer, RecordingSocket& socket, const std::vector<uint8_t>& bytes)
{
    // Bytes left unread by an earlier step are counted in, so the wait is for the new ones.
    // Without it, Receive could run on part of the block and the tests could not tell where a
    // block ends.
    size_t before = NetTest::PendingBytes(socket.Handle());
    peer.Write(bytes);
    ASSERT_TRUE(WaitFor([&] { return NetTest::PendingBytes(socket.Handle()) >= before + bytes.size(); }));
    EXPECT_EQ(socket.Receive(), 1);
}

using Pair = NetTest::ConnectedPair;

TEST(FramingTest, MessageSplitAtEveryBytePositionIsHandledOnceAndWhole)
{
    std::vector<uint8_t> first = Frame(5, { 1, 2, 3 });
    std::vector<uint8_t> second = Frame(9, Pattern(20, 40));
    std::vector<uint8_t> stream = Join({ first, second });
    // The stream is 7 + 24 = 31 bytes, so the split runs from 1 to 30. Split 1 cuts the first
    // length in half, split 7 falls exactly between the messages and split 8 cuts the second
    // length.
    for (size_t split = 1; split < stream.size(); ++split) {
        SCOPED_TRACE(split);
        // A new connection per split, so nothing left in the ring can carry over.
        Pair pair;
        DeliverAndReceive(pair.peer, pair.socket, std::vector<uint8_t>(stream.begin(), stream.begin() + split));
        DeliverAndReceive(pair.peer, pair.socket, std::vector<uint8_t>(stream.begin() + split, stream.end()));
        ASSERT_EQ(pair.socket.messages.size(), 2u);
        // The recorded bytes begin with the type; the two length bytes are left out.
        EXPECT_EQ(pair.socket.messages[0].bytes, std::vector<uint8_t>(first.begin() + 2, first.end()));
        EXPECT_EQ(pair.socket.messages[1].bytes, std::vector<uint8_t>(second.begin() + 2, second.end()));
    }
}

TEST(FramingTest, BytesArrivingOneByOneAndLargeMessagesInBlocksAreAssembled)
{
    Pair pair;
    std::vector<uint8_t> small = Frame(7, { 9, 8, 7, 6 });
    // Eight receive calls, each answering 1 although the message is not complete before the last.
    for (uint8_t byte : small)
        DeliverAndReceive(pair.peer, pair.socket, { byte });
    ASSERT_EQ(pair.socket.messages.size(), 1u);
    EXPECT_EQ(pair.socket.messages[0].bytes, std::vector<uint8_t>(small.begin() + 2, small.end()));

    // A 5000-byte message in three blocks: handed on once with its 4998 bytes.
    std::vector<uint8_t> large = Frame(12, Pattern(4996, 3));
    DeliverAndReceive(pair.peer, pair.socket, std::vector<uint8_t>(large.begin(), large.begin() + 1500));
    DeliverAndReceive(pair.peer, pair.socket, std::vector<uint8_t>(large.begin() + 1500, large.begin() + 3100));
    // 3100 of the 5000 bytes are in, and no part of an unfinished message is handed on.
    EXPECT_EQ(pair.socket.messages.size(), 1u);
    DeliverAndReceive(pair.peer, pair.socket, std::vector<uint8_t>(large.begin() + 3100, large.end()));
    ASSERT_EQ(pair.socket.messages.size(), 2u);
    EXPECT_EQ(pair.socket.messages[1].bytes.size(), 4998u);
    EXPECT_EQ(pair.socket.messages[1].bytes, std::vector<uint8_t>(large.begin() + 2, large.end()));
    EXPECT_EQ(pair.socket.messages[1].position, PacketPosition::Assembled);
}

TEST(FramingTest, PositionCodesTellWhereTheMessageStood)
{
    Pair pair(PacketSocketOptions::Launcher());
    std::vector<uint8_t> partial = Frame(3, { 1, 2, 3, 4 });
    // One block of 14 bytes: whole messages of 4 and 5 bytes, then 5 of the third message's 8.
    DeliverAndReceive(
        pair.peer, pair.socket, Join({ Frame(1, {}), Frame(2, { 5 }), std::vector<uint8_t>(partial.begin(), partial.begin() + 5) }));
    DeliverAndReceive(pair.peer, pair.socket, std::vector<uint8_t>(partial.begin() + 5, partial.end()));
    ASSERT_EQ(pair.socket.messages.size(), 3u);
    EXPECT_EQ(pair.socket.messages[0].position, PacketPosition::MoreFollows);
    // The second message is the last whole one in its block, but the start of the third lies
    // behind it, so it still counts as MoreFollows.
    EXPECT_EQ(pair.socket.messages[1].position, PacketPosition::MoreFollows);
    // Having come in two blocks outweighs being the last in its block: the answer is Assembled,
    // not EndsBlock.
    EXPECT_EQ(pair.socket.messages[2].position, PacketPosition::Assembled);
    DeliverAndReceive(pair.peer, pair.socket, Frame(4, {}));
    EXPECT_EQ(pair.socket.messages.back().position, PacketPosition::EndsBlock);
}

TEST(FramingTest, AtMostTwoHundredMessagesPerReceiveCall)
{
    Pair pair;
    int64_t frozenClock = 0;  // no time passes: only the count limits the pass
    pair.socket.clock = &frozenClock;
    std::vector<uint8_t> burst;
    for (int i = 0; i < 250; ++i) {
        std::vector<uint8_t> frame = Frame(9, { static_cast<uint8_t>(i) });
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    DeliverAndReceive(pair.peer, pair.socket, burst);
    EXPECT_EQ(pair.socket.messages.size(), 200u);
    // Nothing more arrives: the would-block receive still parses what the ring holds.
    EXPECT_EQ(pair.socket.Receive(), 1);
    ASSERT_EQ(pair.socket.messages.size(), 250u);
    // The numbers stay below 256, so each message has its own byte and the order can be checked
    // across both passes.
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(pair.socket.messages[i].bytes.back(), static_cast<uint8_t>(i));
}

TEST(FramingTest, ParsingStopsOnceMoreThanTenMillisecondsPassed)
{
    Pair pair;
    // Each message takes 4 ms: a pass handles those starting at 0, 4 and 8 ms and
    // stops at 12.
    int64_t clock = 1000;
    // The clock does not start at zero, so the limit has to be measured from the start of each
    // pass.
    pair.socket.clock = &clock;
    pair.socket.onMessage = [&clock] { clock += 4; };
    std::vector<uint8_t> burst;
    for (uint16_t type = 1; type <= 7; ++type) {
        std::vector<uint8_t> frame = Frame(type, {});
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    DeliverAndReceive(pair.peer, pair.socket, burst);
    // The time is checked between messages, so the third one, begun at 8 ms, is finished even
    // though it ends at 12.
    EXPECT_EQ(pair.socket.messages.size(), 3u);
    EXPECT_EQ(pair.socket.Receive(), 1);
    EXPECT_EQ(pair.socket.messages.size(), 6u);
    EXPECT_EQ(pair.socket.Receive(), 1);
    // Seven messages need three passes of 3, 3 and 1.
    EXPECT_EQ(pair.socket.messages.size(), 7u);
}

TEST(FramingTest, EmptyMessageIsSkipped)
{
    Pair pair;
    // A length of 2 covers only itself and leaves no room for a type. It is valid, unlike 0 or 1,
    // so reading goes on behind it.
    DeliverAndReceive(pair.peer, pair.socket, Join({ { 2, 0 }, Frame(6, { 1 }) }));
    ASSERT_EQ(pair.socket.messages.size(), 1u);
    EXPECT_EQ(pair.socket.messages[0].bytes, (std::vector<uint8_t> { 6, 0, 1 }));
}

TEST(FramingTest, ImpossibleLengthsFailTheConnection)
{
    // Just outside both ends of the possible range, and the largest value two bytes can hold.
    // 0x01, 0xFA reads as 0xFA01, which is 64001.
    const std::vector<std::vector<uint8_t>> lengths = { { 0, 0 }, { 1, 0 }, { 0x01, 0xFA }, { 0xFF, 0xFF } };  // 0, 1, 64001, 65535
    for (const auto& length : lengths) {
        const int claimed = length[0] | length[1] << 8;
        SCOPED_TRACE(claimed);
        Pair pair;
        // A valid frame stands behind the damage on purpose: after a bad length the start of the
        // next message is unknown, so the reader must not search for one.
        std::vector<uint8_t> bytes = Join({ Frame(1, { 7 }), length, std::vector<uint8_t>(10, 0xAB), Frame(2, {}) });
        // Written directly, since DeliverAndReceive expects the receive call to answer 1.
        pair.peer.Write(bytes);
        ASSERT_TRUE(WaitFor([&] { return NetTest::PendingBytes(pair.socket.Handle()) >= bytes.size(); }));
        // The message before the bad length was handled; nothing after it is.
        EXPECT_EQ(pair.socket.Receive(), 0);
        EXPECT_TRUE(pair.socket.HasFailed());
        EXPECT_EQ(pair.socket.EndReason(), "a message claimed a length of " + std::to_string(claimed) + " bytes (2 to 64000 are possible)");
        ASSERT_EQ(pair.socket.messages.size(), 1u);
        EXPECT_TRUE(pair.socket.IsConnected());  // until the owner reports the loss
        // The failure leaves the connection open; this call closes it, and the peer then sees the
        // end.
        pair.socket.OnDisconnect();
        EXPECT_FALSE(pair.socket.IsConnected());
        EXPECT_TRUE(WaitFor([&] { return pair.peer.SeesEnd(); }));
    }
}

TEST(FramingTest, FullReceiveRingFailsTheConnectionInsteadOfLosingBytes)
{
    // Declared ahead of the pair, so the pair is destroyed first and the directory outlives it.
    KvTest::TempDir logs(true);
    Pair pair(PacketSocketOptions::Launcher());
    // Far more small messages than the 256 KB ring holds while only 200 are
    // parsed per call.
    std::vector<uint8_t> burst;
    // At 6 bytes each, 131072 messages make up three times the ring's 262144 bytes. The number in
    // the body has two bytes and starts again at 0 after 65535.
    for (int i = 0; burst.size() < 3 * ReceiveRing::kLauncherCapacity; ++i) {
        std::vector<uint8_t> frame = Frame(9, { static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8) });
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    size_t written = 0;
    ASSERT_TRUE(WaitFor([&] {
        // Writes only as much as the socket takes now and returns the new total. A write that
        // waited for room would hang, as the reader runs in this same thread.
        written = pair.peer.WriteAvailable(burst, written);
        return pair.socket.Receive() == 0;
    }));
    EXPECT_TRUE(pair.socket.HasFailed());
    // What was handled before the failure must be an unbroken run from number 0, which shows that
    // the full ring neither overwrote nor skipped anything.
    ASSERT_GT(pair.socket.messages.size(), 0u);
    for (size_t i = 0; i < pair.socket.messages.size(); ++i) {
        const auto& bytes = pair.socket.messages[i].bytes;
        ASSERT_EQ(bytes.size(), 4u);
        EXPECT_EQ(bytes[2] | bytes[3] << 8, static_cast<int>(i & 0xFFFF));
    }
    // A connection that ends this way says so.
    for (const char* log : {"debug.log", "socket.log"})
        EXPECT_NE(KvTest::ReadFile(log).find("Ran out of buffer space in our big receiving buffer"), std::string::npos) << log;
    EXPECT_EQ(pair.socket.EndReason(), "the receive buffer of 262144 bytes is full: more arrived than could be handled");
}

// An owner skips its wait while bytes are left to parse, so that answer must turn
// false once nothing more will be parsed: after a failure, and after the peer closed
// once its last messages have been handled.
TEST(FramingTest, BytesAreLeftToParseOnlyWhileAReceiveWillParseThem)
{
    {
        Pair pair;
        std::vector<uint8_t> bytes = Join({ Frame(1, { 7 }), { 1, 0 }, std::vector<uint8_t>(10, 0xAB) });
        pair.peer.Write(bytes);
        ASSERT_TRUE(WaitFor([&] { return NetTest::PendingBytes(pair.socket.Handle()) >= bytes.size(); }));
        // The ten bytes behind the bad length are still there, but no later call would parse them.
        // Reporting them as left would keep an owner from ever waiting again.
        EXPECT_EQ(pair.socket.Receive(), 0);
        EXPECT_TRUE(pair.socket.HasFailed());
        EXPECT_FALSE(pair.socket.HasUnparsedBytes());
    }
    {
        Pair pair;
        // With the clock standing still only the count limits a pass, so 450 messages take passes
        // of 200, 200 and 50.
        int64_t frozenClock = 0;
        pair.socket.clock = &frozenClock;
        std::vector<uint8_t> burst;
        for (int i = 0; i < 450; ++i) {
            std::vector<uint8_t> frame = Frame(9, { static_cast<uint8_t>(i) });
            burst.insert(burst.end(), frame.begin(), frame.end());
        }
        DeliverAndReceive(pair.peer, pair.socket, burst);
        EXPECT_EQ(pair.socket.messages.size(), 200u);
        EXPECT_TRUE(pair.socket.HasUnparsedBytes());
        pair.peer.Close();
        // Every byte was taken in already: readable now means the peer's end is there.
        ASSERT_TRUE(pair.socket.WaitReadable(20000));
        // The call meets the peer's end and answers 0, yet still hands on 200 messages. An owner
        // that stopped at the first 0 would lose the last 50, so it has to go on while
        // HasUnparsedBytes is true.
        EXPECT_EQ(pair.socket.Receive(), 0);
        EXPECT_EQ(pair.socket.messages.size(), 400u);
        EXPECT_TRUE(pair.socket.HasUnparsedBytes());
        EXPECT_EQ(pair.socket.Receive(), 0);
        ASSERT_EQ(pair.socket.messages.size(), 450u);
        EXPECT_FALSE(pair.socket.HasUnparsedBytes());
        // 449 cut to one byte is 193, the mark of the very last message.
        EXPECT_EQ(pair.socket.messages.back().bytes.back(), static_cast<uint8_t>(449));
    }
}

TEST(FramingTest, PeerClosingEndsTheConnection)
{
    Pair pair;
    DeliverAndReceive(pair.peer, pair.socket, Frame(1, {}));
    pair.peer.Close();
    // The close may take a moment to arrive, and until then Receive answers 1.
    EXPECT_TRUE(WaitFor([&] { return pair.socket.Receive() == 0; }));
    // An orderly close is an end but not a failure; EndReason tells the two apart in words.
    EXPECT_FALSE(pair.socket.HasFailed());
    EXPECT_EQ(pair.socket.messages.size(), 1u);
    EXPECT_EQ(pair.socket.EndReason(), "the other end closed the connection");
}

}  // namespace
