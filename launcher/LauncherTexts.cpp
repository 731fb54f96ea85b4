/*
 * Builds the sentences the launcher shows in its status line and message boxes by joining fixed
 * text with a file name, an error reason, byte counts or a configured address. The functions keep
 * no state and do not call one another, so they can be used in any order, and each hands back a
 * string the caller owns. Names and reasons go in unchanged, with no length limit or escaping
 * here.
 */
#include "launcher/LauncherTexts.h"

#include "launcher/LauncherSettings.h"

namespace LauncherTexts {

using LauncherSettings::kDownloadPage;

std::string ReceivingUpdate(std::string_view name)
{
    // The view is copied into a std::string first, because + does not join a literal and a
    // string_view.
    return "Receiving update " + std::string(name) + " from Fennimark.";
}

std::string ApplyingUpdate(std::string_view name)
{
    return "Applying update " + std::string(name) + ", please wait...";
}

std::string UpdatingFile(std::string_view name)
{
    return "Updating file " + std::string(name) + ", please wait...";
}

std::string NotInstalled()
{
    // Starting from a std::string makes the + a concatenation; two plain character pointers cannot
    // be added.
    return std::string("Wharfhold: Korvane is not correctly installed.  Please re-install from ") + kDownloadPage;
}

std::string FatalError()
{
    return std::string("Wharfhold: Korvane has encountered a fatal error.  Please re-install from ") + kDownloadPage;
}

std::string CannotConnect(int error)
{
    // The number is written in decimal, so an error of 111 reads "(Error: 111)".
    return "Could not connect to the Wharfhold: Korvane server (Error: " + std::to_string(error) + "). Please re-install from " +
        kDownloadPage + " to try again, or email " + LauncherSettings::kSupportEmail + " for assistance.";
}

std::string VersionRejected()
{
    return std::string("Your version of Wharfhold: Korvane is out of date.  You must download a more recent version from ") +
        LauncherSettings::kMakerWebAddress + ".";
}

std::string PatchFailed(std::string_view name)
{
    return "Updating " + std::string(name) + " failed. Please re-install from " + kDownloadPage;
}

std::string DeleteFailed(std::string_view name, std::string_view reason)
{
    return "Failed to delete file " + std::string(name) + ", updating failed [" + std::string(reason) + "]. Please re-install from " +
        kDownloadPage + ".";
}

std::string RenameFailed(std::string_view name, std::string_view reason)
{
    return "Failed to rename file " + std::string(name) + ", updating failed [" + std::string(reason) +
        "]. You should cancel the update process now. You will need to run the install program again after downloading it from " +
        kDownloadPage;
}

std::string SpritePackFailed()
{
    return std::string("Updating of Wharfhold failed. Please re-download and re-install from ") + kDownloadPage;
}

std::string UpdateCutShort(std::string_view name, uint64_t received, uint64_t announced)
{
    // With 700 received and 1000 announced this reads "after 700 of the 1000 bytes it announced".
    return "The update " + std::string(name) + " arrived incomplete: the server ended it after " + std::to_string(received) +
        " of the " + std::to_string(announced) + " bytes it announced. Nothing of it was installed. Please try again later, or email " +
        LauncherSettings::kSupportEmail + " for assistance.";
}

std::string UpdateTooLarge(std::string_view name, uint64_t announced)
{
    // Just the announced size is shown; the count that ran past it goes to "debug.log"
    // (LoginTCPSocket::RefuseDownload).
    return "The update " + std::string(name) + " is larger than the " + std::to_string(announced) +
        " bytes the server announced for it. Nothing of it was installed. Please try again later, or email " +
        LauncherSettings::kSupportEmail + " for assistance.";
}

std::string ServerSilent(int64_t seconds)
{
    return "The Wharfhold: Korvane server has not answered for " + std::to_string(seconds) +
        " seconds. Please try again later, or email " + LauncherSettings::kSupportEmail + " for assistance.";
}

}  // namespace LauncherTexts
