/*
 * Follows game messages between the wire and their handlers, in both directions. Incoming frames
 * come from a LoopbackPeer or a scripted GameServer; Receive takes them in, they are unscrambled
 * and unpacked where needed, and RecordingGameSocket notes which handler slot got which body.
 * Outgoing requests are scrambled with the client's keys and compared at the far end. Keys and
 * session belong to the TestGameClient that exists at the time, so the tests fill it in before
 * they connect. Server and client run in one thread, so waits that need the server also poll it.
 */
#include "net/BuildPacket.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/net/RecordingGameSocket.h"
#include "tests/net/RecordingSocket.h"
#include "tests/net/TestGameClient.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using NetTest::Frame;
using NetTest::LoopbackPeer;
using NetTest::RecordingGameSocket;
using NetTest::WaitFor;
using TestServers::GameServer;
using TestServers::ScriptAction;
using TestServers::ServerScript;

// The bytes of the string without a closing zero.
std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& raw)
{
    // compressBound gives the largest size the packed data can need. compress2 then replaces size
    // with the length really written, and the vector is cut down to it.
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), raw.size(), 5);
    packed.resize(size);
    return packed;
}

// A compressed body as a server writes it: declared size, then the zlib bytes.
std::vector<uint8_t> CompressedBody(uint16_t declared, const std::vector<uint8_t>& packed)
{
    std::vector<uint8_t> body(2 + packed.size());
    // Low byte first, like the other numbers on the wire.
    body[0] = static_cast<uint8_t>(declared);
    body[1] = static_cast<uint8_t>(declared >> 8);
    std::copy(packed.begin(), packed.end(), body.begin() + 2);
    return body;
}

// With compressed set, the server packs the body itself. Tests that need a damaged or wrongly
// declared body build it with CompressedBody and send it plainly under a type with the 0x8000 bit
// set.
ScriptAction Send(uint16_t type, std::vector<uint8_t> body, bool compressed = false)
{
    ScriptAction action;
    action.kind = compressed ? ScriptAction::Kind::SendCompressed : ScriptAction::Kind::Send;
    action.type = type;
    action.body = std::move(body);
    return action;
}

// A script step that sets scrambling for one direction. Its place in the script matters: put it
// ahead of the messages it is meant to cover.
ScriptAction Key(ScriptAction::Kind kind, uint16_t key)
{
    ScriptAction action;
    action.kind = kind;
    action.key = key;
    return action;
}

// Connects a game connection to a server and steps both until connected.
bool ConnectToServer(ClientServerTCPSocket& socket, GameServer& server)
{
    // The client may count as connected before the server has accepted it, so the second wait goes
    // on until the server holds the connection. It expects exactly one, so use a server without
    // earlier clients.
    return WaitFor([&] { return socket.Connect("127.0.0.1", server.LocalPort(), false); }, [&] { server.Poll(); })
        && WaitFor([&] { return server.ConnectionCount() == 1; }, [&] { server.Poll(); });
}

TEST(DispatcherTest, EveryTypeReachesItsOwnSlotAndOthersAreIgnored)
{
    LoopbackPeer peer;
    RecordingGameSocket socket;
    ASSERT_TRUE(NetTest::ConnectToPeer(socket, peer));
    std::vector<uint8_t> stream;
    // 131 types are sent and 88 reach a slot; the other 43 are passed over without ending the
    // connection.
    for (int type = 0; type <= 130; ++type) {
        // The body repeats the type, so a body handed to the wrong slot gives itself away.
        std::vector<uint8_t> frame = Frame(static_cast<uint16_t>(type), { static_cast<uint8_t>(type), 0xEE });
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    peer.Write(stream);
    // One pass may stop at its time limit, so Receive is repeated. A 0 ends the wait early, and
    // the ASSERT below then reports the shortfall.
    ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() == 88 || socket.Receive() == 0; }));
    ASSERT_EQ(socket.dispatched.size(), 88u);

    std::map<uint16_t, std::string> handlers;
    for (const auto& dispatch : socket.dispatched) {
        EXPECT_EQ(dispatch.body, (std::vector<uint8_t> { static_cast<uint8_t>(dispatch.type), 0xEE })) << dispatch.handler;
        handlers[dispatch.type] = dispatch.handler;
    }
    EXPECT_EQ(handlers[1], "HandleLoginOK");
    EXPECT_EQ(handlers[9], "HandleCommunication");
    EXPECT_EQ(handlers[58], "HandlePortData");
    EXPECT_EQ(handlers[109], "HandleBulkBullets");
    EXPECT_EQ(handlers[123], "HandleNoticeText");
    for (uint16_t ignored :
        { 0, 4, 22, 28, 29, 37, 38, 48, 53, 54, 60, 64, 72, 74, 75, 79, 80, 86, 91, 95, 100, 101, 104, 106, 110, 115, 119, 122, 124, 130 })
        EXPECT_EQ(handlers.count(ignored), 0u) << ignored;
}

