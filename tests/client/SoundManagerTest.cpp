/*
 * Exercises the sound manager on real WAV files that the tests write themselves, with SDL's disk
 * driver in place of a sound card. The fixture loads four sounds and moves time on by calling
 * Step, so ends, follow-ups and deferred plays happen at known moments. A play gives a handle of
 * zero or more, or a code that says why it was refused. Stopped sounds leave the count of active
 * plays during a later pass, which is why a Step follows the stop calls. Two tests build their own
 * manager instead, to try a missing device and the manager's own thread.
 */
#include "client/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "client/sound/SoundFileTable.h"
#include "client/sound/WavFile.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/WaveFormat.h"
#include "engine/core/ServiceSlot.h"
#include "tests/client/SoundTestHost.h"
#include "tests/support/TempDir.h"
#include "tools/sample-data/AudioEncoders.h"

namespace {

using KvTest::DiskAudio;
using KvTest::SoundTestHost;
using KvTest::TempDir;
using KvTest::WriteFile;

// A real WAV file for a sound id, made by the sample-data encoder.
void WriteSound(int id, double seconds = 0.05)
{
    std::string path = SoundFileTable::FileFor(id);
    // The table's path may name folders that do not exist yet in the fresh test folder, and
    // writing does not get far without them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // One channel, 22050 Hz, 16 bits: a 440 Hz tone at half amplitude.
    WriteFile(path, SampleData::EncodeWav(SampleData::SineTone(seconds, 22050, {440.0}, 0.5), 1, 22050, 16));
}

// Brings up a manager with a working device and slots 0 to 3 loaded; the other slots stay
// untouched for the tests to use.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 0 and 2 are short, 1 and 3 last long enough never to end during a test.
        for (int id : {0, 1, 2, 3})
            WriteSound(id, id % 2 == 0 ? 0.05 : 3.0);
        // Without the manager's own thread, so that passes happen only when a test calls Step or
        // Update and the counts in between cannot change by themselves.
        sound_.Init(false);
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // device.
        ASSERT_TRUE(sound_.HasDevice());
        for (int id : {0, 1, 2, 3})
            sound_.LoadSound(id, SoundFileTable::FileFor(id), false);
    }

    // The order matters: members are destroyed from the last to the first, so the manager goes
    // while its host is still installed and before the audio settings and the folder are undone.
    TempDir dir_{true};
    DiskAudio disk_;
    SoundTestHost host_;
    SoundManager sound_;
};

TEST(SoundManagerNoDeviceTest, EveryCallAnswersForNoDevice)
{
    TempDir dir(true);
    // Has to be in place before Init, which is when the manager looks for a device.
    KvTest::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    WriteSound(0);
    SoundManager sound;
    sound.Init();
    EXPECT_FALSE(sound.HasDevice());
    sound.LoadSound(0, SoundFileTable::FileFor(0), false);
    // The file exists, so the empty slot is due to the missing device and not to a missing sound.
    EXPECT_EQ(sound.GetSlotState(0), SoundManager::SlotState::NotLoaded);
    EXPECT_EQ(sound.PlaySound(0, 100, false, true), SoundManager::kNoDevice);
    sound.QueueSound(0, 100, 0.0f);
    // Update still answers true without a device; after Shutdown it answers false, as the thread
    // test shows.
    EXPECT_TRUE(sound.Update());
    sound.StopAllSounds();
    sound.Shutdown();
}

TEST_F(SoundManagerTest, ReturnCodesInTheirOrder)
{
    // Valid ids run from 0 to 108, so 109 is the first one past the end.
    EXPECT_EQ(sound_.PlaySound(109, 100, false, true), SoundManager::kBadSoundId);
    EXPECT_EQ(sound_.PlaySound(-1, 100, false, true), SoundManager::kBadSoundId);
    EXPECT_EQ(sound_.PlaySound(0, 0, false, true), SoundManager::kBadLevel);
    // Slot 50 is a valid id that nothing has loaded, hence a different code from a bad id.
    EXPECT_EQ(sound_.PlaySound(50, 100, false, true), SoundManager::kSlotNotLoaded);

    host_.foreground = false;
    // The id is bad as well, yet the background answer wins, so that check comes first. The last
    // argument, true in the next call, lets a sound play in the background.
    EXPECT_EQ(sound_.PlaySound(109, 100, false, false), SoundManager::kInBackground);
    EXPECT_GE(sound_.PlaySound(0, 100, false, true), 0);
    host_.foreground = true;

    sound_.SetSoundOff(true, true);
    // Both the id and the level are wrong here and the answer is still kSoundOff, so the switch is
    // checked before either.
    EXPECT_EQ(sound_.PlaySound(109, 0, false, false), SoundManager::kSoundOff);
    sound_.SetSoundOff(false, true);
    EXPECT_GE(sound_.PlaySound(0, 100, false, false), 0);
}

