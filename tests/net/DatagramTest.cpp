/*
 * Runs the client's UDP end against a server end on loopback and checks both the bytes it sends
 * and what becomes of the datagrams it receives. The first byte of a datagram holds the kind in
 * its low two bits and a six-bit sequence above them. Poll takes one datagram per call, and its
 * effect shows up in the TestGameClient that exists at the time: a ping on the client, or an
 * object id on its session. The socket is not handed that client, so tests that look for such
 * effects create it before anything is delivered.
 */
#include "engine/core/Clock.h"
#include "net/ClientServerUDPSocket.h"
#include "net/MovementReport.h"
#include "net/RequestCoding.h"
#include "net/UDPBuildPacket.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/net/TestGameClient.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using NetTest::WaitFor;

// The server's end: records every datagram from the client.
class ServerEnd : public UDPSocket {
public:
    // Kept in order of arrival; NextAtServer notices a new datagram by the growing count.
    std::vector<std::vector<uint8_t>> datagrams;

protected:
    // Copies the bytes, so the record does not depend on the buffer behind data.
    void HandleDatagram(const uint8_t* data, size_t length) override { datagrams.emplace_back(data, data + length); }
};

// Two UDP ends on loopback, each aimed at the other's port.
struct DatagramPair {
    DatagramPair()
    {
        // Each end needs the other's port, and neither is known yet. The server first opens on a
        // port of the system's choice, with 9 merely filling the peer's place, so that the client
        // has something to aim at.
        EXPECT_TRUE(server.Open(0, "127.0.0.1", 9));
        uint16_t serverPort = server.LocalPort();
        EXPECT_TRUE(client.Open(0, "localhost", serverPort));
        // Opens again on the same port, since the client already sends there, but now with the
        // client's real port as the peer.
        EXPECT_TRUE(server.Open(serverPort, "127.0.0.1", client.LocalPort()));
    }
    // Sends from the server and lets the client take it.
    void Deliver(const BuildPacket& packet) { Deliver(std::vector<uint8_t>(packet.Data(), packet.Data() + packet.Size())); }
    void Deliver(const std::vector<uint8_t>& datagram)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(server.Send(datagram.data(), datagram.size()));
        int result = UDPSocket::Idle;
        // Idle means nothing has arrived yet. Any other result ends the wait and is kept, so an
        // error shows up in the comparison below instead of as a timeout.
        ASSERT_TRUE(WaitFor([&] { return (result = client.Poll()) != UDPSocket::Idle; }));
        EXPECT_EQ(result, UDPSocket::Received);
    }
    // Waits for a datagram beyond those already recorded, so call it after the send and without
    // polling the server in between. On a timeout it returns an empty vector, not an older
    // datagram; callers that index into the result check its size first.
    std::vector<uint8_t> NextAtServer()
    {
        size_t before = server.datagrams.size();
        EXPECT_TRUE(WaitFor([&] { return server.datagrams.size() > before; }, [&] { server.Poll(); }));
        return server.datagrams.size() > before ? server.datagrams.back() : std::vector<uint8_t> {};
    }
    ServerEnd server;
    ClientServerUDPSocket client;
};

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at)
{
    // Low byte first: 4, 3, 2, 1 gives 0x01020304. The top byte is widened to unsigned before the
    // shift, because 0x80 or more moved up by 24 does not fit in an int. The caller ensures that
    // four bytes exist from at onwards.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Builds a time-sync datagram as the server sends it. With sub kind 1 it is a request, whose y
// comes back in the client's reply. With sub kind 0 it is an answer, where x is the client clock
// at sending and y the value recorded with the ping.
std::vector<uint8_t> TimeSync(uint8_t subKind, uint32_t x, uint32_t y)
{
    UDPBuildPacket packet(ClientServerUDPSocket::TimeSync, 0);
    packet.AddU8(subKind);
    packet.AddU32(x);
    packet.AddU32(y);
    return std::vector<uint8_t>(packet.Data(), packet.Data() + packet.Size());
}

TEST(DatagramTest, HelloCarriesThePlayerId)
{
    DatagramPair pair;
    EXPECT_FALSE(pair.client.HelloSent());
    pair.client.SendHello(0x01020304);
    EXPECT_EQ(pair.NextAtServer(), (std::vector<uint8_t> { 0, 4, 3, 2, 1 }));
    EXPECT_TRUE(pair.client.HelloSent());
}

TEST(DatagramTest, TimeSyncRequestsAreAnsweredWithWrappingSequence)
{
    DatagramPair pair;
    // 65 rounds, so the six-bit sequence wraps once: answer 63 gives 0xFF as first byte, and
    // answer 64 gives 3 again, just like answer 0.
    for (uint32_t answer = 0; answer <= 64; ++answer) {
        uint32_t before = static_cast<uint32_t>(Brisk::GetTickMs());
        pair.Deliver(TimeSync(1, 0, 5));
        std::vector<uint8_t> reply = pair.NextAtServer();
        ASSERT_EQ(reply.size(), 9u);
        EXPECT_EQ(reply[0], 3 | (answer % 64) << 2);
        // The reply returns the request's y first and then adds the client's own clock.
        EXPECT_EQ(U32At(reply, 1), 5u);
        EXPECT_GE(U32At(reply, 5), before);
    }
}

// Movement reports go as kind 2 with the caller's sequence cut to six bits, the
// client clock, the masked floats ((value - offset) / divisor), the heading and
// control bytes, the state byte as NOT (byte XOR 0x6E) and the location.
TEST(DatagramTest, MovementReportsAreMaskedWithTheCallersSequence)
{
    DatagramPair pair;
    MovementReport report;
    report.x = 3187.0f;  // masked 2.0
    report.y = -2816.75f;  // -1.0
    report.vx = 43.0625f;  // 0.5
    report.vy = -37.75f;  // 0.0
    report.heading = 100;
    report.controlBits = 0x21;
    report.stateBits = 0x01;
    report.location = 0x00030007;
    // The floats are little-endian: 0x40000000 is 2.0, 0xBF800000 is -1.0, 0x3F000000 is 0.5. The
    // state byte 0x01 becomes 0x6F after the XOR and 0x90 after the NOT. The location 0x00030007
    // goes out as 7, 0, 3, 0.
    const std::vector<uint8_t> fields { 0, 0, 0, 0x40, 0, 0, 0x80, 0xBF, 0, 0, 0, 0x3F, 0, 0, 0, 0, 100, 0x21, 0x90, 7, 0, 3, 0 };
    for (uint32_t sequence = 0; sequence <= 64; ++sequence) {
        SCOPED_TRACE(sequence);
        const uint32_t before = static_cast<uint32_t>(Brisk::GetTickMs());
        pair.client.SendMovement(report, sequence);
        const std::vector<uint8_t> sent = pair.NextAtServer();
        // One kind byte, four clock bytes and 23 field bytes make 28.
        ASSERT_EQ(sent.size(), 1 + 4 + fields.size());
        EXPECT_EQ(sent[0], 2 | (sequence % 64) << 2);
        EXPECT_GE(U32At(sent, 1), before);
        EXPECT_EQ(U32At(sent, 1), pair.client.LastMovementClock());
        EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 5, sent.end()), fields);
    }

    // A report without a position carries the no-position marker as its x:
    // (-10010 - 3172.5) / 7.25 = -1818.2759.
    report.notSettled = true;
    // report.x still holds 3187; the flag alone makes the marker go out in its place.
    pair.client.SendMovement(report, 1);
    const std::vector<uint8_t> sent = pair.NextAtServer();
    ASSERT_EQ(sent.size(), 28u);
    float x = 0.0f;
    // x begins after the kind byte and the clock. Copying avoids reading a float from an address
    // that may not be aligned for one.
    std::memcpy(&x, &sent[5], 4);
    EXPECT_FLOAT_EQ(x, (-10010.0f - 3172.5f) / 7.25f);
    EXPECT_FLOAT_EQ(RequestCoding::UnmaskMovementFloat(0, x), RequestCoding::kNoPositionX);
    // Masking and unmasking must undo each other: 0xA5 XOR 0x6E is 0xCB, and its NOT, 0x34, is
    // what travels.
    EXPECT_EQ(RequestCoding::UnmaskStateByte(RequestCoding::MaskStateByte(0xA5)), 0xA5);
}

