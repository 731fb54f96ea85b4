/*
 * Draws a bitmap with a tint blended into its texels, at its own size or scaled, and stores the
 * bitmap's light colour. Both blits build a small function for one texel and pass it to a walker
 * that calls it with the destination pixel. The unscaled blit first picks between precomputed
 * channel tables and a full blend for each pixel.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/BlendModes.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/TexelWalk.h"

namespace Brisk {

void Bitmap::SetLightColor(float red, float green, float blue, float alpha)
{
    StoreLightColor(LightColor{FloatToByte(red), FloatToByte(green), FloatToByte(blue), FloatToByte(alpha)});
    // Storing a light colour also replaces the blend mode, so a caller that wants another mode
    // must set it afterwards.
    SetBlendMode(ModeNumber(BlendMode::Multiply));
}

int32_t Bitmap::BlitTinted(const BlitParams& params)
{
    const int x = params.x, y = params.y, mode = params.blendMode;
    Platform::Surface* const target = params.target;
    const uint8_t red = uint8_t(params.tint >> 16), green = uint8_t(params.tint >> 8), blue = uint8_t(params.tint);
    const uint8_t strength = params.strength;
    const bool useDestination = params.useDestination, composite = params.composite;
    Rect from;
    // A missing surface or an unusable placement draws nothing and still reports success.
    if (!surface_ || !ResolveSource(params.source, from) || !FitsBlitBounds(x, y, from))
        return SurfaceResult::kOk;
    // A paint mask smaller than the bitmap in either direction is ignored whole, because the
    // lookup below indexes it by the texel's own column and row.
    const bool masked = !paintMask_.empty() && paintMaskWidth_ >= width_ && paintMaskHeight_ >= height_;
    // Tables work only while a channel's result depends on that channel alone. A paint mask
    // changes the weight from pixel to pixel and useDestination brings in the target's colour, so
    // both take the slower path.
    if (!useDestination && !masked && BlendsChannelsApart(mode)) {
        // One tint and one weight for the whole blit: each channel's 256 results once.
        const uint8_t tint[3] = {red, green, blue};
        uint8_t results[3][256];
        for (int c = 0; c < 3; ++c)
            BlendChannelTable(mode, tint[c], strength, results[c]);
        auto lookUp = [&](uint32_t p, int, int, uint32_t& pixel, int, int) {
            if ((p >> 24) == 0)
                return;
            uint32_t tinted = (p & 0xFF000000u) | PackRGB(results[0][(p >> 16) & 255], results[1][(p >> 8) & 255], results[2][p & 255]);
            // Without composite, a translucent texel replaces the pixel and keeps its own alpha.
            if (composite && (p >> 24) < 255)
                tinted = BlendOver(tinted, pixel);
            pixel = tinted;
        };
        return WalkTexels(*this, x, y, target, &from, lookUp, LockFailure{.handleSourceLost = this});
    }
    auto shade = [&](uint32_t p, int column, int row, uint32_t& pixel, int, int) {
        if ((p >> 24) == 0)
            return;
        // The roles turn round here: the target pixel is the base, the texel is the colour blended
        // in, and the texel's alpha is the weight. Tint, strength, paint mask and composite play
        // no part, and the target keeps its alpha byte.
        if (useDestination) {
            uint8_t r = uint8_t(pixel >> 16), g = uint8_t(pixel >> 8), b = uint8_t(pixel);
            BlendPixel(mode, r, g, b, uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
            pixel = (pixel & 0xFF000000u) | PackRGB(r, g, b);
            return;
        }
        uint8_t weight = strength;
        // The shift divides by 256, so a mask value of 128 with strength 200 gives 100, and 255
        // with 255 gives 254.
        if (masked)
            weight = uint8_t((paintMask_[size_t(row) * paintMaskWidth_ + column] * strength) >> 8);
        uint8_t r = uint8_t(p >> 16), g = uint8_t(p >> 8), b = uint8_t(p);
        BlendPixel(mode, r, g, b, red, green, blue, weight);
        uint32_t tinted = (p & 0xFF000000u) | PackRGB(r, g, b);
        if (composite && (p >> 24) < 255)
            tinted = BlendOver(tinted, pixel);
        pixel = tinted;
    };
    return WalkTexels(*this, x, y, target, &from, shade, LockFailure{.handleSourceLost = this});
}

int32_t Bitmap::BlitScaledTinted(const BlitParams& params)
{
    if (!params.target)
        return SurfaceResult::kOk;
    const uint32_t tint = params.tint;
    const int mode = params.blendMode;
    const float weight = ByteToUnit(params.strength);
    // The tint is applied first and the result then always goes over the target, whatever
    // params.composite says.
    return WalkScaledTexels(
        *this, params.x, params.y, params.width, params.height, params.target, params.clip,
        [&](uint32_t texel, int, int, uint32_t& pixel, int, int) { pixel = BlendOver(BlendColor(texel, tint, weight, mode), pixel); },
        LockFailure { .handleSourceLost = this });
}

}  // namespace Brisk
