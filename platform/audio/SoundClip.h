#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/WaveFormat.h"

namespace Platform {

// A sound effect converted once into the mixer's format (16-bit stereo at the
// device's rate), so that playing it, however often and however many times at once,
// only adds samples. Immutable once made; voices share it.
class SoundClip {
public:
    // Null when the format is not playable or the data holds no whole frame; a last
    // partial frame is dropped.
    static std::shared_ptr<const SoundClip> FromPcm(const WaveFormat& format, const uint8_t* data, size_t size,
                                                    uint32_t deviceRate);
    // Whether FromPcm makes a clip of these: the same checks, without converting, for
    // a caller that converts later and must know now that it will not fail.
    static bool CanMake(const WaveFormat& format, size_t size, uint32_t deviceRate);

    // Interleaved left, right.
    const std::vector<int16_t>& Samples() const { return samples_; }
    size_t Frames() const { return samples_.size() / 2; }

private:
    explicit SoundClip(std::vector<int16_t> samples) : samples_(std::move(samples)) {}
    std::vector<int16_t> samples_;
};

// One frame of PCM bytes in a wave format as a 16-bit stereo pair (mono doubled,
// 8-bit unsigned widened).
void DecodePcmFrame(const WaveFormat& format, const uint8_t* frame, int32_t& left, int32_t& right);

}  // namespace Platform
