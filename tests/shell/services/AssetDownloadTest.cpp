// The missing data files the client asks the game server for, over a real game
// connection on loopback with the local game server on its own thread: a sound whose
// file was deleted reports the download it asked for when played, and the server is
// asked for the file once however often it plays. The queue itself: one entry per
// name, the pace of its requests and the walk over the sound files' names.
#include "shell/session/GalaxyConnection.h"
#include "client/sound/SoundFileTable.h"
#include "client/sound/SoundManager.h"
#include "engine/core/ServiceSlot.h"
#include "net/GameMessageType.h"
#include "net/GameRequestType.h"
#include "platform/files/FileSystem.h"
#include "protocol/messages/AssetDownload.h"
#include "net/Scrambling.h"
#include "net/UDPSocket.h"
#include "shell/services/AssetDownloadQueue.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/AcceptedLogIn.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tools/servers/GameServer.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace FileAssetDownloadTest {
namespace {

using TestServers::ScriptAction;
using TestServers::ServerScript;

class AssetDownloadTest : public ShellTest::ClientFixture {
protected:
    // The galaxy accepts the log-in, with scrambling both ways as a real one.
    void AcceptLogIns()
    {
        ServerScript script;
        ASSERT_NO_FATAL_FAILURE(ShellTest::AcceptedLogInScript(script));
        server_.SetScript(script);
        ASSERT_TRUE(server_.IsListening());
    }
    // Everything the client sent before this is at the server once it has this chat
    // line: the connection keeps the order.
    bool Flush()
    {
        ++flushes_;
        if (!client_->SendChatCommand("/flush"))
            return false;
        return RunUntil([&] {
            size_t chats = 0;
            for (const TestServers::ReceivedMessage& message : server_.Received())
                chats += message.type == uint16_t(GameRequest::ChatLine) ? 1 : 0;
            return chats >= flushes_;
        });
    }
    static std::string NameOf(const std::vector<uint8_t>& body)
    {
        if (body.empty() || body.size() < size_t(1 + body[0]))
            return {};
        return std::string(body.begin() + 1, body.begin() + 1 + body[0]);
    }
    std::vector<std::vector<uint8_t>> LookupsFor(const std::string& name)
    {
        std::vector<std::vector<uint8_t>> bodies;
        for (const std::vector<uint8_t>& body : Lookups())
            if (NameOf(body) == name)
                bodies.push_back(body);
        return bodies;
    }
    std::vector<std::vector<uint8_t>> Lookups()
    {
        std::vector<std::vector<uint8_t>> bodies;
        for (const TestServers::ReceivedMessage& message : server_.Received())
            if (message.type == uint16_t(GameRequest::Lookup))
                bodies.push_back(message.body);
        return bodies;
    }

    ShellTest::ServerThread<TestServers::GameServer> server_;
    int64_t clockMs_ = 1000000;
    size_t flushes_ = 0;
};

TEST_F(AssetDownloadTest, ADeletedSoundIsAskedForOnceHoweverOftenItPlays)
{
    client_->Connection().SetAssetClock([this] { return clockMs_; });
    const int kSound = 42;
    const std::string file = SoundFileTable::FileFor(kSound);
    ASSERT_FALSE(file.empty());
    // The sound manager's first music track is not in the installation either: it is
    // queued as the manager starts, before the sound.
    SoundManager sound;
    sound.Init(false);
    // The file is not in the installation: loading it leaves the slot missing.
    sound.LoadSound(kSound, file, false);
    EXPECT_EQ(sound.PlaySound(kSound, 100, false, true), SoundManager::kDownloadRequested);
    EXPECT_TRUE(client_->Connection().AssetQueue().Contains(file));

    AcceptLogIns();
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return !Lookups().empty(); }));
    const std::string music = NameOf(Lookups()[0]);
    EXPECT_NE(music, file);
    EXPECT_TRUE(LookupsFor(file).empty()) << "one request at a time";

    // The track arrives; the sound's request follows at the next turn.
    client_->Connection().OnAssetDownloaded(music);
    clockMs_ += AssetDownloadQueue::kSendIntervalMs;
    ASSERT_TRUE(RunUntil([&] { return !LookupsFor(file).empty(); }));

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sound.PlaySound(kSound, 100, false, true), SoundManager::kDownloadRequested);
    // Frames within the five seconds after the request.
    clockMs_ += AssetDownloadQueue::kSendIntervalMs - 1;
    for (int frame = 0; frame < 30; ++frame)
        client_->Update(0.016);
    ASSERT_TRUE(Flush());

    const std::vector<uint8_t> expected = GameTest::Body([&](BuildPacket& p) {
        p.AddString(file);
        p.AddU32(0);
    });
    EXPECT_EQ(LookupsFor(file), std::vector<std::vector<uint8_t>>{expected});
    EXPECT_EQ(Lookups().size(), 2u);

    // The file arrived: it leaves the queue.
    client_->Connection().OnAssetDownloaded(file);
    EXPECT_FALSE(client_->Connection().AssetQueue().Contains(file));
}