TEST(DatagramTest, TimeSyncAnswerRecordsTheRoundTrip)
{
    TestGameClient client;
    DatagramPair pair;
    // Pretends the request left 1500 ms ago, so the recorded time is at least 1.5. The upper bound
    // of 60 would catch a result left in milliseconds.
    uint32_t sentAt = static_cast<uint32_t>(Brisk::GetTickMs()) - 1500;
    pair.Deliver(TimeSync(0, sentAt, 77));
    ASSERT_EQ(client.pings.size(), 1u);
    EXPECT_GE(client.pings[0].seconds, 1.5);
    EXPECT_LT(client.pings[0].seconds, 60.0);
    EXPECT_EQ(client.pings[0].value, 77u);

    // A time-sync datagram cut short is read as nothing.
    UDPBuildPacket cut(ClientServerUDPSocket::TimeSync, 0);
    // Only the sub kind follows the first byte; both 32-bit values are missing.
    cut.AddU8(0);
    pair.Deliver(cut);
    EXPECT_EQ(client.pings.size(), 1u);
}

TEST(DatagramTest, TurretAndMovementGoToTheSessionByKind)
{
    TestGameClient client;
    DatagramPair pair;
    // Sequence 5 moved up by two bits is 0x14, and kind 2 makes it 0x16. The sequence must not
    // disturb the choice of handler.
    UDPBuildPacket movement(ClientServerUDPSocket::Movement, 5);  // first byte 0x16
    ASSERT_EQ(movement.Data()[0], 0x16);
    movement.AddU32(1000);
    movement.AddU32(7);
    movement.AddU32(31);
    UDPBuildPacket aim(ClientServerUDPSocket::TurretAim, 0);
    aim.AddU32(44);

    pair.Deliver(movement);  // no session yet: read and ignored
    TestSession session;
    client.session = &session;
    pair.Deliver(movement);
    pair.Deliver(aim);
    // The movement sent before the session existed is not kept for later, so 31, the third value
    // of the datagram, appears once.
    EXPECT_EQ(session.movedObjects, (std::vector<uint32_t> { 31 }));
    EXPECT_EQ(session.turretObjects, (std::vector<uint32_t> { 44 }));
}

