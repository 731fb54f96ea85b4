#pragma once

#include <cstdint>
#include <vector>

// The facings of the fanned specials (Reverse Guns, Fire Wave): `count` shots spread
// evenly over `spread` facing steps centred on the shooter's heading, wrapped by
// 127.99 as the game always has. A count of 1 or less gives the heading alone
// (a fan of one has no step), and counts are bounded by kMaxShots.
namespace ShotFan {

constexpr int kMaxShots = 16;
constexpr float kWrap = 127.99f;
constexpr float kReverseGunsSpread = 11.0f;
constexpr int kReverseGunsCount = 3;
constexpr float kFireWaveSpread = 40.0f;
constexpr int kFireWaveCount = 7;

std::vector<float> Facings(float heading, float spread, int count);

}  // namespace ShotFan
