#include "platform/audio/SoundClip.h"

#include "platform/audio/Resampler.h"

#include <climits>

namespace Platform {

namespace {

// The decoded effect, its last frame repeated past the end so interpolation into the
// final sample holds still.
struct PcmSource {
    const WaveFormat& format;
    const uint8_t* data;
    uint64_t frames;

    void Frame(uint64_t index, int32_t& left, int32_t& right) const
    {
        if (index >= frames)
            index = frames - 1;
        DecodePcmFrame(format, data + index * format.FrameBytes(), left, right);
    }
};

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
    PcmSource source{format, data, frames};
    uint64_t position = 0;
    Resampler::Run(source, position, Resampler::Step(format.samplesPerSecond, deviceRate), int(outFrames),
                   [&](int32_t left, int32_t right) {
                       samples.push_back(int16_t(left));
                       samples.push_back(int16_t(right));
                   });
    return std::shared_ptr<const SoundClip>(new SoundClip(std::move(samples)));
}

}  // namespace Platform
