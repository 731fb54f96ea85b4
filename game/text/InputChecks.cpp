/*
 * Judges typed names, addresses and colours by fixed rules and works out prize shares, each answer
 * depending on the arguments alone.
 */
#include "game/text/InputChecks.h"

#include "engine/core/StringUtil.h"

#include <algorithm>

namespace {

bool IsNameCharacter(char c)
{
    return Brisk::IsLetter(c) || Brisk::IsDigit(c) || c == '\'' || c == '-' || c == '.';
}

bool IsBadLastCharacter(char c)
{
    return c == '&' || c == '+' || c == '.' || c == '?' || c == '@' || c == '_';
}

}  // namespace

bool IsValidPersonName(const std::string& text)
{
    return text.size() >= 2 && text.size() <= 15 && std::all_of(text.begin(), text.end(), IsNameCharacter);
}

bool IsValidEmailAddress(const std::string& text)
{
    const int length = static_cast<int>(text.size());
    // The length test comes first, so front and back are never asked of an empty text.
    if (length <= 4 || length > 50 || text.front() == '@' || IsBadLastCharacter(text.back()))
        return false;
    if (text.find('@') == std::string::npos || text.find("@.") != std::string::npos || text.find("..") != std::string::npos ||
        text.find("@;") != std::string::npos)
        return false;
    // The domain must end in a part of one to six characters after a full stop.
    for (int position = std::max(0, length - 7); position <= length - 2; ++position) {
        if (text[static_cast<size_t>(position)] == '.')
            return true;
    }
    return false;
}

bool IsAllowedNameColor(int red, int green, int blue)
{
    if (red == 0 && green == 0 && blue == 0)
        return true;
    // Blue counts in the black test alone: 0, 0, 200 is refused because red and green are both
    // below 60.
    return red <= 225 && green <= 225 && !(red < 60 && green < 60);
}

float PlaceShare(int place, int places)
{
    if (place < 0)
        return 0.0f;
    // The shares fall by equal steps and add up to 1: for 3 places the divisor is 6, giving 3/6,
    // 2/6 and 1/6.
    const long long pairs = static_cast<long long>(places) * (static_cast<long long>(places) + 1) / 2;
    // No places share nothing (the division would be by zero).
    if (pairs <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<long long>(places) - place) / static_cast<float>(pairs);
}

int HalfCapped(int value)
{
    // The cast cuts towards zero: 7 gives 3, -7 gives -3, and 50 is capped to 20.
    return std::min(20, static_cast<int>(static_cast<double>(value) * 0.5));
}