// Takes a slot through its states: Missing, a download asked for by the first play, loaded by the
// next play once the file is there, and played by the one after.
TEST_F(SoundManagerTest, MissingFileIsDownloadedThenLoaded)
{
    std::string file = SoundFileTable::FileFor(7);
    sound_.LoadSound(7, file, false);
    EXPECT_EQ(sound_.GetSlotState(7), SoundManager::SlotState::Missing);
    EXPECT_EQ(sound_.PlaySound(7, 100, false, true), SoundManager::kDownloadRequested);
    // A copy taken under the host's lock, so it can be searched freely.
    auto downloads = host_.Downloads();
    // Counts requests of the sound kind alone, so downloads of another kind do not disturb the
    // check.
    auto sounds = std::count_if(downloads.begin(), downloads.end(),
                                [](const auto& d) { return d.first == SoundHost::kSoundAsset; });
    EXPECT_EQ(sounds, 1);
    EXPECT_NE(std::find(downloads.begin(), downloads.end(), std::make_pair(SoundHost::kSoundAsset, file)),
              downloads.end());

    WriteSound(7);
    // The play that finds the file reports the loading instead of a handle; the caller has to play
    // again to get one.
    EXPECT_EQ(sound_.PlaySound(7, 100, false, true), SoundManager::kFoundAndLoaded);
    EXPECT_EQ(sound_.GetSlotState(7), SoundManager::SlotState::Loaded);
    EXPECT_GE(sound_.PlaySound(7, 100, false, true), 0);
}

// Cuts and rearranges one good file. Its layout gives the offsets: 12 bytes of RIFF header, the
// format chunk from 12 to 36, the data chunk's header from 36 to 44, then the samples.
TEST_F(SoundManagerTest, DamagedWavFilesLeaveTheSlotUnloaded)
{
    std::string good = SampleData::EncodeWav(SampleData::SineTone(0.01, 22050, {440.0}, 0.5), 1, 22050, 16);
    std::string noData = good.substr(0, 36);
    // The four length bytes are little-endian 0x7fffffff, so the extra chunk claims about 2 GB and
    // a reader that trusted it would jump far past the end.
    std::string hugeChunk = good.substr(0, 12) + "LIST" + std::string("\xff\xff\xff\x7f", 4) + good.substr(12);
    std::string shortFormat = good;
    // Byte 16 is the low byte of the format chunk's length: 8 is less than the 16 bytes the PCM
    // fields take.
    shortFormat[16] = 8;
    // The data chunk is moved ahead of the format chunk, so its samples come before anything says
    // how to read them.
    std::string dataBeforeFormat = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
    std::string cutData = good.substr(0, good.size() - 100);  // declared longer than the file: cut to it
    std::string noWholeFrame = good.substr(0, 45);  // one byte of a two-byte frame
    for (const std::string* bytes : {&noData, &hugeChunk, &shortFormat, &dataBeforeFormat, &noWholeFrame}) {
        WriteFile("bad.wav", *bytes);
        sound_.LoadSound(20, "bad.wav", false);
        // One slot and one file name serve all five cases; a failed load leaves the slot Missing
        // and ready for another try.
        EXPECT_EQ(sound_.GetSlotState(20), SoundManager::SlotState::Missing);
    }
    WriteFile("cut.wav", cutData);
    sound_.LoadSound(21, "cut.wav", false);
    EXPECT_EQ(sound_.GetSlotState(21), SoundManager::SlotState::Loaded);
}

