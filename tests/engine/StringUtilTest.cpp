/*
 * Pins down the exact results of the string helpers, including the odd ones that callers may
 * depend on. The tests call free functions with literal input and share no state, though some
 * reuse one string through several edits, so the order of lines inside a test matters. Most weight
 * lies on limits, on bytes above 127, and on what malformed text gives. Tables of cases print the
 * failing text with the result.
 */
#include "engine/core/StringUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace Brisk;
using Tokens = std::vector<std::string>;

TEST(StringUtilTest, CharacterClassesAreAsciiOnly)
{
    EXPECT_TRUE(IsLetter('q'));
    EXPECT_FALSE(IsLetter('\xE9'));
    EXPECT_TRUE(IsUpperDigitOrSpace(' '));
    EXPECT_FALSE(IsUpperDigitOrSpace('a'));
    // The second argument selects the letter case: 'M' is refused with true and accepted with
    // false.
    EXPECT_TRUE(IsRomanNumeralChar('x', true));
    EXPECT_FALSE(IsRomanNumeralChar('M', true));
    EXPECT_TRUE(IsRomanNumeralChar('M', false));
    EXPECT_TRUE(IsPrintableChar(' '));
    EXPECT_TRUE(IsPrintableChar('\xE9'));
    // 0x7F and 0xFF are refused although 0xE9 passes, so a simple lower bound on the character
    // code would not do.
    EXPECT_FALSE(IsPrintableChar('\x7F'));
    EXPECT_FALSE(IsPrintableChar('\xFF'));
    EXPECT_FALSE(IsPrintableChar('\n'));
    // Only ASCII letters change case; a byte such as 0xC9 comes back as it was, whatever letter a
    // code page gives it.
    EXPECT_EQ(ToLowerChar('\xC9'), '\xC9');
    EXPECT_EQ(ToUpperChar('z'), 'Z');
}

TEST(StringUtilTest, ComparisonsIgnoreAsciiCase)
{
    EXPECT_TRUE(EqualsNoCase("LoginServer", "loginSERVER"));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_TRUE(StringsEqual(nullptr, nullptr));
    // A null pointer equals another null pointer but not an empty string.
    EXPECT_FALSE(StringsEqual(nullptr, ""));
    EXPECT_TRUE(StringsEqual("Wharfhold", "WHARFHOLD"));
    // Answers whether the first text sorts before the second. A text that is the start of a longer
    // one comes first, so "ab" precedes "ABC" and not the other way round.
    EXPECT_TRUE(CompareStringsNoCase("apple", "Banana"));
    EXPECT_FALSE(CompareStringsNoCase("Banana", "apple"));
    EXPECT_TRUE(CompareStringsNoCase("ab", "ABC"));
    EXPECT_FALSE(CompareStringsNoCase("ABC", "ab"));
    EXPECT_EQ(CompareNoCase("abc", "ABD"), -1);
    EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
    EXPECT_EQ(CompareNoCase("abcd", "ABC"), 1);
    // Only the first 1,024 characters are compared. These texts differ at index 1,024, so they
    // count as equal.
    EXPECT_EQ(CompareNoCase(std::string(1024, 'a') + "x", std::string(1024, 'A') + "y"), 0);
    EXPECT_EQ(NormalizeKey("ScreenWidth \xC9"), "screenwidth \xC9");
}

TEST(StringUtilTest, FindLastNoCase)
{
    // "his" also occurs at index 1, inside "this"; the later match at 8 wins, and word boundaries
    // play no part.
    EXPECT_EQ(FindLastNoCase("this is his", "HIS"), 8u);
    EXPECT_EQ(FindLastNoCase("this", "his"), 1u);
    EXPECT_EQ(FindLastNoCase("nothing", "his"), std::string::npos);
    EXPECT_EQ(FindLastNoCase("hi", "his"), std::string::npos);
    // Only start positions up to 16,383 are searched.
    std::string text = "his" + std::string(20000, '.') + "his";
    // The second "his" starts at 3 + 20,000 = 20,003, beyond the limit, so the match at 0 is the
    // last one found.
    EXPECT_EQ(FindLastNoCase(text, "his"), 0u);
}

