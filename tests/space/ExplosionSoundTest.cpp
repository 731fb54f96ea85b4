#include "space/effects/ExplosionSound.h"

#include <gtest/gtest.h>

namespace {

struct SoundCase {
    int32_t level;
    ExplosionSound::Choice expected;
};

TEST(ExplosionSoundTest, TheDistanceLevelPicksTheSoundAndItsVolume)
{
    using namespace ExplosionSound;
    const SoundCase cases[] = {
        {kLevelWithoutShip, {kSmall, 112, true}},  // no player ship: the middle band
        {100, {kSmall, 85, true}},
        {40, {kDistant, 60, true}},
        {30, {kDistant, 40, false}},  // 2 x 30 - 20 is too quiet
        {200, {kBig, 160, true}},
        {141, {kBig, 130, true}},
        {140, {kSmall, 125, true}},
        {90, {kSmall, 75, true}},
        {89, {kDistant, 158, true}},
        {35, {kDistant, 50, false}},  // 50 itself is not heard
        {36, {kDistant, 52, true}},
        {1000, {kBig, kLoudest, true}},  // never louder than 205
        {-5, {kDistant, 0, false}},
        {INT32_MIN, {kDistant, 0, false}},  // no wrap into a loud level
    };
    for (const SoundCase& c : cases)
        EXPECT_EQ(ForLevel(c.level), c.expected) << "level " << c.level;
}

}  // namespace
