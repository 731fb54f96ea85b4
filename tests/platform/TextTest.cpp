#include "platform/text/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTest, EveryCp1252ByteSurvivesUtf8RoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string utf8 = Platform::Cp1252ToUtf8(all);
    EXPECT_EQ(Platform::Utf8ToCp1252(utf8), all);
}

TEST(TextTest, KnownCharacters)
{
    EXPECT_EQ(Platform::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");           // euro sign
    EXPECT_EQ(Platform::Cp1252ToUtf8("\xE9"), "\xC3\xA9");               // e acute
    EXPECT_EQ(Platform::Cp1252ToUtf8("\x99"), "\xE2\x84\xA2");           // trade mark
    EXPECT_EQ(Platform::Utf8ToCp1252("caf\xC3\xA9 \xE2\x80\x94"), "caf\xE9 \x97");
}

TEST(TextTest, UnmappableAndBrokenInputBecomesQuestionMarks)
{
    EXPECT_EQ(Platform::Utf8ToCp1252("\xE4\xB8\xAD"), "?");          // a CJK character
    EXPECT_EQ(Platform::Utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!");    // an emoji
    EXPECT_EQ(Platform::Utf8ToCp1252("a\xC3"), "a?");                // cut short
    EXPECT_EQ(Platform::Utf8ToCp1252("\x80x"), "?x");                // stray continuation
    // Longer forms than needed, and surrogates, are no characters.
    EXPECT_EQ(Platform::Utf8ToCp1252("..\xC0\xAF"), "..?");          // "/" in two bytes
    EXPECT_EQ(Platform::Utf8ToCp1252("\xE0\x80\xAE\xC1\xBF"), "??"); // "." in three, DEL in two
    EXPECT_EQ(Platform::Utf8ToCp1252("\xF0\x80\x81\x81x"), "?x");    // "A" in four
    EXPECT_EQ(Platform::Utf8ToCp1252("\xED\xA0\x80"), "?");         // a lone surrogate
    EXPECT_EQ(Platform::CodePointToCp1252(0x4E2D), -1);
}

}  // namespace
