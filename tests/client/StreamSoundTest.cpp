#include "client/sound/StreamSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/sound/OGGProvider.h"
#include "platform/audio/AudioDevice.h"
#include "tests/client/MusicFiles.h"
#include "tests/client/SoundTestHost.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::DiskAudio;
using KvTest::TempDir;
using KvTest::WriteTone;

TEST(StreamSoundTest, VolumeInHundredthsOfADecibel)
{
    EXPECT_EQ(StreamSound::AttenuationFor(0.5f), -2500);
    EXPECT_EQ(StreamSound::AttenuationFor(0.0f), -10000);
    EXPECT_EQ(StreamSound::AttenuationFor(0.000001f), -10000);
    EXPECT_EQ(StreamSound::AttenuationFor(1.0f), 0);
    EXPECT_EQ(StreamSound::AttenuationFor(0.9f), -100);
}

TEST(StreamSoundTest, OggProviderReadsTheWholeTrackThenRewinds)
{
    TempDir dir(true);
    WriteTone("mono.ogg", 0.5, 22050, {330.0});
    OGGProvider provider;
    // The track's comments are a note for the log, not a text for the player.
    testing::internal::CaptureStderr();
    bool opened = provider.Open("mono.ogg");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(opened);
    const std::string log = KvTest::ReadFile("debug.log");
    EXPECT_NE(log.find("Ogg track mono.ogg: TITLE=Sample tone; ENCODER=sample-data\n"), std::string::npos) << log;

    Platform::WaveFormat format;
    EXPECT_EQ(provider.GetFormat(format), 44100u);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSecond, 22050u);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(provider.GetSamplesPerSecond(), 22050u);
    EXPECT_EQ(provider.GetBytesLeft(), 22050u);  // 11,025 samples of 2 bytes
    EXPECT_EQ(provider.GetLengthMs(), 0u);       // whole seconds only
    EXPECT_GT(provider.GetFileSize(), 0u);

    std::vector<uint8_t> buffer(30000);
    EXPECT_EQ(provider.Read(buffer.data(), 22050), 22050);
    EXPECT_EQ(provider.GetBytesLeft(), 0u);
    EXPECT_EQ(provider.Read(buffer.data(), 100), 0);  // the end: rewound
    EXPECT_EQ(provider.Read(buffer.data(), 100), 100);

    EXPECT_FALSE(provider.Open("missing.ogg"));
    KvTest::WriteFile("garbage.ogg", std::string(5000, 'x'));
    EXPECT_FALSE(provider.Open("garbage.ogg"));
    EXPECT_EQ(provider.Read(buffer.data(), 100), 0);
}

// Damaged files (pages garbled in the middle, the end cut off) are refused when they
// open, or end their track after what can be decoded; never do they play round and
// round without progress.
TEST(StreamSoundTest, DamagedFilesEndTheirTrack)
{
    TempDir dir(true);
    WriteTone("tone.ogg", 8.0, 22050, {330.0});
    const std::string good = KvTest::ReadFile("tone.ogg");
    std::string garbled = good;
    for (size_t i = good.size() / 2; i < good.size() * 3 / 4; i += 7)
        garbled[i] = char(garbled[i] ^ 0x5A);
    std::string cut = good.substr(0, good.size() * 4 / 5);
    for (const std::string* bytes : {&garbled, &cut}) {
        KvTest::WriteFile("damaged.ogg", *bytes);
        OGGProvider provider;
        testing::internal::CaptureStderr();
        bool opened = provider.Open("damaged.ogg");
        testing::internal::GetCapturedStderr();
        std::vector<uint8_t> buffer(4096);
        int reads = 0;
        int32_t decoded = 0;
        while (provider.GetBytesLeft() > 0 && reads < 10000) {
            decoded += provider.Read(buffer.data(), int32_t(buffer.size()));
            ++reads;
        }
        EXPECT_EQ(provider.GetBytesLeft(), 0u);
        EXPECT_LT(reads, 10000);
        EXPECT_LE(decoded, 8 * 44100);
        EXPECT_TRUE(opened || bytes == &garbled);
    }
}

