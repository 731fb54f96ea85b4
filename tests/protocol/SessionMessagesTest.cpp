/*
 * Feeds encoded server messages to the session handlers and compares what they tell the client,
 * session, game and channel with expected log lines. Samples() is the shared table of messages,
 * dispatched whole, cut short and with no receivers installed. The recorders write into one log,
 * so the order of calls across them is checked too, and Dispatch returns just the lines of the
 * message it was given. Other tests look at state beyond the log: scrambling keys, the global
 * galaxy, request bytes in channel_.sent, and files from asset downloads, where a lookup must come
 * before the start and its chunks.
 */
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "net/MessageDispatcher.h"
#include "net/RequestCoding.h"
#include "net/Scrambling.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/WatchClient.h"
#include "tests/game/PacketFixture.h"
#include "tests/protocol/HandlerFixture.h"
#include "tests/protocol/SessionRoles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace FileSessionMessagesTest {
namespace {

using GameTest::Body;
using ProtocolTest::Log;

using Sample = ProtocolTest::MessageSample;

// Writes the same complete body whatever the result, so a refusal sample differs from the accepted
// one in its first byte alone. The values are distinct so that a swapped field shows up in the
// log: 1300, 42 and 5000 come back in the accept line, 42 and 5000 again in the udp line, and 9 in
// "logged in 9".
void AddLoginReply(BuildPacket& p, uint8_t result)
{
    p.AddU8(result);
    p.AddString("Andromeda");
    p.AddU32(1300);
    p.AddU32(42);
    p.AddU32(5000);
    p.AddU32(9);
    p.AddU8(0);
    // Seed of the send key; the receive seed 0x2222 follows after three single bytes. The two
    // differ so that a handler mixing up the directions fails the key checks.
    p.AddU16(0x1111);
    p.AddU8(0);
    p.AddU8(0);
    p.AddU8(0);
    p.AddU16(0x2222);
    p.AddU8(0);
    p.AddBool(true);
}

const std::string kCreated = "create text ~{yellow}~Character successfully created. Downloading galaxy data...";

// Builds the table afresh on each call. The helper lambdas return writers that run later, after
// the helper's own parameters are gone, which is why they capture by value.
std::vector<Sample> Samples()
{
    auto u8 = [](uint8_t value) { return [=](BuildPacket& p) { p.AddU8(value); }; };
    auto u32 = [](uint32_t value) { return [=](BuildPacket& p) { p.AddU32(value); }; };
    auto create = [](uint8_t result, uint32_t value) {
        return [=](BuildPacket& p) {
            p.AddU8(result);
            p.AddU32(value);
        };
    };
    // The text and the trailing number 3 are the same for all mode samples; they reach the log
    // only for mode 0, while mode 1 logs "spectate none" and mode 2 just the "who" line.
    auto mode = [](uint32_t objectId, uint32_t mode) {
        return [=](BuildPacket& p) {
            p.AddU32(objectId);
            p.AddU32(mode);
            p.AddString("Watching");
            p.AddU32(3);
        };
    };
    // Sub-kind 0 carries two counted id lists, here {4, 5} and {6}, then the values 11 and b and a
    // flag. The counts decide where the later fields start, so a miscounted list would spoil
    // "account 11 12 on".
    auto lists = [](uint32_t b) {
        return [=](BuildPacket& p) {
            p.AddU8(0);
            p.AddU32(2);
            p.AddU32(4);
            p.AddU32(5);
            p.AddU32(1);
            p.AddU32(6);
            p.AddU32(11);
            p.AddU32(b);
            p.AddBool(true);
        };
    };
    auto bools = [](bool a, bool b) {
        return [=](BuildPacket& p) {
            p.AddBool(a);
            p.AddBool(b);
        };
    };
    // Each row gives a name, the message type, the body writer and the expected log; an empty log
    // means the message must have no recorded effect. Signedness matters in the expected text:
    // 0xFFFFFFFF appears as -1 in types 3 and 62, whereas object id 0xE0000003 in type 73 stays
    // unsigned as 3758096387.
    return {
        {"log-in accepted", 1, [](BuildPacket& p) { AddLoginReply(p, 0); },
         {kCreated, "accept Andromeda 1300 42 5000 on", "udp 5000 hello 42", "send 38", "logged in 9", "send 1", "send 12"}},
        {"name taken", 1, [](BuildPacket& p) { AddLoginReply(p, 2); }, {"create text That character name is already taken."}},
        {"too young", 1, [](BuildPacket& p) { AddLoginReply(p, 24); },
         {"create text Sorry, your account is not old enough to play here."}},
        {"unknown account", 2, u8(0), {"galaxy list Username or password not recognized."}},
        {"banned", 2, u8(2), {"galaxy list You have been banned."}},
        {"wait", 2, u8(3), {"galaxy list You must wait a moment before logging back in."}},
        {"back to log-in", 2, u8(4), {"back to log-in"}},
        {"other refusal", 2, u8(9), {}},
        {"create", 3, create(0, 5), {"create value 5", "open creation 5"}},
        {"store", 3, create(1, 0), {"create value 0", "open store", "connect button"}},
        {"big bang", 3, create(2, 0),
         {"create value 0",
          "galaxy list This galaxy will bang soon and you cannot create a new character until after the big bang.",
          "connect button"}},
        {"create error", 3, create(7, 0xFFFFFFFF),
         {"create value -1", "galaxy list Could not create character, error code 14.", "connect button"}},
        {"session value", 5, u32(77), {"session value 77"}},
        {"account values", 62, lists(12), {"account 11 12 on"}},
        {"negative value of a young account", 62, lists(0xFFFFFFFF), {"account 11 -1 on"}},
        {"other sub-kind", 62, u8(1), {}},
        {"view mode", 68, [](BuildPacket&) {}, {"view mode flag", "view mode 1"}},
        {"no effect", 71, u32(5), {}},
        {"spectate", 73, mode(99, 0), {"who 99 0", "spectate 99 3", "indicator 5 on Watching"}},
        {"spectate the ball", 73, mode(0xE0000003, 0), {"who 3758096387 0", "spectate 4242 3", "indicator 5 on Watching"}},
        {"stop spectating", 73, mode(99, 1), {"who 99 1", "spectate none", "indicator 5 off"}},
        {"other mode", 73, mode(99, 2), {"who 99 2"}},
        {"ping sample", 82,
         [](BuildPacket& p) {
             p.AddU8(0);
             // The stamp is read from the running clock when the body is built, so the time
             // elapsed until dispatch varies between runs. The expected line therefore holds only
             // the fixed 6 from the next field.
             p.AddU32(static_cast<uint32_t>(Brisk::GetTickMs()));
             p.AddU32(6);
         },
         {"ping measured 6"}},
        {"ping request", 82,
         [](BuildPacket& p) {
             // Kind 1 asks for an answer, seen as an outgoing type 82; kind 0 above is only
             // measured and sends nothing.
             p.AddU8(1);
             p.AddU32(77);
         },
         {"send 82"}},
        {"other ping", 82,
         [](BuildPacket& p) {
             // A kind that is neither 0 nor 1 must neither be measured nor answered, even with a
             // well-formed number behind it.
             p.AddU8(2);
             p.AddU32(77);
         },
         {}},
        {"tcp movement", 83, [](BuildPacket&) {}, {"tcp movement"}},
        {"server option", 88, u8(1), {"server option on"}},
        // The client passes the spectator flag on to its session: the session is not
        // told a second time.
        {"join prompt", 96, u32(0), {"spectator on", "join prompt"}},
        {"spectator", 96, u32(1), {"spectator on"}},
        {"player", 96, u32(2), {"spectator off"}},
        {"state 7", 96, u32(7), {}},
        {"staff mode refused", 99, bools(true, true),
         {"staff off", "second option on", "indicator 4 off", "indicator 8 on"}},
        {"time request", 102, [](BuildPacket&) {}, {"energy 0", "send 101"}},
    };
}

// Every role the session handlers tell, recorded into one log.
class SessionMessagesTest : public ProtocolTest::HandlerFixture {
protected:
    // An accepted log-in leaves a global galaxy behind, which would leak into the next test. The
    // destructor body runs before the members are destroyed, so the recorders still exist while
    // the galaxy goes.
    ~SessionMessagesTest() override { DestroyClientGalaxy(); }

