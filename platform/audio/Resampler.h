#pragma once

#include <cstdint>

namespace Platform {

// Linear-interpolation resampling shared by the one-time conversion of effects and
// the stream voice that reads music from its ring while it plays. Positions are
// 32.32 fixed-point frames of the source; a step of 1 << 32 copies the source
// exactly. The source answers the stereo frame at an index (`Frame(index, left,
// right)`); it decides what lies past its end (the last frame, or the ring's start).
class Resampler {
public:
    static uint64_t Step(uint32_t sourceRate, uint32_t targetRate)
    {
        return (uint64_t(sourceRate) << 32) / targetRate;
    }

    // Calls `emit(left, right)` for `frames` output frames starting at `position`,
    // which advances.
    template <typename Source, typename Emit>
    static void Run(const Source& source, uint64_t& position, uint64_t step, int frames, Emit&& emit)
    {
        for (int i = 0; i < frames; ++i) {
            uint64_t index = position >> 32;
            // 15 bits, so a full-scale difference times the fraction fits 32 bits.
            int32_t fraction = int32_t((position >> 17) & 0x7FFF);
            int32_t l0, r0, l1, r1;
            source.Frame(index, l0, r0);
            if (fraction == 0) {
                emit(l0, r0);
            } else {
                source.Frame(index + 1, l1, r1);
                emit(l0 + (((l1 - l0) * fraction) >> 15), r0 + (((r1 - r0) * fraction) >> 15));
            }
            position += step;
        }
    }
};

}  // namespace Platform
