// The login-server connection over real loopback sockets against the local login
// server: the log-in and new-account requests as the server decodes them, and every
// reply the client takes, delivered one byte per write, reaching the client object.
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/core/CRand.h"
#include "net/BuildPacket.h"
#include "net/LoginCoding.h"
#include "tests/client/LoginMessages.h"
#include "tests/client/RecordingFrontEndClient.h"
#include "tests/game/PacketFixture.h"
#include "tests/support/TempDir.h"
#include "tools/servers/LoginServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace FileLoginConnectionTest {
namespace {

using ClientTest::RecordingFrontEndClient;
using TestServers::LoginServer;
using TestServers::ScriptAction;

constexpr uint32_t kBuildValue = 0xC0FFEE42;
constexpr uint32_t kMachineId = 0x8899AABB;

// A compressed action differs just in its kind: the body is given uncompressed either way, and the
// server does the packing.
ScriptAction Send(uint16_t type, std::vector<uint8_t> body, bool compressed = false)
{
    ScriptAction action;
    action.kind = compressed ? ScriptAction::Kind::SendCompressed : ScriptAction::Kind::Send;
    action.type = type;
    action.body = std::move(body);
    return action;
}

using ClientTest::AccountBody;
using ClientTest::AddGalaxy;
using ClientTest::GalaxyListBody;

// Both ends on this thread: the client's connection and the login server, which
// delivers what it sends one byte per write.
class LoginConnectionTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which LocalPort then reports. The connection counts
    // as made when the client's side has succeeded and the server has also accepted it, since both
    // are driven from this thread.
    void SetUp() override
    {
        server_.SetTrickle(true);
        ASSERT_TRUE(server_.Listen(0));
        ASSERT_TRUE(WaitFor([&] { return socket_.Connect("127.0.0.1", server_.LocalPort(), false) && server_.ConnectionCount() == 1; }));
    }

    // Drives both ends by turns until the condition holds or 20 seconds pass. Nothing moves
    // between client and server outside this loop, so a test must come through here before it
    // looks at results. The condition is tested after each round, so at least one round runs.
    bool WaitFor(const std::function<bool()>& condition)
    {
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); std::chrono::steady_clock::now() < deadline;) {
            server_.Poll();
            socket_.Receive();
            if (condition())
                return true;
        }
        return false;
    }

    // Sends the messages and waits until the client took every byte of them and one
    // last message 2, which marks the end.
    void Deliver(std::vector<ScriptAction> actions)
    {
        // Message 2 makes the client log "login ok". TCP keeps the order, so once that line is
        // last, the messages before it have been dealt with. The line is then removed, leaving the
        // log with what the tested messages caused and keeping the next call from taking an old
        // marker for its own.
        actions.push_back(Send(2, {0}));
        ASSERT_TRUE(server_.Perform(0, actions));
        ASSERT_TRUE(WaitFor([&] { return !client_.log.empty() && client_.log.back() == "login ok"; }));
        client_.log.pop_back();
    }

    LoginServer server_;
    WharfholdTCPSocket socket_{kBuildValue};
    RecordingFrontEndClient client_;
};

TEST_F(LoginConnectionTest, LoginRequestHasItsLengthAndUnmasksToMachineAndBuild)
{
    EXPECT_FALSE(socket_.LoginSent());
    ASSERT_TRUE(socket_.SendLogin("Vexa", "hunter22", kMachineId));
    EXPECT_TRUE(socket_.LoginSent());
    ASSERT_TRUE(WaitFor([&] { return !server_.Logins().empty(); }));

    const LoginServer::LoginRequest request = server_.Logins().front();
    // A 4-byte header, each text with a length byte in front, and three 32-bit fields: 4 + 5 + 9 +
    // 12 = 30 bytes.
    EXPECT_EQ(request.frameLength, 4u + (1 + 4) + (1 + 8) + 12);
    ASSERT_TRUE(request.decoded);
    EXPECT_EQ(request.name, "Vexa");
    EXPECT_EQ(request.password, "hunter22");
    EXPECT_EQ(request.fields.machineId, kMachineId);
    EXPECT_EQ(request.fields.buildValue, kBuildValue);
    // The test does not supply the key, so it can check just the upper limit.
    EXPECT_LE(request.fields.key, LoginCoding::kLoginKeyBits);
}

