#pragma once

#include <cstdint>

// Which explosion sound an explosion plays and how loud, from the distance level of
// the explosion to the player's ship (higher is nearer; 127 without a ship): a big
// explosion close by, a small one in the middle distance, a distant rumble further
// out, and nothing once the level falls to 50 or below. Pure arithmetic; a level out
// of any range still answers a choice within 0..205.
namespace ExplosionSound {

constexpr int32_t kDistant = 26;
constexpr int32_t kSmall = 28;
constexpr int32_t kBig = 29;
// The level an explosion is heard at without a player ship.
constexpr int32_t kLevelWithoutShip = 127;
constexpr int32_t kLoudest = 205;
constexpr int32_t kQuietest = 50;

struct Choice {
    int32_t soundId = kSmall;
    int32_t volume = 0;
    bool plays = false;

    bool operator==(const Choice&) const = default;
};

Choice ForLevel(int32_t level);

}  // namespace ExplosionSound
