// Colour codes of the markup read straight from six hex digits, held to the scanning
// they stand in for: "hc" and "#" codes of every sort, whole, short, long, spaced,
// signed and with a "0x", give the colour "%2x%2x%2x" reads (components taken modulo
// 256, those not read kept from the current colour).
#include "engine/gfx/ColorTable.h"
#include "ui/text/RichTextMarkup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace FileRichTextMarkupTest {
namespace {

uint32_t Scanned(const std::string& digits, uint32_t current)
{
    int rgb[3] = {static_cast<int>(current & 0xFF), static_cast<int>(current >> 8 & 0xFF), static_cast<int>(current >> 16 & 0xFF)};
    std::sscanf(digits.c_str(), "%2x%2x%2x", &rgb[0], &rgb[1], &rgb[2]);
    const auto byte = [](int v) { return static_cast<uint32_t>(((v % 256) + 256) % 256); };
    return byte(rgb[0]) | byte(rgb[1]) << 8 | byte(rgb[2]) << 16 | (current & 0xFF000000u);
}

TEST(RichTextMarkupTest, HexColourCodesGiveTheColoursTheirScanningGives)
{
    Brisk::ColorTable::Load("/dev/null");
    std::mt19937 random(11);
    std::vector<std::string> codes = {"ff8000", "FF8000", "0f0F0f", "000000", "ffffff", "12345", "1234567", " 12345", "+12345",
                                      "-12345", "0x1234", "0X1234", "12 456", "ff80zz", "", "g00000", "12-456"};
    const std::string alphabet = "0123456789abcdefABCDEFxX +-g";
    while (codes.size() < 3000) {
        std::string code;
        const size_t length = 4 + random() % 5;
        for (size_t i = 0; i < length; ++i)
            code += alphabet[random() % (i % 3 == 0 ? alphabet.size() : 22)];
        codes.push_back(code);
    }
    const uint32_t current = 0x7F123456;
    for (const std::string& code : codes) {
        for (const std::string& token : {"hc" + code, "#" + code}) {
            uint32_t colour = 0;
            ASSERT_TRUE(RichTextMarkup::TokenColor(token, true, current, 0xC7C7C7, 0, colour)) << token;
            EXPECT_EQ(colour, Scanned(code, current)) << token;
        }
    }
}

}  // namespace
}  // namespace FileRichTextMarkupTest