// An effect is converted by its first play, once, into exactly the samples the
// conversion of the file's samples gives, for every PCM layout and rate; unloading
// drops it unconverted.
TEST_F(SoundManagerTest, AnEffectConvertsAtItsFirstPlayIntoTheFilesSamples)
{
    struct Case {
        int channels, rate, bits;
    };
    // Starts clear of the fixture's slots. A case uses two, so five cases take 30 to 39.
    int slot = 30;
    for (const Case& c : {Case{1, 22050, 8}, Case{2, 22050, 8}, Case{1, 44100, 16}, Case{2, 11025, 16}, Case{1, 48000, 16}}) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels, " << c.rate << " Hz, " << c.bits << " bits");
        std::vector<double> tones(size_t(c.channels), 440.0);
        // A different tone in the second channel, so that swapped channels or one copied over the
        // other would change the samples.
        if (c.channels == 2)
            tones[1] = 660.0;
        const std::string bytes = SampleData::EncodeWav(SampleData::SineTone(0.03, c.rate, tones, 0.5), c.channels, c.rate, c.bits);
        WriteFile("effect.wav", bytes);
        Platform::WaveFormat format;
        const uint8_t* samples = nullptr;
        size_t size = 0;
        ASSERT_TRUE(WavFile::Parse(bytes, format, samples, size));
        // The reference: the same bytes parsed and converted directly to the device's rate,
        // without the manager.
        const auto expected = Platform::SoundClip::FromPcm(format, samples, size, Platform::AudioDevice::kRate);
        ASSERT_NE(expected, nullptr);

        sound_.LoadSound(slot, "effect.wav", false);
        ASSERT_EQ(sound_.GetSlotState(slot), SoundManager::SlotState::Loaded);
        EXPECT_GE(sound_.PlaySound(slot, 100, false, true), 0);
        const auto played = sound_.ClipFor(slot);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->Samples(), expected->Samples());
        // The same pointer, so a later request hands out the existing clip instead of converting
        // again.
        EXPECT_EQ(sound_.ClipFor(slot), played);  // converted once

        // Loaded but never played, so nothing has been converted when the slot is dropped, and no
        // clip may turn up afterwards.
        sound_.LoadSound(slot + 1, "effect.wav", false);
        sound_.UnloadSound(slot + 1);
        EXPECT_EQ(sound_.ClipFor(slot + 1), nullptr);
        slot += 2;
    }
}

TEST_F(SoundManagerTest, ThirtyFourthPlayIsRefused)
{
    // Looping plays, because the short sounds 0 and 2 could otherwise end and free a place before
    // the limit is reached.
    for (int i = 0; i < SoundManager::kMaxPlays; ++i)
        ASSERT_GE(sound_.PlaySound(i % 4, 100, true, true), 0);
    EXPECT_EQ(sound_.PlaySound(0, 100, false, true), SoundManager::kTooManyPlays);
    // The limit is 33 plays at once, and the refused one is not counted.
    EXPECT_EQ(sound_.ActivePlays(), 33);
    sound_.StopLoopingSounds();
    // The stopped plays are cleared out in this pass, which makes room for the play below.
    sound_.Step(0.01);
    EXPECT_EQ(sound_.ActivePlays(), 0);
    EXPECT_GE(sound_.PlaySound(0, 100, false, true), 0);
}

TEST_F(SoundManagerTest, FollowUpSoundsStartWhenTheFirstEnds)
{
    // The last two arguments name the follow-up sound and its delay in seconds. Both plays loop,
    // so they end exactly when the test stops them.
    int first = sound_.PlaySound(0, 100, true, true, 1, 0.0f);
    int queued = sound_.PlaySound(2, 100, true, true, 3, 0.5f);
    ASSERT_GE(first, 0);
    EXPECT_EQ(queued, first + 1);
    sound_.StopSound(first);
    sound_.StopSound(queued);
    sound_.Step(0.01);
    EXPECT_EQ(sound_.ActivePlays(), 1);  // the follow-up without delay, at once
    // 0.3 of the 0.5 seconds have gone by, so sound 3 still waits; the next step brings it to 0.6
    // and starts it.
    sound_.Step(0.3);
    EXPECT_EQ(sound_.ActivePlays(), 1);
    sound_.Step(0.3);
    EXPECT_EQ(sound_.ActivePlays(), 2);  // the delayed one, from the queue
}

TEST_F(SoundManagerTest, OneDeferredPlayStartsPerPass)
{
    // Two plays are due at the first step of 0.01, but a pass starts just one of them; the second
    // has to wait for the next pass. The third, at 5 seconds, is still queued after 0.03.
    sound_.QueueSound(1, 100, 0.001f);
    sound_.QueueSound(3, 100, 0.001f);
    sound_.QueueSound(1, 100, 5.0f);
    sound_.Step(0.01);
    EXPECT_EQ(sound_.ActivePlays(), 1);
    sound_.Step(0.01);
    EXPECT_EQ(sound_.ActivePlays(), 2);
    sound_.Step(0.01);
    EXPECT_EQ(sound_.ActivePlays(), 2);
}

TEST_F(SoundManagerTest, UnloadAfterPlayAndShutdown)
{
    // Loads the slot again with the last argument true, which empties it once its play has ended.
    sound_.LoadSound(3, SoundFileTable::FileFor(3), true);
    int handle = sound_.PlaySound(3, 100, true, true);
    ASSERT_GE(handle, 0);
    sound_.StopSound(handle);
    sound_.Step(0.01);
    EXPECT_EQ(sound_.GetSlotState(3), SoundManager::SlotState::NotLoaded);
    EXPECT_EQ(sound_.PlaySound(3, 100, false, true), SoundManager::kSlotNotLoaded);

    sound_.Shutdown();
    // False tells the caller that the manager has shut down and that there is nothing left to
    // step.
    EXPECT_FALSE(sound_.Step(0.01));
    // Slot 0 was loaded before, so shutting down has emptied the slots.
    EXPECT_EQ(sound_.PlaySound(0, 100, false, true), SoundManager::kSlotNotLoaded);
}

