/*
 * Cleans typed text and joins it to a command word and a number, so that what was typed stays on
 * one command line.
 */
#include "hud/map/TypedCommandText.h"

namespace TypedCommandText {

std::string WithoutControls(const std::string& typed)
{
    std::string clean;
    clean.reserve(typed.size());
    for (char c : typed) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20 and accented or UTF-8
        // text would be lost.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '~')
            continue;
        clean += c;
    }
    return clean;
}

std::string WithoutGroupCommas(const std::string& typed)
{
    std::string value = WithoutControls(typed);
    std::erase(value, ',');
    return value;
}

std::string SettingCommand(int setting, const std::string& typed, int numericKind)
{
    // "1,250" becomes "1250" for kinds 0 and 1 but keeps its comma as free text.
    const std::string value = numericKind == 0 || numericKind == 1 ? WithoutGroupCommas(typed) : WithoutControls(typed);
    return ".setting " + std::to_string(setting) + " " + value;
}

std::string NameSystemCommand(int system, const std::string& typed)
{
    return ".namesystem " + std::to_string(system) + " " + WithoutControls(typed);
}

}  // namespace TypedCommandText
