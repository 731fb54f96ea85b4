#pragma once

#include <string>

// A captain's title from experience, the sign of the reputation and the sex of the
// portrait: honest captains climb military ranks, captains with a negative reputation
// outlaw ranks. The four tables of 18 titles are fixed. Any input gives a title; the
// top rank is kept only for captains high in the rankings.

constexpr int RankCount = 18;

// 0..17: the first rank whose experience threshold lies above the experience.
int RankIndex(int experience);
std::string RankTitle(int experience, int reputation, bool female, int rankingPosition, int rankingTier);
// Whether the text equals (ignoring case) an outlaw title of rank 2 or higher; false
// for a null text or one longer than 255 characters. Player names may not be one.
bool IsOutlawTitleName(const char* text);
// Whether the text equals (ignoring case) any title of the four tables.
bool IsRankTitleName(const std::string& text);
// Portraits 4, 11, 12, 14, 16, 22, 24 and 26 are women's.
bool IsFemalePortrait(int portrait);
