#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brisk {

// One named colour of the colour table: the tag form of its name ("{green}"), its
// COLORREF value (red in the low byte), its hexadecimal text, and the extra columns
// of its file row, which the client carries but reads nowhere.
struct ColorEntry {
    std::string name;
    uint32_t colour = 0;
    std::string hexText;
    uint8_t extraPercent[3] = {};
    uint16_t extraValue = 0;
    uint8_t extraFlags[4] = {};
    std::string extraText;
};

// The process-wide table of named colours: the rows of "Data/colors.tsv" and 24
// built-in colours, each name once (a built-in replaces a file row of its name),
// sorted by name byte for byte. A colour's position is its index colour code. A
// missing or empty file leaves the 24 built-ins; lookups of unknown names answer
// false, and indices past the end 0 or "color not found".
class ColorTable {
public:
    static constexpr const char* kPath = "Data/colors.tsv";

    // Builds (or rebuilds) the table from the colour file.
    static void Load(const std::string& path = kPath);
    static void Free();

    static bool FindColor(std::string_view name, uint32_t& colour);
    static uint32_t ColorAt(unsigned index);
    static std::string NameAt(unsigned index);
    // The name of the table colour nearest to (red, green, blue), with or without braces.
    static std::string NearestName(uint8_t red, uint8_t green, uint8_t blue, bool withBraces);

    // The entries in index order; null before Load.
    static const std::vector<ColorEntry>* Entries();
};

// "~" + tag + "~", the number and a blank when it is 0 or more, then the tag's name
// without its braces: ("{gold}", 12) gives "~{gold}~12 gold".
std::string MakeColorLabel(const std::string& tag, int number);

// Colour tags of the text markup, shared by all code that writes coloured text.
inline const std::string kTagBlack = "~{black}~";
inline const std::string kTagBlue = "~{blue}~";
inline const std::string kTagBrown = "~{brown}~";
inline const std::string kTagCyan = "~{cyan}~";
inline const std::string kTagGray = "~{gray}~";
inline const std::string kTagGreen = "~{green}~";
inline const std::string kTagOrange = "~{orange}~";
inline const std::string kTagPink = "~{pink}~";
inline const std::string kTagPurple = "~{purple}~";
inline const std::string kTagRed = "~{red}~";
inline const std::string kTagWhite = "~{white}~";
inline const std::string kTagYellow = "~{yellow}~";

}  // namespace Brisk
