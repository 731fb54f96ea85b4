// The sound messages through the client's real handlers and the game's effects over a
// real sound manager on SDL's dummy audio: a play now, a play at the server's default
// level, deferred plays started by the sound thread's passes, and what is refused.
#include "client/sound/GameSoundEffects.h"

#include "client/sound/SoundFileTable.h"
#include "client/sound/SoundManager.h"
#include "engine/core/ServiceSlot.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/client/SoundTestHost.h"
#include "tests/game/PacketFixture.h"
#include "tests/support/TempDir.h"
#include "tools/sample-data/AudioEncoders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace FileGameSoundEffectsTest {
namespace {

// Sounds long enough never to end during a test.
void WriteLongSound(int id)
{
    const std::string path = SoundFileTable::FileFor(id);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    KvTest::WriteFile(path, SampleData::EncodeWav(SampleData::SineTone(3.0, 22050, {440.0}, 0.5), 1, 22050, 16));
}

// The play-sound message: u16 sound, u16 level (0: the sound's default), f32 delay.
std::vector<uint8_t> PlaySoundMessage(uint16_t sound, uint16_t level, float delay)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU16(sound);
        p.AddU16(level);
        p.AddFloat(delay);
    });
}

class GameSoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int id : {1, 3})
            WriteLongSound(id);
        sound_.Init(false);
        ASSERT_TRUE(sound_.HasDevice());
        for (int id : {1, 3})
            sound_.LoadSound(id, SoundFileTable::FileFor(id), false);
        ProtocolHandlers::AttachAll(dispatcher_);
    }
    void TearDown() override { sound_.Shutdown(); }

    void Send(GameMessage type, const std::vector<uint8_t>& body)
    {
        PacketReader reader(body.data(), body.size());
        ASSERT_TRUE(dispatcher_.Dispatch(uint16_t(type), reader));
    }

    KvTest::TempDir dir_{true};
    KvTest::DiskAudio disk_;
    KvTest::SoundTestHost host_;
    SoundManager sound_;
    MessageDispatcher dispatcher_;
};

}  // namespace

TEST_F(GameSoundEffectsTest, TheSoundMessagesPlayNowOrOnTheSoundThreadsPasses)
{
    GameSoundEffects effects(sound_);
    EXPECT_EQ(Brisk::ServiceSlot<SoundEffects>::Get(), &effects);
    EXPECT_EQ(Brisk::ServiceSlot<SoundScheduler>::Get(), &effects);

    // No delay: at once, through the world model's play.
    Send(GameMessage::PlaySound, PlaySoundMessage(1, 100, 0.0f));
    EXPECT_EQ(sound_.ActivePlays(), 1);
    PlayGameSound(3, 90);
    EXPECT_EQ(sound_.ActivePlays(), 2);

    // Half a second: queued, started by the pass that finds it due.
    Send(GameMessage::PlaySound, PlaySoundMessage(3, 0, 0.5f));
    EXPECT_EQ(sound_.ActivePlays(), 2);
    sound_.Step(0.3);
    EXPECT_EQ(sound_.ActivePlays(), 2);
    sound_.Step(0.3);
    EXPECT_EQ(sound_.ActivePlays(), 3);
}

TEST_F(GameSoundEffectsTest, TheDefaultLevelsAndTheRefusedDelays)
{
    GameSoundEffects effects(sound_);
    struct Case {
        int sound;
        int level;
    };
    for (const Case& c : {Case{108, 190}, Case{92, 210}, Case{95, 210}, Case{56, 200}, Case{107, 200}, Case{96, 127}, Case{1, 127}})
        EXPECT_EQ(effects.DefaultLevel(c.sound), c.level) << c.sound;

    // A delay that is no number plays at the next pass; one beyond the longest, an id
    // outside the slots and a negative id are dropped.
    effects.QueueSound(1, 100, std::numeric_limits<double>::quiet_NaN());
    effects.QueueSound(3, 100, -4.0);
    effects.QueueSound(1, 100, 5000.0);
    effects.QueueSound(SoundManager::kSlotCount, 100, 0.1);
    effects.QueueSound(-1, 100, 0.1);
    sound_.Step(0.01);
    sound_.Step(0.01);
    sound_.Step(0.01);
    EXPECT_EQ(sound_.ActivePlays(), 2);
}

TEST_F(GameSoundEffectsTest, WithoutItTheHandlersPlayNothing)
{
    {
        GameSoundEffects effects(sound_);
    }
    EXPECT_EQ(Brisk::ServiceSlot<SoundEffects>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<SoundScheduler>::Get(), nullptr);
    Send(GameMessage::PlaySound, PlaySoundMessage(1, 100, 0.0f));
    Send(GameMessage::PlaySound, PlaySoundMessage(1, 100, 0.5f));
    sound_.Step(0.6);
    EXPECT_EQ(sound_.ActivePlays(), 0);
}

}  // namespace FileGameSoundEffectsTest
