#pragma once

#include <cstdint>
#include <string>

// The character profile's worded texts: the badges' tool tips, the erasure and
// followers tool tips, and the pronoun swap for a female character's tips. Pure
// functions; every input has an answer.
namespace ProfileTexts {

constexpr int32_t kMostSwaps = 1000;
constexpr size_t kSearchedChars = 16384;

// Swaps the last whole-word "his" (else "sir", else "him"), case-insensitively, for
// "her" ("sir" for "mam"), again and again, at most 1000 times; a match with a letter
// right beside it ends the swapping.
std::string FeminizePronouns(std::string text);

// Days until the character can be erased; a negative count is no erasure.
std::string ErasureTooltip(int32_t daysLeft, bool female);

std::string FollowersTooltip(int32_t personallyControlled, int32_t colonies, int32_t paradises);

std::string LightningBoltTooltip(const std::string& name, bool female);
std::string TeacherTooltip(const std::string& name, bool female);
// The galaxy's name gets its full stop; the own profile adds the right-click hint.
std::string ModeratorTooltip(const std::string& name, const std::string& galaxy, bool ownProfile);

}  // namespace ProfileTexts
