#pragma once

#include <array>
#include <cstdint>

namespace Brisk::Rand {

// The library's Mersenne-twister generator (MT19937 parameters). Unlike the published
// generator it does not regenerate its state when seeded: the first 624 draws after a
// seeding are the tempered seeded words themselves, and the state is regenerated in
// the draw that takes its last word. A given seed therefore always gives the same
// sequence, which the game relies on where it reseeds to repeat a pattern. Not shared
// between threads.
class RNG {
public:
    static constexpr int kStateSize = 624;

    // Seeded from the wall clock (which also seeds the shared C-library generator).
    RNG();
    // Seeded with the value; touches no shared generator, so any thread may make one.
    explicit RNG(uint32_t seed);
    virtual ~RNG() = default;

    void SeedFromClock();
    void Seed(uint32_t value);

    // 0 to 2,147,483,647.
    uint32_t Next();
    // 0 for n of 0 or 1 without drawing; otherwise Next() mod n.
    uint32_t Below(uint32_t n);
    // a + Next() mod (|b - a| + 1): a value from a to b, both included, for a <= b.
    // Always draws once.
    int32_t Range(int32_t a, int32_t b);
    bool CoinFlip();
    // True one time in n; an n of 0 counts as 1.
    bool OneIn(uint32_t n);
    // Unsigned: 0 to 1; signed: -0.5 to 0.5.
    float Float(bool isSigned);

private:
    void Regenerate();

    std::array<uint32_t, kStateSize> state_{};
    int32_t index_ = 0;
};

// The main generator, used all over the client, and the second one, which callers
// reseed with a known value when they need a sequence they can repeat.
RNG& MainRNG();
RNG& SecondRNG();

}  // namespace Brisk::Rand

namespace Brisk {

uint32_t RandomNumber();
// The second generator's draws: seeded from a server event's value (ReseedShared), so
// that every client that sees the event draws the same spread.
uint32_t SharedRandomNumber();
uint32_t RandomBelow(uint32_t n);
int32_t RandomRange(int32_t a, int32_t b);
bool RandomCoinFlip();
bool RandomOneIn(uint32_t n);
float RandomFloat(bool isSigned);
float SharedRandomFloat();
void Reseed(uint32_t value);
void ReseedShared(uint32_t value);

}  // namespace Brisk
