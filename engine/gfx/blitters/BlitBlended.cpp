/*
 * Draws a bitmap tinted by a colour, with the mode number choosing how tint, texel and destination
 * combine. Each method prepares the tint once and passes a per-texel lambda to a shared walker,
 * which calls it with the pixel to change. The unscaled method mixes its result in by the texel's
 * alpha and keeps the destination's top byte. The scaled one ignores texel alpha and writes opaque
 * pixels, so the two do not give the same picture for the same mode.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/BlendModes.h"
#include "engine/gfx/HsvTables.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/TexelWalk.h"

#include <algorithm>

namespace Brisk {
namespace {

// Overlay of a tint byte on a destination byte, both halves on the 0-255 scale.
float Overlay(uint8_t destination, float tint)
{
    const float d = ByteToUnit(destination), t = tint / 255.0f;
    // Dark destinations are multiplied by the tint and light ones screened with it, so the
    // destination byte alone picks the branch.
    return 255.0f * (destination < 128 ? 2.0f * d * t : 1.0f - 2.0f * (1.0f - d) * (1.0f - t));
}

uint8_t Limit(float value)
{
    // The clamp comes before the cast because converting an out-of-range float to a byte is
    // undefined; fractions are dropped, not rounded.
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
}

// The value-preserving colourise of the scaled blended blit, in whole HSV steps.
uint32_t Colourise(uint32_t texel, uint32_t tintHsv)
{
    const uint32_t hsv = RGBToHSV(uint8_t(texel >> 16), uint8_t(texel >> 8), uint8_t(texel));
    const int tintSaturation = HSVGetSaturation(tintHsv), tintValue = HSVGetValue(tintHsv);
    const int saturation = HSVGetSaturation(hsv), x = HSVGetValue(hsv);
    int outSaturation, outValue;
    // A nearly grey tint sets the saturation itself and bends the value; a stronger one keeps the
    // texel's value and replaces only weak saturation.
    if (tintSaturation < 35) {
        int z;
        if (x <= 19) {
            // The integer steps run left to right: x 10 with tint value 64 gives 640 / 128 = 5,
            // times 4 is 20, (10 + 20) / 5 = 6, and the next step adds 7 to make 13.
            z = (x + x * tintValue / 128 * 4) / 5;
            if (tintValue >= 51)
                z += (tintValue - 50) >> 1;
        } else if (tintValue < 51) {
            z = (x + x * tintValue / 32) / 5;
        } else {
            // For x 60 and tint value 80 this is 80 - 20 + 22 = 82; bright inputs can pass 100,
            // which the clamp below cuts off.
            z = tintValue - (100 - x) / 2 + 22;
        }
        outValue = std::clamp(z, 0, 100);
        outSaturation = tintSaturation;
    } else {
        outValue = x;
        outSaturation = saturation < 25 ? tintSaturation : saturation;
    }
    return HSVToRGB(HSVGetHue(tintHsv), outSaturation, outValue);
}

}  // namespace

int32_t Bitmap::BlitBlended(int x, int y, Platform::Surface* target, const Rect* source, uint8_t red, uint8_t green, uint8_t blue, int mode)
{
    Rect from;
    if (!surface_ || !ResolveSource(source, from) || !FitsBlitBounds(x, y, from))
        return SurfaceResult::kOk;
    SetBlendMode(mode);
    const uint8_t tint[3] = {red, green, blue};
    // The factors run from 1 to 256, so a tint byte of 0 still multiplies by 1 in modes 1 and 5.
    const float factor[3] = {red + 1.0f, green + 1.0f, blue + 1.0f};
    const uint32_t tintHsv = RGBToHSV(red, green, blue);
    const float* unit = UnitTable();
    const float* signedUnit = SignedTable();
    auto shade = [&](uint32_t p, int, int, uint32_t& pixel, int, int) {
        if ((p >> 24) == 0)
            return;
        const float a = unit[p >> 24];
        uint32_t colourised = 0;
        if (mode == 8) {
            const uint32_t pixelHsv = RGBToHSV(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
            const int saturation = HSVGetSaturation(pixelHsv) < 25 ? HSVGetSaturation(tintHsv) : HSVGetSaturation(pixelHsv);
            colourised = HSVToRGB(HSVGetHue(tintHsv), saturation, HSVGetValue(pixelHsv));
        }
        uint32_t result = pixel & 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const uint8_t channel = uint8_t(p >> shift), destination = uint8_t(pixel >> shift);
            float m;
            switch (mode) {
            case 1: m = unit[channel] * factor[c]; break;
            // Halving the channel and adding 128 keeps the index in the table's upper half, 128 to
            // 255; channel 200 reads entry 228.
            case 5: m = signedUnit[uint8_t(128 + channel / 2)] * factor[c]; break;
            case 8: m = float(uint8_t(colourised >> shift)); break;
            case 3: m = Overlay(destination, tint[c]); break;
            default: m = channel; break;
            }
            // The (tinted) source goes over the destination through its own alpha.
            result |= uint32_t(Limit(a * m + (1.0f - a) * destination)) << shift;
        }
        pixel = result;
    };
    return WalkTexels(*this, x, y, target, &from, shade, LockFailure{.handleSourceLost = this});
}

int32_t Bitmap::BlitScaledBlended(int x, int y, int width, int height, Platform::Surface* target, const Rect* clip, uint8_t red,
                                  uint8_t green, uint8_t blue, int mode)
{
    // A null target draws nothing here; it does not stand for the back surface.
    if (!target)
        return SurfaceResult::kOk;
    const uint8_t tint[3] = {red, green, blue};
    const uint32_t tintHsv = RGBToHSV(red, green, blue);
    const float* signedUnit = SignedTable();
    auto shade = [&](uint32_t t, int, int, uint32_t& pixel, int, int) {
        if (mode == 8) {
            pixel = 0xFF000000u | Colourise(t, tintHsv);
            return;
        }
        uint32_t result = 0xFF000000u;
        // In mode 3 the texel's red byte serves as the overlay's weight, and its green and blue
        // have no effect.
        const float v = ByteToUnit(uint8_t(t >> 16));
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const uint8_t channel = uint8_t(t >> shift), destination = uint8_t(pixel >> shift);
            float value;
            if (mode == 3)
                value = destination * (1.0f - v) + v * Overlay(destination, tint[c]);
            else if (mode == 5)
                value = signedUnit[uint8_t(128 + channel / 2)] * tint[c];
            else
                value = channel;
            result |= uint32_t(Limit(value)) << shift;
        }
        pixel = result;
    };
    return WalkScaledTexels(*this, x, y, width, height, target, clip, shade, LockFailure{.handleSourceLost = this});
}

}  // namespace Brisk
