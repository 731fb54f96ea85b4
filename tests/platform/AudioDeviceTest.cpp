#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <thread>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::ScopedEnv;
using KvTest::TempDir;

TEST(AudioDeviceTest, WithoutAnAudioDriverThereIsNoDevice)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string error;
    EXPECT_FALSE(Platform::AudioDevice::Open(error));
    EXPECT_FALSE(error.empty());
}

// The ALSA library writes a dozen lines to standard error when there is no sound
// card; the player sees none of them, and the reason stays in the error text.
TEST(AudioDeviceTest, NoSoundCardWritesNothingToStandardError)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    TempDir dir;
    const std::string caught = dir / "stderr.txt";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    std::string error;
    auto device = Platform::AudioDevice::Open(error);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    if (device)
        GTEST_SKIP() << "this machine has a sound card";
    if (error.find("not available") != std::string::npos)
        GTEST_SKIP() << "this SDL has no ALSA driver: " << error;
    EXPECT_EQ(KvTest::ReadFile(caught), "");
    EXPECT_NE(error.find("ALSA"), std::string::npos) << error;
}

// SDL's disk driver writes what the device plays to a file, at the pace of a real
// device: the mixer's output reaches it unchanged.
TEST(AudioDeviceTest, TheDiskDriverRecordsTheMixedVoices)
{
    TempDir dir;
    std::string output = dir / "out.raw";
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", output);
        std::string error;
        auto device = Platform::AudioDevice::Open(error);
        ASSERT_TRUE(device) << error;
        std::vector<uint8_t> pcm;
        for (int i = 0; i < 4410; ++i) {  // a tenth of a second of a 16-bit stereo ramp
            for (int16_t value : {int16_t(i), int16_t(-i)}) {
                pcm.push_back(uint8_t(value));
                pcm.push_back(uint8_t(uint16_t(value) >> 8));
            }
        }
        Platform::WaveFormat format;
        auto clip = Platform::SoundClip::FromPcm(format, pcm.data(), pcm.size(), device->Mixer().Rate());
        Platform::AudioMixer& mixer = device->Mixer();
        int voice = mixer.CreateVoice(clip);
        mixer.StartVoice(voice, false);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (mixer.IsVoicePlaying(voice) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(mixer.IsVoicePlaying(voice));
    }
    std::string raw = KvTest::ReadFile(output);
    std::vector<int16_t> samples(raw.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(uint8_t(raw[2 * i]) | uint8_t(raw[2 * i + 1]) << 8));
    // The ramp starts where the output first leaves silence and runs whole.
    size_t start = 0;
    while (start + 2 < samples.size() && samples[start + 2] == 0)
        start += 2;
    ASSERT_GE(samples.size(), start + 4410 * 2);
    for (int i = 0; i < 4410; ++i) {
        ASSERT_EQ(samples[start + 2 * size_t(i)], i) << i;
        ASSERT_EQ(samples[start + 2 * size_t(i) + 1], -i) << i;
    }
}

}  // namespace