TEST_F(SoundManagerTest, AShortSoundEndsByItselfAndIsRemoved)
{
    ASSERT_GE(sound_.PlaySound(0, 100, false, true), 0);
    // Nothing stops the sound; the loop waits for the device to play its 0.05 seconds. The bound
    // of 500 turns of 10 ms, about 5 seconds, makes a stuck play fail instead of hang.
    for (int i = 0; i < 500 && sound_.ActivePlays() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sound_.Update();
    }
    EXPECT_EQ(sound_.ActivePlays(), 0);
}

// The toolkit's controls play through the installed manager like any effect.
TEST_F(SoundManagerTest, ControlsPlayTheirSoundsThroughIt)
{
    // Installed for this test's scope only, so it is withdrawn before the fixture destroys the
    // manager.
    Brisk::ScopedService<UiSounds> installed(sound_);
    PlayControlSound(1, 130);
    EXPECT_EQ(sound_.ActivePlays(), 1);
    PlayControlSound(50, 130);  // not loaded: nothing more plays
    EXPECT_EQ(sound_.ActivePlays(), 1);
}

TEST_F(SoundManagerTest, LoadAllSoundsReportsProgress)
{
    sound_.LoadAllSounds();
    EXPECT_EQ(sound_.GetSlotState(0), SoundManager::SlotState::Loaded);
    EXPECT_EQ(sound_.GetSlotState(60), SoundManager::SlotState::Missing);
    // 109 slots less the 4 already loaded leaves 105 reports.
    ASSERT_EQ(host_.progress.size(), 105u);  // the four loaded slots are passed over
    // The first slot worked on is 4, so the bar starts at 0.7 + 0.1 * 4 / 109, about 0.7037;
    // progress counts by slot number, not by sounds loaded.
    EXPECT_FLOAT_EQ(host_.progress.front(), 0.7f + 0.1f * 4 / 109);
    EXPECT_EQ(host_.pumps, 105);
}

// The sound thread's own passes start deferred plays; shutting down waits for its
// last pass.
TEST(SoundManagerThreadTest, TheThreadStartsQueuedPlaysUntilShutDown)
{
    TempDir dir(true);
    DiskAudio disk;
    SoundTestHost host;
    // Three seconds long, so the play is still active when the polling below notices it.
    WriteSound(1, 3.0);
    SoundManager sound;
    sound.Init();
    sound.LoadSound(1, SoundFileTable::FileFor(1), false);
    sound.QueueSound(1, 100, 0.05f);
    // Only looks and sleeps, with no Step or Update: if a play appears, the manager's own thread
    // has started it.
    for (int i = 0; i < 500 && sound.ActivePlays() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sound.ActivePlays(), 1);
    sound.Shutdown();
    EXPECT_FALSE(sound.Update());
}

TEST(SoundManagerTables, AttenuationAndDistance)
{
    EXPECT_EQ(SoundManager::Attenuation(255), 0);
    EXPECT_EQ(SoundManager::Attenuation(0), -9922);
    EXPECT_EQ(SoundManager::Attenuation(128), -1225);
    // Levels above 255 are treated as 255.
    EXPECT_EQ(SoundManager::Attenuation(300), 0);
    // A louder level must never be attenuated more than the one below it.
    for (int level = 1; level < 256; ++level)
        EXPECT_GE(SoundManager::Attenuation(level), SoundManager::Attenuation(level - 1));

    struct Case {
        float distance;
        int level;
    };
    // Up to 16 the level is full, from 1600 on it is the lowest. 808 is halfway, where a straight
    // line would give 125; the expected 87 fits a squared falloff: 50 + 150 * 0.5 * 0.5 = 87.5,
    // cut to 87.
    const Case cases[] = {{0, 200}, {16, 200}, {808, 87}, {1600, 50}, {5000, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundManager::DistanceVolume(50, 200, c.distance, 16, 1600), c.level) << c.distance;
    // The points are 5 apart (3, 4, 5), near enough for the full level.
    EXPECT_EQ(SoundManager::VolumeForPositions(0, 0, 3, 4), 200);
    // Equal limits leave a span of zero, which could not be divided by, so the full level is
    // given.
    EXPECT_EQ(SoundManager::DistanceVolume(50, 200, 10, 20, 20), 200);  // near not below far

    EXPECT_EQ(SoundManager::DefaultLevel(108), 190);
    EXPECT_EQ(SoundManager::DefaultLevel(93), 210);
    EXPECT_EQ(SoundManager::DefaultLevel(60), 200);
    EXPECT_EQ(SoundManager::DefaultLevel(96), 127);
}

}  // namespace
