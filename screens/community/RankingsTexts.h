#pragma once

#include <cstdint>
#include <string>

// The player rankings' words and colours as pure functions of their figures: the
// prize-pool tooltip, the season clock's remaining time, a row's tooltip and colour.
// Every input gives a text; counts from the server are clamped into their domain
// first, so a huge or negative pool or time never overflows.
namespace RankingsTexts {

constexpr int kMostPlacesPaid = 20;

// The places a pool pays: half the pool, truncated, at most 20 (0 for NaN or less).
int PlacesPaid(float pool);
// What the player at `rank` would win from `pool`, and how many places it pays.
std::string PrizeTooltip(float pool, int rank);
// "1 day, 1 hour", "2 hours, 5 mins", "1 minute, 1 sec!", ... ; "" for 0 or less.
std::string TimeLeft(int64_t seconds);
std::string RowTooltip(bool blitz, uint32_t status, bool online);
// Online green, else by standing: 2 red, 1 yellow, otherwise grey (as the toolkit
// stores colours).
uint32_t RowColor(bool online, uint32_t status);

}  // namespace RankingsTexts
