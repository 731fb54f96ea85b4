/*
 * Draws pseudo-random numbers from a 624-word state and serves them through two program-wide
 * generators, to which the free functions at the end forward. Next tempers one state word per
 * draw; the other drawing methods reshape its 31-bit result. The number of draws a call takes is
 * part of the repeatable sequence, so an added or dropped draw shifts whatever follows.
 */
#include "engine/core/Random.h"

#include "engine/core/CRand.h"
#include "engine/core/Clock.h"

#include <algorithm>

namespace Brisk::Rand {
namespace {

// Both generators exist before the program's entry code runs, the second one first,
// and so seed the shared C-library generator at start-up.
const bool generatorsMade = (SecondRNG(), MainRNG(), true);

}  // namespace

RNG::RNG()
{
    SeedFromClock();
}

RNG::RNG(uint32_t seed)
{
    Seed(seed);
}

void RNG::SeedFromClock()
{
    auto t = static_cast<uint32_t>(GetUnixTime());
    SharedCRand().Seed(t);
    Seed(t + 3423874u);
}

void RNG::Seed(uint32_t value)
{
    state_[0] = value;
    for (uint32_t i = 1; i < kStateSize; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    index_ = 0;
}

uint32_t RNG::Next()
{
    uint32_t y = state_[index_];
    bool last = index_ == kStateSize - 1;
    index_ = last ? 0 : index_ + 1;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    // y was copied out before this, so the regeneration can overwrite the word it came from;
    // index_ already points at word 0 of the new state.
    if (last)
        Regenerate();
    return y & 0x7FFFFFFFu;
}

void RNG::Regenerate()
{
    for (int i = 0; i < kStateSize; ++i) {
        uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % kStateSize] & 0x7FFFFFFFu);
        // Works in place, so later words build on new ones: from i = 227 on, (i + 397) % 624 wraps
        // round to words this loop has already replaced.
        state_[i] = state_[(i + 397) % kStateSize] ^ (y >> 1);
        if (y & 1)
            state_[i] ^= 0x9908B0DFu;
    }
}

uint32_t RNG::Below(uint32_t n)
{
    return n <= 1 ? 0 : Next() % n;
}

int32_t RNG::Range(int32_t a, int32_t b)
{
    // Widened to 64 bits because b - a can exceed an int32_t. Range(-3, 3) has a span of 6 and a
    // count of 7, so a drawn 10 gives -3 + 3 = 0.
    int64_t span = static_cast<int64_t>(b) - a;
    auto count = static_cast<uint32_t>((span < 0 ? -span : span) + 1);
    // Draws even when a equals b, unlike Below(1). The whole 32-bit range wraps the
    // count to 0: then every drawn value is in range.
    uint32_t drawn = Next();
    return static_cast<int32_t>(static_cast<uint32_t>(a) + (count == 0 ? drawn : drawn % count));
}

bool RNG::CoinFlip()
{
    return Below(2) == 1;
}

bool RNG::OneIn(uint32_t n)
{
    return Next() % std::max(n, 1u) == 0;
}

float RNG::Float(bool isSigned)
{
    uint32_t drawn = Next();
    // Dividing by 2^31 stays below 1 as a double, but the largest draws round up to exactly 1.0f.
    auto value = static_cast<float>(drawn * (1.0 / 2147483648.0));
    if (isSigned) {
        value *= 0.5f;
        if (drawn & 1)
            value = -value;
        return std::clamp(value, -0.5f, 0.5f);
    }
    return std::clamp(value, -1.0f, 1.0f);
}

RNG& MainRNG()
{
    static RNG main;
    return main;
}

RNG& SecondRNG()
{
    static RNG second;
    return second;
}

}  // namespace Brisk::Rand

namespace Brisk {

uint32_t RandomNumber()
{
    return Rand::MainRNG().Next();
}

uint32_t SharedRandomNumber()
{
    return Rand::SecondRNG().Next();
}

uint32_t RandomBelow(uint32_t n)
{
    return Rand::MainRNG().Below(n);
}

int32_t RandomRange(int32_t a, int32_t b)
{
    return Rand::MainRNG().Range(a, b);
}

bool RandomCoinFlip()
{
    return Rand::MainRNG().CoinFlip();
}

bool RandomOneIn(uint32_t n)
{
    return Rand::MainRNG().OneIn(n);
}

float RandomFloat(bool isSigned)
{
    return Rand::MainRNG().Float(isSigned);
}

float SharedRandomFloat()
{
    return Rand::SecondRNG().Float(false);
}

void Reseed(uint32_t value)
{
    Rand::MainRNG().Seed(value);
}

void ReseedShared(uint32_t value)
{
    Rand::SecondRNG().Seed(value);
}

}  // namespace Brisk
