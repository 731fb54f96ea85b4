/*
 * Drives the launcher's login socket with exact bytes and checks what it leaves behind in the
 * context, the recorded user interface and the working folder. Message builds the frames; Begin,
 * Chunk and End build the three steps of an update download, which have to arrive in that order to
 * be applied. The fixture connects the socket to a scripted server in the same process, and
 * Deliver sends bytes and steps the socket until they are taken in. No second thread is involved,
 * so when Deliver returns the effects can be checked at once. Files are named relative to the
 * temporary folder in which each test runs.
 */
#include "launcher/LoginTCPSocket.h"

#include <chrono>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include "launcher/LauncherContext.h"
#include "launcher/LauncherTexts.h"
#include "launcher/WorkFiles.h"
#include "net/BuildPacket.h"
#include "tests/launcher/RecordingUi.h"
#include "tests/support/TempDir.h"
#include "tools/servers/ScriptedServer.h"
#include "tools/update-server/UpdateFileWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A message as the login server frames it.
class Message {
public:
    explicit Message(uint16_t type) : packet_(type, PacketForm::Plain) {}
    // The comma expression adds the value and then yields the message itself, so that calls can be
    // chained.
    Message& U8(uint8_t v) { return packet_.AddU8(v), *this; }
    Message& U32(uint32_t v) { return packet_.AddU32(v), *this; }
    Message& String(std::string_view s) { return packet_.AddString(s), *this; }
    Message& Blob(std::string_view s) { return packet_.AddBlob({reinterpret_cast<const uint8_t*>(s.data()), s.size()}), *this; }
    // Appends the bytes without a length in front, which lets a test build bodies that are
    // malformed on purpose.
    Message& Raw(std::string_view s) { return packet_.AddBytes({reinterpret_cast<const uint8_t*>(s.data()), s.size()}), *this; }
    Bytes Frame()
    {
        // The packet is finished before its data and size are read. The bytes are copied out, so
        // they outlive the temporary Message the helpers build them with.
        packet_.Finish();
        return Bytes(packet_.Data(), packet_.Data() + packet_.Size());
    }

private:
    BuildPacket packet_;
};

Bytes Begin(uint32_t total, std::string_view name)
{
    return Message(10).U8(0).U32(total).String(name).Frame();
}

// The count is the running total including this chunk, not the size of the chunk: an update sent
// as 10 bytes and then the rest carries 10 first and the full size second.
Bytes Chunk(uint32_t count, std::string_view bytes)
{
    return Message(10).U8(1).U32(count).Blob(bytes).Frame();
}

Bytes End()
{
    return Message(10).U8(2).Frame();
}

// The launcher's connection to a login server on loopback, in the launcher's folder.
// The server's end writes exact bytes; both ends are stepped on this thread.
class LoginTCPSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist before the context reads it; the version 438 that most tests start
        // from comes from here.
        KvTest::WriteFile("version.dat", "438");
        ASSERT_TRUE(context_.ReadVersionFile());
        ASSERT_TRUE(server_.Listen(0));
        // Connect is called again on each round until it reports success, and the server must have
        // accepted the connection too, or there would be no peer to fetch below.
        ASSERT_TRUE(WaitFor([&] { return socket_.Connect("127.0.0.1", server_.LocalPort(), false) && server_.ConnectionCount() == 1; }));
        // A borrowed pointer: the server keeps owning the connection.
        peer_ = server_.Connections().front().get();
    }

    // Polls the server before each look at the condition, since nothing else steps it. The
    // condition may run many times and may have side effects, as the one in SetUp does. Gives up
    // with false after 20 seconds.
    bool WaitFor(const std::function<bool()>& condition)
    {
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); std::chrono::steady_clock::now() < deadline;) {
            server_.Poll();
            if (condition())
                return true;
        }
        return false;
    }

    // FIONREAD tells how many received bytes the kernel still holds for the socket; reading them
    // is left to Receive.
    size_t Waiting() const
    {
        int bytes = 0;
        ::ioctl(socket_.Handle(), FIONREAD, &bytes);
        return static_cast<size_t>(bytes);
    }

    // Sends the bytes and lets the launcher take them in, every one.
    void Deliver(const Bytes& bytes)
    {
        ASSERT_TRUE(peer_->SendData(bytes.data(), bytes.size()));
        // Waits for the whole delivery before the first Receive. Earlier deliveries were drained
        // completely, so the bytes waiting are those of this one.
        ASSERT_TRUE(WaitFor([&] { return Waiting() >= bytes.size(); }));
        // One Receive need not use up everything, so the loop goes on while bytes remain in the
        // kernel or unparsed in the socket.
        while (Waiting() > 0 || socket_.HasUnparsedBytes())
            socket_.Receive();
    }

    // Joins the messages into one stream, so that the socket has to find the borders between them
    // itself.
    void DeliverAll(std::initializer_list<Bytes> messages)
    {
        Bytes joined;
        for (const Bytes& m : messages)
            joined.insert(joined.end(), m.begin(), m.end());
        Deliver(joined);
    }

    // The order of these members matters: context_ refers to ui_, and socket_ is built from
    // context_ and the folder's path.
    KvTest::TempDir dir_{true};
    KvTest::RecordingUi ui_;
    LauncherContext context_{ui_};
    LoginTCPSocket socket_{context_, dir_.Path()};
    TestServers::ScriptedServer server_;
    TCPPacketSocket* peer_ = nullptr;
};

