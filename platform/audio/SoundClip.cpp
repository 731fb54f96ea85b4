#include "platform/audio/SoundClip.h"

#include "platform/audio/Resampler.h"

#include <algorithm>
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

// The resampler's answers at exactly twice the source's rate (most effects are
// 22,050 Hz for a 44,100 Hz device): each source frame, then the point halfway to
// the next, whose fraction is 0x4000; past the end the last frame holds still. The
// same arithmetic as Resampler::Run, without its per-frame position and branch.
template <int Bits, int Channels>
void DoublePcmClipSamples(const PcmClipSource<Bits, Channels>& source, int outFrames, int16_t* out)
{
    constexpr int32_t kHalf = 0x4000;
    constexpr uint64_t kFrameBytes = uint64_t(Channels * (Bits / 8));
    const uint64_t pairs = uint64_t(outFrames) / 2;
    // Pairs whose next frame lies inside the source read both frames directly.
    const uint64_t inside = std::min<uint64_t>(pairs, source.frames - 1);
    const uint8_t* frame = source.data;
    for (uint64_t k = 0; k < inside; ++k, frame += kFrameBytes, out += 4) {
        const int32_t l0 = source.Sample(frame);
        const int32_t r0 = Channels == 2 ? source.Sample(frame + Bits / 8) : l0;
        const int32_t l1 = source.Sample(frame + kFrameBytes);
        const int32_t r1 = Channels == 2 ? source.Sample(frame + kFrameBytes + Bits / 8) : l1;
        out[0] = int16_t(l0);
        out[1] = int16_t(r0);
        out[2] = int16_t(l0 + (((l1 - l0) * kHalf) >> 15));
        out[3] = int16_t(r0 + (((r1 - r0) * kHalf) >> 15));
    }
    for (uint64_t k = inside; k < pairs; ++k, out += 4) {
        int32_t l0, r0, l1, r1;
        source.Frame(k, l0, r0);
        source.Frame(k + 1, l1, r1);
        out[0] = int16_t(l0);
        out[1] = int16_t(r0);
        out[2] = int16_t(l0 + (((l1 - l0) * kHalf) >> 15));
        out[3] = int16_t(r0 + (((r1 - r0) * kHalf) >> 15));
    }
    if (outFrames % 2 != 0) {
        int32_t left, right;
        source.Frame(pairs, left, right);
        out[0] = int16_t(left);
        out[1] = int16_t(right);
    }
}

// Writes through a pointer into the clip's samples, sized beforehand: appending
// checked the room and moved the vector's end at every sample.
template <int Bits, int Channels>
void ConvertPcmClipSamples(const uint8_t* data, uint64_t frames, uint64_t step, int outFrames, std::vector<int16_t>& samples)
{
    const PcmClipSource<Bits, Channels> source{data, frames};
    samples.resize(size_t(outFrames) * 2);
    int16_t* out = samples.data();
    if (step == uint64_t(1) << 31) {
        DoublePcmClipSamples(source, outFrames, out);
        return;
    }
    uint64_t position = 0;
    Resampler::Run(source, position, step, outFrames, [&out](int32_t left, int32_t right) {
        out[0] = int16_t(left);
        out[1] = int16_t(right);
        out += 2;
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

namespace {

// The frames a clip of `size` PCM bytes has at the device's rate; 0 when no clip can be
// made of them (a format the mixer cannot play, no whole frame, or too long a clip).
uint64_t PcmClipOutFrames(const WaveFormat& format, size_t size, uint32_t deviceRate)
{
    if (!format.IsPlayable() || deviceRate == 0)
        return 0;
    const uint64_t frames = size / format.FrameBytes();
    if (frames == 0)
        return 0;
    const uint64_t outFrames = std::max<uint64_t>(frames * deviceRate / format.samplesPerSecond, 1);
    return outFrames > uint64_t(INT32_MAX) / 2 ? 0 : outFrames;
}

}  // namespace

bool SoundClip::CanMake(const WaveFormat& format, size_t size, uint32_t deviceRate)
{
    return PcmClipOutFrames(format, size, deviceRate) != 0;
}

std::shared_ptr<const SoundClip> SoundClip::FromPcm(const WaveFormat& format, const uint8_t* data, size_t size,
                                                    uint32_t deviceRate)
{
    const uint64_t outFrames = PcmClipOutFrames(format, size, deviceRate);
    if (outFrames == 0)
        return nullptr;
    const uint64_t frames = size / format.FrameBytes();
    std::vector<int16_t> samples;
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
