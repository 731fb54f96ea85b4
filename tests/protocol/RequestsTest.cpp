/*
 * Checks the bytes that the request senders put on the connection. A table pairs a call with the
 * frame it must produce, and a fixture with a recording channel and client runs the table;
 * requests with a clock, a counter or random-length filler get tests of their own that take the
 * frame apart. The later tests use a real loopback connection to a test server, to show that
 * scrambling is undone at the far end and that a channel passed by the caller gives the same
 * message as the installed one. The senders find their channel and client through service slots,
 * so what is installed at the moment of a call decides where it goes.
 */
#include "engine/core/Clock.h"
#include "game/colony/ClientColony.h"
#include "game/records/ClientCharacter.h"
#include "net/ClientServerTCPSocket.h"
#include "net/MovementReport.h"
#include "net/PacketReader.h"
#include "net/RequestCoding.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "protocol/requests/Requests.h"
#include "tests/game/RecordingWorld.h"
#include "tests/net/TestGameClient.h"
#include "tests/protocol/RecordingRequests.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Expected frames are spelt out byte by byte from the request layouts; these only
// spell a little-endian value or a short string as the layout does.
Bytes B(std::initializer_list<int> values)
{
    // The values are ints so that the tables can use plain literals; each is narrowed to its low
    // byte.
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

// The low byte comes first: 0x01020304 becomes 4, 3, 2, 1. The last shift needs no mask, since an
// unsigned 32-bit value leaves only eight bits after it.
Bytes U32(uint32_t v)
{
    return B({static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v >> 16 & 0xFF),
              static_cast<int>(v >> 24)});
}