TEST_F(LoginTCPSocketTest, TheVersionCheckIsTwelveBytesUnmasked)
{
    ASSERT_TRUE(socket_.SendVersionCheck(438, 3));
    ASSERT_TRUE(WaitFor([&] { return !server_.Received().empty(); }));
    TestServers::ReceivedMessage check = server_.Received().front();
    EXPECT_EQ(check.type, 9);
    // Both numbers are 32 bits with the low byte first: 438 is 0x01B6, hence B6 01 00 00, followed
    // by 3.
    EXPECT_EQ(check.body, (Bytes{0xB6, 0x01, 0, 0, 3, 0, 0, 0}));
}

TEST_F(LoginTCPSocketTest, UpToDateAllowsTheClientAndWritesTheVersion)
{
    // The extra words make the rewrite visible: had the file been left alone, they would still be
    // there. The number written back is the one SetUp read earlier.
    KvTest::WriteFile("version.dat", "438 and a comment");
    Deliver(Message(9).Frame());
    EXPECT_TRUE(context_.StartClientAllowed());
    EXPECT_TRUE(context_.QuitPosted());
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "438");
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(LoginTCPSocketTest, RejectedShowsItsBoxOverTheDialogAndForbidsTheClient)
{
    // Allowed beforehand, so that the check below proves the rejection takes the permission back.
    context_.AllowClientStart();
    Deliver(Message(17).Raw("ignored fields").Frame());
    EXPECT_FALSE(context_.StartClientAllowed());
    EXPECT_TRUE(context_.QuitPosted());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "ERROR!");
    EXPECT_EQ(ui_.boxes[0].text, LauncherTexts::VersionRejected());
    EXPECT_TRUE(ui_.boxes[0].ownedByDialog);
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "438");
}

