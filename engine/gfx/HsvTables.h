#pragma once

#include <cstdint>

namespace Brisk {

// Lookup tables between RGB and HSV, so the per-pixel blend modes convert without
// arithmetic. Packed HSV: hue 0-360 in bits 16-24, saturation 0-100 in bits 8-15,
// value 0-100 in bits 0-7. RGB to HSV uses the upper seven bits of each channel.
// Built by the first lookup (about 22 MiB), or ahead of time by `BuildHSVTables`.
void BuildHSVTables();
void FreeHSVTables();

uint32_t HSVToRGB(int hue, int saturation, int value);  // 0x00RRGGBB
uint32_t HSVPackedToRGB(uint32_t packed);
uint32_t RGBToHSV(uint8_t red, uint8_t green, uint8_t blue);

constexpr int HSVGetHue(uint32_t packed)
{
    return int((packed >> 16) & 0x1FF);
}
constexpr int HSVGetSaturation(uint32_t packed)
{
    return int((packed >> 8) & 0xFF);
}
constexpr int HSVGetValue(uint32_t packed)
{
    return int(packed & 0xFF);
}
float HSVGetValueFraction(uint32_t packed);
constexpr uint32_t HSVSetHue(uint32_t packed, int hue)
{
    return (packed & ~0x1FF0000u) | (uint32_t(hue) & 0x1FF) << 16;
}
constexpr uint32_t HSVSetSaturation(uint32_t packed, int saturation)
{
    return (packed & ~0xFF00u) | (uint32_t(saturation) & 0xFF) << 8;
}
constexpr uint32_t HSVSetValue(uint32_t packed, int value)
{
    return (packed & ~0xFFu) | (uint32_t(value) & 0xFF);
}
constexpr uint32_t PackHSV(int hue, int saturation, int value)
{
    return (uint32_t(hue) & 0x1FF) << 16 | (uint32_t(saturation) & 0xFF) << 8 | (uint32_t(value) & 0xFF);
}

// The ranges the colour picker divides by.
extern const float kHueRange;
extern const float kSaturationRange;
extern const float kValueRange;

}  // namespace Brisk
