/*
 * Packs, splits, parses, mixes and re-weights colours held as 0xAARRGGBB words. The functions keep
 * no state of their own, and the mixing ones build on LerpChannel, which interpolates one byte and
 * puts it back in its place. They differ in what becomes of alpha, so check that before swapping
 * one for another.
 */
#include "engine/gfx/ColorMath.h"

#include "engine/core/MathUtil.h"
#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brisk {
namespace {

// A character that is not a hex digit counts as 0, so malformed text still parses to some colour.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

uint32_t LerpChannel(uint32_t a, uint32_t b, int shift, float t)
{
    float fa = ByteToFraction(uint8_t(a >> shift)), fb = ByteToFraction(uint8_t(b >> shift));
    return uint32_t(FloatToByte(fa + (fb - fa) * t)) << shift;
}

}  // namespace

uint32_t PackARGBFloats(float r, float g, float b, float a)
{
    return PackARGB(UnitToByte(r), UnitToByte(g), UnitToByte(b), UnitToByte(a));
}

void SplitARGB(uint32_t c, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a)
{
    a = uint8_t(c >> 24);
    SplitRGB(c, r, g, b);
}

void SplitRGB(uint32_t c, uint8_t& r, uint8_t& g, uint8_t& b)
{
    r = uint8_t(c >> 16);
    g = uint8_t(c >> 8);
    b = uint8_t(c);
}

void ColorToFloats(uint32_t c, float& r, float& g, float& b, float& a)
{
    r = ByteToUnit(uint8_t(c >> 16));
    g = ByteToUnit(uint8_t(c >> 8));
    b = ByteToUnit(uint8_t(c));
    a = ByteToUnit(uint8_t(c >> 24));
}

std::string ColorToHexString(uint32_t argb)
{
    // Exactly room for '#', six digits and the terminating zero. Alpha is dropped, so parsing the
    // text again gives an opaque colour.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", (argb >> 16) & 255, (argb >> 8) & 255, argb & 255);
    return text;
}

// Alpha comes last in the text: "#ff8000" gives 0xFFFF8000 and "#ff800040" gives 0x40FF8000. Fewer
// than six characters give 0, which is fully transparent, and a pair cut off by the end reads as
// 0.
uint32_t ParseHexColor(const std::string& text)
{
    if (text.size() <= 5)
        return 0;
    size_t at = text[0] == '#' ? 1 : 0;
    auto pair = [&](size_t offset) {
        size_t i = at + offset;
        return uint32_t(i + 1 < text.size() ? HexDigit(text[i]) * 16 + HexDigit(text[i + 1]) : 0);
    };
    uint32_t alpha = text.size() - at >= 8 ? pair(6) : 255;
    return PackARGB(pair(0), pair(2), pair(4), alpha);
}

float RedFraction(uint32_t c)
{
    return ByteToFraction(uint8_t(c >> 16));
}

float GreenFraction(uint32_t c)
{
    return ByteToFraction(uint8_t(c >> 8));
}

float BlueFraction(uint32_t c)
{
    return ByteToFraction(uint8_t(c));
}

float AlphaFraction(uint32_t c)
{
    return ByteToFraction(uint8_t(c >> 24));
}

uint32_t LerpARGB(uint32_t a, uint32_t b, float t)
{
    return LerpChannel(a, b, 24, t) | (LerpRGB(a, b, t) & 0xFFFFFF);
}

uint32_t LerpRGB(uint32_t a, uint32_t b, float t)
{
    return (a & 0xFF000000u) | LerpChannel(a, b, 16, t) | LerpChannel(a, b, 8, t) | LerpChannel(a, b, 0, t);
}

// The colour moves towards the source by the source's alpha alone, so even a fully transparent
// destination adds its colour.
uint32_t BlendOver(uint32_t source, uint32_t destination)
{
    float s = float(source >> 24) / 255.0f;
    uint32_t colour = LerpRGB(destination, source, s) & 0xFFFFFF;
    float d = float(destination >> 24) / 255.0f;
    float alpha = (1.0f - d) * s + d;
    // Two alphas of 128 combine to about 0.752 and give 191. From 0.995 up the result is made
    // fully opaque, since cutting off the fraction could leave it just short of 255.
    uint32_t a = alpha < 0.995f ? uint32_t(std::max(alpha, 0.0f) * 255.0f) : 255;
    return a << 24 | colour;
}

// Goes towards black by t; the interpolated alpha is thrown away for the original one.
uint32_t DarkenColor(uint32_t c, float t)
{
    return (LerpARGB(c, 0xFF000000u, t) & 0xFFFFFF) | (c & 0xFF000000u);
}

// The result is opaque whatever the input's alpha.
uint32_t InvertColor(uint32_t c)
{
    return PackARGB(255 - ((c >> 16) & 255), 255 - ((c >> 8) & 255), 255 - (c & 255), 255);
}

float ColorBrightness(uint8_t r, uint8_t g, uint8_t b)
{
    float x = r / 255.0f, y = g / 255.0f, z = b / 255.0f;
    // The weights add up to 1.7, so white would reach about 1.3 without the cap.
    return std::min(1.0f, std::sqrt(0.6f * x * x + 0.8f * y * y + 0.3f * z * z));
}

uint32_t WeightedNormalizeColor(uint32_t argb)
{
    const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    // Half the red steers the weights: as red rises, the factor on its square goes from 2 to about
    // 2.5 and blue's falls from about 3 to 2.5, while green's stays at 4. The largest product, 767
    // * 255 * 255, fits an int.
    const int m = r >> 1;
    float red = std::sqrt(float(((m + 512) * r * r) >> 8));
    float green = 2.0f * float(g);
    float blue = std::sqrt(float(((767 - m) * b * b) >> 8));
    NormalizeRGB(red, green, blue);
    return PackARGB(UnitToByte(red), UnitToByte(green), UnitToByte(blue), argb >> 24);
}

}  // namespace Brisk