TEST_F(LoginTCPSocketTest, AnUpdateIsReceivedAppliedCountedAndAskedAfter)
{
    std::string update = UpdateFileWriter().Whole("data\\maps\\new.def", "new map").Delete("old.txt").Bytes();
    KvTest::WriteFile("old.txt", "x");
    // The update leads to version 439, at which PostUpdateCheck has the client cook this pack if
    // it is missing. With the pack in place no client is needed.
    KvTest::WriteFile("data/sprites.bmm", "present");
    std::string first = update.substr(0, 10);
    std::string second = update.substr(10);
    DeliverAll({Begin(update.size(), "update438.upd"), Chunk(10, first), Chunk(update.size(), second), End()});

    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_FALSE(KvTest::PathExists("update438.upd"));
    EXPECT_FALSE(KvTest::PathExists(WorkFiles::kDownloadFile));
    EXPECT_EQ(KvTest::ReadFile("data/maps/new.def"), "new map");
    EXPECT_FALSE(KvTest::PathExists("old.txt"));
    EXPECT_EQ(context_.InstalledVersion(), 439);
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "439");
    EXPECT_FALSE(context_.QuitPosted());
    EXPECT_FALSE(context_.StartClientAllowed());
    // The same arithmetic in float, cut by the cast, so that the rounding agrees: 10 bytes of 40
    // would give 25.
    int expected = static_cast<int>(10.0f / static_cast<float>(update.size()) * 100.0f);
    // The first two values belong to the two chunks; the last 100 comes with the end message.
    EXPECT_EQ(ui_.progress, (std::vector<int>{expected, 100, 100}));
    EXPECT_EQ(ui_.statusTexts.front(), "Receiving update update438.upd from Fennimark.");
    EXPECT_NE(std::find(ui_.statusTexts.begin(), ui_.statusTexts.end(), "Applying update, please wait..."), ui_.statusTexts.end());

    // The next question carries the new version.
    ASSERT_TRUE(WaitFor([&] { return !server_.Received().empty(); }));
    // The version went up by one without a quit, so the launcher asks again on the same
    // connection: 439 is 0x01B7.
    EXPECT_EQ(server_.Received().back().body, (Bytes{0xB7, 0x01, 0, 0, 3, 0, 0, 0}));
}

TEST_F(LoginTCPSocketTest, AMessageSplitAcrossReadsIsPutTogether)
{
    std::string content(30000, 'z');
    std::string update = UpdateFileWriter().Whole("big.bin", content).Bytes();
    Deliver(Begin(update.size(), "split.upd"));
    Bytes chunk = Chunk(update.size(), update);
    size_t cut = chunk.size() / 3;
    Deliver(Bytes(chunk.begin(), chunk.begin() + 1));  // even the length field is split
    Deliver(Bytes(chunk.begin() + 1, chunk.begin() + cut));
    // Two pieces of the chunk have arrived, about a third of it, and none of it may be acted on
    // yet.
    EXPECT_TRUE(ui_.progress.empty());
    Deliver(Bytes(chunk.begin() + cut, chunk.end()));
    // Exactly one report, although the chunk came in three deliveries.
    EXPECT_EQ(ui_.progress, (std::vector<int>{100}));
    Deliver(End());
    EXPECT_EQ(KvTest::ReadFile("big.bin"), content);
    EXPECT_EQ(context_.InstalledVersion(), 439);
}

TEST_F(LoginTCPSocketTest, ProgressIsTheCountOverTheTotalCutTowardsZero)
{
    Deliver(Begin(3, "progress.upd"));
    // Out of 3, a count of 1 gives 33.3 and so 33, 2 gives 66.7 and so 66, 3 gives 100, and 7
    // would give 233 but is held at 100.
    DeliverAll({Chunk(1, "a"), Chunk(2, "b"), Chunk(3, "c"), Chunk(7, "")});
    EXPECT_EQ(ui_.progress, (std::vector<int>{33, 66, 100, 100}));
    // What is stored follows the blobs alone; the count of 7 with an empty blob added nothing.
    EXPECT_EQ(KvTest::ReadFile(WorkFiles::kDownloadFile), "abc");
    ui_.progress.clear();
    // A total of zero reports 100 instead of dividing by it. The new begin also empties the work
    // file, which still held "abc".
    DeliverAll({Begin(0, "empty.upd"), Chunk(0, ""), Chunk(5, "")});
    EXPECT_EQ(ui_.progress, (std::vector<int>{100, 100}));
    EXPECT_EQ(KvTest::ReadFile(WorkFiles::kDownloadFile), "");
}