TEST_F(LoginConnectionTest, NewAccountRequestIs512BytesAndDecodes)
{
    uint32_t wordA = 0, wordB = 0;
    // Spreads the machine id over two words with the help of random numbers. The words differ from
    // run to run, so the check below turns them back into the id and compares that.
    LoginCoding::MakeMachineWords(kMachineId, Brisk::SharedCRand(), wordA, wordB);
    ASSERT_TRUE(socket_.SendNewAccount("Vexa", "hunter22", "vexa@example.org", wordA, wordB));
    // A request too long for its frame is not sent at all.
    EXPECT_FALSE(socket_.SendNewAccount(std::string(200, 'n'), std::string(200, 'p'), "x@example.org", wordA, wordB));
    ASSERT_TRUE(WaitFor([&] { return !server_.NewAccounts().empty(); }));

    const LoginServer::NewAccountRequest request = server_.NewAccounts().front();
    // The frame has one fixed size, whatever the length of the three texts.
    EXPECT_EQ(request.frameLength, LoginCoding::kNewAccountFrameSize);
    ASSERT_TRUE(request.decoded);
    EXPECT_EQ(request.email, "vexa@example.org");
    EXPECT_EQ(request.fields.wordA, wordA);
    EXPECT_EQ(request.fields.wordB, wordB);
    EXPECT_EQ(request.fields.buildValue, kBuildValue);
    EXPECT_EQ(LoginCoding::MachineIdFromWords(request.fields.wordA, request.fields.wordB), kMachineId);
    // Only one request arrived: the long one never left.
    for (int i = 0; i < 50; ++i)
        WaitFor([] { return true; });
    // WaitFor with a condition that is true at once runs a single round, so the loop above gave a
    // stray second request fifty rounds to turn up.
    EXPECT_EQ(server_.NewAccounts().size(), 1u);
}

TEST_F(LoginConnectionTest, GalaxyRequestCarriesItsValue)
{
    ASSERT_TRUE(socket_.SendGalaxyListRefresh(WharfholdTCPSocket::kGalaxyListRequest));
    ASSERT_TRUE(WaitFor([&] { return server_.RequestCount() == 1; }));
    const TestServers::ReceivedMessage request = server_.Received().front();
    EXPECT_EQ(request.type, 40);
    // The value travels as a 32-bit little-endian number: FF FF 00 00 is 65535.
    EXPECT_EQ(request.body, (std::vector<uint8_t>{0xFF, 0xFF, 0, 0}));
}