TEST(DatagramTest, DatagramsFromAnyoneButTheServerAreDropped)
{
    TestGameClient client;
    TestSession session;
    client.session = &session;
    DatagramPair pair;
    ServerEnd stranger;
    // The stranger aims at the client's port but sends from its own, which is not the one the
    // client was opened with.
    ASSERT_TRUE(stranger.Open(0, "127.0.0.1", pair.client.LocalPort()));
    UDPBuildPacket aim(ClientServerUDPSocket::TurretAim, 0);
    aim.AddU32(66);
    ASSERT_TRUE(stranger.Send(aim.Data(), aim.Size()));
    int result = UDPSocket::Idle;
    ASSERT_TRUE(WaitFor([&] { return (result = pair.client.Poll()) != UDPSocket::Idle; }));
    // Poll answers Received for a dropped datagram as well; only the session's empty list shows
    // that it was not handled.
    EXPECT_EQ(result, UDPSocket::Received);
    EXPECT_TRUE(session.turretObjects.empty());
}

TEST(DatagramTest, EachPollTakesOneDatagram)
{
    TestGameClient client;
    TestSession session;
    client.session = &session;
    DatagramPair pair;
    for (uint32_t i = 0; i < 11; ++i) {
        UDPBuildPacket aim(ClientServerUDPSocket::TurretAim, 0);
        aim.AddU32(i);
        ASSERT_TRUE(pair.server.Send(aim.Data(), aim.Size()));
    }
    ASSERT_TRUE(WaitFor([&] { return NetTest::PendingBytes(pair.client.Handle()) > 0; }));
    // The client's frame polls at most ten times: one datagram stays for the next.
    int polls = 0;
    // Stops early if a poll finds nothing, in which case the count below falls short of ten.
    while (polls < 10 && pair.client.Poll() == UDPSocket::Received)
        ++polls;
    EXPECT_EQ(session.turretObjects.size(), 10u);
    ASSERT_TRUE(WaitFor([&] { return pair.client.Poll() == UDPSocket::Received; }));
    EXPECT_EQ(session.turretObjects.size(), 11u);
    // With the eleventh taken, the socket is empty and Poll says so without waiting.
    EXPECT_EQ(pair.client.Poll(), UDPSocket::Idle);
}

}  // namespace
