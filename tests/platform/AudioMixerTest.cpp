/*
 * Checks the audio mixing code by exact sample values, without a sound device. Small helpers turn
 * lists of 16-bit samples into PCM bytes and clips, and MixFrames pulls interleaved stereo output
 * from the mixer. Clips are converted to the device rate when they are made, while the stream
 * keeps its own rate and is resampled as it is mixed. A Mix call moves the playing voices and the
 * running stream forward, so the values expected in a test depend on the calls before it.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/SoundClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Platform::AudioMixer;
using Platform::SoundClip;
using Platform::WaveFormat;

WaveFormat Format(uint16_t channels, uint32_t rate, uint16_t bits)
{
    WaveFormat format;
    format.channels = channels;
    format.samplesPerSecond = rate;
    format.bitsPerSample = bits;
    format.blockAlign = uint16_t(channels * bits / 8);
    format.averageBytesPerSecond = rate * format.blockAlign;
    return format;
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(uint8_t(s));
        // The shift works on the unsigned value, so -100 (0xFF9C) gives 9C and then FF.
        bytes.push_back(uint8_t(uint16_t(s) >> 8));
    }
    return bytes;
}

std::shared_ptr<const SoundClip> StereoClip(const std::vector<int16_t>& samples, uint32_t rate = 44100)
{
    std::vector<uint8_t> bytes = Pcm16(samples);
    return SoundClip::FromPcm(Format(2, rate, 16), bytes.data(), bytes.size(), 44100);
}

std::vector<int16_t> MixFrames(AudioMixer& mixer, int frames)
{
    // Starts from 1234 rather than 0, so a sample that Mix failed to write shows up even where
    // silence is expected.
    std::vector<int16_t> out(size_t(frames) * 2, 1234);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, GainFromHundredthsOfADecibel)
{
    struct Case {
        int32_t hundredths;
        int32_t gain;
        int32_t tolerance;
    };
    // 65536 is full volume and positive values are held to it; -602 is about half, -2000 a tenth
    // (6553.6), and at -10000 the gain must be exactly 0.
    const Case cases[] = {
        {0, 65536, 0},    {300, 65536, 0}, {-10000, 0, 0}, {-20000, 0, 0},
        {-602, 32768, 20}, {-2000, 6554, 1}, {-9999, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_NEAR(Platform::GainFromAttenuation(c.hundredths), c.gain, c.tolerance);
    }
}

TEST(AudioMixerTest, ClipsConvertOnceToStereoAtTheDeviceRate)
{
    // 8-bit unsigned mono at the device rate: widened and doubled exactly.
    const uint8_t bytes8[] = {128, 255, 0, 192};
    auto clip = SoundClip::FromPcm(Format(1, 44100, 8), bytes8, sizeof bytes8, 44100);
    ASSERT_TRUE(clip);
    // Each byte becomes (value - 128) * 256, so 255 gives 127 * 256 = 32512 and 0 gives -32768.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{0, 0, 32512, 32512, -32768, -32768, 16384, 16384}));

    // 16-bit mono at half the rate: twice the frames, the new ones halfway between.
    std::vector<uint8_t> bytes16 = Pcm16({0, 1000, 3000});
    clip = SoundClip::FromPcm(Format(1, 22050, 16), bytes16.data(), bytes16.size(), 44100);
    ASSERT_TRUE(clip);
    // The last new frame has no neighbour after it, so 3000 is held instead of fading towards 0.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 2000, 2000, 3000, 3000, 3000, 3000}));

    // Not playable: 24-bit, three channels, no whole frame.
    EXPECT_FALSE(SoundClip::FromPcm(Format(2, 44100, 24), bytes16.data(), bytes16.size(), 44100));
    EXPECT_FALSE(SoundClip::FromPcm(Format(3, 44100, 16), bytes16.data(), bytes16.size(), 44100));
    EXPECT_FALSE(SoundClip::FromPcm(Format(2, 44100, 16), bytes16.data(), 3, 44100));
}

// Each format's conversion gives what decoding every frame through the format and
// resampling it gives, at rates below, at, at half of and above the device's (half
// the device's rate takes a path of its own), for random bytes with a last partial
// frame and for a clip of a single frame.
TEST(AudioMixerTest, ClipConversionMatchesTheFrameByFrameDecoding)
{
    struct FrameSource {
        const WaveFormat& format;
        const uint8_t* data;
        uint64_t frames;
        void Frame(uint64_t index, int32_t& left, int32_t& right) const
        {
            // Interpolation asks for the frame after the last one; the clamp repeats the last
            // instead of reading past the data. It needs at least one frame, since frames - 1
            // would wrap at 0.
            Platform::DecodePcmFrame(format, data + std::min(index, frames - 1) * format.FrameBytes(), left, right);
        }
    };
    std::vector<uint8_t> bytes(4001);
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    // 4001 bytes leave one over in the 2-byte and 4-byte frames; 4 bytes are a single frame only
    // in 16-bit stereo.
    for (const size_t length : {bytes.size(), size_t(4)})
        for (const uint32_t device : {44100u, 48000u})
            for (const uint16_t bits : {uint16_t(8), uint16_t(16)})
                for (const uint16_t channels : {uint16_t(1), uint16_t(2)})
                    for (const uint32_t rate : {11025u, 22050u, 24000u, 32000u, 44100u, 48000u}) {
                        SCOPED_TRACE(testing::Message() << length << " bytes, " << bits << " bits, " << channels
                                                        << " channels, " << rate << " Hz to " << device << " Hz");
                        const WaveFormat format = Format(channels, rate, bits);
                        const auto clip = SoundClip::FromPcm(format, bytes.data(), length, device);
                        ASSERT_TRUE(clip);
                        const uint64_t frames = length / format.FrameBytes();
                        const FrameSource source{format, bytes.data(), frames};
                        std::vector<int16_t> expected;
                        uint64_t position = 0;
                        // The frame count rounds down but is at least 1: one frame going from
                        // 48000 to 44100 would otherwise give 0.
                        Platform::Resampler::Run(source, position, Platform::Resampler::Step(rate, device),
                                                 int(std::max<uint64_t>(frames * device / rate, 1)),
                                                 [&](int32_t left, int32_t right) {
                                                     expected.push_back(int16_t(left));
                                                     expected.push_back(int16_t(right));
                                                 });
                        EXPECT_EQ(clip->Samples(), expected);
                    }
}

TEST(AudioMixerTest, ThirtyThreeVoicesAtMost)
{
    AudioMixer mixer(44100);
    auto clip = StereoClip({1, 1});
    std::vector<int> voices;
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i)
        voices.push_back(mixer.CreateVoice(clip));
    EXPECT_EQ(voices.back(), 32);
    EXPECT_EQ(mixer.CreateVoice(clip), -1);
    EXPECT_EQ(mixer.CreateVoice(nullptr), -1);
    mixer.ReleaseVoice(voices[5]);
    // A released number is handed out again, and the refused calls took no voice, so the count is
    // back at 33.
    EXPECT_EQ(mixer.CreateVoice(clip), voices[5]);
    EXPECT_EQ(mixer.VoicesInUse(), 33);
}

TEST(AudioMixerTest, VoicesPlayOnceOrLoopAndAddUp)
{
    AudioMixer mixer(44100);
    int once = mixer.CreateVoice(StereoClip({100, -100, 200, -200, 300, -300}));
    int looping = mixer.CreateVoice(StereoClip({10, 20, 30, 40}));
    EXPECT_FALSE(mixer.IsVoicePlaying(once));
    EXPECT_EQ(MixFrames(mixer, 2), std::vector<int16_t>(4, 0));  // nothing started: silence

    mixer.StartVoice(once, false);
    mixer.StartVoice(looping, true);
    // Frame 0 is 100 + 10 and -100 + 20; after three frames the first voice ends, and the
    // two-frame loop goes on alone with its second frame, 30 and 40.
    EXPECT_EQ(MixFrames(mixer, 5), (std::vector<int16_t>{110, -80, 230, -160, 310, -280, 30, 40, 10, 20}));
    EXPECT_FALSE(mixer.IsVoicePlaying(once));
    EXPECT_TRUE(mixer.IsVoicePlaying(looping));

    mixer.SetVoiceAttenuation(looping, AudioMixer::kSilence);
    EXPECT_EQ(MixFrames(mixer, 1), std::vector<int16_t>(2, 0));
    mixer.StopVoice(looping);
    EXPECT_FALSE(mixer.IsVoicePlaying(looping));
    mixer.ReleaseVoice(looping);
    EXPECT_FALSE(mixer.IsVoicePlaying(looping));
}

TEST(AudioMixerTest, LoudVoicesClipInsteadOfWrapping)
{
    AudioMixer mixer(44100);
    auto loud = StereoClip({30000, -30000});
    for (int i = 0; i < 3; ++i)
        mixer.StartVoice(mixer.CreateVoice(loud), false);
    // Three times 30000 is 90000, which would wrap to 24464 in 16 bits; the sum must be held at
    // the limit.
    EXPECT_EQ(MixFrames(mixer, 1), (std::vector<int16_t>{32767, -32768}));
}

TEST(AudioMixerTest, StreamPlaysItsRingAtItsOwnRate)
{
    AudioMixer mixer(44100);
    // One byte is less than a 2-byte frame, so no ring can be made of it.
    ASSERT_FALSE(mixer.OpenStream(Format(1, 22050, 16), 1));
    ASSERT_TRUE(mixer.OpenStream(Format(1, 22050, 16), 8));  // four mono frames
    EXPECT_EQ(mixer.StreamRingBytes(), 8u);
    std::vector<uint8_t> data = Pcm16({400, 800, 1200});
    ASSERT_TRUE(mixer.WriteStream(6, data.data(), 6));  // frame 3, then wrapping to 0 and 1
    EXPECT_FALSE(mixer.WriteStream(0, data.data(), 9));

    uint32_t position = 99;
    ASSERT_TRUE(mixer.StreamPlayPosition(position));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(MixFrames(mixer, 2), std::vector<int16_t>(4, 0));  // not started
    mixer.StartStream();
    // Ring frames 800, 1200, 0, 400 at twice the rate, interpolated, round the ring.
    EXPECT_EQ(MixFrames(mixer, 10), (std::vector<int16_t>{800, 800, 1000, 1000, 1200, 1200, 600, 600, 0, 0,
                                                          200, 200, 400, 400, 600, 600, 800, 800, 1000, 1000}));
    // The position counts bytes: 10 output frames advance 10 / 2 = 5 ring frames, so the two
    // frames mixed before the start did not count.
    ASSERT_TRUE(mixer.StreamPlayPosition(position));
    EXPECT_EQ(position, 2u);  // frame 5 of the ring, which is frame 1
    mixer.StopStream();
    mixer.CloseStream();
    EXPECT_FALSE(mixer.StreamPlayPosition(position));
}

}  // namespace
