#pragma once

#include <string>

// The fixed names that many screens show: colony buildings, governments, discoveries,
// difficulty levels with their modifiers, morale levels and star colours. Any number is
// accepted; numbers outside a table answer that table's fallback text ("Nothing",
// "UnknownGovernment", "Error", "unknown").

constexpr int ColonyBuildingTypeCount = 20;
constexpr int ColonyDiscoveryCount = 16;

std::string BuildingName(int type);
std::string GovernmentName(int type);
// The full name, with " lvl %d" appended when level is above 0.
std::string DiscoveryName(int type, int level);
std::string DiscoveryAbbreviation(int type, int level);
std::string DifficultyName(int level);
float DifficultyModifier(int level);
// 0 (Unity, at 800 or more) to 9 (In Revolt, below -300).
int MoraleLevel(float morale);
std::string MoraleName(int level);
std::string StarColorName(int color);
