/*
 * Composes short English sentences around the values passed in and keeps no state between calls.
 * The lightning bolt and teacher tips are worded for a male character first, and FeminizePronouns
 * then rewrites the finished sentence for a female one. The erasure tip picks its pronoun
 * directly.
 */
#include "screens/player/ProfileTexts.h"

#include "game/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ProfileTexts {

namespace {

constexpr int32_t kYearDays = 366;

bool IsLetter(char c)
{
    // Plain ASCII only and independent of the locale: digits, apostrophes and accented letters
    // count as word boundaries.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The last case-insensitive occurrence of a three-letter word within the searched
// part, or npos.
size_t FindLast(const std::string& text, std::string_view word)
{
    // `at` is the end of the candidate, not its start, so the unsigned counter stops at the word's
    // length and never wraps below zero. A text shorter than the word skips the loop and gives
    // npos.
    const size_t searched = std::min(text.size(), kSearchedChars);
    for (size_t at = searched; at >= word.size(); --at) {
        const size_t start = at - word.size();
        bool same = true;
        // Only the text is lowered, so `word` must be passed in lower case. The cast matters
        // because std::tolower is undefined for negative char values.
        for (size_t i = 0; i < word.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[start + i])) == word[i];
        if (same)
            return start;
    }
    return std::string::npos;
}

}  // namespace

std::string FeminizePronouns(std::string text)
{
    // In "Ann's lightning bolt gives him +2 dexterity." the first pass finds no "his" or "sir" and
    // turns "him" into "her"; the second finds nothing and stops.
    for (int32_t swap = 0; swap < kMostSwaps; ++swap) {
        std::string_view replacement = "her";
        size_t at = FindLast(text, "his");
        if (at == std::string::npos) {
            at = FindLast(text, "sir");
            replacement = "mam";
        }
        if (at == std::string::npos) {
            at = FindLast(text, "him");
            replacement = "her";
        }
        if (at == std::string::npos)
            break;
        // The position checks come first, so a match at either end of the text reads no character
        // outside it.
        const bool letterBefore = at > 0 && IsLetter(text[at - 1]);
        const bool letterAfter = at + 3 < text.size() && IsLetter(text[at + 3]);
        if (letterBefore || letterAfter)
            break;
        text.replace(at, 3, replacement);
    }
    return text;
}

std::string ErasureTooltip(int32_t daysLeft, bool female)
{
    // Counts from 0 to 365 are named in days; 366 and above share the answer for negative counts.
    if (daysLeft < 0 || daysLeft >= kYearDays)
        return "This character will not be erased for at least one year of no log-ins.";
    return "This character can be erased in " + std::to_string(daysLeft) + (daysLeft == 1 ? " day" : " days") + " if "
           + (female ? "her" : "his") + " owner never logs in.";
}

std::string FollowersTooltip(int32_t personallyControlled, int32_t colonies, int32_t paradises)
{
    std::string text = " Personally controlled: \n\t" + FormatNumber(personallyControlled) + " on " + FormatNumber(colonies)
                       + (colonies == 1 ? " colony." : " colonies.");
    // The paradises line appears only from one upwards; zero adds nothing.
    if (paradises >= 1)
        text += "\n Paradises owned: " + std::to_string(paradises);
    return text;
}

std::string LightningBoltTooltip(const std::string& name, bool female)
{
    const std::string text = name + "'s lightning bolt gives him +2 dexterity.";
    return female ? FeminizePronouns(text) : text;
}

std::string TeacherTooltip(const std::string& name, bool female)
{
    const std::string text = name + " is a designated teacher for new players. You may /tell him a question.";
    return female ? FeminizePronouns(text) : text;
}

std::string ModeratorTooltip(const std::string& name, const std::string& galaxy, bool ownProfile)
{
    std::string text = name + " is an official moderator for " + galaxy + ".";
    if (ownProfile)
        text += " Right-click for options.";
    return text;
}

}  // namespace ProfileTexts
