#pragma once

#include <cstdint>
#include <string>

namespace Brisk {

// Free functions over packed colours, shared by the blitters, sprites, text and
// the colour picker. ARGB is 0xAARRGGBB (surface pixels); COLORREF is
// red | green << 8 | blue << 16 (text colours and the colour table). None of
// them fails: arguments are taken modulo their byte ranges.

constexpr uint32_t PackARGB(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return (a & 255) << 24 | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
}
uint32_t PackARGBFloats(float r, float g, float b, float a);
void SplitARGB(uint32_t c, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a);
void SplitRGB(uint32_t c, uint8_t& r, uint8_t& g, uint8_t& b);
void ColorToFloats(uint32_t c, float& r, float& g, float& b, float& a);
// The colour the text, list, label and button widgets take (a COLORREF) from its
// red, green and blue. It is the one way the code writes such a colour from its
// parts: a hex literal of the same colour reads differently as RGB and as a COLORREF
// (red 176, green 180, blue 192 is 0xC0B4B0 here), and written the wrong way round
// it swaps red and blue without any warning. Greys, whose bytes are all the same,
// cannot be read backwards and may stay literals.
constexpr uint32_t RgbColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}
constexpr uint32_t ColorRefToARGB(uint32_t c)
{
    return PackARGB(c & 255, (c >> 8) & 255, (c >> 16) & 255, 255);
}
constexpr uint32_t ARGBToColorRef(uint32_t c)
{
    return RgbColor(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
}
std::string ColorToHexString(uint32_t argb);
uint32_t ParseHexColor(const std::string& text);
constexpr uint32_t SetAlphaByte(uint32_t colour, uint8_t alpha)
{
    return (colour & 0xFFFFFF) | uint32_t(alpha) << 24;
}
float RedFraction(uint32_t c);
float GreenFraction(uint32_t c);
float BlueFraction(uint32_t c);
float AlphaFraction(uint32_t c);

uint32_t LerpARGB(uint32_t a, uint32_t b, float t);
uint32_t LerpRGB(uint32_t a, uint32_t b, float t);
uint32_t BlendOver(uint32_t source, uint32_t destination);
uint32_t DarkenColor(uint32_t c, float t);
uint32_t InvertColor(uint32_t c);
float ColorBrightness(uint8_t r, uint8_t g, uint8_t b);
uint32_t WeightedNormalizeColor(uint32_t argb);

}  // namespace Brisk
