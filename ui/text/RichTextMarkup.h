#pragma once

#include "engine/gfx/ColorMath.h"

#include <cstdint>
#include <string>
#include <string_view>

struct RichTextLink;

// The inline markup of rich text, apart from drawing: a token runs from one "~" to the
// next; colour tokens change the drawing colour and "{link}" tokens make clickable
// runs. Every message of the game, the client's own and the server's, is written in
// it, so these rules are a contract with the server. Colours are COLORREF values
// (red in the low byte).
namespace RichTextMarkup {

constexpr size_t kMostTokenLength = 64;
constexpr size_t kMostTokensPerLine = 256;
constexpr size_t kMostRunLength = 2048;
constexpr uint32_t kLinkColor = Brisk::RgbColor(20, 208, 208);
constexpr uint32_t kItemLinkColor = Brisk::RgbColor(100, 200, 150);

// Doubles every "~", so text written by another player shows as it was typed and
// cannot open a colour or link token where it is put into markup.
std::string Escape(std::string_view text);

// The colour a token sets, by the first rule that matches: a colour-table name,
// "{normal}" (the default colour), and with `codes` "{color}r,g,b", "hcRRGGBB",
// "#RRGGBB" and "cN" (table index), then "{prevcolor}". False when the token is no
// colour token; `colour` is then unchanged.
bool TokenColor(std::string_view token, bool codes, uint32_t current, uint32_t defaultColor, uint32_t previous, uint32_t& colour);

// What a "{link}" token's payload ("type:shown text") makes. False when the type or
// the shown text is missing (the line ends there).
struct LinkToken {
    std::string shown;
    bool item = false;  // an "i..." link: drawn in the item colour
    bool user = false;  // a "usr..." link: drawn in the current colour
};
bool ParseLink(std::string_view payload, RichTextLink& link, LinkToken& token);

// Whether text that another player wrote may carry this link: coordinates, a pilot's
// profile and encyclopedia pages only, never a link that opens a screen that acts.
bool IsPlayerSafeLink(const RichTextLink& link, const LinkToken& token);

// Turns coordinate pairs written as "(12, 7)" or "[12,7]" into coordinate links shown
// as "[12,7]". Answers how many groups became links.
int LinkifyCoordinates(std::string& text);

// One word of the word wrap: its bytes and how many visible cells it takes (tokens
// count only their shown link text; tildes never count with markup on). A word
// ends after a blank, hyphen or line break outside a token, when its visible count
// reaches `limit`, or after 256 bytes.
struct Word {
    std::string_view text;
    int count = 0;
};
Word ReadWord(std::string_view source, size_t position, int limit, bool markup);

// Word-break characters of the wrap: line feed, carriage return, NUL, 3, 4, blank, "-".
bool IsWordBreak(char c);

}  // namespace RichTextMarkup
