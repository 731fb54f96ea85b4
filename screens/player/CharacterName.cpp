/*
 * Tests a typed character name against the naming rules and makes a suggested name from an account
 * name. A refusal comes back as ready display text with its colour codes, and an empty optional
 * means the name passed. The helpers compare plain ASCII ranges, so the result does not depend on
 * the locale, and no state is kept between calls.
 */
#include "screens/player/CharacterName.h"

#include "engine/core/WordFilter.h"

#include <cstddef>

namespace {

constexpr size_t kShortestName = 2;
constexpr size_t kLongestName = 15;
constexpr size_t kLongestDefault = 255;
constexpr const char* kPrefix = "~{yellow}~Can't create character: ~{white}~";

std::string Refusal(const char* reason)
{
    return std::string(kPrefix) + reason;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAllowedSymbol(char c)
{
    return c == '.' || c == '\'' || c == '"' || c == '-' || (c >= '0' && c <= '9');
}

bool IsNameSeparator(char c)
{
    return c == ',' || c == '-' || c == '.' || c == '_';
}

// Only plain ASCII letters change: the name's other bytes stay as typed.
char ToUpperChar(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

char ToLowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<std::string> CheckCharacterName(std::string_view name)
{
    if (name.size() < kShortestName)
        return Refusal("Not enough letters in name.");
    if (name.size() > kLongestName)
        return Refusal("Too many letters in name.");
    // Only noted here, so that the loop runs on and a later blank wins: "a# b" is refused for its
    // space, not for the #.
    bool bad = false;
    bool hasLetter = false;
    for (char c : name) {
        // A blank is named even after an earlier bad character: it is the likelier slip.
        if (c == ' ')
            return Refusal("Name cannot have spaces in it.");
        if (IsAsciiLetter(c))
            hasLetter = true;
        else if (!IsAllowedSymbol(c))
            bad = true;
    }
    if (bad)
        return Refusal("Name has a letter or symbol that is not allowed.");
    // The word test gets a lower-case copy, so capitals make no difference to it.
    std::string lower(name);
    for (char& c : lower)
        c = ToLowerChar(c);
    if (Brisk::ContainsBadWord(lower))
        return Refusal("Name has a word that is not allowed.");
    // Reached by names such as "1234", whose characters are all allowed.
    if (!hasLetter)
        return Refusal("Name must have at least 1 normal letter a-z.");
    return std::nullopt;
}

std::string DefaultCharacterName(std::string_view accountName)
{
    std::string name(accountName.substr(0, kLongestDefault));
    // For example "mary-ann.lee" becomes "Mary-Ann.Lee"; the i == 0 test comes first so that
    // name[i - 1] is never read before the start.
    for (size_t i = 0; i < name.size(); ++i) {
        if (i == 0 || IsNameSeparator(name[i - 1]))
            name[i] = ToUpperChar(name[i]);
    }
    return name;
}