TEST(StringUtilTest, RomanNumerals)
{
    EXPECT_EQ(RomanNumeral(1), "I");
    EXPECT_EQ(RomanNumeral(14), "XIV");
    EXPECT_EQ(RomanNumeral(20), "XX");
    // Numerals are given for 1 to 20; the neighbours on both sides return the text "Error".
    EXPECT_EQ(RomanNumeral(0), "Error");
    EXPECT_EQ(RomanNumeral(21), "Error");
    struct Case {
        const char* text;
        int maximum;
        int value;
    };
    // Loose spellings are read as far as they make sense: "ixx" is 9 + 10 = 19, while "ic" and
    // "icx" both give 1. The maximum bounds the result without an error, so "mcm" is 1900 under
    // 2000 but 1000 under 1000, and "viii" under 5 gives 5.
    const Case cases[] = {
        {"xiv", 100, 14}, {"iv", 100, 4},    {"ix", 100, 9},      {"xl", 100, 40},     {"ixx", 100, 19},
        {"ic", 100, 1},   {"icx", 100, 1},   {"mcm", 2000, 1900}, {"mcm", 1000, 1000}, {"XIV", 100, 14},
        {"", 100, 0},     {"viii", 5, 5},    {"q", 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RomanToInt(c.text, c.maximum), c.value) << c.text << " max " << c.maximum;
}

TEST(StringUtilTest, NumberTexts)
{
    // At least two digits are written, in lower case and without a prefix; larger values use as
    // many as they need.
    EXPECT_EQ(IntToHex(10), "0a");
    EXPECT_EQ(IntToHex(255), "ff");
    EXPECT_EQ(IntToHex(0), "00");
    EXPECT_EQ(IntToHex(0x1234abcdULL), "1234abcd");
    EXPECT_EQ(Int64ToString(-9000000000LL), "-9000000000");
    // The second argument asks for a single letter and the third for lower case.
    EXPECT_STREQ(BoolText(true, false, false), "Yes");
    EXPECT_STREQ(BoolText(false, false, true), "no");
    EXPECT_STREQ(BoolText(true, true, true), "y");
    EXPECT_STREQ(BoolText(false, true, false), "N");

    int value = 7;
    // Leading blanks are skipped and reading stops at the first character that is no digit, so the
    // trailing x does no harm.
    EXPECT_TRUE(StringToInt(" -42x", 10, value));
    EXPECT_EQ(value, -42);
    EXPECT_TRUE(StringToInt("ff", 16, value));
    EXPECT_EQ(value, 255);
    // Reset to a known value, so the check after the three failures proves that a failed call
    // leaves the output alone.
    value = 7;
    EXPECT_FALSE(StringToInt("abc", 10, value));
    EXPECT_FALSE(StringToInt("99999999999", 10, value));
    EXPECT_FALSE(StringToInt("", 10, value));
    EXPECT_EQ(value, 7);
}

TEST(StringUtilTest, YesNoAndNumberParsing)
{
    // "Yellow" counts as yes, so more than the exact words is accepted, yet "01" below is refused
    // although "1" passes.
    for (const char* yes : {"On", "TRUE", "y", "yes", "1", "Yellow"})
        EXPECT_TRUE(IsYes(yes)) << yes;
    for (const char* no : {"01", "no", "", "off", "2"})
        EXPECT_FALSE(IsYes(no)) << no;

    struct Case {
        const char* text;
        int32_t value;
    };
    // "Off" gives -1, apart from the 0 of "no", and "on" gives 0 even though IsYes accepts it. A
    // minus counts only in front, so "x-7" is 7. Commas and the dollar sign are skipped, and
    // numbers too large for 32 bits stop at the nearest limit.
    const Case yesNo[] = {{"no", 0},   {"12,345", 12345}, {"-7", -7},    {"x-7", 7},       {"Off", -1}, {"on", 0},
                          {"Yes", 1},  {"$1,000", 1000},  {"of", 0},     {"5e3", 5},       {"", 0},     {"abc", 0},
                          {"99999999999", INT32_MAX},     {"-99999999999", INT32_MIN}};
    for (const Case& c : yesNo)
        EXPECT_EQ(ParseYesNo(c.text), c.value) << c.text;
    EXPECT_EQ(ParseYesNo(nullptr), 0);

    // An exponent is never applied: "5e2" is 5. "1234567890" keeps nine digits, and the same cut
    // turns "12345678e1" into "12345678e", which gives 0 just as "5e" does. "OFF" must be the
    // whole word, since "offset" gives 0.
    const Case boolOrNumber[] = {{"", 0},      {"False", 0}, {"no", 0},     {"True", 1},        {"yes", 1},     {"OFF", -1},
                                 {"offset", 0}, {"42", 42},  {"-42", -42},  {"1,234", 1234},    {"5e2", 5},     {"5e", 0},
                                 {"5e12", 0},   {"12345678e1", 0},          {"1234567e2", 1234567},            {"123456789", 123456789},
                                 {"1234567890", 123456789}, {"abc", 0},     {"x-5", 5}};
    for (const Case& c : boolOrNumber)
        EXPECT_EQ(ParseBoolOrNumber(c.text), c.value) << c.text;
}

TEST(StringUtilTest, SplitRules)
{
    struct Case {
        const char* text;
        char separator;
        Tokens tokens;
    };
    // A separator directly after another one becomes the first character of the next token, so
    // "a,,b" gives two tokens and no empty one. A separator at the very start or end adds nothing.
    // One space after a separator is dropped, which is why the double space before "blue" leaves
    // no trace.
    const Case cases[] = {
        {",a , b,", ',', {"a ", "b"}},
        {"a,,b", ',', {"a", ",b"}},
        {"x,,y", ',', {"x", ",y"}},
        {"", ',', {}},
        {",", ',', {}},
        {"one", ',', {"one"}},
        {"a\tb\t\tc", '\t', {"a", "b", "\tc"}},
        {"red green  blue", ' ', {"red", "green", "blue"}},
    };
    for (const Case& c : cases) {
        Tokens tokens;
        Split(c.text, tokens, c.separator);
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
    // Tokens are added to what the list held before.
    Tokens tokens = {"kept"};
    Split("a,b", tokens, ',');
    EXPECT_EQ(tokens, (Tokens{"kept", "a", "b"}));
    // Blanks go together with the separator, so the space before 567 disappears too.
    EXPECT_EQ(RemoveSeparators(',', "1,234, 567"), "1234567");
}

TEST(StringUtilTest, SplitLimits)
{
    // A token stops at 8,192 characters and the character after it is dropped.
    std::string text = std::string(8192, 'a') + "Xb";
    Tokens tokens;
    // The text has no comma, so the length limit alone makes the break.
    Split(text, tokens, ',');
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].size(), 8192u);
    EXPECT_EQ(tokens[1], "b");

    // The call stops once the list holds 4,096 entries.
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "t,";
    tokens = {"already"};
    Split(many, tokens, ',');
    // The entry already in the list counts towards the limit, so 4,095 of the 5,000 tokens are
    // added.
    EXPECT_EQ(tokens.size(), 4096u);
}