TEST(DispatcherTest, ScrambledAndCompressedMessagesFromTheServerAreDispatched)
{
    const uint16_t receiveKey = 0xB00C;
    TestGameClient client;
    // The same key goes into the server's script below; the two sides agree only because the test
    // sets both.
    client.keys.receiveKey = receiveKey;
    client.keys.receiveScrambling = true;

    std::vector<uint8_t> chat = Text("\x05Hello, galaxy");
    std::vector<uint8_t> notice = { 42, 0, 0, 0 };
    std::vector<uint8_t> packed = Compressed(chat);
    // The cut falls within the four-byte checksum that closes a zlib stream, so unpacking never
    // reaches the stream's end.
    std::vector<uint8_t> truncated(packed.begin(), packed.end() - 3);
    // The low four bits of a zlib stream's first byte must be 8; here they are 1, so unpacking
    // fails at the header.
    std::vector<uint8_t> garbage = { 1, 2, 3, 4, 5, 6, 7, 8 };
    std::vector<uint8_t> bigChat(3000, 'x');

    ServerScript script;
    // Ten messages follow the key step and six arrive. The cut stream, the garbage, the body
    // declared as 13 bytes when it unpacks to 14, and the one without even a declared size are
    // dropped. Since they stand between good messages, a lost place in the stream or in the
    // scrambling would spoil what comes after.
    script.onConnect = {
        Key(ScriptAction::Kind::ScrambleOut, receiveKey),
        Send(9, chat),
        Send(9, chat, true),
        Send(0x8009, CompressedBody(static_cast<uint16_t>(chat.size()), truncated)),
        Send(0x8009, CompressedBody(static_cast<uint16_t>(chat.size()), garbage)),
        Send(0x8009, CompressedBody(static_cast<uint16_t>(chat.size() - 1), packed)),  // declared too small
        Send(0x8009, CompressedBody(static_cast<uint16_t>(chat.size() + 50), packed)),  // declared larger: real size counts
        Send(0x8009, {}),
        Send(9, bigChat, true),
        Send(50, notice, true),
        Send(50, {}, true),  // an empty message compressed arrives empty
    };
    GameServer server(script);
    ASSERT_TRUE(server.Listen(0));
    RecordingGameSocket socket;
    ASSERT_TRUE(ConnectToServer(socket, server));

    // The last scripted message is also the sixth to arrive, so by then all the bad ones have been
    // passed and the exact count below is final.
    ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() >= 6; },
        [&] {
            server.Poll();
            // Dropping a message must not end the connection, so each call has to answer 1. A
            // failed ASSERT here leaves only the lambda.
            ASSERT_EQ(socket.Receive(), 1);
        }));
    ASSERT_EQ(socket.dispatched.size(), 6u);
    // Plain, compressed, and compressed with 64 declared: all three yield the same 14 bytes, so
    // the larger declaration adds no padding.
    for (int i : { 0, 1, 2 })
        EXPECT_EQ(socket.dispatched[i].body, chat) << i;
    EXPECT_EQ(socket.dispatched[3].body, bigChat);
    EXPECT_EQ(socket.dispatched[4].type, 50);
    EXPECT_EQ(socket.dispatched[4].handler, "HandleServerNotice");
    EXPECT_EQ(socket.dispatched[4].body, notice);
    EXPECT_EQ(socket.dispatched[5].handler, "HandleServerNotice");
    // An empty message still reaches its handler, with an empty body.
    EXPECT_TRUE(socket.dispatched[5].body.empty());
    EXPECT_FALSE(socket.HasFailed());
}

