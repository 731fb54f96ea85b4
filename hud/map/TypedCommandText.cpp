#include "hud/map/TypedCommandText.h"

namespace TypedCommandText {

std::string WithoutControls(const std::string& typed)
{
    std::string clean;
    clean.reserve(typed.size());
    for (char c : typed) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '~')
            continue;
        clean += c;
    }
    return clean;
}

std::string DigitsOnly(const std::string& typed, bool keepDecimalPoint)
{
    std::string digits;
    bool point = false;
    for (char c : typed) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.' && keepDecimalPoint && !point) {
            point = true;
            digits += c;
        }
    }
    return digits;
}

std::string SettingCommand(int setting, const std::string& typed, int numericKind)
{
    const std::string value = numericKind == 0 || numericKind == 1 ? DigitsOnly(typed, numericKind == 1) : WithoutControls(typed);
    return ".setting " + std::to_string(setting) + " " + value;
}

std::string NameSystemCommand(int system, const std::string& typed)
{
    return ".namesystem " + std::to_string(system) + " " + WithoutControls(typed);
}

}  // namespace TypedCommandText