TEST(StringUtilTest, EditingHelpers)
{
    EXPECT_EQ(WrapInBraces("red"), "{red}");
    EXPECT_EQ(LastFourChars("picture.jpg"), ".jpg");
    EXPECT_EQ(LastFourChars("abc"), "abc");
    std::string text = "a-b-c";
    ReplaceChar(text, '-', '+');
    EXPECT_EQ(text, "a+b+c");
    EXPECT_EQ(Spaces(3), "   ");
    EXPECT_EQ(Spaces(-1), "");
    // The second argument is a set of characters, not a phrase: comma, space, c and r are each
    // removed wherever they stand.
    EXPECT_EQ(RemoveChars("1,234.50 cr", ", cr"), "1234.50");
    Truncate(text, 3);
    EXPECT_EQ(text, "a+b");
    Truncate(text, 10);
    EXPECT_EQ(text, "a+b");
    AppendCrLf(text);
    EXPECT_EQ(text, "a+b\r\n");

    std::string field = "old";
    // The limit includes room for a terminator, as with a C buffer: 6 copies five characters and 1
    // copies none but still empties the target. The result is the number copied.
    EXPECT_EQ(BoundedCopy(field, "pilotname", 6), 5u);
    EXPECT_EQ(field, "pilot");
    EXPECT_EQ(BoundedCopy(field, "pilotname", 1), 0u);
    EXPECT_EQ(field, "");
    EXPECT_EQ(BoundedCopy(field, "ab", 100), 2u);
}