    ProtocolTest::RecordingSessionClient client_ {log_};
    ProtocolTest::RecordingSessionState session_ {log_};
    ProtocolTest::RecordingGameClient game_ {log_};
    ProtocolTest::RecordingSessionChannel channel_ {log_};
};

TEST_F(SessionMessagesTest, EachSampleHasItsEffect)
{
    // The accepted log-in switches scrambling on and stores keys in game_. The callback clears
    // them so that one sample's keys do not carry over to another.
    ExpectEachSampleHasItsEffect(Samples(), [&] { game_.keys = {}; });
}

// A cut message tells nobody anything it could not read whole.
TEST_F(SessionMessagesTest, TruncatedSamplesDecodeCleanly)
{
    // The last callback inspects the log of the cut messages. rfind with position 0 can match only
    // at the start of the line, so a result of 0 means the line begins with "create text".
    DispatchEveryCut(Samples(), [&] { game_.keys = {}; }, [&] {
        // Only the refusal of a creation is whole after its first byte.
        for (const std::string& line : log_)
            EXPECT_EQ(line.rfind("create text", 0), 0u) << line;
    });
}

// Without the client to pass the spectator flag on, the session takes it itself.
TEST_F(SessionMessagesTest, WithoutTheClientTheSessionTakesTheSpectateModeItself)
{
    // The installed client is kept and put back at the end. The checks in between are EXPECTs,
    // which carry on after a failure; an ASSERT would return early and skip the restore.
    WatchClient* const client = Brisk::ServiceSlot<WatchClient>::Get();
    Brisk::ServiceSlot<WatchClient>::Install(nullptr);
    // The line reads "spectate mode on" here and "spectator on" in the table, which tells the
    // session's own call from the client's. The join prompt for value 0 does not depend on the
    // client.
    EXPECT_EQ(Dispatch(96, Body([](BuildPacket& p) { p.AddU32(0); })), (Log {"spectate mode on", "join prompt"}));
    EXPECT_EQ(Dispatch(96, Body([](BuildPacket& p) { p.AddU32(2); })), (Log {"spectate mode off"}));
    Brisk::ServiceSlot<WatchClient>::Install(client);
}

TEST_F(SessionMessagesTest, LoginReplyInstallsTheSessionAfterItsViewRequest)
{
    Dispatch(1, Body([](BuildPacket& p) { AddLoginReply(p, 0); }));
    // ASSERT stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(GetClientGalaxy(), nullptr);
    EXPECT_EQ(GetClientGalaxy()->GetName(), "Andromeda");
    EXPECT_TRUE(game_.keys.sendScrambling);
    EXPECT_TRUE(game_.keys.receiveScrambling);
    EXPECT_EQ(game_.keys.sendKey, Scrambling::SendKeyFromSeed(0x1111));
    EXPECT_EQ(game_.keys.receiveKey, Scrambling::ReceiveKeyFromSeed(0x2222));

    // Three requests follow an accepted log-in, in the order the sample table gives: types 38, 1
    // and 12. The exact count also guards the indexing below.
    ASSERT_EQ(channel_.sent.size(), 3u);
    // The view request: filler code, its filler, f32, encoded u32, marked u32, u32, counter.
    const std::vector<uint8_t>& view = channel_.sent[0].body;
    // The first byte determines how much filler follows, so the body has no fixed layout and must
    // be read in order. After the filler come five four-byte fields; Remaining() at 0 proves that
    // nothing trails them.
    PacketReader reader(view.data(), view.size());
    uint8_t code = 0;
    reader.ReadU8(code);
    std::vector<uint8_t> filler;
    // No filler at all is one draw in 32: a count of 0 would make the reader take one of its own.
    if (const int fillers = RequestCoding::FillerCount(code); fillers > 0)
        reader.ReadByteVector(filler, static_cast<size_t>(fillers));
    float value = 0;
    uint32_t encoded = 0, marked = 0, other = 0, counter = 0;
    reader.ReadFloat(value);
    reader.ReadU32(encoded);
    reader.ReadU32(marked);
    reader.ReadU32(other);
    reader.ReadU32(counter);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_TRUE(RequestCoding::HasViewMarker(marked));
    // The count starts at 1 in this test and again in RequestsCarryTheirFields, so it must not run
    // on from one test to the next.
    EXPECT_EQ(counter, 1u);
    EXPECT_EQ(channel_.sent[1].body, std::vector<uint8_t> {});
    EXPECT_EQ(channel_.sent[2].body, (std::vector<uint8_t> {1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST_F(SessionMessagesTest, RequestsCarryTheirFields)
{
    // Strings start with a length byte, 3 before "Kim", and numbers go low byte first: 262144 is
    // 0x40000 and becomes 0, 0, 4, 0, while 131072 is 0x20000 and becomes 0, 0, 2, 0.
    SessionRequests::SendGameLogin("Kim", "", 262144, 131072);
    SessionRequests::SendPingAnswer(77);
    SessionRequests::SendTimeReply();
    SessionRequests::SendMarkedViewRequest();
    SessionRequests::SendMarkedViewRequest();
    ASSERT_EQ(channel_.sent.size(), 5u);
    EXPECT_EQ(channel_.sent[0].type, 0);
    EXPECT_EQ(channel_.sent[0].body,
              (std::vector<uint8_t> {3, 'K', 'i', 'm', 0, 0xD7, 0x04, 0, 0, 0, 0, 4, 0, 0, 0, 2, 0}));
    // The body has 17 bytes, so the header must account for the other 4.
    EXPECT_EQ(channel_.sent[0].body.size() + BuildPacket::kHeaderSize, 21u);
    ASSERT_EQ(channel_.sent[1].body.size(), 8u);
    // Only the first half is compared: 77 returned low byte first. The other four bytes are held
    // to their length alone.
    EXPECT_EQ(std::vector<uint8_t>(channel_.sent[1].body.begin(), channel_.sent[1].body.begin() + 4),
              (std::vector<uint8_t> {77, 0, 0, 0}));
    ASSERT_EQ(channel_.sent[2].body.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(channel_.sent[2].body.begin() + 4, channel_.sent[2].body.end()),
              (std::vector<uint8_t> {0x27, 0x1A, 0x3F, 0x6D}));
    // Entries 3 and 4 are the two view requests, whose counters must be 1 and 2, hence i - 2. The
    // filler makes the length vary, so the counter is found from the end of the body.
    for (int i : {3, 4}) {
        const std::vector<uint8_t>& body = channel_.sent[static_cast<size_t>(i)].body;
        ASSERT_GE(body.size(), 4u);
        // A byte is promoted to int before shifting. Up to 16 bits that fits, but a top byte of
        // 0x80 or more shifted by 24 would not fit a signed int, so that byte is cast to unsigned
        // first.
        const uint32_t counter = body[body.size() - 4] | body[body.size() - 3] << 8 | body[body.size() - 2] << 16
            | static_cast<uint32_t>(body[body.size() - 1]) << 24;
        EXPECT_EQ(counter, static_cast<uint32_t>(i - 2));
        // One code byte, the filler it announces, and five fields of four bytes.
        EXPECT_EQ(body.size(), 1 + RequestCoding::FillerCount(body[0]) + 20);
    }
}

TEST_F(SessionMessagesTest, ModeAndAccountValuesFollowTheClient)
{
    // With this age the value -1 also brings "monthly on"; the young account in the sample table
    // gets the account line alone. The body also covers an empty second list, whose count of 0 is
    // followed directly by the value 11.
    client_.accountAge = 6000000;
    const std::vector<uint8_t> negative = Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(1);
        p.AddU32(4);
        p.AddU32(0);
        p.AddU32(11);
        p.AddU32(0xFFFFFFFF);
        p.AddBool(false);
    });
    EXPECT_EQ(Dispatch(62, negative), (Log {"account 11 -1 off", "monthly on"}));

    // An older first run keeps the flag but drops the "view mode 1" line that the sample table
    // expects.
    client_.firstRunAge = 6000000;
    EXPECT_EQ(Dispatch(68, {}), (Log {"view mode flag"}));

    // The server's first flag takes effect only if the client reports staff: the table sends true
    // without it and gets "staff off". Indicator 4 follows that outcome, while indicator 8 follows
    // the second flag in both cases.
    client_.staff = true;
    EXPECT_EQ(Dispatch(99, Body([](BuildPacket& p) {
                  p.AddBool(true);
                  p.AddBool(false);
              })),
              (Log {"staff on", "second option off", "indicator 4 on", "indicator 8 off"}));

    // Without the galaxy list the same refusal goes to the status text; the other two lines stay
    // as they were.
    client_.galaxyList = false;
    EXPECT_EQ(Dispatch(3, Body([](BuildPacket& p) {
                  p.AddU8(2);
                  p.AddU32(0);
              })),
              (Log {"create value 0",
                    "status This galaxy will bang soon and you cannot create a new character until after the big bang.",
                    "connect button"}));
}

TEST_F(SessionMessagesTest, IdListsReachTheGalaxy)
{
    // The lists are looked up through the global galaxy, so it has to exist with its systems
    // before the message arrives.
    ResetClientGalaxy().CreateStarSystems(10);
    Dispatch(62, Body([](BuildPacket& p) {
        p.AddU8(0);
        // One list holds 4 and the other holds 6, so the checks below pass only if both lists are
        // consulted; 5 is in neither.
        p.AddU32(1);
        p.AddU32(4);
        p.AddU32(1);
        p.AddU32(6);
        p.AddU32(0);
        p.AddU32(0);
        p.AddBool(false);
    }));
    EXPECT_TRUE(GetClientGalaxy()->IsSystemInIdLists(4));
    EXPECT_TRUE(GetClientGalaxy()->IsSystemInIdLists(6));
    EXPECT_FALSE(GetClientGalaxy()->IsSystemInIdLists(5));

    // A count the message cannot hold is refused before anything is read into the lists.
    EXPECT_EQ(Dispatch(62, Body([](BuildPacket& p) {
                  // 0x40000000 ids of four bytes make 2^32 bytes, which wraps to 0 in 32-bit
                  // arithmetic. A length check that multiplied in 32 bits would let this count
                  // through, although only one id follows.
                  p.AddU8(0);
                  p.AddU32(0x40000000);
                  p.AddU32(4);
              })),
              Log {});
    EXPECT_TRUE(GetClientGalaxy()->IsSystemInIdLists(4));
}

// Asset downloads go to a temporary folder standing for the installation folder.
class AssetDownloadTest : public SessionMessagesTest {
protected:
    // Kind 0 announces a file by its total size and name; the chunks that follow carry no name and
    // belong to the file announced last.
    std::vector<uint8_t> Start(uint32_t size, const std::string& name)
    {
        return Body([&](BuildPacket& p) {
            p.AddU8(0);
            p.AddU32(size);
            p.AddString(name);
        });
    }
    // The number after the kind is 0 for all chunks. "hello" and "world" still end up one after
    // the other, so data is appended in order of arrival and not placed by this field.
    std::vector<uint8_t> Chunk(const std::string& bytes)
    {
        return Body([&](BuildPacket& p) {
            p.AddU8(1);
            p.AddU32(0);
            p.AddBlob(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        });
    }

    // The order of these members matters: download_ takes its path from folder_, and installed_
    // refers to download_. Destruction runs backwards, so the service is withdrawn before the
    // download dies, and the folder goes last.
    KvTest::TempDir folder_;
    AssetDownload download_ {folder_.Path()};
    Brisk::ScopedService<AssetDownload> installed_ {download_};
    const std::string asset_ = "data/Sounds/Money.wav";
};

TEST_F(AssetDownloadTest, AskedFileArrivesInPlace)
{
    // Asking for the file is what makes its name acceptable; a start for a name nobody looked up
    // is refused.
    SessionRequests::SendLookup(asset_, 1);
    Dispatch(107, Start(10, asset_));
    EXPECT_TRUE(KvTest::PathExists(download_.TemporaryPath()));
    // Five of ten bytes have arrived, so nothing is reported yet. The second chunk reaches 10
    // exactly, and that completes the file without a separate end message.
    EXPECT_EQ(Dispatch(107, Chunk("hello")), Log {});
    EXPECT_EQ(Dispatch(107, Chunk("world")), (Log {"asset " + asset_}));
    // The test creates no data/Sounds folder itself, so finishing the download has to make the
    // folders on the way.
    EXPECT_EQ(KvTest::ReadFile(folder_ / asset_), "helloworld");
    EXPECT_FALSE(KvTest::PathExists(download_.TemporaryPath()));
    EXPECT_FALSE(download_.IsActive());

    // Once written, the name must be asked for again.
    EXPECT_FALSE(download_.IsAllowed(asset_));
}

TEST_F(AssetDownloadTest, NewStartDiscardsThePartialFile)
{
    const std::string other = "data/Sounds/Gulp.wav";
    SessionRequests::SendLookup(asset_, 1);
    SessionRequests::SendLookup(other, 1);
    // The first file stops at 5 of 10 bytes when the second start comes. The second must then
    // finish after its own 3 bytes and contain only "abc", so neither the old data nor the old
    // count may survive.
    Dispatch(107, Start(10, asset_));
    Dispatch(107, Chunk("hello"));
    Dispatch(107, Start(3, other));
    EXPECT_EQ(Dispatch(107, Chunk("abc")), (Log {"asset " + other}));
    EXPECT_FALSE(KvTest::PathExists(folder_ / asset_));
    EXPECT_EQ(KvTest::ReadFile(folder_ / other), "abc");
}

TEST_F(AssetDownloadTest, OverlongChunkDiscardsTheDownload)
{
    SessionRequests::SendLookup(asset_, 1);
    Dispatch(107, Start(4, asset_));
    // Five bytes against an announced four: the whole download is dropped, not cut to size, and
    // neither the temporary nor the final file remains.
    EXPECT_EQ(Dispatch(107, Chunk("hello")), Log {});
    EXPECT_FALSE(download_.IsActive());
    EXPECT_FALSE(KvTest::PathExists(folder_ / asset_));
    EXPECT_FALSE(KvTest::PathExists(download_.TemporaryPath()));
}

TEST_F(AssetDownloadTest, NamesNotAskedForOrOutsideTheDataAreRefused)
{
    // Every name but the last is asked for and none of those is in the asset list; the
    // last is in it but was never asked for.
    const std::string leaf = folder_.Path().substr(folder_.Path().rfind('/') + 1);
    // The names with ".." climb to the parent and lead to siblings of the temporary folder, which
    // is why its last path component is needed. The others are an absolute path, a listed name
    // with one letter added, a backslash spelling, and a listed name left unasked.
    const std::vector<std::string> names = {"../" + leaf + "-up", folder_.Path() + "-absolute", "data/../../" + leaf + "-up2",
                                            asset_ + "x", "data\\Sounds\\Money.wav", "data/Sounds/Gulp.wav"};
    // The bound i + 1 stops before the last name, which must stay unasked.
    for (size_t i = 0; i + 1 < names.size(); ++i)
        SessionRequests::SendLookup(names[i], 1);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Dispatch(107, Start(1, name));
        EXPECT_FALSE(download_.IsActive());
        // A chunk after a refused start has no download to join and must leave no trace.
        EXPECT_EQ(Dispatch(107, Chunk("x")), Log {});
        EXPECT_FALSE(KvTest::PathExists(download_.TemporaryPath()));
    }
    EXPECT_FALSE(KvTest::PathExists(folder_.Path() + "-up"));
    EXPECT_FALSE(KvTest::PathExists(folder_.Path() + "-absolute"));
    EXPECT_FALSE(KvTest::PathExists(folder_ / "data/Sounds/Gulp.wav"));
}

TEST_F(AssetDownloadTest, ALinkedFolderOnTheWayIsRefused)
{
    // A linked folder below "data", or "data" itself, would carry the asset outside.
    KvTest::TempDir outside;
    const std::string colony = "data/Colonies/Earthlike_Base.jpg";
    // "data" is a real folder here, so the link one level below it is the only reason for the
    // refusal.
    ASSERT_TRUE(std::filesystem::create_directories(folder_ / "data"));
    std::filesystem::create_directory_symlink(outside.Path(), folder_ / "data/Colonies");
    SessionRequests::SendLookup(colony, 1);
    Dispatch(107, Start(1, colony));
    EXPECT_FALSE(download_.IsActive());
    EXPECT_EQ(Dispatch(107, Chunk("x")), Log {});
    EXPECT_FALSE(KvTest::PathExists(outside / "Earthlike_Base.jpg"));

    // A link planted while the file arrives is refused before the file is put in place.
    SessionRequests::SendLookup(asset_, 1);
    // Two bytes are announced and one is sent, which keeps the download open while the link is
    // planted.
    Dispatch(107, Start(2, asset_));
    EXPECT_TRUE(download_.IsActive());
    Dispatch(107, Chunk("a"));
    // Creating the link throws if data/Sounds already exists, so this step also relies on the
    // download not making the target folder before the file is complete.
    std::filesystem::create_directory_symlink(outside.Path(), folder_ / "data/Sounds");
    // This byte completes the file, and the path is checked again at that point: nothing is
    // reported or written through the link, and the temporary file is removed.
    EXPECT_EQ(Dispatch(107, Chunk("b")), Log {});
    EXPECT_FALSE(KvTest::PathExists(outside / "Money.wav"));
    EXPECT_FALSE(KvTest::PathExists(download_.TemporaryPath()));
}

TEST_F(AssetDownloadTest, OversizedAnnouncementIsRefused)
{
    SessionRequests::SendLookup(asset_, 1);
    // The name has been asked for, so one byte above the limit is the only ground for refusal. It
    // comes at the announcement, before any data.
    Dispatch(107, Start(AssetDownload::kMaxAssetBytes + 1, asset_));
    EXPECT_FALSE(download_.IsActive());
}

TEST_F(AssetDownloadTest, UnwritableTemporaryFileIsReported)
{
    // The folder does not exist, so the temporary file cannot be opened in it. This download takes
    // the fixture's place for the rest of the test; being declared after it, the service entry is
    // withdrawn before the object is destroyed.
    AssetDownload blocked(folder_ / "missing-folder");
    Brisk::ScopedService<AssetDownload> installed(blocked);
    SessionRequests::SendLookup(asset_, 1);
    // The start message alone triggers the box, without waiting for a first chunk.
    EXPECT_EQ(Dispatch(107, Start(4, asset_)),
              (Log {"box Error downloading assets. Can't write file: tempDownload.dat. Uninstall and reinstall Wharfhold "
                    "inside your User folder."}));
}

}  // namespace

namespace {

// Before the client and the session exist every sample is read and its calls are
// logged as not handled; nothing answers in their place.
TEST(SessionMessagesWithoutSubsystemsTest, SamplesAreReadWithNothingInstalled)
{
    // A plain TEST has no fixture, so no recorders are in place. Samples() can still be called
    // because unnamed namespaces within the same enclosing namespace and source file are one and
    // the same.
    ProtocolTest::ExpectSamplesReadWithNothingInstalled(Samples());
    // The samples include an accepted log-in, and the galaxy is global, so it is cleared by hand
    // where no fixture destructor does it.
    DestroyClientGalaxy();
}

}  // namespace

}  // namespace FileSessionMessagesTest