// The file the client asked for arrives over the game connection and lands in the
// installation, where the queue lets it go; the connection's receiver goes with it.
TEST_F(AssetDownloadTest, TheRequestedFileArrivesInTheInstallation)
{
    client_->Connection().SetAssetClock([this] { return clockMs_; });
    SoundManager sound;
    sound.Init(false);
    AcceptLogIns();
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return !Lookups().empty(); }));
    ASSERT_NE(Brisk::ServiceSlot<AssetDownload>::Get(), nullptr) << "the connection has its receiver";
    const std::string music = NameOf(Lookups()[0]);
    ASSERT_FALSE(music.empty());
    ASSERT_TRUE(client_->Connection().AssetQueue().Contains(music));

    const std::vector<uint8_t> content{'O', 'g', 'g', 'S', 1, 2, 3};
    ServerScript script;
    ASSERT_NO_FATAL_FAILURE(ShellTest::AcceptedLogInScript(script));
    script.onMessage[uint16_t(GameRequest::ChatLine)] = {
        ScriptAction::Send(uint16_t(GameMessage::AssetDownload), GameTest::Body([&](BuildPacket& p) {
            p.AddU8(0);
            p.AddU32(uint32_t(content.size()));
            p.AddString(music);
        })),
        ScriptAction::Send(uint16_t(GameMessage::AssetDownload), GameTest::Body([&](BuildPacket& p) {
            p.AddU8(1);
            p.AddU32(0);
            p.AddU16(uint16_t(content.size()));
            for (uint8_t byte : content)
                p.AddU8(byte);
        }))};
    server_.SetScript(script);
    ASSERT_TRUE(client_->SendChatCommand("/send"));
    ASSERT_TRUE(RunUntil([&] { return !client_->Connection().AssetQueue().Contains(music); })) << "the file arrived whole";
    std::string written;
    ASSERT_TRUE(Platform::ReadSmallFile(music, 1024, written));
    EXPECT_EQ(written, std::string(content.begin(), content.end()));

    client_->Connection().DeleteGameSocket();
    EXPECT_EQ(Brisk::ServiceSlot<AssetDownload>::Get(), nullptr);
}

TEST(AssetDownloadQueueTest, OneEntryPerNamePacedAndNeverTheFileBeingReceived)
{
    AssetDownloadQueue queue;
    EXPECT_FALSE(queue.Queue("", 0, 1));
    EXPECT_TRUE(queue.Queue("data\\sounds\\a.wav", 0, 1));
    EXPECT_FALSE(queue.Queue("data\\sounds\\a.wav", 5, 2));
    EXPECT_TRUE(queue.Queue("data\\pics\\b.png", 7, 3));
    EXPECT_EQ(queue.Size(), 2u);

    auto due = queue.Due(10000, "");
    ASSERT_TRUE(due);
    EXPECT_EQ(due->name, "data\\sounds\\a.wav");
    EXPECT_FALSE(queue.Due(14999, ""));
    EXPECT_TRUE(queue.Due(15000, ""));
    EXPECT_FALSE(queue.Due(20000, "data\\sounds\\a.wav")) << "the connection is receiving it";
    queue.Remove("data\\sounds\\a.wav");
    due = queue.Due(25000, "");
    ASSERT_TRUE(due);
    EXPECT_EQ(due->name, "data\\pics\\b.png");
    EXPECT_EQ(due->value, 7);
}

TEST(AssetDownloadQueueTest, TheCheckWalksFiveNamesAtATimeAndQueuesTheFirstMissing)
{
    AssetDownloadQueue queue;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("s" + std::to_string(i));
    queue.SetKnownNames(names);
    EXPECT_EQ(queue.FindKnown("s7"), 7);
    EXPECT_EQ(queue.FindKnown("nope"), -1);

    std::set<std::string> present(names.begin(), names.end());
    present.erase("s8");
    std::vector<std::string> tested;
    auto exists = [&](const std::string& name) {
        tested.push_back(name);
        return present.count(name) != 0;
    };
    EXPECT_EQ(queue.CheckKnown(exists, 1), "");
    EXPECT_EQ(tested, (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4"}));
    tested.clear();
    EXPECT_EQ(queue.CheckKnown(exists, 1), "s8");
    EXPECT_EQ(tested, (std::vector<std::string>{"s5", "s6", "s7", "s8"}));
    tested.clear();
    // On from s9, round past the end of the list.
    EXPECT_EQ(queue.CheckKnown(exists, 1), "");
    EXPECT_EQ(tested, (std::vector<std::string>{"s9", "s10", "s11", "s0", "s1"}));
    EXPECT_TRUE(queue.Contains("s8"));
}

}  // namespace
}  // namespace FileAssetDownloadTest