TEST_F(LoginTCPSocketTest, MessagesItDoesNotKnowOrThatAreCutShortChangeNothing)
{
    // Everything arrives as one stream, so each message that is ignored must still be skipped by
    // its exact length, or the ones after it would be misread.
    DeliverAll({
        Message(0x8009).Frame(),                  // a type with the compressed bit
        Message(11).U8(0).Frame(),                // a type of another dialogue
        Message(10).Frame(),                      // no sub-operation
        Message(10).U8(5).U32(1).Frame(),         // an unknown sub-operation
        Chunk(4, "lost"),                         // a chunk before any begin
        End(),                                    // an end without a file
        Message(10).U8(0).U32(10).Frame(),        // a begin without its name
        Message(10).U8(1).Raw("\x01\x02").Frame(),  // a chunk without its count
    });
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_FALSE(context_.QuitPosted());
    EXPECT_EQ(context_.InstalledVersion(), 438);
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "438");

    // A blob that would run past its message appends nothing.
    DeliverAll({Begin(8, "cut.upd"), Message(10).U8(1).U32(4).Raw(std::string("\x64\0" "abcd", 6)).Frame(), Chunk(8, "fine")});
    // The first chunk's blob gives its length as 100 (0x64) while four bytes follow. Those four
    // are dropped, and the next chunk starts the file.
    EXPECT_EQ(KvTest::ReadFile(WorkFiles::kDownloadFile), "fine");
}

TEST_F(LoginTCPSocketTest, ASecondBeginDiscardsTheFirstDownload)
{
    std::string first = UpdateFileWriter().Whole("first.txt", "1").Bytes();
    std::string second = UpdateFileWriter().Whole("second.txt", "2").Bytes();
    KvTest::WriteFile("data/sprites.bmm", "present");
    // The second begin arrives with five bytes of the first update stored; the download must start
    // over, or those bytes would stand in front of the second update.
    DeliverAll({Begin(first.size(), "first.upd"), Chunk(5, first.substr(0, 5)), Begin(second.size(), "second.upd"),
                Chunk(second.size(), second), End()});
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_FALSE(KvTest::PathExists("first.txt"));
    EXPECT_EQ(KvTest::ReadFile("second.txt"), "2");
    // One step up from 438: the abandoned download does not count as an update.
    EXPECT_EQ(context_.InstalledVersion(), 439);
    EXPECT_FALSE(KvTest::PathExists("first.upd"));
    EXPECT_FALSE(KvTest::PathExists("second.upd"));
    EXPECT_FALSE(KvTest::PathExists(WorkFiles::kDownloadFile));
}

// The server's name for the update is shown and nothing else: naming the launcher,
// the client, the settings or the version file (or hiding a zero byte in the name)
// neither replaces that file with the download nor stops the update.
TEST_F(LoginTCPSocketTest, TheServersNameForTheUpdateIsOnlyShown)
{
    const std::map<std::string, std::string> installed = {
        {"launcher", "the launcher program"}, {"KVClient", "the client program"}, {"client.cfg", "LoginServer=here\n"}};
    // The last name is given with its length, 8 + 1 + 4 = 13, since a string built from the bare
    // literal would stop at the zero byte.
    const std::string names[] = {"launcher", "KVClient", "client.cfg", "version.dat", std::string("launcher\0.upd", 13)};
    KvTest::WriteFile("data/sprites.bmm", "present");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const auto& [file, content] : installed)
            KvTest::WriteFile(file, content);
        KvTest::WriteFile("version.dat", "438");
        // The previous round raised the version to 439, in memory and in the file, so both are set
        // back.
        context_.SetInstalledVersion(438);
        ui_.statusTexts.clear();
        std::string update = UpdateFileWriter().Whole("data\\new.def", "new " + name).Bytes();
        // The end message is held back, so the checks that follow see the folder while the
        // download is complete but not yet applied.
        DeliverAll({Begin(update.size(), name), Chunk(update.size(), update)});
        for (const auto& [file, content] : installed)
            EXPECT_EQ(KvTest::ReadFile(file), content) << file;
        EXPECT_EQ(KvTest::ReadFile("version.dat"), "438");

        Deliver(End());
        EXPECT_TRUE(ui_.boxes.empty());
        for (const auto& [file, content] : installed)
            EXPECT_EQ(KvTest::ReadFile(file), content) << file;
        EXPECT_EQ(KvTest::ReadFile("version.dat"), "439");
        EXPECT_EQ(KvTest::ReadFile("data/new.def"), "new " + name);
        // Going through c_str() cuts the name at a zero byte, so the last name is expected to be
        // shown as "launcher".
        EXPECT_EQ(ui_.statusTexts.front(), "Receiving update " + std::string(name.c_str()) + " from Fennimark.");
        EXPECT_FALSE(KvTest::PathExists(WorkFiles::kDownloadFile));
    }
}