TEST(StreamSoundTest, MissingFileMakesNoRing)
{
    TempDir dir(true);
    Platform::AudioMixer mixer(44100);
    OGGProvider provider;
    StreamSound stream;
    EXPECT_FALSE(stream.Open("missing.ogg", &mixer, &provider, 1.0f));
    EXPECT_EQ(mixer.StreamRingBytes(), 0u);
    EXPECT_FALSE(stream.Update());
    EXPECT_TRUE(stream.Open("missing.ogg", &mixer, nullptr, 1.0f));  // no provider: nothing to do
}

// The mixer is driven by hand here, so the free space in the ring is exact.
TEST(StreamSoundTest, TrackFillingTheFreeSpaceExactlyEndsOnTheNextRefill)
{
    TempDir dir(true);
    WriteTone("mono.ogg", 0.5, 22050, {330.0});  // 22,050 bytes
    Platform::AudioMixer mixer(44100);
    OGGProvider provider;
    StreamSound stream;
    testing::internal::CaptureStderr();
    bool opened = stream.Open("mono.ogg", &mixer, &provider, 1.0f);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    EXPECT_EQ(mixer.StreamRingBytes(), StreamSound::kRingBytes);
    stream.Start();
    EXPECT_TRUE(stream.Update());  // nothing played yet, nothing free
    std::vector<int16_t> out(2 * 22050);
    mixer.Mix(out.data(), 22050);  // 11,025 ring frames played: 22,050 bytes free
    EXPECT_TRUE(stream.Update());
    EXPECT_EQ(provider.GetBytesLeft(), 0u);
    mixer.Mix(out.data(), 100);
    EXPECT_FALSE(stream.Update());  // silence written, the end reported

    stream.Skip();
    mixer.Mix(out.data(), 100);
    EXPECT_FALSE(stream.Update());
}

// Two real tracks, 44.1 kHz stereo and then 22.05 kHz mono, through the stream and
// SDL's disk driver: each is heard whole, in order, at its own pitch.
TEST(StreamSoundTest, TwoTracksPlayThroughAtTheirPitch)
{
    TempDir dir(true);
    WriteTone("first.ogg", 0.6, 44100, {440.0, 660.0});
    WriteTone("second.ogg", 0.6, 22050, {330.0});
    DiskAudio disk;
    {
        std::string error;
        auto device = Platform::AudioDevice::Open(error);
        ASSERT_TRUE(device) << error;
        OGGProvider provider;
        StreamSound stream;
        ASSERT_TRUE(stream.Open("first.ogg", &device->Mixer(), &provider, 1.0f));
        stream.Start();
        int ends = 0;
        // After the second track's end, the ring must play round once more (plus a
        // little for the driver's last buffer) before all its data has been heard.
        // Counted on the play position, since a loaded machine may run the audio
        // thread behind the clock.
        uint64_t playedSinceEnd = 0;
        uint32_t lastPosition = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!stream.Update()) {
                if (ends == 0) {
                    ASSERT_TRUE(stream.OpenNext("second.ogg"));
                }
                ++ends;
            }
            uint32_t position = 0;
            Platform::AudioMixer& mixer = device->Mixer();
            ASSERT_TRUE(mixer.StreamPlayPosition(position));
            uint32_t ring = mixer.StreamRingBytes();
            if (ends >= 2) {
                playedSinceEnd += (position + ring - lastPosition) % ring;
                if (playedSinceEnd > ring + 16384)
                    break;
            }
            lastPosition = position;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GE(ends, 2);
    }
    std::vector<KvTest::Heard> heard = KvTest::Listen(KvTest::ReadRecording(disk.Output()), 44100);
    ASSERT_EQ(heard.size(), 2u);
    const double expectedFrames = 0.6 * 44100;
    EXPECT_NEAR(double(heard[0].end - heard[0].start), expectedFrames, expectedFrames * 0.03);
    EXPECT_NEAR(heard[0].leftHertz, 440.0, 4.4);
    EXPECT_NEAR(heard[0].rightHertz, 660.0, 6.6);
    EXPECT_NEAR(double(heard[1].end - heard[1].start), expectedFrames, expectedFrames * 0.03);
    EXPECT_NEAR(heard[1].leftHertz, 330.0, 3.3);
    EXPECT_NEAR(heard[1].rightHertz, 330.0, 3.3);
}

}  // namespace
