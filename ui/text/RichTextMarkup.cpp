/*
 * Reads the inline markup of rich text and cuts it into words; apart from the colour table, each
 * function works from its arguments alone. LinkifyCoordinates rewrites plain text before it is
 * laid out, ReadWord then hands the wrap one word at a time, and at render time a token goes first
 * to TokenColor and, if it is no colour but opens with "{link}", to ParseLink and
 * IsPlayerSafeLink. They share one reading of the tilde, as a switch between text and token, so a
 * change to it in one place has to be made in the others and in the renderer.
 */
#include "ui/text/RichTextMarkup.h"

#include "engine/core/StringUtil.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/ColorTable.h"
#include "ui/text/RichTextLink.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace RichTextMarkup {
namespace {

constexpr size_t kMostWordBytes = 256;
// Bounds the work on a text full of brackets; groups and tokens passed over count as well as links
// made.
constexpr int kMostGroupsExamined = 1000;
// Distance from the opening to the closing bracket, so a group may take 19 bytes with both.
constexpr size_t kMostGroupSpan = 18;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

uint32_t WithComponents(uint32_t colour, int red, int green, int blue)
{
    return Brisk::RgbColor(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)) | (colour & 0xFF000000u);
}

// Reads up to three components; those not read keep the current colour's.
uint32_t ReadComponents(const std::string& text, const char* format, uint32_t current)
{
    // Starts from the current components, so a short token changes only what it names:
    // "{color}300,-1" gives red 300 % 256 = 44 and green 255, and blue stays.
    int rgb[3] = {static_cast<int>(current & 0xFF), static_cast<int>(current >> 8 & 0xFF), static_cast<int>(current >> 16 & 0xFF)};
    std::sscanf(text.c_str(), format, &rgb[0], &rgb[1], &rgb[2]);
    // Taken modulo 256, as the colour's bytes hold them.
    return WithComponents(current, ((rgb[0] % 256) + 256) % 256, ((rgb[1] % 256) + 256) % 256, ((rgb[2] % 256) + 256) % 256);
}

// The colour of exactly six hex digits (the common "hcRRGGBB"), as ReadComponents
// reads them with "%2x%2x%2x"; false for any other text, which it is left to.
bool SixHexDigits(std::string_view digits, uint32_t current, uint32_t& colour)
{
    // Other lengths go to the sscanf reading, which also takes short tokens: "hc12" sets red to 18
    // and keeps green and blue.
    if (digits.size() != 6)
        return false;
    int value[6];
    for (size_t i = 0; i < 6; ++i) {
        const char c = digits[i];
        if (c >= '0' && c <= '9')
            value[i] = c - '0';
        else if (c >= 'a' && c <= 'f')
            value[i] = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value[i] = c - 'A' + 10;
        else
            return false;
    }
    colour = WithComponents(current, value[0] * 16 + value[1], value[2] * 16 + value[3], value[4] * 16 + value[5]);
    return true;
}

// The pieces of a text split at any of the separators, empty pieces skipped.
std::vector<std::string> Pieces(std::string_view text, std::string_view separators)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        // Neighbouring separators leave an empty stretch, which is dropped: "(12, 7)" split at
        // "(), []" yields "12" and "7".
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

// RenderLine reads the doubled tilde as an empty token and draws a single "~" for it, so "a~b" is
// stored as "a~~b" and shown as typed.
std::string Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        if (c == '~')
            escaped += '~';
    }
    return escaped;
}

