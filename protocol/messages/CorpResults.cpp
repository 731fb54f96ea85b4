/*
 * Turns the number in a corporation answer into the sentence the player reads, by using the number
 * as an index into a fixed table. A number outside the table falls back to one general sentence,
 * so a caller gets a usable string for every int32_t value. The table lives in constant memory and
 * the caller receives its own std::string copy.
 */
#include "protocol/messages/CorpResults.h"

#include <array>
#include <cstddef>

namespace CorpResults {
namespace {

constexpr const char* kTryAgain = "Could not perform action at this time. Please try again.";

// The position in this list is the result code, so a text may be reworded but not moved, and a new
// one goes at the end with the array size raised to match. With fewer texts than the size, the
// last entries would be null pointers, from which no std::string can be built.
constexpr std::array<const char*, 35> kTexts {
    "Corporation formed.",
    "That corporation name is already taken. Please try another name.",
    "You cannot form a corporation because you are already a member of a corporation.",
    "You join the corporation.",
    "You cannot join that corporation because the password you supplied was incorrect.",
    "You cannot join that corporation because it is full.",
    "You cannot join that corporation because it does not exist.",
    "You are already a member of that corporation!",
    "You resign from your corporation.",
    "You cannot resign from a corporation you are not a member of.",
    "Corporation disbanded.",
    "Successfully removed a member.",
    "Could not eject member, you are not the CEO.",
    "You can't eject yourself from a corporation!",
    "You are already a member of a corporation!",
    "",
    "You cannot leave a corporation if you are in a Corporate Flagship.",
    "The password to your corporation has been successfully changed.",
    "You do not have permission to change this corp.'s password.",
    "Sorry, the Galactic Securities Commission won't approve that corporation name.",
    "You need to enter a password to form a corporation.",
    "You must be the CEO to promote another to CEO.",
    "You cannot promote that person to CEO.",
    "Sell your Corporate Flagship before promoting another to CEO.",
    "You resign your position as CEO.",
    "Contract successfully commissioned!",
    "Can't add contractor, too many contractors in the corporation.",
    "Can't add contractor, this character is already contracting for the maximum number of corporations.",
    "Can't add contractor because this character is a full member of the corporation.",
    "Corporation successfully reformed.",
    "Not enough tokens! You need at least 1,500 admiral tokens to perform this corporation re-create.",
    "That person is already CEO.",
    "Successfully removed the contractor.",
    kTryAgain,
    "Corporate motto changed.",
};

} // namespace

std::string CorpResultText(int32_t code)
{
    // Both bounds are tested before indexing because operator[] checks nothing: 34 gives the motto
    // text, while 35 and -1 give kTryAgain.
    return code >= 0 && std::size_t(code) < kTexts.size() ? kTexts[std::size_t(code)] : kTryAgain;
}

} // namespace CorpResults
