/*
 * Turns a notice code into chat text: CatalogEntry maps the code to a catalogue number, and where
 * that is -1 Make takes the line from FixedText instead. The two must agree, since a code mapped
 * to -1 without a case in FixedText would give an empty text.
 */
#include "shell/services/ServerNotices.h"

#include "game/text/ChatMessage.h"

namespace ServerNotices {

int CatalogEntry(int code)
{
    // Code 0 gives 25 and codes 1 to 3 give 27 to 29; the 26 left out belongs to code 4.
    if (code >= 0 && code <= 3)
        return code == 0 ? 25 : 26 + code;
    if (code == 4)
        return 26;
    if (code >= 5 && code <= 8)
        return 25 + code;
    if (code >= 9 && code <= 12)
        return -1;
    if (code >= 13 && code <= 28)
        return 21 + code;
    return 50;
}

std::string FixedText(int code)
{
    switch (code) {
    case 9:
        return "~{white}~You cannot deploy a 2nd dome here because there are already 2 domes on this planet.";
    case 10:
        return "~{white}~You cannot deploy a 2nd dome here because the current colony here does not have a Biodome Level 3 "
               "building constructed.";
    case 11:
        return "~{white}~You cannot deploy a 2nd dome here because the planet is colonized by an enemy captain.";
    case 12:
        return "~{white}~You cannot deploy a 2nd dome here because you have no double dome credits (use Zazariz'i veze "
               "from Orders menu)";
    default:
        return {};
    }
}

void Make(int code, ChatMessage& message)
{
    const int entry = CatalogEntry(code);
    if (entry < 0)
        message.SetText(FixedText(code));
    else
        message.FromCatalog(entry);
}

}  // namespace ServerNotices