TEST(DispatcherTest, RequestScramblingAgreesWithTheServerAlsoThroughTheQueue)
{
    const uint16_t sendKey = 0x5A17;
    TestGameClient client;
    client.keys.sendKey = sendKey;
    client.keys.sendScrambling = true;
    ServerScript script;
    script.onConnect = { Key(ScriptAction::Kind::UnscrambleIn, sendKey) };
    GameServer server(script);
    ASSERT_TRUE(server.Listen(0));
    RecordingGameSocket socket;
    ASSERT_TRUE(ConnectToServer(socket, server));
    // With a small system buffer the socket can take little at once, which forces the requests
    // into the queue.
    socket.SetBufferSizes(TCPSocket::Buffers::Send, 4096);

    // Enough large requests that most of them wait in the queue before they go.
    std::vector<std::vector<uint8_t>> bodies;
    // 40 bodies of more than 20000 bytes are over 800000 bytes against a 4096-byte send buffer.
    // The types go round 26, 27, 28, and both the number and the fill byte differ per request, so
    // swapped or mixed requests would show.
    for (int i = 0; i < 40; ++i) {
        BuildPacket packet(static_cast<uint16_t>(26 + i % 3));
        packet.AddU32(static_cast<uint32_t>(i));
        packet.AddString("deposit");
        packet.AddBytes(std::vector<uint8_t>(20000, static_cast<uint8_t>(i)));
        // Leaves out the two length and two type bytes. The copy is made before SendPacket, so it
        // holds the plain body whatever sending does to the packet.
        bodies.emplace_back(packet.Data() + 4, packet.Data() + packet.Size());
        ASSERT_TRUE(socket.SendPacket(packet));
    }
    EXPECT_GT(socket.QueuedBlocks(), 0u);
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == bodies.size(); },
        [&] {
            // Each step moves the socket's time just past one send window, so queued blocks may go
            // out. The server has to read in the same loop, or the full buffers would stop the
            // sending.
            socket.Tick(TCPPacketSocket::kSendWindow + 0.001);
            server.Poll();
        }));
    std::vector<TestServers::ReceivedMessage> received = server.Received();
    ASSERT_EQ(received.size(), bodies.size());
    // Compares by position: waiting in the queue must change neither the order nor the contents.
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(received[i].type, 26 + i % 3);
        EXPECT_EQ(received[i].body, bodies[i]) << i;
    }
}

TEST(DispatcherTest, SendScramblingMasksTheTypeAndXorsTheBody)
{
    const uint16_t key = 0x1234;
    TestGameClient client;
    client.keys.sendKey = key;
    client.keys.sendScrambling = true;
    LoopbackPeer peer;
    ClientServerTCPSocket socket;
    ASSERT_TRUE(NetTest::ConnectToPeer(socket, peer));
    BuildPacket packet(26);
    packet.AddU8(0xA0);
    packet.AddU8(0xB0);
    packet.AddU8(0xC0);
    ASSERT_TRUE(socket.SendPacket(packet));
    std::vector<uint8_t> wire;
    // TCP may hand over the frame in pieces, so the bytes are collected until all seven are there.
    ASSERT_TRUE(WaitFor([&] {
        std::vector<uint8_t> bytes = peer.ReadAvailable();
        wire.insert(wire.end(), bytes.begin(), bytes.end());
        return wire.size() >= 7;
    }));
    // The length 7 stays readable. The type 0x001A is XORed with the whole key and gives 0x2E,
    // 0x12. Each body byte is XORed with the key's low byte and with the count of bytes left
    // including itself, 3, 2, 1, so 0xA0 becomes 0x97, 0xB0 becomes 0x86 and 0xC0 becomes 0xF5.
    EXPECT_EQ(wire, (std::vector<uint8_t> { 7, 0, 26 ^ 0x34, 0x12, 0xA0 ^ 3 ^ 0x34, 0xB0 ^ 2 ^ 0x34, 0xC0 ^ 1 ^ 0x34 }));
}

TEST(DispatcherTest, LostConnectionIsReportedAndDropped)
{
    TestGameClient client;
    TestSession session;
    client.session = &session;
    // Scrambling starts switched on both ways, so the checks at the end can see that the loss
    // switched it off.
    client.keys = { 1, true, 2, true };
    LoopbackPeer peer;
    // The client owns this connection, because handling the loss includes giving it up.
    client.connection = std::make_unique<ClientServerTCPSocket>();
    ASSERT_TRUE(NetTest::ConnectToPeer(*client.connection, peer));
    peer.Close();

    // The client's update step: receive while connected, report a 0 as the loss.
    ASSERT_TRUE(WaitFor([&] {
        // Receive only tells of the end; the owner has to call OnDisconnect. That call leaves
        // client.connection empty, so nothing may be called on the connection afterwards, and the
        // lambda then looks at the pointer alone.
        if (client.connection->Receive() == 0)
            client.connection->OnDisconnect();
        return client.connection == nullptr;
    }));
    EXPECT_EQ(session.statusText, "CONNECTION LOST!");
    EXPECT_EQ(session.statusSeconds, 1000.0);
    EXPECT_EQ(session.reconnectDialogs, 1);
    EXPECT_EQ(client.connectionFailedNotices, 1);
    // A later connection must begin unscrambled, so the loss clears both directions.
    EXPECT_FALSE(client.keys.sendScrambling);
    EXPECT_FALSE(client.keys.receiveScrambling);
}

