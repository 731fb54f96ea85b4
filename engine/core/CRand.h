#pragma once

#include <cstdint>

namespace Brisk {

// The C library's 15-bit generator, reproduced so that values the game has always
// drawn with it (the masks of the word filter, the log-in fillers, the send window,
// the colour picker) come out the same: x = x * 214013 + 2531011, value
// (x >> 16) & 0x7FFF. An unseeded generator starts from 1, as the C library's does.
class CRand {
public:
    explicit CRand(uint32_t seed = 1) : state_(seed) {}

    void Seed(uint32_t seed) { state_ = seed; }

    // 0 to 32767.
    int Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_;
};

// The one process-wide generator that stands for the C library's srand and rand.
// The random-number generators seed it from the clock when they are made; it is used
// on the main thread only.
CRand& SharedCRand();

}  // namespace Brisk
