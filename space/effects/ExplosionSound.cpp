#include "space/effects/ExplosionSound.h"

#include <algorithm>

namespace ExplosionSound {

Choice ForLevel(int32_t level)
{
    Choice choice;
    if (level > 140) {
        choice.soundId = kBig;
        choice.volume = (level - 140) / 2 + 130;
    } else if (level >= 90) {
        choice.soundId = kSmall;
        choice.volume = level - 15;
    } else {
        choice.soundId = kDistant;
        // A level far below zero must not wrap round into a loud one.
        choice.volume = 2 * std::max(level, -1000) - 20;
    }
    choice.plays = choice.volume > kQuietest;
    choice.volume = std::clamp(choice.volume, 0, kLoudest);
    return choice;
}

}  // namespace ExplosionSound
