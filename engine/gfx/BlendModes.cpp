/*
 * Blends a source colour into a destination colour by mode number and weight. Each mode first
 * computes its full-strength result as units, either channel by channel in ChannelMix or through
 * HSV for the modes that need the whole colour, and Weigh then moves the destination towards it
 * and makes bytes. BlendPixel, BlendChannelTable and BlendColor all go through these steps. The
 * stored mode and light colour are only held here: no blend below reads them.
 */
#include "engine/gfx/BlendModes.h"

#include "engine/core/MathUtil.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/HsvTables.h"
#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>

namespace Brisk {
namespace {

int g_blendMode = 0;

// The table is built on the first call; only soft light comes here.
float Sqrt(uint8_t value)
{
    if (!SqrtTable())
        BuildSqrtTable();
    return SqrtTable()[value];
}
LightColor g_lightColor{0, 0, 0, 0};

// The destination recoloured in HSV; `m` receives the result's channels as units.
void HsvBlend(const uint8_t d[3], uint32_t sourceHsv, bool takeSaturation, float m[3])
{
    uint32_t hsv = RGBToHSV(d[0], d[1], d[2]);
    hsv = HSVSetHue(hsv, HSVGetHue(sourceHsv));
    if (takeSaturation)
        hsv = HSVSetSaturation(hsv, HSVGetSaturation(sourceHsv));
    uint32_t rgb = HSVPackedToRGB(hsv);
    m[0] = ByteToUnit(uint8_t(rgb >> 16));
    m[1] = ByteToUnit(uint8_t(rgb >> 8));
    m[2] = ByteToUnit(uint8_t(rgb));
}

// Hue and saturation come from the source alone, while the value is worked out from both colours.
void ValueColourise(const uint8_t d[3], const uint8_t s[3], float m[3])
{
    uint32_t destination = RGBToHSV(d[0], d[1], d[2]);
    uint32_t source = RGBToHSV(s[0], s[1], s[2]);
    float vd = HSVGetValue(destination) / 100.0f, vs = HSVGetValue(source) / 100.0f;
    float lifted;
    // Below half, the source value scales the destination's: 0.25 over 0.8 gives 0.4. The branches
    // meet at 0.5, where k is 0 and both give vd; k then grows to 1.7 at a source value of 1.
    if (vs < 0.5f) {
        lifted = 2.0f * vs * vd;
    } else {
        float k = (vs + 0.7f) * 2.0f * (vs - 0.5f);
        float e = Ease(vd, 2, 1.0f + 5.0f * k, true, true);
        lifted = std::min(1.0f, 0.5f * k * e * (1.0f - vd) * (1.0f - 0.13f * k) + (1.0f - 0.13f * k) * vd + 0.13f * k);
    }
    float w = 0.2f * Ease(vs, 9, 2.0f, false, false) + 0.8f;
    int value = int(((1.0f - w) * vd + w * lifted) * 100.0f) & 0xFF;
    uint32_t rgb = HSVToRGB(HSVGetHue(source), HSVGetSaturation(source), value);
    m[0] = ByteToUnit(uint8_t(rgb >> 16));
    m[1] = ByteToUnit(uint8_t(rgb >> 8));
    m[2] = ByteToUnit(uint8_t(rgb));
}

// The blend of one channel in the modes that blend channels apart, as a unit.
float ChannelMix(const float* unit, int mode, uint8_t d8, uint8_t s8)
{
    const float d = unit[d8], s = unit[s8];
    switch (static_cast<BlendMode>(mode)) {
    case BlendMode::Replace: return s;
    case BlendMode::Multiply: return s * d;
    case BlendMode::Screen: return 1.0f - (1.0f - s) * (1.0f - d) / 1.0f;
    // Both halves give s at d = 0.5, so there is no step between them.
    case BlendMode::Overlay: return d < 0.5f ? 2.0f * s * d : 1.0f - 2.0f * (1.0f - s) * (1.0f - d);
    // A source of 0 gives d squared, 0.5 gives d from either branch, and 1 gives the square root
    // of d.
    case BlendMode::SoftLight: return s < 0.5f ? (1.0f - 2.0f * s) * d * d + 2.0f * d * s : (2.0f * s - 1.0f) * Sqrt(d8) + 2.0f * d * (1.0f - s);
    // The index runs from 128 for a black destination to 255 for a white one.
    case BlendMode::MultiplyLifted: return s * unit[128 + d8 / 2];
    default: return d;
    }
}

// The destination channel moved towards the blend `m` by the weight `w`, as a byte.
uint8_t Weigh(const float* unit, uint8_t d8, float m, float w)
{
    // A sum of 1.0 scales to 256, which a byte cannot hold; the clamp to 255.9 makes it 255 once
    // the fraction is cut off. A sum of 0.5 gives 128.
    const float v = ((1.0f - w) * unit[d8] + w * m) * 256.0f;
    return uint8_t(std::clamp(v, 0.0f, 255.9f));
}

}  // namespace

void SetBlendMode(int mode)
{
    g_blendMode = mode;
}

int GetBlendMode()
{
    return g_blendMode;
}

void BlendPixel(
    int mode, uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t sourceRed, uint8_t sourceGreen, uint8_t sourceBlue, uint8_t weight)
{
    uint8_t* channels[3] = {&red, &green, &blue};
    // The destination is copied first, as the references are overwritten one at a time at the end.
    const uint8_t d8[3] = {red, green, blue};
    const uint8_t s8[3] = {sourceRed, sourceGreen, sourceBlue};
    const float* unit = UnitTable();
    const float w = unit[weight];
    float m[3];
    const BlendMode named = static_cast<BlendMode>(mode);
    switch (named) {
    case BlendMode::Hue:
    case BlendMode::HueSaturation:
        HsvBlend(d8, RGBToHSV(s8[0], s8[1], s8[2]), named == BlendMode::HueSaturation, m);
        break;
    case BlendMode::HuePerceptual:
    case BlendMode::HueSaturationPerceptual: {
        uint32_t reweighted = WeightedNormalizeColor(PackARGB(s8[0], s8[1], s8[2], 255));
        HsvBlend(d8, RGBToHSV(uint8_t(reweighted >> 16), uint8_t(reweighted >> 8), uint8_t(reweighted)),
                 named == BlendMode::HueSaturationPerceptual, m);
        break;
    }
    case BlendMode::Colourise:
        ValueColourise(d8, s8, m);
        break;
    default:
        for (int i = 0; i < 3; ++i)
            m[i] = ChannelMix(unit, mode, d8[i], s8[i]);
        break;
    }
    for (int i = 0; i < 3; ++i)
        *channels[i] = Weigh(unit, d8[i], m[i], w);
}

// `mode` must satisfy BlendsChannelsApart: for the HSV modes ChannelMix falls through to its
// default and the table would merely keep the destination.
void BlendChannelTable(int mode, uint8_t source, uint8_t weight, uint8_t results[256])
{
    const float* unit = UnitTable();
    const float w = unit[weight];
    for (int d = 0; d < 256; ++d)
        results[d] = Weigh(unit, uint8_t(d), ChannelMix(unit, mode, uint8_t(d), source), w);
}

uint32_t BlendColor(uint32_t base, uint32_t blend, float opacity, int mode)
{
    int weight = int(blend >> 24);
    // Alpha 200 at opacity 0.5 weighs 100. A negative opacity ends at weight 0, and 1 or more
    // leaves the alpha unscaled.
    if (opacity < 1.0f)
        weight = std::clamp(int(float(weight) * opacity), 0, 255);
    uint8_t r = uint8_t(base >> 16), g = uint8_t(base >> 8), b = uint8_t(base);
    BlendPixel(mode, r, g, b, uint8_t(blend >> 16), uint8_t(blend >> 8), uint8_t(blend), uint8_t(weight));
    return (base & 0xFF000000u) | PackRGB(r, g, b);
}

LightColor GetLightColor()
{
    return g_lightColor;
}

void StoreLightColor(LightColor colour)
{
    g_lightColor = colour;
}

}  // namespace Brisk
