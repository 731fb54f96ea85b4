#pragma once

#include <cstdint>

namespace Brisk {

// The modes of the per-pixel blend, by the numbers the blits and the image files
// carry (`BlitParams::blendMode` still holds the number: `ModeNumber` gives it).
enum class BlendMode : int {
    Replace = 0,
    Multiply = 1,
    Screen = 2,
    Overlay = 3,
    SoftLight = 4,
    // Multiplies against the destination lifted halfway to white.
    MultiplyLifted = 5,
    Hue = 6,
    HueSaturation = 7,
    // Keeps the destination's value and takes the source's hue and saturation.
    Colourise = 8,
    // 9, 10 and every number not listed leave the destination as it is.
    KeepDestination = 9,
    HuePerceptual = 11,
    HueSaturationPerceptual = 12,
};

constexpr int ModeNumber(BlendMode mode)
{
    return static_cast<int>(mode);
}

// The per-pixel blend of the tinting blits, in one of thirteen modes: 0 replace,
// 1 multiply, 2 screen, 3 overlay, 4 soft light, 5 multiply against a lifted
// destination, 6 hue, 7 hue and saturation, 8 a value-preserving colourise,
// 11 and 12 hue (and saturation) of a perceptually re-weighted source; 9, 10 and
// anything else leave the destination. The blend and every blit take their mode as an
// argument; the process-wide mode below is only the one image loading blends the light
// colour in (Bitmap::SetLightColor selects mode 1; main thread only). No blit writes it.
void SetBlendMode(int mode);
int GetBlendMode();

// Blends the source channels into the destination channels with the weight, in `mode`.
void BlendPixel(
    int mode, uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t sourceRed, uint8_t sourceGreen, uint8_t sourceBlue, uint8_t weight);

// True for the modes that blend each channel apart from the others (all but 6, 7,
// 8, 11 and 12): a channel's result then depends on that channel alone, so a blit
// with one tint and weight can look its results up in a table of 256 per channel.
constexpr bool BlendsChannelsApart(int mode)
{
    switch (static_cast<BlendMode>(mode)) {
    case BlendMode::Hue:
    case BlendMode::HueSaturation:
    case BlendMode::Colourise:
    case BlendMode::HuePerceptual:
    case BlendMode::HueSaturationPerceptual:
        return false;
    default:
        return true;
    }
}
// One channel of BlendPixel in such a mode for every destination byte d: results[d]
// is exactly BlendPixel's byte for it.
void BlendChannelTable(int mode, uint8_t source, uint8_t weight, uint8_t results[256]);

// `blend` over `base` in `mode`, weighted by blend's alpha
// scaled by `opacity` when that is below 1; the result keeps base's alpha.
uint32_t BlendColor(uint32_t base, uint32_t blend, float opacity, int mode);

// The colour Bitmap::Load blends into pixels when asked; setting it selects mode 1.
struct LightColor {
    uint8_t red, green, blue, alpha;
};
LightColor GetLightColor();
void StoreLightColor(LightColor colour);

}  // namespace Brisk
