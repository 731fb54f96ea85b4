#include "game/text/GameText.h"

#include "engine/core/StringUtil.h"

#include <climits>

namespace {

using Brisk::IsDigit;

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads a decimal integer the way the C library's "%d" conversion does (leading
// white space, an optional sign, at least one digit), saturating instead of
// overflowing. Advances the cursor past what it read; false when no digit follows.
bool ReadInt(const char*& cursor, int& out)
{
    const char* p = cursor;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (!IsDigit(*p))
        return false;
    long long value = 0;
    for (; IsDigit(*p); ++p) {
        if (value <= INT_MAX)
            value = value * 10 + (*p - '0');
    }
    value = negative ? -value : value;
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    cursor = p;
    return true;
}

// Matches one pattern of the form <open>%d<separator>%d against the start of the text,
// with the C library's scanning rules: a literal must match exactly, a blank separator
// matches any run of white space (also none). The closing bracket is never needed.
bool ScanPair(const char* text, char open, char separator, int* x, int* y)
{
    const char* p = text;
    if (open != '\0' && *p++ != open)
        return false;
    int first;
    if (!ReadInt(p, first))
        return false;
    if (separator == ' ') {
        while (IsBlank(*p))
            ++p;
    } else if (*p++ != separator) {
        return false;
    }
    int second;
    if (!ReadInt(p, second))
        return false;
    *x = first;
    *y = second;
    return true;
}

bool IsMoonLetter(char c)
{
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value of a text as the C library's atoi reads it, saturated.
int LeadingInt(const char* text)
{
    int value = 0;
    return ReadInt(text, value) ? value : 0;
}

}  // namespace

bool LooksLikeCoordinates(const char* text)
{
    if (text == nullptr)
        return false;
    if (text[0] == '(' || text[0] == '[')
        return true;
    int digits = 0;
    while (digits < 4 && IsDigit(text[digits]))
        ++digits;
    return digits > 0 && (text[digits] == ',' || text[digits] == '.');
}

bool ParseCoordinates(const char* text, int* x, int* y)
{
    if (!LooksLikeCoordinates(text))
        return false;
    if (text[0] == '[')
        return ScanPair(text, '[', ',', x, y) || ScanPair(text, '[', '.', x, y) || ScanPair(text, '[', ' ', x, y);
    if (text[0] == '(')
        return ScanPair(text, '(', ',', x, y) || ScanPair(text, '(', '.', x, y) || ScanPair(text, '(', ' ', x, y);
    return ScanPair(text, '\0', ',', x, y) || ScanPair(text, '\0', '.', x, y);
}

bool IsPlanetDesignation(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    const int number = LeadingInt(text);
    if (number >= 1 && number <= 10)
        return true;

    bool afterX = false;
    for (int i = 0; i < 1024; ++i) {
        const char c = text[i];
        if (c == '\0')
            return true;
        if (Brisk::IsRomanNumeralChar(c, true)) {
            if (afterX)
                return false;
            afterX = c == 'X' || c == 'x';
            continue;
        }
        if (i == 0)
            return false;
        if (c == ' ')
            return true;
        return IsMoonLetter(c) && (text[i + 1] == '\0' || text[i + 1] == ' ');
    }
    return false;
}

std::string NumberToCode6(uint32_t value)
{
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    std::string code(6, ' ');
    for (char& c : code) {
        c = kDigits[value & 31u];
        value >>= 5;
        switch (c) {
        case '0': c = 'W'; break;
        case '1': c = 'X'; break;
        case 'O': c = 'Y'; break;
        case 'L': c = 'Z'; break;
        default: break;
        }
    }
    return code;
}

std::string StripMarkup(const std::string& text)
{
    std::string plain;
    const size_t length = text.size();
    size_t i = 0;
    while (i < length) {
        if (text[i] != '~') {
            plain += text[i++];
            continue;
        }
        const size_t close = text.find('~', i + 1);
        const size_t end = close == std::string::npos ? length : close;
        // The tag's name starts after the "{" that follows the "~".
        std::string name;
        for (size_t k = i + 2; k < length && name.size() < 30; ++k) {
            if (text[k] == '}' || text[k] == '~')
                break;
            name += text[k];
        }
        if (name == "link") {
            const size_t colon = text.find(':', i + 1);
            if (colon != std::string::npos && colon < end)
                plain.append(text, colon + 1, end - colon - 1);
        }
        i = end + 1;
    }
    return plain;
}

int HashString(const char* text)
{
    if (text == nullptr)
        return 0;
    uint32_t hash = 5381;
    for (const char* p = text; *p != '\0'; ++p)
        hash = hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return static_cast<int>(hash);
}