TEST_F(LoginConnectionTest, ShortRepliesReachTheClientObject)
{
    // One reply and the log lines it must leave. An empty list of calls means the client object
    // hears nothing of it.
    struct Case {
        uint16_t type;
        std::vector<uint8_t> body;
        std::vector<std::string> calls;
    };
    // Message 7 carries the text before the number, while the log line puts the number first. Its
    // cut form ends after the text, and even the text that did arrive must not be passed on.
    const std::vector<Case> cases = {
        {1, {3}, {"login failed 3"}},
        {6, {}, {"account created"}},
        {7, GameTest::Body([](BuildPacket& p) { p.AddString("Name taken"); p.AddU32(6); }), {"account refused 6 Name taken"}},
        // Read and dropped: nothing reaches the client.
        {15, GameTest::Body([](BuildPacket& p) { p.AddU8(1); p.AddString("a"); p.AddString("b"); }), {}},
        {19, {4}, {}},
        // Cut short: dropped.
        {1, {}, {}},
        {7, GameTest::Body([](BuildPacket& p) { p.AddString("Name taken"); }), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        client_.log.clear();
        Deliver({Send(c.type, c.body)});
        EXPECT_EQ(client_.log, c.calls);
    }
}

TEST_F(LoginConnectionTest, IgnoredTypesAreNotRead)
{
    std::vector<ScriptAction> actions;
    // Each message has three bytes of body that the client has no use for. It still has to step
    // over exactly those bytes, or the closing message 2 in Deliver would not be recognised.
    for (uint16_t type : {0, 4, 5, 8, 9, 10, 11, 12, 13, 14, 16, 17, 20, 40, 0x7FFF})
        actions.push_back(Send(type, {1, 2, 3}));
    Deliver(actions);
    EXPECT_TRUE(client_.log.empty());
}

TEST_F(LoginConnectionTest, CompressedGalaxyListFillsTheListWindow)
{
    // The entry of kind 2 lands in neither list but is still counted: count is 4 and the players
    // are 120 + 30 + 7 + 3 = 160. Its fields have to be read past correctly for Cygnus after it to
    // come out right.
    Deliver({Send(3, GalaxyListBody({{0, "Andromeda", 120}, {1, "Blitz One", 30}, {2, "Other", 7}, {0, "Cygnus", 3}}), true)});
    EXPECT_EQ(client_.log, (std::vector<std::string>{"open galaxy list"}));
    const ClientTest::RecordingGalaxyList& list = client_.list;
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.playersOnline, 160);
    EXPECT_EQ(list.refreshes, 1);
    ASSERT_EQ(list.regular.size(), 2u);
    ASSERT_EQ(list.blitz.size(), 1u);

    // The expected values are those AddGalaxy writes for kind 0, such as port 7001 + 0 and id 40 +
    // 0. The 999 it writes between the corporation size and the age is checked nowhere.
    const GalaxyRecord& regular = list.regular[0];
    EXPECT_EQ(regular.name, "Andromeda");
    EXPECT_EQ(regular.hostAddress, "10.0.0.1");
    EXPECT_EQ(regular.port, 7001);
    EXPECT_EQ(regular.npcCount, 30);
    EXPECT_EQ(regular.fuelTime, 90);
    EXPECT_EQ(regular.corporationSizeMaximum, 6);
    EXPECT_EQ(regular.age, 86400);
    EXPECT_EQ(regular.topPlayerName, "Vega");
    EXPECT_EQ(regular.topCorporationScore, 7000);
    EXPECT_EQ(regular.extraValue, 11);
    EXPECT_EQ(regular.colonyGrowth, 3);
    EXPECT_EQ(regular.tourneyPointCost, 25);
    // Sent as 0xFFFFFFFF and read as a signed number.
    EXPECT_EQ(regular.length, -1);
    EXPECT_EQ(regular.galaxyId, 40);
    EXPECT_EQ(regular.description, "A galaxy of Andromeda");
    EXPECT_EQ(regular.accessValue, 1);
    EXPECT_FALSE(regular.rebangFlag);
    EXPECT_EQ(list.regular[1].name, "Cygnus");

    // A blitz galaxy keeps its season and leaves the regular-only fields as they were.
    const GalaxyRecord& blitz = list.blitz[0];
    // AddGalaxy writes 30, 90 and 3 into these fields for a blitz galaxy too, so the comparison
    // with a fresh record shows that the client reads them without storing them.
    const GalaxyRecord defaults;
    EXPECT_EQ(blitz.name, "Blitz One");
    EXPECT_EQ(blitz.npcCount, defaults.npcCount);
    EXPECT_EQ(blitz.fuelTime, defaults.fuelTime);
    EXPECT_EQ(blitz.colonyGrowth, defaults.colonyGrowth);
    EXPECT_EQ(blitz.galaxyId, 41);
    EXPECT_EQ(blitz.blitzState, 5);
    EXPECT_EQ(blitz.seasonStart, 1700000000);
    EXPECT_EQ(blitz.seasonLength, 604800);
}

