#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/core/CRand.h"
#include "engine/core/Clock.h"

namespace {

using Brisk::Rand::RNG;

// The published MT19937 tempering, written out here as the reference.
uint32_t Temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

// The freshly seeded state words of the standard library's MT19937, which seeds
// exactly as ours does; its stream output starts with the 624 state words.
std::vector<uint32_t> SeededWords(uint32_t seed)
{
    std::mt19937 reference(seed);
    std::stringstream text;
    text << reference;
    std::vector<uint32_t> words(624);
    for (uint32_t& word : words)
        text >> word;
    return words;
}

TEST(RandomTest, FirstDrawsAreTheTemperedSeededWords)
{
    for (uint32_t seed : {0u, 1u, 5489u, 0xDEADBEEFu}) {
        RNG rng;
        rng.Seed(seed);
        std::vector<uint32_t> words = SeededWords(seed);
        for (int i = 0; i < 624; ++i)
            ASSERT_EQ(rng.Next(), Temper(words[i]) & 0x7FFFFFFFu) << "seed " << seed << " draw " << i;
        // Then the state is regenerated once, as the standard generator does before its
        // first output, so the next 624 draws are the standard's first 624.
        std::mt19937 reference(seed);
        for (int i = 0; i < 624; ++i)
            ASSERT_EQ(rng.Next(), reference() & 0x7FFFFFFFu) << "seed " << seed << " draw " << 624 + i;
    }
}

TEST(RandomTest, MatchesTheStandardsTenThousandthValue)
{
    // The standard requires 4123659995 as the 10000th value of a default MT19937.
    RNG rng;
    rng.Seed(5489);
    for (int i = 0; i < 624 + 9999; ++i)
        rng.Next();
    EXPECT_EQ(rng.Next(), 4123659995u & 0x7FFFFFFFu);
}

TEST(RandomTest, ReseedRepeatsTheSequence)
{
    Brisk::ReseedShared(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(Brisk::SharedRandomNumber());
    Brisk::ReseedShared(42);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Brisk::SharedRandomNumber(), first[i]) << i;
    Brisk::ReseedShared(7);
    EXPECT_EQ(Brisk::SharedRandomNumber(), Temper(7) & 0x7FFFFFFFu);
}

TEST(RandomTest, BelowRangeAndChances)
{
    RNG rng;
    RNG twin;
    rng.Seed(99);
    twin.Seed(99);
    // Below(0) and Below(1) draw nothing.
    EXPECT_EQ(rng.Below(0), 0u);
    EXPECT_EQ(rng.Below(1), 0u);
    EXPECT_EQ(rng.Next(), twin.Next());
    // Range(5, 5) answers 5 and still draws once.
    EXPECT_EQ(rng.Range(5, 5), 5);
    twin.Next();
    EXPECT_EQ(rng.Next(), twin.Next());

    EXPECT_EQ(rng.Below(10), twin.Next() % 10);
    EXPECT_EQ(rng.CoinFlip(), twin.Next() % 2 == 1);
    EXPECT_EQ(rng.OneIn(3), twin.Next() % 3 == 0);
    EXPECT_TRUE(rng.OneIn(0));  // counts as one in one
    EXPECT_TRUE(rng.OneIn(1));

    for (int i = 0; i < 10000; ++i) {
        int32_t value = rng.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 4);
    }
    int32_t wide = rng.Range(INT32_MIN, INT32_MAX);
    (void)wide;  // must not overflow
}

TEST(RandomTest, FloatsStayInTheirRanges)
{
    RNG rng;
    rng.Seed(1234);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 20000; ++i) {
        float u = rng.Float(false);
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        float s = rng.Float(true);
        ASSERT_GE(s, -0.5f);
        ASSERT_LE(s, 0.5f);
        sawNegative = sawNegative || s < 0;
        sawPositive = sawPositive || s > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);

    RNG twin;
    rng.Seed(5);
    twin.Seed(5);
    uint32_t drawn = twin.Next();
    float expected = static_cast<float>(drawn * (1.0 / 2147483648.0)) * 0.5f;
    EXPECT_EQ(rng.Float(true), (drawn & 1) ? -expected : expected);
}

TEST(RandomTest, ClockSeedingAlsoSeedsTheCLibraryGenerator)
{
    RNG rng;
    auto before = static_cast<uint32_t>(Brisk::GetUnixTime());
    rng.SeedFromClock();
    auto after = static_cast<uint32_t>(Brisk::GetUnixTime());
    int drawn = Brisk::SharedCRand().Next();
    Brisk::CRand atBefore(before);
    Brisk::CRand atAfter(after);
    EXPECT_TRUE(drawn == atBefore.Next() || drawn == atAfter.Next());

    RNG fromBefore;
    fromBefore.Seed(before + 3423874u);
    RNG fromAfter;
    fromAfter.Seed(after + 3423874u);
    uint32_t value = rng.Next();
    EXPECT_TRUE(value == fromBefore.Next() || value == fromAfter.Next());
}

}  // namespace
