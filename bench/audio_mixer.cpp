// The cost of one second of game sound at 44.1 kHz: 33 effect voices and the music
// stream through the mixer, beside SDL's own audio conversion and mixing of the same
// data (each effect converted to the device format when it starts, as SDL's streams
// would, then mixed with SDL_MixAudioFormat).
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundClip.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kCallbackFrames = 1024;
constexpr int kEffectRate = 22050;

// A second of a 16-bit mono tone at the effects' rate, as the game's WAV files are.
std::vector<uint8_t> EffectPcm(double hertz)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kEffectRate; ++i) {
        auto sample = int16_t(std::lround(12000.0 * std::sin(6.283185307179586 * hertz * i / kEffectRate)));
        bytes.push_back(uint8_t(sample));
        bytes.push_back(uint8_t(uint16_t(sample) >> 8));
    }
    return bytes;
}

Platform::WaveFormat MonoFormat(uint32_t rate)
{
    Platform::WaveFormat format;
    format.channels = 1;
    format.samplesPerSecond = rate;
    format.blockAlign = 2;
    format.averageBytesPerSecond = rate * 2;
    return format;
}

// The mixer's pass over one second: 33 looping voices and a 22.05 kHz mono stream
// resampled from its ring.
void BM_MixerSecondOf33VoicesAndStream(benchmark::State& state)
{
    Platform::AudioMixer mixer(kRate);
    for (int v = 0; v < Platform::AudioMixer::kVoiceCount; ++v) {
        std::vector<uint8_t> pcm = EffectPcm(200.0 + 20.0 * v);
        int voice = mixer.CreateVoice(Platform::SoundClip::FromPcm(MonoFormat(kEffectRate), pcm.data(), pcm.size(), kRate));
        mixer.SetVoiceAttenuation(voice, -600);
        mixer.StartVoice(voice, true);
    }
    mixer.OpenStream(MonoFormat(kEffectRate), 131072);
    std::vector<uint8_t> music = EffectPcm(330.0);
    mixer.WriteStream(0, music.data(), uint32_t(music.size()));
    mixer.StartStream();
    std::vector<int16_t> out(kCallbackFrames * 2);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kCallbackFrames) {
            mixer.Mix(out.data(), kCallbackFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixerSecondOf33VoicesAndStream)->Unit(benchmark::kMillisecond);

// The one-time conversion of the 33 effects and a second of music by the mixer.
void BM_MixerConvert34Seconds(benchmark::State& state)
{
    std::vector<uint8_t> pcm = EffectPcm(440.0);
    for (auto _ : state) {
        for (int i = 0; i < Platform::AudioMixer::kVoiceCount + 1; ++i)
            benchmark::DoNotOptimize(Platform::SoundClip::FromPcm(MonoFormat(kEffectRate), pcm.data(), pcm.size(), kRate));
    }
    state.SetItemsProcessed(state.iterations() * kRate * 34);
}
BENCHMARK(BM_MixerConvert34Seconds)->Unit(benchmark::kMillisecond);

// SDL converting the same 34 seconds of 22.05 kHz mono to 44.1 kHz stereo.
void BM_SdlConvert34Seconds(benchmark::State& state)
{
    std::vector<uint8_t> pcm = EffectPcm(440.0);
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, 1, kEffectRate, AUDIO_S16SYS, 2, kRate);
    std::vector<uint8_t> work(pcm.size() * size_t(cvt.len_mult));
    for (auto _ : state) {
        for (int i = 0; i < Platform::AudioMixer::kVoiceCount + 1; ++i) {
            std::copy(pcm.begin(), pcm.end(), work.begin());
            cvt.buf = work.data();
            cvt.len = int(pcm.size());
            SDL_ConvertAudio(&cvt);
            benchmark::DoNotOptimize(work.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRate * 34);
}
BENCHMARK(BM_SdlConvert34Seconds)->Unit(benchmark::kMillisecond);

// SDL mixing one second of the 34 converted buffers, callback by callback.
void BM_SdlMixSecondOf34Buffers(benchmark::State& state)
{
    std::vector<uint8_t> pcm = EffectPcm(440.0);
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, 1, kEffectRate, AUDIO_S16SYS, 2, kRate);
    std::vector<uint8_t> converted(pcm.size() * size_t(cvt.len_mult));
    std::copy(pcm.begin(), pcm.end(), converted.begin());
    cvt.buf = converted.data();
    cvt.len = int(pcm.size());
    SDL_ConvertAudio(&cvt);
    const int bytesPerCallback = kCallbackFrames * 4;
    std::vector<uint8_t> out(static_cast<size_t>(bytesPerCallback));
    int volume = SDL_MIX_MAXVOLUME / 2;
    for (auto _ : state) {
        for (int done = 0; done + bytesPerCallback <= cvt.len_cvt; done += bytesPerCallback) {
            std::fill(out.begin(), out.end(), 0);
            for (int i = 0; i < Platform::AudioMixer::kVoiceCount + 1; ++i)
                SDL_MixAudioFormat(out.data(), converted.data() + done, AUDIO_S16SYS, Uint32(bytesPerCallback), volume);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_SdlMixSecondOf34Buffers)->Unit(benchmark::kMillisecond);

}  // namespace