TEST_F(LoginConnectionTest, EmptyAndRepeatedGalaxyLists)
{
    // A list of no galaxies is still a full answer: the window is refreshed once, with both totals
    // at 0.
    Deliver({Send(3, GalaxyListBody({}), true)});
    EXPECT_EQ(client_.list.count, 0);
    EXPECT_EQ(client_.list.playersOnline, 0);
    EXPECT_TRUE(client_.list.regular.empty());
    EXPECT_EQ(client_.list.refreshes, 1);

    // A second list replaces the first in both lists.
    Deliver({Send(3, GalaxyListBody({{0, "Andromeda", 1}, {1, "Blitz One", 2}}), true)});
    // Sent uncompressed this time, so message 3 has to be accepted in both forms. The total is 5
    // and not 8, as the earlier 3 players are not carried over.
    Deliver({Send(3, GalaxyListBody({{0, "Cygnus", 5}}))});
    ASSERT_EQ(client_.list.regular.size(), 1u);
    EXPECT_EQ(client_.list.regular[0].name, "Cygnus");
    EXPECT_TRUE(client_.list.blitz.empty());
    EXPECT_EQ(client_.list.playersOnline, 5);

    // Without a list window the message is dropped after asking for one.
    client_.listWindowAllowed = false;
    client_.log.clear();
    Deliver({Send(3, GalaxyListBody({{0, "Draco", 9}}))});
    EXPECT_EQ(client_.log, (std::vector<std::string>{"open galaxy list"}));
    // Still the total of the previous list; the 9 players of Draco were not stored.
    EXPECT_EQ(client_.list.playersOnline, 5);
}

TEST_F(LoginConnectionTest, AccountDataFillsTheAccountRecord)
{
    // The message holds texts 3 to 13. Texts 1, 2 and 14 are not part of it, so the values set
    // here must survive.
    client_.account.texts[0] = "kept 1";
    client_.account.texts[1] = "kept 2";
    client_.account.laterTexts[2] = "kept 14";
    // Five old flags against the three that arrive: the list has to be replaced and not added to.
    client_.account.flags = {1, 2, 3, 4, 5};
    Deliver({Send(18, AccountBody())});
    const AccountInfo& account = client_.account;
    EXPECT_EQ(account.texts[0], "kept 1");
    EXPECT_EQ(account.texts[1], "kept 2");
    // Text numbers start at 1 and the array at 0, so text 3 is found in texts[2]. Texts 12 and 13
    // go on in laterTexts from index 0.
    for (int i = 3; i <= 11; ++i)
        EXPECT_EQ(account.texts[static_cast<size_t>(i - 1)], "text " + std::to_string(i));
    EXPECT_EQ(account.laterTexts[0], "text 12");
    EXPECT_EQ(account.laterTexts[1], "text 13");
    EXPECT_EQ(account.laterTexts[2], "kept 14");
    EXPECT_EQ(account.status, AccountInfo::kBannedStatus);
    EXPECT_EQ(account.tourneyPoints, 150);
    EXPECT_EQ(account.creationTime, 1600000000);
    EXPECT_EQ(account.pointsAchieved, 4200);
    EXPECT_EQ(account.flags, (std::vector<int32_t>{44, 7, -1}));
    EXPECT_TRUE(account.HasFlag(AccountInfo::kTeacherFlag));

    // Without an account the message is only noted in "debug.log".
    client_.withAccount = false;
    // A fresh folder, so the line found in "debug.log" can come just from the delivery below.
    const KvTest::TempDir folder(true);
    Deliver({Send(18, AccountBody())});
    EXPECT_NE(KvTest::ReadFile("debug.log").find("]: Modify Account packet sent when no account logged in.\n"), std::string::npos);
}

