#pragma once

#include <cstdint>

namespace Platform {

// The PCM wave format record of a sound file or a decoded stream: format tag 1,
// channels, sample rate, 8 or 16 bits. The mixer takes mono or stereo PCM of 8
// (unsigned) or 16 (signed little-endian) bits at any rate from 1 Hz to 384 kHz.
struct WaveFormat {
    static constexpr uint16_t kPcm = 1;

    uint16_t formatTag = kPcm;
    uint16_t channels = 2;
    uint32_t samplesPerSecond = 44100;
    uint32_t averageBytesPerSecond = 176400;
    uint16_t blockAlign = 4;
    uint16_t bitsPerSample = 16;

    bool IsPlayable() const
    {
        return formatTag == kPcm && (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
               samplesPerSecond >= 1 && samplesPerSecond <= 384000;
    }
    // Bytes of one frame (one sample of every channel).
    uint32_t FrameBytes() const { return uint32_t(channels) * (bitsPerSample / 8u); }
};

}  // namespace Platform
