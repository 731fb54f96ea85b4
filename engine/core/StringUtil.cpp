/*
 * Tests, compares, converts, splits and hashes byte strings, and removes markup from them. Case
 * folding goes through ToLowerChar, which changes only A-Z, so results don't depend on the locale;
 * the comparisons and keyword tests rest on it. Several functions are thin layers over others:
 * RemoveSeparators joins what Split cuts, VisibleLength is StripMarkupCopy without a destination,
 * and FeminizeText repeats FindLastNoCase. A change to one of these helpers therefore reaches its
 * callers here too.
 */
#include "engine/core/StringUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace Brisk {
namespace {

constexpr std::size_t kMaxTokenLength = 8192;
constexpr std::size_t kMaxTokens = 4096;
constexpr std::size_t kLastSearchStart = 16383;

int RomanLetterValue(char c)
{
    switch (ToLowerChar(c)) {
    case 'c': return 100;
    case 'd': return 500;
    case 'l': return 50;
    case 'm': return 1000;
    case 'v': return 5;
    case 'x': return 10;
    case 'i': return 1;
    default: return 0;
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test comes first because EqualsNoCase needs equal lengths; a text shorter than the
    // prefix can't match.
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

int32_t ClampToInt32(long long value)
{
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

bool IsLetter(char c)
{
    return IsUpper(c) || IsLower(c);
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsUpperDigitOrSpace(char c)
{
    return IsUpper(c) || IsDigit(c) || c == ' ';
}

bool IsRomanNumeralChar(char c, bool shortSet)
{
    char lower = ToLowerChar(c);
    if (lower == 'i' || lower == 'v' || lower == 'x')
        return true;
    return !shortSet && (lower == 'c' || lower == 'd' || lower == 'l' || lower == 'm');
}

bool IsPrintableChar(char c)
{
    // Plain char may be signed, which would make codes from 128 up negative and fail the second
    // range.
    auto code = static_cast<unsigned char>(c);
    return (code >= 32 && code <= 126) || (code >= 128 && code <= 254);
}

char ToLowerChar(char c)
{
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

char ToUpperChar(char c)
{
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

void ToLowerAscii(std::string& text)
{
    for (char& c : text)
        c = ToLowerChar(c);
}

std::string NormalizeKey(std::string_view key)
{
    std::string copy(key);
    ToLowerAscii(copy);
    return copy;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLowerChar(a[i]) != ToLowerChar(b[i]))
            return false;
    return true;
}

bool StringsEqual(const char* a, const char* b)
{
    // With at least one null the pointers are equal only if both are null; this must come before
    // the views, which can't be built from null.
    if (!a || !b)
        return a == b;
    return CompareNoCase(std::string_view(a).substr(0, 32767), std::string_view(b).substr(0, 32767)) == 0;
}

// Gives a strict ordering that a sort can use: texts that differ only in case, such as "ABC" and
// "abc", sort before neither one. Bytes compare as unsigned, so codes from 128 up come after the
// ASCII ones.
bool CompareStringsNoCase(std::string_view a, std::string_view b)
{
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto x = static_cast<unsigned char>(ToLowerChar(a[i]));
        auto y = static_cast<unsigned char>(ToLowerChar(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    // Like a C comparison of zero-terminated texts: the end of a text reads as 0.
    for (std::size_t i = 0; i < 1024; ++i) {
        int x = i < a.size() ? static_cast<unsigned char>(ToLowerChar(a[i])) : 0;
        int y = i < b.size() ? static_cast<unsigned char>(ToLowerChar(b[i])) : 0;
        if (x != y)
            return x < y ? -1 : 1;
        // Both texts read as 0 here, so they ended together. A zero byte inside a text counts as
        // its end too, and what follows it is not compared.
        if (x == 0)
            return 0;
    }
    return 0;
}

std::size_t FindLastNoCase(std::string_view text, std::string_view word)
{
    // An empty word would match at any position, and a word longer than the text would make the
    // unsigned subtraction below wrap.
    if (word.empty() || word.size() > text.size())
        return std::string_view::npos;
    std::size_t last = std::min(text.size() - word.size(), kLastSearchStart);
    // The decrement happens after the test, so position 0 is still tried and the unsigned counter
    // never goes below it inside the loop.
    for (std::size_t start = last + 1; start-- > 0;)
        if (EqualsNoCase(text.substr(start, word.size()), word))
            return start;
    return std::string_view::npos;
}

std::string RomanNumeral(int n)
{
    static const char* const numerals[20] = {"I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX",  "X",
                                             "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX"};
    return n >= 1 && n <= 20 ? numerals[n - 1] : "Error";
}

int RomanToInt(std::string_view text, int maximum)
{
    int total = 0;
    int previous = 0;  // what the letter before counted
    for (std::size_t i = 0; i < text.size(); ++i) {
        int value = RomanLetterValue(text[i]);
        int step = value;
        int counted = value;
        if (i > 0 && value > previous) {
            // A rise counts only if the ratio is 5 or 10, so IV and IX pass and IL does not. The
            // test for 0 also guards the division.
            bool pair = previous != 0 && (value / previous == 5 || value / previous == 10);
            step = pair ? value - 2 * previous : 0;
            // After a rejected rise this stays 0, and so does the count of each later letter: a
            // pair needs a previous letter that counted. A character that is no numeral ends the
            // count in the same way.
            counted = pair ? value : 0;
        }
        if (total + step <= maximum)
            total += step;
        previous = counted;
    }
    return total;
}

const char* BoolText(bool value, bool shortForm, bool lowerCase)
{
    if (shortForm)
        return value ? (lowerCase ? "y" : "Y") : (lowerCase ? "n" : "N");
    return value ? (lowerCase ? "yes" : "Yes") : (lowerCase ? "no" : "No");
}

std::string IntToHex(uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    char reversed[16];
    std::size_t count = 0;
    // Digits come out lowest first and are read backwards at the end. The loop runs at least once,
    // so 0 gives a digit, and the padding turns "0" into "00" and "a" into "0a". Sixteen places
    // hold the 64 bits at four per digit.
    do {
        reversed[count++] = digits[value & 15];
        value >>= 4;
    } while (value != 0);
    if (count < 2)
        reversed[count++] = '0';
    return std::string(std::make_reverse_iterator(reversed + count), std::make_reverse_iterator(reversed));
}

std::string Int64ToString(int64_t value)
{
    return std::to_string(value);
}

bool StringToInt(std::string_view text, int base, int& value)
{
    // strtol needs a terminating zero, which a view does not promise.
    std::string copy(text);
    // strtol sets errno on overflow but never clears it, so an old ERANGE would look like a
    // failure of this call.
    errno = 0;
    char* end = nullptr;
    long result = std::strtol(copy.c_str(), &end, base);
    // The int limits matter where long has 64 bits. On failure `value` is left as it was.
    if (end == copy.c_str() || errno == ERANGE || result < INT_MIN || result > INT_MAX)
        return false;
    value = static_cast<int>(result);
    return true;
}

int32_t ParseYesNo(const char* text)
{
    if (!text)
        return 0;
    std::string_view view(text);
    if (!view.empty() && (view[0] == 'N' || view[0] == 'n'))
        return 0;
    if (!view.empty() && (view[0] == 'Y' || view[0] == 'y'))
        return 1;
    if (view.size() > 2 && StartsWithNoCase(view, "off"))
        return -1;
    std::string kept;
    view = view.substr(0, 256);
    for (std::size_t i = 0; i < view.size(); ++i) {
        char c = view[i];
        // An "e" is kept so that it stops the conversion: "1e3" reads 1, where dropping the letter
        // would join the digits into 13.
        if (IsDigit(c) || (c == '-' && i == 0) || c == 'e' || c == 'E')
            kept += c;
    }
    // The C conversion stops at the first character that is no digit, and saturates.
    return ClampToInt32(std::strtoll(kept.c_str(), nullptr, 10));
}

bool IsYes(std::string_view text)
{
    if (text.empty())
        return false;
    if (text[0] == 'y' || text[0] == 'Y')
        return true;
    return EqualsNoCase(text, "yes") || EqualsNoCase(text, "on") || EqualsNoCase(text, "true") || text == "1";
}

int32_t ParseBoolOrNumber(std::string_view text)
{
    if (text.empty())
        return 0;
    switch (text[0]) {
    case 'F': case 'f': case 'N': case 'n': return 0;
    case 'T': case 't': case 'Y': case 'y': return 1;
    default: break;
    }
    if (EqualsNoCase(text, "off"))
        return -1;

    std::string kept;
    int mantissaDigits = 0;
    int exponentDigits = 0;
    int exponentValue = 0;
    bool exponent = false;
    std::string_view head = text.substr(0, 9);
    for (std::size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c == '-' && i == 0) {
            kept += c;
        } else if (IsDigit(c)) {
            kept += c;
            if (exponent) {
                ++exponentDigits;
                exponentValue = c - '0';
            } else {
                ++mantissaDigits;
            }
        } else if ((c == 'e' || c == 'E') && !exponent && !kept.empty() && IsDigit(kept.back())) {
            kept += c;
            exponent = true;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    // The exponent is checked but does not scale the result. "12e3" passes with 3 + 2 <= 9 and
    // reads 12, since the conversion stops at the "e"; "1e9" gives 9 + 1 and answers 0.
    if (exponent && !(exponentDigits == 1 && exponentValue + mantissaDigits <= 9))
        return 0;
    // At most nine digits before any exponent letter, so the value always fits.
    int value = 0;
    return StringToInt(kept, 10, value) ? value : 0;
}

std::string WrapInBraces(std::string_view text)
{
    std::string wrapped(1, '{');
    wrapped.append(text.data(), text.size());
    wrapped.push_back('}');
    return wrapped;
}

std::string LastFourChars(std::string_view text)
{
    return std::string(text.size() <= 4 ? text : text.substr(text.size() - 4));
}

void ReplaceChar(std::string& text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
}

std::string Spaces(int count)
{
    // A negative count would turn into a huge size when cast, so it is raised to 0 first.
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

void Split(std::string_view text, std::vector<std::string>& list, char separator)
{
    std::string token;
    bool untested = false;  // the first character after a separator is never one
    std::size_t i = 0;
    // Skips spaces only, not tabs. With a space as the separator this makes a run of spaces act as
    // one. Blanks at the very start of the text don't pass through here, so " a,b" split at commas
    // keeps its first blank.
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
        untested = true;
    };
    // Appends the token; answers false when the list is full.
    auto finish = [&] {
        bool appended = !token.empty();
        if (appended)
            list.push_back(std::move(token));
        token.clear();
        // Entries that were in the list before the call count towards the limit as well.
        return !(appended && list.size() >= kMaxTokens);
    };
    while (i < text.size()) {
        char c = text[i];
        if (!untested && c == separator) {
            ++i;
            if (!finish())
                return;
            skipBlanks();
            continue;
        }
        untested = false;
        token += c;
        ++i;
        // A full token ends without a separator. The length test on the text keeps the index from
        // moving past its end.
        if (token.size() == kMaxTokenLength) {
            if (i < text.size())
                ++i;  // the character after a full token is dropped like a separator
            if (!finish())
                return;
            skipBlanks();
        }
    }
    if (!token.empty())
        list.push_back(std::move(token));
}

// Follows the rules of Split, so more than the separator can go: "a, b" gives "ab". The second of
// two adjacent separators stays, and "a,,b" gives "a,b".
std::string RemoveSeparators(char separator, std::string_view text)
{
    std::vector<std::string> tokens;
    Split(text, tokens, separator);
    std::string joined;
    for (const std::string& token : tokens)
        joined += token;
    return joined;
}

std::string RemoveChars(std::string_view text, std::string_view set)
{
    std::string kept;
    for (char c : text)
        if (set.find(c) == std::string_view::npos)
            kept += c;
    return kept;
}

void Truncate(std::string& text, std::size_t length)
{
    // The test is needed because resize would lengthen a shorter text with zero bytes.
    if (text.size() > length)
        text.resize(length);
}

void AppendCrLf(std::string& text)
{
    text += "\r\n";
}

void StripTags(std::string& text)
{
    std::string visible;
    bool inTag = false;
    for (char c : text) {
        if (c == '~')
            inTag = !inTag;
        else if (!inTag)
            visible += c;
    }
    text = std::move(visible);
}

// Walks the text tag by tag and copies from each tag only its label. "~c:Red{7}~" leaves "Red":
// the "c" comes before the colon and the "7" stands in braces.
void StripTagsKeepLabels(std::string& text)
{
    std::string visible;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '~') {
            visible += text[i++];
            continue;
        }
        std::size_t close = text.find('~', i + 1);
        if (close == std::string::npos)
            break;
        bool label = false;
        bool braces = false;
        for (std::size_t k = i + 1; k < close; ++k) {
            char c = text[k];
            if (c == '{')
                braces = true;
            else if (c == '}')
                braces = false;
            else if (label && !braces)
                visible += c;
            else if (c == ':')
                label = true;
        }
        i = close + 1;
    }
    text = std::move(visible);
}

// Like StripTagsKeepLabels, but it understands "~~", keeps braces and stops at a limit. "~c:Go~
// ~~" produces "Go ~" and answers 4.
std::size_t StripMarkupCopy(std::string* destination, std::string_view source, std::size_t maximum)
{
    // Collected apart and moved at the end, so `source` may be a view of the destination's own
    // text.
    std::string visible;
    std::size_t count = 0;
    auto produce = [&](char c) {
        if (destination)
            visible += c;
        ++count;
    };
    std::size_t i = 0;
    while (i < source.size() && count < maximum) {
        if (source[i] != '~') {
            produce(source[i++]);
            continue;
        }
        // Must come before the search for the closing "~", which would otherwise take the pair for
        // an empty tag.
        if (i + 1 < source.size() && source[i + 1] == '~') {
            produce('~');
            i += 2;
            continue;
        }
        std::size_t close = source.find('~', i + 1);
        if (close == std::string_view::npos)
            break;
        std::size_t colon = source.find(':', i + 1);
        // The search for the colon runs on past the tag, so a colon in later text has to be ruled
        // out here.
        if (colon != std::string_view::npos && colon < close)
            for (std::size_t k = colon + 1; k < close && count < maximum; ++k)
                produce(source[k]);
        i = close + 1;
    }
    if (destination)
        *destination = std::move(visible);
    return count;
}

std::size_t VisibleLength(std::string_view text)
{
    return StripMarkupCopy(nullptr, text, 65535);
}

std::size_t BoundedCopy(std::string& destination, std::string_view source, std::size_t size)
{
    // The size includes room for a terminator: with a size of 5, "abcdef" is cut to "abcd" and the
    // answer is 4. Sizes 0 and 1 leave no room for text, and 0 - 1 would wrap.
    destination.assign(size < 2 ? std::string_view() : source.substr(0, size - 1));
    return destination.size();
}

void FeminizeText(std::string& text)
{
    // One set of shifts serves both cases because upper and lower case letters lie in the same
    // order: 's' to 'm' is -6, and so is 'S' to 'M'.
    struct Change {
        const char* word;
        int shift[3];  // added to each letter code, which keeps its case
    };
    static const Change changes[3] = {
        {"his", {0, 'e' - 'i', 'r' - 's'}},
        {"sir", {'m' - 's', 'a' - 'i', 'm' - 'r'}},
        {"him", {0, 'e' - 'i', 'r' - 'm'}},
    };
    // Each round changes one word, so a call makes at most 1,000 changes. The words are tried in
    // table order, and "sir" is looked for only when no "his" is left.
    for (int round = 0; round < 1000; ++round) {
        const Change* change = nullptr;
        std::size_t at = std::string::npos;
        for (const Change& candidate : changes) {
            at = FindLastNoCase(text, candidate.word);
            if (at != std::string::npos) {
                change = &candidate;
                break;
            }
        }
        if (!change)
            return;
        bool insideWord = (at > 0 && IsLetter(text[at - 1])) || (at + 3 < text.size() && IsLetter(text[at + 3]));
        // The same occurrence would be found again in each further round, so the work ends here.
        // In "his this" the last match lies inside "this", and the first word stays unchanged too.
        if (insideWord)
            return;
        for (int k = 0; k < 3; ++k)
            text[at + k] = static_cast<char>(text[at + k] + change->shift[k]);
    }
}

// Hashes the text as given, without folding case, so a caller that wants case ignored must lower
// it first. Any change to the table or the constants changes the keys.
uint32_t StringHash(std::string_view text)
{
    static const uint32_t primes[64] = {127, 131, 137, 139, 149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199,
                                        211, 223, 227, 229, 233, 239, 241, 251, 257, 263, 269, 271, 277, 281, 283, 293,
                                        307, 311, 313, 317, 331, 337, 347, 349, 353, 359, 367, 373, 379, 383, 389, 397,
                                        401, 409, 419, 421, 431, 433, 439, 443, 449, 457, 461, 463, 467, 479, 487, 491};
    uint32_t hash = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The character as a signed byte, widened; all sums wrap at 2^32.
        uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[k])));
        // The factor depends on the position, so the order of the characters matters. The first
        // character uses primes[1], and primes[0] first comes into play at the 64th.
        hash += c * (primes[(k + 1) % 64] + 5177345u);
        hash += ((c ^ static_cast<uint32_t>(-6)) * 65536u + (c ^ 0x7Bu)) * 256u;
    }
    return hash + static_cast<uint32_t>(text.size());
}

}  // namespace Brisk