bool TokenColor(std::string_view token, bool codes, uint32_t current, uint32_t defaultColor, uint32_t previous, uint32_t& colour)
{
    uint32_t named = 0;
    // Names are tried before the codes, or a table name beginning with "c" would be read as an
    // index.
    if (Brisk::ColorTable::FindColor(token, named)) {
        colour = named;
        return true;
    }
    if (Brisk::EqualsNoCase(token, "{normal}")) {
        colour = defaultColor;
        return true;
    }
    if (codes) {
        if (StartsWith(token, "{color}")) {
            colour = ReadComponents(std::string(token.substr(7)), "%d,%d,%d", current);
            return true;
        }
        if (StartsWith(token, "hc") || StartsWith(token, "#")) {
            const std::string_view digits = token.substr(token[0] == '#' ? 1 : 2);
            // SixHexDigits writes colour itself when it succeeds and leaves it alone when it
            // fails. The sscanf reading takes what it can, so a token with either opening counts
            // as a colour token even without a hex digit.
            colour = SixHexDigits(digits, current, colour) ? colour : ReadComponents(std::string(digits), "%2x%2x%2x", current);
            return true;
        }
        if (StartsWith(token, "c") || StartsWith(token, "C")) {
            const int index = Brisk::ParseYesNo(std::string(token.substr(1)).c_str());
            const auto* entries = Brisk::ColorTable::Entries();
            // An index outside the table gives 0, and the token still counts as a colour token.
            colour = entries && index >= 0 && static_cast<size_t>(index) < entries->size() ? Brisk::ColorTable::ColorAt(static_cast<unsigned>(index))
                                                                                         : 0;
            return true;
        }
    }
    if (Brisk::EqualsNoCase(token, "{prevcolor}")) {
        colour = previous;
        return true;
    }
    return false;
}

// Cuts the payload at colons and picks the link's form from the first piece; the first test that
// matches decides, so the order of the branches matters. "i5-3:Sword" has a dash and a leading i,
// which makes kind 5, second 3 and an item link, while "5-3:Page" makes page 5. The flags in token
// are set but never cleared here, so the caller passes a fresh LinkToken.
bool ParseLink(std::string_view payload, RichTextLink& link, LinkToken& token)
{
    std::vector<std::string> pieces = Pieces(payload, ":");
    // Pieces drops empty ones, so past this test type has at least one byte and type[0] may be
    // read.
    if (pieces.size() < 2)
        return false;
    const std::string& type = pieces[0];
    token.shown = pieces[1];
    link = RichTextLink{};
    if (type.find(',') != std::string::npos) {
        std::sscanf(type.c_str(), "%d,%d", &link.x, &link.y);
        link.kind = RichTextLink::kCoordinatesKind;
    } else if (type.find('-') != std::string::npos) {
        if (type[0] == 'i') {
            std::sscanf(type.c_str(), "i%d-%d", &link.kind, &link.second);
            token.item = true;
        } else {
            std::sscanf(type.c_str(), "%d-%d", &link.value, &link.second);
        }
    } else if (type.find("usr") != std::string::npos) {
        std::sscanf(type.c_str(), "usr%d", &link.userId);
        link.kind = RichTextLink::kUserKind;
        token.user = true;
    } else if (type.find("url") != std::string::npos) {
        link.address = token.shown;
    } else if (type[0] == 'i') {
        std::sscanf(type.c_str(), "i%d", &link.kind);
        token.item = true;
    } else {
        link.value = std::atoi(type.c_str());
    }
    // The numbers come straight from message text; one out of range falls back, so "93:Page"
    // becomes page 0.
    if (link.value < 0 || link.value > 92)
        link.value = 0;
    if (link.kind < 0 || link.kind > 39)
        link.kind = RichTextLink::kDefaultKind;
    return true;
}

bool IsPlayerSafeLink(const RichTextLink& link, const LinkToken& token)
{
    // An "i" link takes its kind from the text and is refused whatever kind it names, even one of
    // the three accepted below.
    if (token.item)
        return false;
    return link.kind == RichTextLink::kCoordinatesKind || link.kind == RichTextLink::kUserKind || link.kind == RichTextLink::kDefaultKind;
}

