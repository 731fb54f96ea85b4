#pragma once

#include <optional>
#include <string>

// The corporation screens' words that follow from their figures alone: the summary
// numbers of the own-corporation screen, the password change's checks and the resign
// question. The figures come from the server as floats and pass a saturating
// conversion, so NaN or an infinite value still gives a text.
namespace CorpTexts {

constexpr size_t kMostPasswordLength = 19;

// Experience and worth are in millions: below 0.1 shown in thousands.
std::string ExperienceText(float millions);
// In a Blitzkrieg galaxy the worth is a rating and takes no suffix.
std::string WorthText(float millions, bool blitz);
// Followers are in thousands: below 0.1 the plain number.
std::string FollowersText(float thousands);
// Why the new password cannot be sent; none when it can.
std::optional<std::string> PasswordProblem(const std::string& password, const std::string& confirmation);
std::string ResignQuestion(bool isCeo, int memberCount, const std::string& corporation);

}  // namespace CorpTexts
