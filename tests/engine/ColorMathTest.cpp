/*
 * Checks colour packing, text parsing, blending and the HSV tables against exact values. Byte
 * order is the main trap: ARGB words keep red above blue, while colour refs keep red in the lowest
 * byte. The blend tests call BlendPixel per channel and then BlendColor, which must agree with it
 * at the derived weight.
 */
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/HsvTables.h"

#include <gtest/gtest.h>

namespace {

using namespace Brisk;

TEST(ColorMathTest, PackingAndTextForms)
{
    // Alpha is the last argument but goes into the top byte.
    EXPECT_EQ(PackARGB(0x12, 0x34, 0x56, 0x78), 0x78123456u);
    EXPECT_EQ(RgbColor(1, 2, 3), 0x030201u);
    EXPECT_EQ(ColorRefToARGB(0x030201), 0xFF010203u);
    EXPECT_EQ(ARGBToColorRef(0x80010203), 0x030201u);
    EXPECT_EQ(ColorToHexString(0xFF0A0B0C), "#0a0b0c");
    EXPECT_EQ(ParseHexColor("#ff8000"), 0xFFFF8000u);
    EXPECT_EQ(ParseHexColor("FF8000"), 0xFFFF8000u);
    // In text the alpha digits come last, so 80 moves from the end to the top byte.
    EXPECT_EQ(ParseHexColor("#ff800080"), 0x80FF8000u);
    EXPECT_EQ(ParseHexColor("#fff"), 0u);
    EXPECT_EQ(ParseHexColor("#fffff"), 0xFFFFFF00u);  // six characters: read, the missing digit as 0
    EXPECT_EQ(ParseHexColor("12345"), 0u);
    // Each colour byte becomes 255 minus itself (0x12 gives 0xED), and alpha is set to 255
    // whatever it was.
    EXPECT_EQ(InvertColor(0x00123456), 0xFFEDCBA9u);
    EXPECT_EQ(SetAlphaByte(0x11223344, 0x99), 0x99223344u);
}

TEST(ColorMathTest, BlendingKeepsWhatItMust)
{
    EXPECT_EQ(BlendOver(0x00FFFFFF, 0x80102030) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(BlendOver(0x40FFFFFF, 0xFF102030) >> 24, 255u);
    EXPECT_EQ(BlendOver(0xFF405060, 0x00000000), 0xFF405060u);
    EXPECT_EQ(LerpARGB(0x00000000, 0xFFFFFFFF, 1.0f), 0xFFFFFFFFu);
    // Alpha stays that of the first colour, and 127.5 is cut to 127.
    EXPECT_EQ(LerpRGB(0x11000000, 0xFFFFFFFF, 0.5f), 0x117F7F7Fu);
    EXPECT_EQ(DarkenColor(0x80FFFFFF, 1.0f), 0x80000000u);
    EXPECT_FLOAT_EQ(ColorBrightness(255, 255, 255), 1.0f);
    EXPECT_EQ(WeightedNormalizeColor(0x7F00FF00), 0x7F00FF00u);
}

TEST(HsvTablesTest, KnownEntries)
{
    EXPECT_EQ(HSVToRGB(0, 0, 100), 0x00FDFDFDu);
    EXPECT_EQ(HSVToRGB(0, 100, 100), 0x00FD0202u);
    // Black has no hue or saturation of its own; the table answers 360 and 100 for it.
    EXPECT_EQ(RGBToHSV(0, 0, 0), PackHSV(360, 100, 0));
    EXPECT_EQ(HSVPackedToRGB(PackHSV(120, 100, 100)) & 0x00FF00, 0x00FD00u);
    const uint32_t red = RGBToHSV(253, 2, 2);
    EXPECT_EQ(HSVGetSaturation(red), 100);
    EXPECT_EQ(HSVGetValue(red), 100);
    EXPECT_FLOAT_EQ(HSVGetValueFraction(PackHSV(0, 0, 50)), 0.5f);
    EXPECT_EQ(HSVSetHue(PackHSV(10, 20, 30), 300), PackHSV(300, 20, 30));
    EXPECT_EQ(HSVToRGB(999, -5, 400), HSVToRGB(360, 0, 100));  // out-of-range requests stay inside the table
}

// One channel's blend. The test feeds the same numbers to red, green and blue, so the three
// results must match.
struct BlendCase {
    int mode;
    uint8_t destination, source, weight, expected;
};

TEST(BlendPixelTest, ModesPerChannel)
{
    // Mode 3 changes formula at the middle of the range: 64 under 255 gives 2 x 64 = 128, while
    // 191 under 0 gives 255 - 2 x 64 = 127. Modes 9, 10 and 13 leave the destination as it is.
    const BlendCase cases[] = {
        {0, 10, 200, 255, 200}, {0, 10, 200, 0, 10},   {1, 77, 255, 255, 77},   {1, 255, 255, 255, 255},
        {3, 64, 255, 255, 128}, {3, 191, 0, 255, 127}, {2, 0, 255, 255, 255},   {5, 255, 255, 255, 255},
        {9, 40, 250, 255, 40},  {10, 40, 250, 255, 40}, {13, 40, 250, 255, 40},
    };
    for (const BlendCase& c : cases) {
        uint8_t r = c.destination, g = c.destination, b = c.destination;
        BlendPixel(c.mode, r, g, b, c.source, c.source, c.source, c.weight);
        EXPECT_EQ(r, c.expected) << "mode " << c.mode << " d " << int(c.destination) << " s " << int(c.source);
        EXPECT_EQ(g, r);
        EXPECT_EQ(b, r);
    }
    // Hue alone leaves a grey grey; hue and saturation colour it.
    uint8_t r = 128, g = 128, b = 128;
    BlendPixel(6, r, g, b, 255, 0, 0, 255);
    EXPECT_EQ(r, g);
    r = g = b = 128;
    BlendPixel(7, r, g, b, 255, 0, 0, 255);
    EXPECT_GT(r, g);
    EXPECT_EQ(g, b);
}

TEST(BlendPixelTest, BlendColorWeightsByAlphaAndOpacity)
{
    // A mode other than the one blended with below, so a leaked selection would show at the end.
    SetBlendMode(4);
    // The result keeps the first colour's alpha, 0x33; the second colour's alpha only sets the
    // weight.
    EXPECT_EQ(BlendColor(0x33000000, 0xFFFFFFFF, 1.0f, 0), 0x33FFFFFFu);
    // Opacity 0.5 of alpha 255 is weight 127.
    uint8_t r = 0, g = 0, b = 0;
    BlendPixel(0, r, g, b, 255, 255, 255, 127);
    EXPECT_EQ(BlendColor(0xFF000000, 0xFFFFFFFF, 0.5f, 0), 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    // The blend in its own mode leaves the graphics layer's selected mode alone.
    EXPECT_EQ(GetBlendMode(), 4);
}

}  // namespace