TEST(StringUtilTest, MarkupRemoval)
{
    const std::string coloured = "~{green}~Welcome~{white}~ to ~{link}41:Kappa Station~ now";
    std::string text = coloured;
    StripTags(text);
    // A tag is dropped together with its label, so the spaces on both sides of the link remain.
    EXPECT_EQ(text, "Welcome to  now");
    text = coloured;
    StripTagsKeepLabels(text);
    EXPECT_EQ(text, "Welcome to Kappa Station now");
    // The label is what follows the colon, and a colour mark inside it is removed as well. A tilde
    // that is never closed drops the rest of the text.
    text = "~9,1,2:{red}Orion~ and ~broken";
    StripTagsKeepLabels(text);
    EXPECT_EQ(text, "Orion and ");
    text = "open ~tag";
    StripTags(text);
    EXPECT_EQ(text, "open ");

    std::string visible;
    // A doubled tilde stands for one visible tilde. The count is 6 for "Go to ", 7 for "the map",
    // 1 for the space and 4 for "~now", 18 in all.
    EXPECT_EQ(StripMarkupCopy(&visible, "~{cyan}~Go to ~{link}12,7:the map~ ~~now", 100), 18u);
    EXPECT_EQ(visible, "Go to the map ~now");
    // The limit counts visible characters only: the tag between c and d uses none of the four.
    EXPECT_EQ(StripMarkupCopy(&visible, "abc~{red}~def", 4), 4u);
    EXPECT_EQ(visible, "abcd");
    EXPECT_EQ(StripMarkupCopy(&visible, "text ~unclosed:label", 100), 5u);
    EXPECT_EQ(visible, "text ");
    EXPECT_EQ(VisibleLength("~{red}~12345"), 5u);
}

TEST(StringUtilTest, FeminizeText)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // Only whole words change, so "this" and "Thistle" keep their "his", while a comma or the end
    // of the text closes a word. The replacement follows the case of the word it replaces.
    const Case cases[] = {
        {"Sir, his ship", "Mam, her ship"},
        {"this is his", "this is her"},
        {"HIS word, tell HIM", "HER word, tell HER"},
        {"a sir and his", "a mam and her"},
        {"Thistle", "Thistle"},
        {"nothing here", "nothing here"},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        FeminizeText(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

TEST(StringUtilTest, StringHash)
{
    EXPECT_EQ(StringHash(""), 0u);
    // Reference values worked out apart from this code; the second one is a byte above
    // 127, which counts as negative.
    EXPECT_EQ(StringHash("a"), 3102690309u);
    // As a signed char 0xE9 is 233 - 256 = -23. Hashing it as 233 would give another value, so the
    // sign must be kept on platforms where char is unsigned.
    EXPECT_EQ(StringHash("\xE9"), 199656997u);
    // Characters 65 to 70 take the first six primes again.
    EXPECT_EQ(StringHash(std::string(70, 'x')), 2891326070u);  // the prime table wraps after 64
    EXPECT_NE(StringHash("ab"), StringHash("ba"));
}

}  // namespace