// One length byte, then the characters without a terminator: "hi" becomes 2, 'h', 'i', and an
// empty text is a single 0. The length byte holds at most 255, so longer texts cannot be spelt
// with this.
Bytes Str(const std::string& text)
{
    Bytes bytes {static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// A frame: the total length, the type, then the parts of the body.
Bytes Frame(uint16_t type, std::initializer_list<Bytes> parts)
{
    Bytes body;
    for (const Bytes& part : parts)
        body.insert(body.end(), part.begin(), part.end());
    // The length counts its own two bytes and the two of the type. Type 8 with U32(300) gives 8,
    // 0, 8, 0, 44, 1, 0, 0. A frame without a body has length 4.
    const size_t length = body.size() + 4;
    Bytes frame = B({static_cast<int>(length & 0xFF), static_cast<int>(length >> 8), type & 0xFF, type >> 8});
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// Steps the server until the condition holds; false when it does not within 20 seconds.
bool NetTestWait(const std::function<bool()>& condition, const std::function<void()>& step)
{
    // The condition is tested before the clock and before the first step, so one that already
    // holds returns true without polling the server.
    const int64_t deadline = Brisk::GetTickMs() + 20000;
    while (!condition()) {
        if (Brisk::GetTickMs() > deadline)
            return false;
        // The server runs on this same thread and moves on only when it is polled here. Without
        // this step it would take in neither connections nor requests.
        step();
        Brisk::SleepMs(1);
    }
    return true;
}

// Connects the client's connection to the server on loopback; false when it is not
// connected within 20 seconds.
bool ConnectOverLoopback(TestServers::GameServer& server, TestGameClient& client)
{
    // The client owns the connection. The reference below stays valid as long as this pointer is
    // not replaced.
    client.connection = std::make_unique<ClientServerTCPSocket>();
    ClientServerTCPSocket& connection = *client.connection;
    // Connect is called again on each pass until it answers true, and only then is the server's
    // count looked at. Both ends have to agree, because the client's side can be ready before the
    // server has taken the connection in.
    return NetTestWait([&] { return connection.Connect("127.0.0.1", server.LocalPort(), false) && server.ConnectionCount() == 1; },
                       [&] { server.Poll(); });
}

// One row of the layout table. The call is kept as a function and not made at once, so that it
// runs inside the test, where the fixture's channel and client are installed and the frame can be
// caught on its own.
struct Case {
    const char* name;
    std::function<bool()> send;
    Bytes expected;
};

// 1.0f, 2.0f, -1.0f, 0.5f, 0.0f
const Bytes kOne = U32(0x3F800000);
// The float constants are written as their IEEE 754 bit patterns, so the expected bytes do not
// depend on the float writer under test.
const Bytes kTwo = U32(0x40000000);
const Bytes kMinusOne = U32(0xBF800000);
const Bytes kHalf = U32(0x3F000000);
// Serves for the float 0.0f and the integer 0 alike, since both are four zero bytes.
const Bytes kZero = U32(0);
// The integer -1, not the float: all bits are set. It also stands for arguments given as
// 0xFFFFFFFF.
const Bytes kMinus1 = U32(0xFFFFFFFF);

// A report whose masked floats come out as 2, -1, 0.5 and 0.
MovementReport SampleReport()
{
    // The table compares the masked floats bit for bit, so the four position and speed values have
    // to be ones that come out exactly. A rounding in the last bit would fail the row.
    MovementReport report;
    report.x = 3187.0f;
    report.y = -2816.75f;
    report.vx = 43.0625f;
    report.vy = -37.75f;
    report.heading = 100;
    report.controlBits = 0x21;
    // Combines with the mask to 0x01 XOR 0x6E = 0x6F, and the NOT of that is the 0x90 in the
    // expected bytes.
    report.stateBits = 0x01;
    report.location = 0x00030007;
    return report;
}

// Several rows depend on the fixture. The ship name "Kestrel" is the recording client's shipName,
// and ship status 7 goes out as 0 because the fixture's own id is 7, while 8 goes out unchanged.
// Others show what a sender does to its arguments: "promo7" and "ab1x" are sent in upper case, and
// game action 9 leaves out the list that action 10 sends with a count byte before it.
std::vector<Case> Cases()
{
    // The ship command's lambda captures this by copy, which it needs: it runs after this function
    // has returned.
    const std::array<float, 5> five {1.0f, 2.0f, -1.0f, 0.5f, 0.0f};
    // Types 67, 69 and 76, among others, carry several requests, told apart by the first body
    // byte: 69 is a mail list with 1, a mail with 2 or 5 and a command with 3. In the flagged mail
    // the bytes 1, 0, 0 are the 1, 0 that stands before the text and the zero length of the empty
    // text. A request whose bytes vary from call to call cannot be a row here.
    return {
        {"game log-in", [] { return SessionRequests::SendGameLogin("Bob", "", 262144, 131072); },
         Frame(0, {Str("Bob"), Str(""), U32(1239), U32(262144), U32(131072)})},
        {"enter game", [] { return SessionRequests::SendEnterGame(); }, B({4, 0, 1, 0})},
        {"create character", [] { return SessionRequests::SendCreateCharacter("Vega", {1, 2, 3, 4, 5, 6}); },
         Frame(3, {Str("Vega"), U32(1), U32(2), U32(3), U32(4), U32(5), U32(6)})},
        {"unknown object request", [] { return SessionRequests::SendUnknownObjectRequest(0x01020304); }, B({8, 0, 4, 0, 4, 3, 2, 1})},
        {"leave location", [] { return SessionRequests::SendLeaveLocation(7, 0xFFFFFFFF, 0xFFFFFFFF, 1); },
         Frame(6, {B({7}), kMinus1, kMinus1, B({1})})},
        {"object query", [] { return SessionRequests::SendObjectQuery(300); }, Frame(8, {U32(300)})},
        {"galaxy data", [] { return SessionRequests::SendGalaxyDataRequest(0xFFFFFFFF, 0); },
         Frame(12, {B({1}), kMinus1, kZero})},
        {"star system request", [] { return SessionRequests::SendStarSystemRequest(42); }, Frame(13, {U32(42)})},
        {"ship command", [=] { return SessionRequests::SendShipCommand(3, five); },
         Frame(36, {B({3}), kOne, kTwo, kMinusOne, kHalf, kZero})},
        {"cargo action", [] { return SessionRequests::SendCargoAction(9, 50, 1, 0xFFFFFFFF); },
         Frame(48, {B({9}), U32(50), U32(1), kMinus1})},
        {"beacon text", [] { return SessionRequests::SendBeaconText(77, "hi"); }, Frame(51, {U32(77), Str("hi")})},
        {"retrieve object", [] { return SessionRequests::SendRetrieveObject(5); }, Frame(52, {U32(5)})},
        {"touch pickup", [] { return SessionRequests::SendTouchPickup(6); }, Frame(53, {U32(6)})},
        {"view events request", [] { return SessionRequests::SendViewEventsRequest(0xFFFFFFFE); }, Frame(54, {U32(0xFFFFFFFE)})},
        {"client report", [] { return SessionRequests::SendClientReport(3, "ria"); }, Frame(79, {U32(3), Str("ria")})},
        // Masked: (value - offset) / divisor per float; the state byte NOT (0x01 ^ 0x6E).
        {"masked ship state", [] { return SessionRequests::SendMaskedShipState(SampleReport()); },
         Frame(81, {kTwo, kMinusOne, kHalf, kZero, B({100, 0x21, 0x90, 0}), U32(0x00030007)})},
        {"option flag", [] { return SessionRequests::SendOptionFlag(true); }, B({5, 0, 88, 0, 1})},
        {"beacon request", [] { return SessionRequests::SendBeaconRequest(8); }, Frame(95, {U32(8)})},
        {"spectate vote", [] { return SessionRequests::SendSpectateVote(12, -1); }, Frame(104, {U32(12), kMinus1})},
        {"asset lookup", [] { return SessionRequests::SendLookup("a.png", 2); }, Frame(106, {Str("a.png"), U32(2)})},
        {"corporation screen opened", [] { return SessionRequests::SendCorpScreenOpened(); }, B({4, 0, 111, 0})},
        {"player info", [] { return SessionRequests::SendPlayerInfoRequest(12, 1); }, Frame(119, {U32(12), B({1})})},

        {"chat line", [] { return CommunityRequests::SendChatLine(2, 0, 0, "/spectate"); },
         Frame(9, {B({2, 0}), kZero, kZero, B({1, 0}), Str("/spectate")})},
        {"character text", [] { return CommunityRequests::SendCharacterText("bio", true); }, Frame(17, {Str("bio"), B({1})})},
        {"who list", [] { return CommunityRequests::SendWhoListRequest(); }, B({4, 0, 22, 0})},
        {"corporation request", [] { return CommunityRequests::SendCorpRequest(1, "Guild", "pw", 1, 2, 3); },
         Frame(23, {B({1}), Str("Guild"), Str("pw"), U32(1), U32(2), U32(3)})},
        {"corporation text", [] { return CommunityRequests::SendCorpText(4, 7, 8, "motd"); },
         Frame(23, {B({4}), U32(7), U32(8), B({1, 0}), Str("motd")})},
        {"buy", [] { return TradeRequests::SendTradeRequest(TradeRequests::TradeKind::Buy, 122, 10, 0); },
         Frame(25, {B({0, 122, 0}), U32(10), B({0})})},
        {"fast haggle", [] { return TradeRequests::SendTradeRequest(TradeRequests::TradeKind::Haggle, 0x0102, -1, 3); },
         Frame(25, {B({2, 2, 1}), kMinus1, B({3})})},
        {"bank deposit", [] { return TradeRequests::SendBankTransaction(TradeRequests::BankOperation::Deposit, 1000); },
         B({9, 0, 26, 0, 0, 0xE8, 3, 0, 0})},
        {"police", [] { return TradeRequests::SendPoliceRequest(2, 9); }, Frame(27, {B({2}), U32(9)})},
        {"police with two values", [] { return TradeRequests::SendPoliceRequest(3, 9, 10); }, Frame(27, {B({3}), U32(9), U32(10)})},
        {"bounty", [] { return TradeRequests::SendBounty(4, 500, 1, "Rigel"); },
         Frame(27, {B({4}), U32(500), U32(1), Str("Rigel")})},
        {"ship name", [] { return TradeRequests::SendShipName(true); }, Frame(31, {Str("Kestrel"), B({1})})},
        {"trade offer", [] { return TradeRequests::SendTradeOffer(2, 3, 4, 5, "x"); },
         Frame(45, {B({2, 3}), U32(4), U32(5), Str("x")})},
        {"trade cancel", [] { return TradeRequests::SendTradeCancel(); }, B({4, 0, 46, 0})},
        {"lounge", [] { return TradeRequests::SendLoungeRequest(4, 100, 2); }, Frame(59, {B({4}), U32(100), U32(2)})},
        {"game action with a list", [] { return ColonyRequests::SendGameAction(10, 1, 2, true, 3, B({7, 8, 9})); },
         Frame(60, {B({10}), U32(1), U32(2), B({1}), U32(3), B({3, 7, 8, 9})})},
        {"game action without a list", [] { return ColonyRequests::SendGameAction(9, 1, 2, false, 3, B({7, 8, 9})); },
         Frame(60, {B({9}), U32(1), U32(2), B({0}), U32(3)})},
        {"system flag", [] { return ColonyRequests::SendSystemFlag(300, 2); }, Frame(64, {U32(300), B({2})})},
        {"scan request", [] { return CommunityRequests::SendScanRequest(); }, B({4, 0, 66, 0})},
        {"port info", [] { return TradeRequests::SendPortInfoRequest(5); }, Frame(67, {B({0}), U32(5)})},
        {"steal cargo", [] { return TradeRequests::SendStealCargo(1, 2, 3); },
         Frame(67, {B({1, 1}), U32(2), U32(3)})},
        {"mail list", [] { return CommunityRequests::SendMailListRequest(); }, B({5, 0, 69, 0, 1})},
        {"mail", [] { return CommunityRequests::SendMail(false, "Bob", "Hi", "text"); },
         Frame(69, {B({2}), Str("Bob"), Str("Hi"), B({1, 0}), Str("text")})},
        {"flagged mail", [] { return CommunityRequests::SendMail(true, "Bob", "", ""); },
         Frame(69, {B({5}), Str("Bob"), Str(""), B({1, 0, 0})})},
        {"mail command", [] { return CommunityRequests::SendMailCommand(33); }, Frame(69, {B({3}), U32(33)})},
        {"store", [] { return TradeRequests::SendStoreRequest(2, 7); }, Frame(70, {B({0, 2}), U32(7)})},
        {"token purchase",
         [] { return TradeRequests::SendTokenPurchase(20, {"a", "b", "c", "d", "e", "f", "g", "h"}, true, "ab1x", 1); },
         Frame(70, {B({1}), U32(20), Str("a"), Str("b"), Str("c"), Str("d"), Str("e"), Str("f"), Str("g"), Str("h"),
                    B({1}), Str("AB1X"), B({1})})},
        {"mission command", [] { return CommunityRequests::SendMissionCommand(); }, B({5, 0, 76, 0, 0})},
        {"mission request", [] { return CommunityRequests::SendMissionRequest(true, 12); }, Frame(76, {B({1}), U32(12)})},
        {"mission request unflagged", [] { return CommunityRequests::SendMissionRequest(false, 12); },
         Frame(76, {B({2}), U32(12)})},
        {"mission list", [] { return CommunityRequests::SendMissionListRequest(); }, B({5, 0, 76, 0, 4})},
        {"mission inquiry", [] { return CommunityRequests::SendMissionInquiry(12); }, Frame(76, {B({5}), U32(12)})},
        {"mission inquiry, no row", [] { return CommunityRequests::SendMissionInquiry(-1); }, Frame(76, {B({5}), U32(0xFFFFFFFF)})},
        {"mission complete ack", [] { return CommunityRequests::SendMissionCompleteAck(12); }, Frame(76, {B({6}), U32(12)})},
        {"system info", [] { return ColonyRequests::SendSystemInfoRequest(0x0201); }, B({6, 0, 77, 0, 1, 2})},
        {"system note request", [] { return ColonyRequests::SendSystemNoteRequest(3); }, B({7, 0, 78, 0, 0, 3, 0})},
        {"system note", [] { return ColonyRequests::SendSystemNote(3, "ore"); }, Frame(78, {B({1, 3, 0}), Str("ore")})},
        {"clear marks", [] { return ColonyRequests::SendClearAllMarks(2); }, Frame(85, {U32(2)})},
        {"admiral reset", [] { return TradeRequests::SendAdmiralReset(); }, B({4, 0, 90, 0})},
        {"referral code", [] { return TradeRequests::SendReferralCode("promo7"); }, Frame(91, {Str("PROMO7")})},
        {"colour choice", [] { return CommunityRequests::SendColorChoice({1, 2, 3, 4, 5, 6, 7}); },
         Frame(100, {U32(1), U32(2), U32(3), U32(4), U32(5), U32(6), U32(7)})},
        {"total rankings", [] { return CommunityRequests::SendRankingsRequest(false); }, B({4, 0, 110, 0})},
        {"monthly rankings", [] { return CommunityRequests::SendRankingsRequest(true); }, B({4, 0, 117, 0})},
        {"corporation information", [] { return CommunityRequests::SendCorpInfoRequest(44); }, Frame(112, {U32(44)})},
        {"character text by id", [] { return CommunityRequests::SendCharacterTextById(9, "x"); },
         Frame(113, {U32(9), Str("x")})},
        {"holdings list request", [] { return TradeRequests::SendHoldingsListRequest(); }, B({5, 0, 114, 0, 0})},
        {"holdings", [] { return TradeRequests::SendHoldingsRequest(3); }, Frame(114, {B({1}), U32(3)})},
        {"rankings list", [] { return CommunityRequests::SendRankingsListRequest(); }, B({4, 0, 115, 0})},
        {"lounge list", [] { return TradeRequests::SendLoungeListRequest(); }, B({4, 0, 116, 0})},
        {"own ship status", [] { return TradeRequests::SendShipStatusRequest(7); }, Frame(118, {kZero})},
        {"other ship status", [] { return TradeRequests::SendShipStatusRequest(8); }, Frame(118, {U32(8)})},
    };
}

// Gives each test a fresh channel and client, both installed in their slots as soon as they are
// constructed, so senders called without a channel argument end up in channel_.frames.
class RequestsTest : public ::testing::Test {
protected:
    RequestsTest()
    {
        // The client points at the player below, which is declared before client_ and so is
        // destroyed after it.
        client_.character = &player_;
        // The table relies on this id: a ship status request for 7 counts as one for the player's
        // own ship.
        client_.ownId = 7;
    }

    ProtocolTest::RecordingChannel channel_;
    ProtocolTest::RecordingRequestClient requestClient_;
    ClientCharacter player_;
    GameTest::RecordingClient client_;
};

TEST_F(RequestsTest, EachRequestHasItsLayout)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The channel collects across calls, so it is emptied for each row; otherwise frames[0]
        // would stay the first row's frame.
        channel_.frames.clear();
        ASSERT_TRUE(c.send());
        // Exactly one frame, neither none nor two. It also guards the index in the next line.
        ASSERT_EQ(channel_.frames.size(), 1u);
        EXPECT_EQ(channel_.frames[0], c.expected);
    }
}

// The colony request's settings block is the colony record's own; the request puts
// the value and the command before it.
TEST_F(RequestsTest, ColonyRequestPutsTheSettingsAfterTheCommand)
{
    ClientColony colony;
    ASSERT_TRUE(ColonyRequests::SendColonyRequest(5, 2, colony));
    // The same settings are written into a packet of the test's own, so a change to the settings
    // block does not need new expected bytes here.
    BuildPacket settings(15, PacketForm::Plain);
    colony.WriteSettings(settings);
    // The first four bytes of that packet are its header and are skipped, since Frame puts its own
    // in front. The value 5 and the command 2 come before the settings.
    Bytes expected = Frame(15, {U32(5), B({2}), Bytes(settings.Data() + 4, settings.Data() + settings.Size())});
    EXPECT_EQ(channel_.frames.at(0), expected);
}

// The requests that read the clock carry it where the layout puts it, between the
// fixed parts.
TEST_F(RequestsTest, ClockRequestsCarryTheClientClock)
{
    // The clock readings around the three calls bound what the frames may carry. The cast keeps
    // the low 32 bits, the width of the clock field in the frame.
    const uint32_t before = static_cast<uint32_t>(Brisk::GetTickMs());
    ASSERT_TRUE(SessionRequests::SendUseHardware(4, {1.0f, 2.0f, -1.0f, 0.5f, 0.0f}, 9));
    ASSERT_TRUE(SessionRequests::SendPingAnswer(0xABCD));
    ASSERT_TRUE(SessionRequests::SendTimeReply());
    const uint32_t after = static_cast<uint32_t>(Brisk::GetTickMs());
    ASSERT_EQ(channel_.frames.size(), 3u);

    // The parts of a frame around its clock: the bytes from the start up to it, its offset, and
    // what follows its four bytes.
    struct Expected {
        Bytes head;
        size_t clockAt;
        Bytes tail;
    };
    // The lengths include the clock. The first is 4 header + 4 clock + 1 + 5 * 4 floats + 4 = 33.
    // The second has its value before the clock, so the clock sits at 8 and ends the frame: 4 + 4
    // + 4 = 12. The third has the clock at 4 and a constant after it.
    const Expected expected[] = {
        {B({33, 0, 28, 0}), 4, Frame(0, {B({4}), kOne, kTwo, kMinusOne, kHalf, kZero, U32(9)})},
        {B({12, 0, 82, 0, 0xCD, 0xAB, 0, 0}), 8, B({0, 0, 0, 0})},
        {B({12, 0, 101, 0}), 4, Frame(0, {U32(0x6D3F1A27)})},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Bytes& frame = channel_.frames[i];
        const Expected& e = expected[i];
        // The tails are written as frames of type 0 for their fields: skip that header.
        const Bytes tail = i == 1 ? Bytes {} : Bytes(e.tail.begin() + 4, e.tail.end());
        // Fatal on a mismatch, because the lines below index the clock bytes and slice the frame
        // by these sizes.
        ASSERT_EQ(frame.size(), e.clockAt + 4 + tail.size());
        EXPECT_EQ(Bytes(frame.begin(), frame.begin() + static_cast<long>(e.head.size())), e.head);
        // Puts the four bytes together, lowest first. The top byte is widened to unsigned before
        // the shift; as a promoted int, a value from 128 on would run into the sign bit.
        const uint32_t clock = frame[e.clockAt] | frame[e.clockAt + 1] << 8 | frame[e.clockAt + 2] << 16
            | static_cast<uint32_t>(frame[e.clockAt + 3]) << 24;
        EXPECT_GE(clock, before);
        EXPECT_LE(clock, after);
        EXPECT_EQ(Bytes(frame.begin() + static_cast<long>(e.clockAt) + 4, frame.end()), tail);
    }
}

// The senders keep what the client must know: a pending leave, the last fire and
// cargo times. A trade request changes no record: the screen that made the trade notes
// the last purchase (the buy/sell panel's tests show it).
TEST_F(RequestsTest, SendersKeepTheirStateWithTheClient)
{
    // Taken before the sends, so a fire time from this test cannot lie below it. The recorder
    // starts at -1, which fails the check if the sender stores nothing.
    const int64_t before = Brisk::GetTickMs();
    const int32_t lastPurchase = player_.GetLastPurchase();
    SessionRequests::SendLeaveLocation(0, 1, 2, 1);
    // The empty braces stand for five zero values; only the fire time matters here, not the frame.
    SessionRequests::SendShipCommand(1, {});
    SessionRequests::SendCargoAction(1, 1, 0, 0);
    TradeRequests::SendTradeRequest(TradeRequests::TradeKind::Buy, 115, 1, 0);
    EXPECT_TRUE(requestClient_.leavePending);
    EXPECT_GE(requestClient_.lastFire, before);
    // Cargo time is kept in Unix seconds, unlike the fire time in ticks. The five seconds allow
    // for a slow run and still rule out the initial -1.
    EXPECT_GE(requestClient_.lastCargo, Brisk::GetUnixTime() - 5);
    EXPECT_EQ(player_.GetLastPurchase(), lastPurchase);
}

// Requests that the client may not send, or cannot send whole, leave nothing on the
// connection.
TEST_F(RequestsTest, RefusedRequestsSendNothing)
{
    // 99 is the recording client's hiddenId, the one character for which CanInspectOtherPlayer
    // answers false.
    EXPECT_FALSE(SessionRequests::SendPlayerInfoRequest(99, 0));
    // SessionShipName now answers false. It still fills in the name, so the sender has to go by
    // the answer to refuse.
    requestClient_.inSession = false;
    EXPECT_FALSE(TradeRequests::SendShipName(false));
    // A list of 256 is one more than its count byte can hold; the text of 256 characters below
    // meets the same limit in its length byte.
    EXPECT_FALSE(ColonyRequests::SendGameAction(11, 0, 0, false, 0, Bytes(256, 1)));
    EXPECT_FALSE(SessionRequests::SendBeaconText(1, std::string(256, 'x')));
    // The recording channel accepts each packet it is given, so an empty list shows that the four
    // refusals came before anything was handed over.
    EXPECT_TRUE(channel_.frames.empty());
}

// The view request: a filler code and as many filler bytes as it says, the value,
// the encoded second value, two values, and the connection's counter counting 1, 2.
TEST_F(RequestsTest, ViewRequestsCountAndEncode)
{
    // The first request has known arguments, so its fields can be compared whole. The second takes
    // none, and only a pattern in its third field is checked.
    ASSERT_TRUE(SessionRequests::SendViewRequest(1.0f, 0, 5, 6));
    ASSERT_TRUE(SessionRequests::SendMarkedViewRequest());
    ASSERT_EQ(channel_.frames.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        const Bytes& frame = channel_.frames[i];
        // 25 is the smallest size: 4 header bytes, 1 filler code, no filler and five fields of 4
        // bytes. The check comes before the first index into the frame.
        ASSERT_GE(frame.size(), 25u);
        EXPECT_EQ(frame[0] | frame[1] << 8, static_cast<int>(frame.size()));
        EXPECT_EQ(frame[2], 38);
        // Filler count: bits 2 to 6 of the code XOR 0x5C.
        const size_t fillers = ((frame[4] ^ 0x5C) >> 2) & 31;
        // The five bits allow 0 to 31 filler bytes, so a frame has 25 to 56 bytes. A code of 0x58,
        // for example, gives 0x58 XOR 0x5C = 4, and shifted right by two that is one filler byte.
        // With the size confirmed, the slice below holds exactly 20 bytes.
        ASSERT_EQ(frame.size(), 4 + 1 + fillers + 20);
        const Bytes fields(frame.begin() + 5 + static_cast<long>(fillers), frame.end());
        // The counter is the last field. The recording channel adds one before it answers, so the
        // first request carries 1 and the second 2.
        EXPECT_EQ(Bytes(fields.end() - 4, fields.end()), U32(i + 1));
        if (i == 0) {
            // (0 * multiplier + 0x1C3A5E77) XOR 0x93C5A2E1
            const Bytes expected = Frame(0, {kOne, U32(0x8FFFFC96), U32(5), U32(6), U32(1)});
            // Frame is used only to join the fields, so its four header bytes are skipped.
            EXPECT_EQ(fields, Bytes(expected.begin() + 4, expected.end()));
        } else {
            // The third field starts at byte 8, after the float value and the encoded one.
            const uint32_t third = fields[8] | fields[9] << 8 | fields[10] << 16 | static_cast<uint32_t>(fields[11]) << 24;
            // The mask keeps the top four and the lowest four bits, which have to be A and 5. The
            // 24 bits between them may be anything: 0xA1234565 passes.
            EXPECT_EQ(third & 0xF000000F, 0xA0000005u);
        }
    }
    // Decoding has to undo the encoding for a value other than the 0 checked above, where the
    // multiplier drops out.
    EXPECT_EQ(RequestCoding::DecodeViewValue(RequestCoding::EncodeViewValue(123456789)), 123456789u);
}

// Without a connection nothing is sent and the caller hears so.
TEST(RequestsWithoutConnectionTest, RequestsAreNotSent)
{
    // A plain TEST without the fixture, so no recording channel is installed while these calls
    // run.
    EXPECT_FALSE(SessionRequests::SendEnterGame());
    EXPECT_FALSE(SessionRequests::SendViewRequest(0.0f, 0, 0, 0));
    EXPECT_FALSE(TradeRequests::SendBankTransaction(TradeRequests::BankOperation::Withdraw, 5));
}

// Over a real connection with send scrambling on: the server, unscrambling with the
// same key, reads the request as laid out, and a masked monthly-rankings request
// arrives as type 117.
TEST(RequestsOverConnectionTest, ServerReadsScrambledRequests)
{
    TestServers::GameServer server;
    // Port 0 asks the system for a free port; ConnectOverLoopback reads the chosen one back from
    // the server.
    ASSERT_TRUE(server.Listen(0));
    TestGameClient client;
    ASSERT_TRUE(ConnectOverLoopback(server, client));
    ClientServerTCPSocket& connection = *client.connection;
    const uint16_t key = 0x5A3C;
    // The server's end is switched before the client's, and before anything is sent. Both have to
    // use the same key from the first request on, or the server would read scrambled bytes.
    ASSERT_TRUE(server.Perform(0, {{TestServers::ScriptAction::Kind::UnscrambleIn, 0, {}, key}}));
    client.keys.sendKey = key;
    client.keys.sendScrambling = true;

    GameConnectionChannel channel(connection);
    // Puts the real connection's channel in the slot until the end of the test, so the senders
    // below need no channel argument.
    Brisk::ScopedService<RequestChannel> installed(channel);
    ASSERT_TRUE(TradeRequests::SendBankTransaction(TradeRequests::BankOperation::Withdraw, 1000));
    ASSERT_TRUE(CommunityRequests::SendRankingsRequest(true));
    ASSERT_TRUE(SessionRequests::SendViewRequest(2.0f, 12345, 5, 6));
    ASSERT_TRUE(SessionRequests::SendViewRequest(2.0f, 12345, 5, 6));
    // Sending does not mean arrival: the server has to be polled until it has taken in all four
    // requests, and only then is the list read.
    ASSERT_TRUE(NetTestWait([&] { return server.RequestCount() == 4; }, [&] { server.Poll(); }));
    const std::vector<TestServers::ReceivedMessage> received = server.Received();
    EXPECT_EQ(received[0].type, 26);
    // A withdrawal has 1 as its first byte where the table's deposit has 0. The amount 1000 is
    // 0x3E8, so its bytes are E8, 3, 0, 0.
    EXPECT_EQ(received[0].body, B({1, 0xE8, 3, 0, 0}));
    EXPECT_EQ(received[1].type, 117);
    EXPECT_TRUE(received[1].body.empty());
    // The server takes the view request apart with the shared codes; the counter is
    // the connection's own.
    for (uint32_t i = 0; i < 2; ++i) {
        // The view requests were sent third and fourth, after the bank and rankings requests, so
        // they are at 2 and 3.
        const TestServers::ReceivedMessage& view = received[2 + i];
        ASSERT_EQ(view.type, 38);
        PacketReader reader(view.body.data(), view.body.size());
        uint8_t code = 0;
        std::vector<uint8_t> filler;
        float value = 0.0f;
        uint32_t encoded = 0, third = 0, fourth = 0, number = 0;
        // The reads have to follow the layout: the code first, since it tells how many filler
        // bytes to pass before the value starts.
        reader.ReadU8(code);
        const int fillers = RequestCoding::FillerCount(code);
        // With a count of 0 there is nothing to pass over and the value follows the code directly.
        if (fillers > 0)
            reader.ReadByteVector(filler, static_cast<size_t>(fillers));
        reader.ReadFloat(value);
        reader.ReadU32(encoded);
        reader.ReadU32(third);
        reader.ReadU32(fourth);
        reader.ReadU32(number);
        ASSERT_FALSE(reader.Failed());
        // Together with the check above this shows that the fields fill the body exactly, with no
        // byte left over and none lacking.
        EXPECT_EQ(reader.Remaining(), 0u);
        EXPECT_EQ(value, 2.0f);
        EXPECT_EQ(RequestCoding::DecodeViewValue(encoded), 12345u);
        EXPECT_EQ(third, 5u);
        EXPECT_EQ(fourth, 6u);
        // A new connection's counter gives 1 and then 2, although the two requests were sent with
        // the same arguments.
        EXPECT_EQ(number, i + 1);
    }
}


// The same request in two forms, one that looks up the installed channel and one that is given a
// channel. Both have to be written with equal arguments, because the test compares the resulting
// messages with each other and not with expected bytes.
struct OverloadCase {
    const char* name;
    std::function<bool()> throughInstalled;
    std::function<bool(RequestChannel&)> throughChannel;
};

std::vector<OverloadCase> OverloadCases()
{
    using namespace TradeRequests;
    // These two arrays are captured by copy in the rows that use them, since those functions run
    // after this one has returned.
    const std::array<std::string, 8> fields {"a", "b", "c", "d", "e", "f", "g", "h"};
    const std::array<uint32_t, 7> colours {1, 2, 3, 4, 5, 6, 7};
    return {
        {"trade", [] { return SendTradeRequest(TradeKind::Haggle, 0x0102, -1, 3); },
         [](RequestChannel& c) { return SendTradeRequest(c, TradeKind::Haggle, 0x0102, -1, 3); }},
        {"bank", [] { return SendBankTransaction(BankOperation::Deposit, 1000); },
         [](RequestChannel& c) { return SendBankTransaction(c, BankOperation::Deposit, 1000); }},
        {"police", [] { return SendPoliceRequest(2, 9); }, [](RequestChannel& c) { return SendPoliceRequest(c, 2, 9); }},
        {"police with two values", [] { return SendPoliceRequest(3, 9, 10); },
         [](RequestChannel& c) { return SendPoliceRequest(c, 3, 9, 10); }},
        {"bounty", [] { return SendBounty(4, 500, 1, "Rigel"); }, [](RequestChannel& c) { return SendBounty(c, 4, 500, 1, "Rigel"); }},
        {"trade offer", [] { return SendTradeOffer(2, 3, 4, 5, "x"); },
         [](RequestChannel& c) { return SendTradeOffer(c, 2, 3, 4, 5, "x"); }},
        {"trade cancel", [] { return SendTradeCancel(); }, [](RequestChannel& c) { return SendTradeCancel(c); }},
        {"lounge", [] { return SendLoungeRequest(4, 100, 2); }, [](RequestChannel& c) { return SendLoungeRequest(c, 4, 100, 2); }},
        {"holdings", [] { return SendHoldingsRequest(3); }, [](RequestChannel& c) { return SendHoldingsRequest(c, 3); }},
        {"token purchase", [=] { return SendTokenPurchase(20, fields, true, "ab1x", 1); },
         [=](RequestChannel& c) { return SendTokenPurchase(c, 20, fields, true, "ab1x", 1); }},
        {"game action", [] { return ColonyRequests::SendGameAction(10, 1, 2, true, 3, B({7, 8, 9})); },
         [](RequestChannel& c) { return ColonyRequests::SendGameAction(c, 10, 1, 2, true, 3, B({7, 8, 9})); }},
        {"system note", [] { return ColonyRequests::SendSystemNote(3, "ore"); },
         [](RequestChannel& c) { return ColonyRequests::SendSystemNote(c, 3, "ore"); }},
        {"chat line", [] { return CommunityRequests::SendChatLine(2, 0, 0, "/spectate"); },
         [](RequestChannel& c) { return CommunityRequests::SendChatLine(c, 2, 0, 0, "/spectate"); }},
        {"corporation request", [] { return CommunityRequests::SendCorpRequest(1, "Guild", "pw", 1, 2, 3); },
         [](RequestChannel& c) { return CommunityRequests::SendCorpRequest(c, 1, "Guild", "pw", 1, 2, 3); }},
        {"corporation text", [] { return CommunityRequests::SendCorpText(4, 7, 8, "motd"); },
         [](RequestChannel& c) { return CommunityRequests::SendCorpText(c, 4, 7, 8, "motd"); }},
        {"mail", [] { return CommunityRequests::SendMail(false, "Bob", "Hi", "text"); },
         [](RequestChannel& c) { return CommunityRequests::SendMail(c, false, "Bob", "Hi", "text"); }},
        {"mission inquiry", [] { return CommunityRequests::SendMissionInquiry(-1); },
         [](RequestChannel& c) { return CommunityRequests::SendMissionInquiry(c, -1); }},
        {"monthly rankings", [] { return CommunityRequests::SendRankingsRequest(true); },
         [](RequestChannel& c) { return CommunityRequests::SendRankingsRequest(c, true); }},
        {"colour choice", [=] { return CommunityRequests::SendColorChoice(colours); },
         [=](RequestChannel& c) { return CommunityRequests::SendColorChoice(c, colours); }},
    };
}

// Each request sent through a channel the caller holds reaches the server as the same
// message as the one sent through the installed channel; with neither nothing is sent.
TEST(RequestsOverConnectionTest, ARequestThroughAHeldChannelIsTheOneThroughTheInstalledChannel)
{
    TestServers::GameServer server;
    ASSERT_TRUE(server.Listen(0));
    TestGameClient client;
    ASSERT_TRUE(ConnectOverLoopback(server, client));
    ClientServerTCPSocket& connection = *client.connection;
    // Constructed but deliberately not installed: the first loop needs the slot to be empty.
    GameConnectionChannel channel(connection);

    const std::vector<OverloadCase> cases = OverloadCases();
    for (const OverloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With no channel in the slot the call has to answer false. It also must not reach the
        // server, or the message count below would not come out.
        EXPECT_FALSE(c.throughInstalled()) << "no channel installed";
    }
    size_t expected = 0;
    for (const OverloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs while the slot is still empty, so a true answer shows that the request went through
        // the argument and not through the slot.
        ASSERT_TRUE(c.throughChannel(channel));
        {
            // Installed for this one call only. At the end of the block the slot is given up, so
            // the next case's held send again runs without it.
            Brisk::ScopedService<RequestChannel> installed(channel);
            ASSERT_TRUE(c.throughInstalled());
        }
        // One message through the held channel and one through the slot.
        expected += 2;
    }
    // The wait asks for equality, so a message too many is caught as well as one that never
    // arrives.
    ASSERT_TRUE(NetTestWait([&] { return server.RequestCount() == expected; }, [&] { server.Poll(); }));
    const std::vector<TestServers::ReceivedMessage> received = server.Received();
    // Fatal on a mismatch, since the loop below indexes up to the last pair.
    ASSERT_EQ(received.size(), expected);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Messages arrive in the order sent, so case i has its held send at 2 * i and its
        // installed one right after: the bank row, case 1, is at 2 and 3.
        EXPECT_EQ(received[2 * i].type, received[2 * i + 1].type);
        EXPECT_EQ(received[2 * i].body, received[2 * i + 1].body);
    }
}

}  // namespace