TEST_F(LoginConnectionTest, DamagedCompressedMessageIsDroppedAndTheConnectionGoesOn)
{
    // The flag is set in the type itself and the action is a plain Send, so the server passes
    // these bytes on as they are and does not compress them.
    ScriptAction damaged = Send(3 | WharfholdTCPSocket::kCompressedFlag, {0x40, 0x00, 0x78, 0x9C, 0x01, 0x02, 0x03});
    // The reply sent after the damaged message shows that the client dropped that message alone
    // and found the start of the next one.
    Deliver({damaged, Send(1, {2})});
    EXPECT_EQ(client_.log, (std::vector<std::string>{"login failed 2"}));
    EXPECT_TRUE(socket_.IsConnected());
}

TEST_F(LoginConnectionTest, CompressedMessageCutInsideItsSizeIsDropped)
{
    // A single byte, too short for the size that opens a compressed body.
    ScriptAction cut = Send(3 | WharfholdTCPSocket::kCompressedFlag, {0x40});
    Deliver({cut, Send(1, {2})});
    EXPECT_EQ(client_.log, (std::vector<std::string>{"login failed 2"}));
    EXPECT_TRUE(socket_.IsConnected());
}

// The client's connection with its received bytes handed in directly.
class FedSocket : public WharfholdTCPSocket {
public:
    FedSocket() : WharfholdTCPSocket(kBuildValue) {}
    // Wraps the body in a correct frame of its own length, so a shortened body reaches the
    // message's reader as a complete frame with too little inside. Finish has to come before Data
    // and Size are used.
    void Feed(uint16_t type, const std::vector<uint8_t>& body)
    {
        BuildPacket packet(type, PacketForm::Plain);
        packet.AddBytes(body);
        packet.Finish();
        ProcessReceived(packet.Data(), packet.Size());
    }
};

TEST(LoginMessagesTest, EveryCutOfTheLongMessagesIsDroppedWhole)
{
    RecordingFrontEndClient client;
    client.account.texts[2] = "before";
    client.account.flags = {9};
    // The empty log covers message 3 as well: asking for the list window would log "open galaxy
    // list", so a cut list must be refused before that. For message 18 the old text and flag show
    // that no field was filled in part.
    auto expectUntouched = [&] {
        EXPECT_TRUE(client.log.empty());
        EXPECT_EQ(client.account.texts[2], "before");
        EXPECT_EQ(client.account.flags, std::vector<int32_t>{9});
    };

    const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> whole = {
        {3, GalaxyListBody({{0, "Andromeda", 120}, {1, "Blitz One", 30}, {2, "Other", 7}})},
        {18, AccountBody()},
    };
    FedSocket socket;
    for (const auto& [type, body] : whole) {
        // Stops one byte short of the full body, so the whole message is not fed here. The same
        // socket takes all the cuts in turn, so none may leave anything behind that disturbs the
        // next.
        for (size_t length = 0; length < body.size(); ++length) {
            SCOPED_TRACE(testing::Message() << "type " << type << " cut at " << length);
            socket.Feed(type, std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length)));
            expectUntouched();
        }
    }

    // Counts that the bytes left cannot hold.
    std::vector<uint8_t> flagsGone = AccountBody();
    // Removes the three 4-byte flags but leaves their count of 3 in place.
    flagsGone.resize(flagsGone.size() - 12);
    // The second list promises two galaxies and holds one that is complete. That one must not
    // reach the client either, so the whole message has to be read before anything is passed on.
    const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> lying = {
        {3, GameTest::Body([](BuildPacket& p) { p.AddU32(0xFFFFFFFF); })},
        {3, GameTest::Body([](BuildPacket& p) { p.AddU32(2); AddGalaxy(p, {0, "Andromeda", 1}); })},
        {18, flagsGone},
    };
    for (const auto& [type, body] : lying) {
        SCOPED_TRACE(type);
        socket.Feed(type, body);
        expectUntouched();
    }

    // The whole message, for contrast, does reach the client.
    socket.Feed(18, AccountBody());
    // Shows that the refusals above came from the damage, and that the same socket still works
    // after them.
    EXPECT_EQ(client.account.texts[2], "text 3");
}

}  // namespace

}  // namespace FileLoginConnectionTest