TEST(DispatcherTest, ParseGateLetsEachPassHandleAtLeastItsFirstMessage)
{
    LoopbackPeer peer;
    RecordingGameSocket socket;
    ASSERT_TRUE(NetTest::ConnectToPeer(socket, peer));
    // Each message takes longer than the whole budget: one per receive call.
    int64_t clock = 0;
    socket.clock = &clock;
    // 11 ms per message is more than the 10 ms a pass may take. The limit still lets the first
    // message through, or a slow handler would stall the connection for good.
    socket.onMessage = [&clock] { clock += 11; };
    std::vector<uint8_t> stream;
    for (uint16_t type : { 9, 50, 123 }) {
        std::vector<uint8_t> frame = Frame(type, {});
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    peer.Write(stream);
    // All three frames must be there before the first call; otherwise one message per call could
    // simply mean that no more had arrived.
    ASSERT_TRUE(WaitFor([&] { return NetTest::PendingBytes(socket.Handle()) == stream.size(); }));
    for (size_t handled = 1; handled <= 3; ++handled) {
        EXPECT_EQ(socket.Receive(), 1);
        EXPECT_EQ(socket.dispatched.size(), handled);
    }
}

}  // namespace

namespace {

// The attached handler is a free function that gets nothing but the message, so its record has to
// live outside the test.
std::vector<std::vector<uint8_t>> attachedBodies;

// The read position already stands behind the type, so this keeps the body alone, up to the
// message's end.
void RecordAttached(PacketReader& message)
{
    attachedBodies.emplace_back(message.Data() + message.Position(), message.Data() + message.Length());
}

}  // namespace

// A handler attached to the connection's dispatcher takes its type from the slot; the
// other types still reach their slots, and a type beyond the table cannot be attached.
TEST(DispatcherTest, AttachedHandlersTakePrecedenceOverTheSlots)
{
    // The record outlives a test, so entries from an earlier run in the same process must go
    // first.
    attachedBodies.clear();
    LoopbackPeer peer;
    RecordingGameSocket socket;
    socket.Dispatcher().Attach(GameMessage::Communication, RecordAttached);
    // 200 lies beyond the table; attaching it has to leave no trace instead of writing past the
    // end.
    socket.Dispatcher().Attach(static_cast<GameMessage>(200), RecordAttached);
    EXPECT_FALSE(socket.Dispatcher().HasHandler(200));
    ASSERT_TRUE(NetTest::ConnectToPeer(socket, peer));
    std::vector<uint8_t> stream;
    for (uint16_t type : {9, 50, 9}) {
        std::vector<uint8_t> frame = Frame(type, {static_cast<uint8_t>(type), 0xEE});
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    peer.Write(stream);
    // Each message lands in exactly one of the two records, so their sizes are added to see when
    // all three are through.
    ASSERT_TRUE(WaitFor([&] { return socket.dispatched.size() + attachedBodies.size() == 3 || socket.Receive() == 0; }));
    ASSERT_EQ(socket.dispatched.size(), 1u);
    EXPECT_EQ(socket.dispatched[0].handler, "HandleServerNotice");
    // Both messages of type 9 went to the attached handler, and the slot saw only type 50.
    EXPECT_EQ(attachedBodies, (std::vector<std::vector<uint8_t>>(2, {9, 0xEE})));
}

// A message too short for its type, and a compressed one cut inside its declared
// size, are dropped; the message after them is read from its own start.
TEST(DispatcherTest, CutMessagesAreDroppedAndTheNextOneIsRead)
{
    LoopbackPeer peer;
    RecordingGameSocket socket;
    ASSERT_TRUE(NetTest::ConnectToPeer(socket, peer));
    std::vector<uint8_t> stream = {
        3, 0, 0x09,              // one byte of the type
        5, 0, 0x09, 0x80, 0x10,  // compressed, one byte of the declared size
    };
    std::vector<uint8_t> chat = Frame(9, {1, 0xEE});
    stream.insert(stream.end(), chat.begin(), chat.end());
    peer.Write(stream);
    // The cut messages stand first, so if either were handed on, the record would not begin with
    // the chat message.
    ASSERT_TRUE(WaitFor([&] { return !socket.dispatched.empty() || socket.Receive() == 0; }));
    ASSERT_EQ(socket.dispatched.size(), 1u);
    EXPECT_EQ(socket.dispatched[0].handler, "HandleCommunication");
    EXPECT_EQ(socket.dispatched[0].body, (std::vector<uint8_t>{1, 0xEE}));
    // A message too short for its contents is only dropped. Its length was valid, so the start of
    // the next one is still known.
    EXPECT_FALSE(socket.HasFailed());
}
