/*
 * Runs the text helpers over tables of inputs and expected results: recognising coordinates and
 * planet designations, encoding numbers, removing markup and hashing. The helpers are tested
 * independently of each other, except that each coordinate text goes through both the quick look
 * and the full parse. Many rows differ from a neighbour by one character, which marks where a rule
 * starts or stops.
 */
#include "game/text/GameText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CoordinateCase {
    const char* text;
    // Looking like coordinates is the weaker test: "(1" passes it but doesn't parse. No row parses
    // without also looking right.
    bool looks;
    bool parsed;
    int x;
    int y;
};

TEST(GameTextTest, Coordinates)
{
    // An opening bracket is enough to look right, and the closing one may be missing. Without a
    // bracket, one to four digits must be followed by a comma or a dot, so "1234,5" passes and
    // "12345,6" doesn't. A number too large for an int is clamped to 2147483647.
    const std::vector<CoordinateCase> cases = {
        {"12 34", false, false, 0, 0},
        {"[12 34]", true, true, 12, 34},
        {"[12,34]", true, true, 12, 34},
        {"[12.34]", true, true, 12, 34},
        {"[12  ,34]", true, false, 0, 0},
        {"[12   34", true, true, 12, 34},
        {"[ -5, 7]", true, true, -5, 7},
        {"(1,2)", true, true, 1, 2},
        {"(1.2)", true, true, 1, 2},
        {"(1 2)", true, true, 1, 2},
        {"(1", true, false, 0, 0},
        {"(", true, false, 0, 0},
        {"[x]", true, false, 0, 0},
        {"12.34", true, true, 12, 34},
        {"12,34", true, true, 12, 34},
        {"1234,5", true, true, 1234, 5},
        {"12345,6", false, false, 0, 0},
        {"12,", true, false, 0, 0},
        {"12;34", false, false, 0, 0},
        {",12", false, false, 0, 0},
        {"", false, false, 0, 0},
        {"[99999999999,1]", true, true, 2147483647, 1},
    };
    for (const CoordinateCase& test : cases) {
        EXPECT_EQ(LooksLikeCoordinates(test.text), test.looks) << test.text;
        // No row expects -100, so finding it afterwards shows that a failed parse left x alone.
        int x = -100, y = -100;
        EXPECT_EQ(ParseCoordinates(test.text, &x, &y), test.parsed) << test.text;
        if (test.parsed) {
            EXPECT_EQ(x, test.x) << test.text;
            EXPECT_EQ(y, test.y) << test.text;
        } else {
            EXPECT_EQ(x, -100) << test.text;
        }
    }
    int x = 0, y = 0;
    EXPECT_FALSE(LooksLikeCoordinates(nullptr));
    EXPECT_FALSE(ParseCoordinates(nullptr, &x, &y));
}

TEST(GameTextTest, PlanetDesignations)
{
    // Accepted are 1 to 10 or a Roman numeral, then optionally a letter from a to f in either
    // case. After a space the rest is not checked: "IV bc" passes while "IVbc" fails.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"3", true},   {"1", true},    {"10", true},  {"11", false}, {"0", false},   {"3b", true},
        {"IV", true},  {"IVb", true},  {"ivb", true}, {"IVg", false}, {"XI", false}, {"IX", true},
        {"X", true},   {"XX", false},  {"b", false},  {"", false},   {"IV b", true}, {"IV bc", true},
        {"IVbc", false}, {"IVF", true}, {"I-", false}, {"IVb ", true}, {"-3", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsPlanetDesignation(text), expected) << text;
    EXPECT_FALSE(IsPlanetDesignation(nullptr));
    // A run of numerals is scanned no further than 1024 characters.
    EXPECT_FALSE(IsPlanetDesignation(std::string(2000, 'I').c_str()));
    EXPECT_TRUE(IsPlanetDesignation(std::string(1023, 'I').c_str()));
}

TEST(GameTextTest, NumberToCode6)
{
    EXPECT_EQ(NumberToCode6(0), "WWWWWW");
    EXPECT_EQ(NumberToCode6(1), "XWWWWW");
    EXPECT_EQ(NumberToCode6(2), "2WWWWW");
    EXPECT_EQ(NumberToCode6(21), "ZWWWWW");  // L
    EXPECT_EQ(NumberToCode6(24), "YWWWWW");  // O
    EXPECT_EQ(NumberToCode6(31), "VWWWWW");
    // Five bits make one character, lowest first: 32 is digit 0 and then digit 1, giving "WX" and
    // four padding W's. Digits 0, 1, 21 and 24 are written W, X, Z and Y.
    EXPECT_EQ(NumberToCode6(32), "WXWWWW");
    EXPECT_EQ(NumberToCode6((1u << 30) - 1), "VVVVVV");
    EXPECT_EQ(NumberToCode6(1u << 30), "WWWWWW");  // only the low 30 bits count
    EXPECT_EQ(NumberToCode6(0xFFFFFFFFu), "VVVVVV");
}

TEST(GameTextTest, StripMarkup)
{
    // Tildes switch between shown text and a hidden section, and an unclosed section stays hidden.
    // Only the exact tag {link} shows something, namely what follows its first colon, even when
    // unclosed: "~{link}1:a:b~" leaves "a:b".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"~{red}~Hello~{prevcolor}~ world", "Hello world"},
        {"~{link}12:Vega~ and", "Vega and"},
        {"a~b", "a"},
        {"plain", "plain"},
        {"", ""},
        {"~", ""},
        {"x~~y", "xy"},
        {"~{link}no colon~ here", " here"},
        {"~{linked}1:Vega~!", "!"},
        {"~{link}1:a:b~", "a:b"},
        {"~{link}1:Vega", "Vega"},
        {"~{red}:x~y", "y"},
        {"~{" + std::string(40, 'l') + "}~z", "z"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StripMarkup(text), expected) << text;
}

TEST(GameTextTest, HashString)
{
    EXPECT_EQ(HashString(nullptr), 0);
    EXPECT_EQ(HashString(""), 5381);
    // Starting from 5381, each character multiplies the sum by 33 and adds its code: "a" gives
    // 177573 + 97 = 177670. Null gives 0, which keeps it distinct from the empty string.
    EXPECT_EQ(HashString("a"), 5381 * 33 + 'a');
    EXPECT_EQ(HashString("ab"), (5381 * 33 + 'a') * 33 + 'b');
    // Bytes above 127 count as negative, and the sum wraps at 32 bits.
    EXPECT_EQ(HashString("\xE9"), 5381 * 33 - 23);
    EXPECT_EQ(HashString("premium offer text"), 0x124A385B);
}

}  // namespace
