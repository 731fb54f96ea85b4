#include "platform/audio/SoundClip.h"

#include "platform/audio/Resampler.h"

#include <climits>

namespace Platform {

namespace {

// The decoded effect, its last frame repeated past the end so interpolation into the
// final sample holds still. The sample size and channel count are fixed per source
// type, so the conversion's inner loop decodes without asking the format per sample;
// each frame decodes as DecodePcmFrame does.
template <int Bits, int Channels>
struct PcmClipSource {
    const uint8_t* data;
    uint64_t frames;

    static int32_t Sample(const uint8_t* at)
    {
        if constexpr (Bits == 8)
            return (int32_t(at[0]) - 128) << 8;
        else
            return int16_t(uint16_t(at[0] | at[1] << 8));
    }

    void Frame(uint64_t index, int32_t& left, int32_t& right) const
    {
        if (index >= frames)
            index = frames - 1;
        const uint8_t* frame = data + index * uint64_t(Channels * (Bits / 8));
        left = Sample(frame);
        right = Channels == 2 ? Sample(frame + Bits / 8) : left;
    }
};

template <int Bits, int Channels>
void ConvertPcmClipSamples(const uint8_t* data, uint64_t frames, uint64_t step, int outFrames, std::vector<int16_t>& samples)
{
    const PcmClipSource<Bits, Channels> source{data, frames};
    uint64_t position = 0;
    Resampler::Run(source, position, step, outFrames, [&](int32_t left, int32_t right) {
        samples.push_back(int16_t(left));
        samples.push_back(int16_t(right));
    });
}

}  // namespace

void DecodePcmFrame(const WaveFormat& format, const uint8_t* frame, int32_t& left, int32_t& right)
{
    auto sample = [&](int channel) -> int32_t {
        if (format.bitsPerSample == 8)
            return (int32_t(frame[channel]) - 128) << 8;
        const uint8_t* at = frame + channel * 2;
        return int16_t(uint16_t(at[0] | at[1] << 8));
    };
    left = sample(0);
    right = format.channels == 2 ? sample(1) : left;
}

std::shared_ptr<const SoundClip> SoundClip::FromPcm(const WaveFormat& format, const uint8_t* data, size_t size,
                                                    uint32_t deviceRate)
{
    if (!format.IsPlayable() || deviceRate == 0)
        return nullptr;
    uint64_t frames = size / format.FrameBytes();
    if (frames == 0)
        return nullptr;
    uint64_t outFrames = frames * deviceRate / format.samplesPerSecond;
    if (outFrames == 0)
        outFrames = 1;
    if (outFrames > uint64_t(INT32_MAX) / 2)
        return nullptr;
    std::vector<int16_t> samples;
    samples.reserve(outFrames * 2);
    const uint64_t step = Resampler::Step(format.samplesPerSecond, deviceRate);
    if (format.bitsPerSample == 8 && format.channels == 1)
        ConvertPcmClipSamples<8, 1>(data, frames, step, int(outFrames), samples);
    else if (format.bitsPerSample == 8)
        ConvertPcmClipSamples<8, 2>(data, frames, step, int(outFrames), samples);
    else if (format.channels == 1)
        ConvertPcmClipSamples<16, 1>(data, frames, step, int(outFrames), samples);
    else
        ConvertPcmClipSamples<16, 2>(data, frames, step, int(outFrames), samples);
    return std::shared_ptr<const SoundClip>(new SoundClip(std::move(samples)));
}

}  // namespace Platform
