/*
 * Recognises the planet, moon or port part of typed text. SplitPlanetDesignation cuts it from the
 * system name, after a leading port word or else at the last blank, and ParsePlanetDesignation
 * turns such a part into 0-based indexes or the port kind.
 */
#include "game/galaxy/PlanetDesignation.h"

#include "engine/core/StringUtil.h"

#include <climits>

namespace {

constexpr int kMaxDesignationLength = 5;

// A moon letter A-H at the end of a designation, as a moon index.
int MoonLetterIndex(const std::string& text)
{
    // The text must not be empty, as back() needs a character; ParsePlanetDesignation returns
    // before this for empty text.
    const char last = Brisk::ToUpperChar(text.back());
    return (last >= 'A' && last <= 'H') ? last - 'A' : -1;
}

bool IsRomanShort(char c)
{
    return Brisk::IsRomanNumeralChar(c, true);
}

}  // namespace

int IsPortWord(const std::string& text)
{
    static const char* const kPort = "port";
    size_t n = 0;
    while (n < 4 && n < text.size() && Brisk::ToLowerChar(text[n]) == kPort[n])
        ++n;
    if (n == 4)
        return (text.size() == 4 || !Brisk::IsLetter(text[4])) ? 4 : 0;
    // "po vega" stops at n = 2 on a blank and counts; "polaris" stops there on a letter and gives
    // 0.
    if (n >= 1 && n < text.size() && text[n] == ' ')
        return static_cast<int>(n);
    return 0;
}

bool SplitPlanetDesignation(const std::string& text, std::string& designation, std::string& name)
{
    if (text.size() <= 4)
        return false;
    if (const int port = IsPortWord(text); port > 0) {
        // The blank stays with the designation: IsPortWord accepts "po " but not "po" when
        // ParsePlanetDesignation reads it later.
        const size_t cut = static_cast<size_t>(port) + 1;
        designation = text.substr(0, cut);
        name = text.substr(cut);
        return true;
    }
    const size_t space = text.rfind(' ');
    if (space == std::string::npos || text.size() - space - 1 > kMaxDesignationLength)
        return false;
    const std::string word = text.substr(space + 1);
    if (word.empty())
        return false;
    const char first = word[0];
    bool isDesignation = IsPortWord(word) > 0 || Brisk::IsDigit(first);
    if (!isDesignation && IsRomanShort(first)) {
        if (word.size() == 1) {
            isDesignation = true;
        } else {
            // The second letter sorts out names that merely begin with a Roman letter: "Indus"
            // fails on its n, while "Vb" passes.
            const char second = Brisk::ToLowerChar(word[1]);
            isDesignation = IsRomanShort(second) || (second >= 'a' && second <= 'f');
        }
    }
    if (!isDesignation)
        return false;
    designation = word;
    name = text.substr(0, space);
    return true;
}

GalaxyLocation ParsePlanetDesignation(const std::string& text)
{
    GalaxyLocation place;
    if (text.empty())
        return place;
    const char first = text[0];
    if (Brisk::IsDigit(first)) {
        int number = 0;
        size_t i = 0;
        // The bound stops before number * 10 plus a digit could overflow an int; any digits left
        // are ignored.
        while (i < text.size() && Brisk::IsDigit(text[i]) && number < INT_MAX / 10)
            number = number * 10 + (text[i++] - '0');
        // "3b" gives planet index 2 and moon index 1.
        place.planetIndex = number - 1;
        place.moonIndex = MoonLetterIndex(text);
    } else if (Brisk::IsRomanNumeralChar(first, false)) {
        place.planetIndex = Brisk::RomanToInt(text, 10) - 1;
        place.moonIndex = MoonLetterIndex(text);
    } else if (IsPortWord(text) > 0) {
        place.targetKind = TargetKindPort;
    }
    return place;
}