// Fewer bytes than announced (some, none) or more (a few, or a size no update has)
// refuse the update whole: not even the records that arrived whole are applied.
TEST_F(LoginTCPSocketTest, ADownloadOfAnotherSizeThanAnnouncedIsRefusedWhole)
{
    const std::string update = UpdateFileWriter().Whole("first.txt", "1").Whole("second.txt", "2").Bytes();
    // A complete update by itself, so in the "shorter" case there is a whole record that could
    // have been applied.
    const std::string firstRecord = UpdateFileWriter().Whole("first.txt", "1").Bytes();
    const std::string updateSize = std::to_string(update.size());
    const std::string firstSize = std::to_string(firstRecord.size());
    const struct {
        const char* what;
        uint32_t announced;
        std::string sent;
        std::string said;  // how the text begins
    } cases[] = {
        {"shorter", static_cast<uint32_t>(update.size()), firstRecord,
         "The update update438.upd arrived incomplete: the server ended it after " + firstSize + " of the " + updateSize + " bytes"},
        {"nothing sent", static_cast<uint32_t>(update.size()), "",
         "The update update438.upd arrived incomplete: the server ended it after 0 of the " + updateSize + " bytes"},
        {"longer", static_cast<uint32_t>(firstRecord.size()), update,
         "The update update438.upd is larger than the " + firstSize + " bytes the server announced for it."},
        {"4 GB announced", 0xFFFFFFFFu, update,
         "The update update438.upd arrived incomplete: the server ended it after " + updateSize + " of the 4294967295 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.boxes.clear();
        std::vector<Bytes> messages = {Begin(c.announced, "update438.upd")};
        // With nothing to send there is no chunk at all, not an empty one: the end follows the
        // begin directly.
        if (!c.sent.empty())
            messages.push_back(Chunk(static_cast<uint32_t>(c.sent.size()), c.sent));
        messages.push_back(End());
        for (const Bytes& message : messages)
            Deliver(message);
        // One box per refused download, even where both the chunk and the end could give a reason
        // to complain.
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].caption, "Error!");
        EXPECT_TRUE(ui_.boxes[0].text.starts_with(c.said)) << ui_.boxes[0].text;
        EXPECT_TRUE(context_.QuitPosted());
        EXPECT_FALSE(context_.StartClientAllowed());
        EXPECT_FALSE(KvTest::PathExists("first.txt"));
        EXPECT_FALSE(KvTest::PathExists("second.txt"));
        EXPECT_EQ(context_.InstalledVersion(), 438);
        EXPECT_EQ(KvTest::ReadFile("version.dat"), "438");
        EXPECT_FALSE(KvTest::PathExists(WorkFiles::kDownloadFile));
    }
}

TEST_F(LoginTCPSocketTest, AHostileUpdateNameWritesAndAppliesNothing)
{
    KvTest::TempDir outside;
    // A step to the parent folder, an absolute path, a drive letter and no name at all. The update
    // itself is well formed, so the name is the one reason to refuse it.
    const std::string names[] = {"..\\escaped.upd", outside / "escaped.upd", "C:\\escaped.upd", ""};
    for (const std::string& name : names) {
        ui_.boxes.clear();
        std::string update = UpdateFileWriter().Whole("planted.txt", "x").Bytes();
        DeliverAll({Begin(update.size(), name), Chunk(update.size(), update), End()});
        ASSERT_EQ(ui_.boxes.size(), 1u) << name;
        EXPECT_EQ(ui_.boxes[0].text, LauncherTexts::kUpdateRefused);
        EXPECT_FALSE(KvTest::PathExists("planted.txt"));
        EXPECT_FALSE(KvTest::PathExists(outside / "escaped.upd"));
        // The folder above the launcher's is where the first name would lead.
        EXPECT_FALSE(KvTest::PathExists(dir_.Path() + "/../escaped.upd"));
        EXPECT_EQ(context_.InstalledVersion(), 438);
        EXPECT_TRUE(context_.QuitPosted());
    }
}

}  // namespace