// Replaces groups in place from left to right: "(12, 7)" becomes "~{link}12,7:[12,7]~", and the
// search goes on behind the new link.
int LinkifyCoordinates(std::string& text)
{
    int linked = 0;
    size_t position = 0;
    // Tildes are counted up to `scanned`; `inToken` tells whether it lies in a token.
    size_t scanned = 0;
    bool inToken = false;
    // Only moves forward, so each tilde is counted once. An escaped pair flips the flag twice and
    // leaves it as it was.
    auto scanTo = [&](size_t end) {
        for (; scanned < end; ++scanned)
            if (text[scanned] == '~')
                inToken = !inToken;
    };
    for (int examined = 0; examined < kMostGroupsExamined; ++examined) {
        // The nearest bracket of either kind: taking round ones first would leave a
        // square group before them for a second pass, which would then change the text.
        const size_t open = text.find_first_of("([", position);
        if (open == std::string::npos)
            break;
        scanTo(open);
        if (inToken) {
            // A token's text is left as written: it may be a link made here before, whose
            // shown text "[x,y]" would otherwise be linked again inside the link.
            const size_t tokenEnd = text.find('~', open);
            if (tokenEnd == std::string::npos)
                break;
            scanTo(tokenEnd + 1);
            position = tokenEnd + 1;
            continue;
        }
        const size_t close = text.find_first_of(")]", open);
        if (close == std::string::npos)
            break;
        std::string_view group = std::string_view(text).substr(open, close - open + 1);
        // A minus sign or a letter disqualifies the group, so "(-1,2)" stays plain text.
        const bool qualifies = close - open <= kMostGroupSpan && group.find(',') != std::string_view::npos &&
                               group.find_first_not_of("0123456789 ,()[]") == std::string_view::npos;
        if (!qualifies) {
            position = close + 1;
            continue;
        }
        std::vector<std::string> numbers = Pieces(group, "(), []");
        if (numbers.size() < 2)
            break;
        const int x = std::atoi(numbers[0].c_str());
        const int y = std::atoi(numbers[1].c_str());
        char link[96];
        // The 96 bytes are ample: 13 fixed characters and four numbers of at most 11 characters
        // each.
        std::snprintf(link, sizeof link, "~{link}%d,%d:[%d,%d]~", x, y, x, y);
        text.replace(open, close - open + 1, link);
        position = open + std::string_view(link).size();
        // The link's two tildes leave the count as it was before the group.
        scanned = position;
        ++linked;
    }
    return linked;
}

bool IsWordBreak(char c)
{
    return c == '\n' || c == '\r' || c == '\0' || c == 3 || c == 4 || c == ' ' || c == '-';
}

// Takes at least one byte whenever position lies inside source, even for a limit of zero or less,
// which is what lets WrapText move on. The text is a view into source and must not outlive it. In
// "~{link}12:Page~" the bytes up to the colon count nothing and "Page" counts 4.
Word ReadWord(std::string_view source, size_t position, int limit, bool markup)
{
    Word word;
    if (position >= source.size())
        return word;
    bool inToken = false;
    bool afterColon = false;
    size_t end = position;
    // A long word ends at 256 bytes, but never inside a token.
    while (end < source.size() && (end - position < kMostWordBytes || inToken)) {
        const char c = source[end++];
        if (markup && c == '~') {
            inToken = !inToken;
            afterColon = false;
            if (inToken)
                continue;
        } else if (inToken) {
            // Counted before the colon is looked for, so the colon that opens the shown text takes
            // no cell itself.
            if (afterColon)
                ++word.count;
            if (c == ':')
                afterColon = true;
            continue;
        }
        // Outside a token, a closing tilde included.
        if (IsWordBreak(c)) {
            // The break character stays part of the word, so the words joined in order give back
            // the source.
            if (Brisk::IsPrintableChar(c))
                ++word.count;
            break;
        }
        if (c != '~' || !markup)
            ++word.count;
        if (word.count >= limit)
            break;
    }
    word.text = source.substr(position, end - position);
    return word;
}

}  // namespace RichTextMarkup
