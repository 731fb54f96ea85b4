/*
 * Turns figures and names into the wording shown to the player. Scaled picks unit and suffix for
 * the three figure texts, Replaced puts the corporation name into the resign questions, and
 * PasswordProblem returns the first failed check or nothing. No state is kept, so calls can come
 * in any order.
 */
#include "screens/corporation/CorpTexts.h"

#include "game/text/NumberFormat.h"

#include <cmath>

namespace CorpTexts {

namespace {

// Below 0.1 the value is shown a thousand times larger, with the small suffix.
std::string Scaled(float value, const char* small, const char* large)
{
    // NaN compares false with 0.1 and would fall through to the large form, so it becomes 0 first.
    if (std::isnan(value))
        value = 0.0f;
    // 0.05 becomes 50.0 with the small suffix; exactly 0.1f already takes the large one.
    if (value < 0.1f)
        return FormatDecimal(value * 1000.0f, 1) + small;
    return FormatDecimal(value, 1) + large;
}

std::string Replaced(std::string text, const std::string& name)
{
    // The search resumes behind the inserted name, so a name that itself contains "%s" is not
    // expanded again and cannot loop forever.
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + name.size()))
        text.replace(at, 2, name);
    return text;
}

}  // namespace

std::string ExperienceText(float millions)
{
    return Scaled(millions, " thousand", " million");
}

std::string WorthText(float millions, bool blitz)
{
    return blitz ? Scaled(millions, "", "") : Scaled(millions, " thousand", " million");
}

std::string FollowersText(float thousands)
{
    return Scaled(thousands, "", " thousand");
}

std::optional<std::string> PasswordProblem(const std::string& password, const std::string& confirmation)
{
    if (password != confirmation)
        return "Password NOT changed! Please type the same new password into the Confirm text line also.";
    if (password.empty())
        return "Your password must be at least 1 character long.";
    if (password.size() > kMostPasswordLength)
        return "Your password must be less than 20 characters long.";
    return std::nullopt;
}

std::string ResignQuestion(bool isCeo, int memberCount, const std::string& corporation)
{
    if (isCeo && memberCount >= 2)
        return Replaced("You are the CEO of %s. If you resign, CEO will pass to the 2nd player on the list! Would you like to resign from %s?",
                        corporation);
    if (isCeo)
        return Replaced("You are the only member of %s. If you resign, this corporation will be disbanded! Would you like to resign from %s?",
                        corporation);
    return Replaced("Are you sure you want to resign from %s?", corporation);
}

}  // namespace CorpTexts
