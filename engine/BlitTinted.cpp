/*
 * Blends a tint into a bitmap's pixels while drawing them, at their own size or stretched, and
 * stores the light colour. Both draws lock the bitmap before the target, clip, and skip magenta
 * pixels. The unscaled draw sets the blend mode ahead of its loop, while the stretched one passes
 * its mode along with each blend.
 */
#include "engine/Bitmap.h"

#include "engine/BlendModes.h"
#include "engine/BlitClip.h"
#include "engine/BlitTables.h"
#include "engine/ColorMath.h"
#include "engine/SurfaceLock.h"
#include "engine/SurfaceResult.h"

namespace Brisk {

void Bitmap::SetLightColor(float red, float green, float blue, float alpha)
{
    StoreLightColor(LightColor{FloatToByte(red), FloatToByte(green), FloatToByte(blue), FloatToByte(alpha)});
    // Storing a colour also changes the blend mode, which a later BlitTinted replaces with its
    // own.
    SetBlendMode(1);
}

int32_t Bitmap::BlitTinted(int x, int y, Platform::Surface* target, const Rect* source, int mode, uint8_t, bool useDestination, uint8_t red,
                           uint8_t green, uint8_t blue, uint8_t strength, bool composite)
{
    Rect from;
    if (!surface_ || !ResolveSource(source, from) || !FitsBlitBounds(x, y, from))
        return SurfaceResult::kOk;
    // BlendPixel takes no mode, so it must be set before the loop. Nothing here puts the earlier
    // mode back, even when a lock fails.
    SetBlendMode(mode);
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok()) {
        HandleSurfaceLost(in.Result());
        return in.Result();
    }
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result();
    if (!ClipPlacement(x, y, from, Rect{0, 0, out.Width(), out.Height()}))
        return SurfaceResult::kOk;
    // A mask smaller than the bitmap in either direction is ignored as a whole, which keeps the
    // lookup below inside it.
    const bool masked = !paintMask_.empty() && paintMaskWidth_ >= width_ && paintMaskHeight_ >= height_;
    for (int row = 0; row < from.Height(); ++row) {
        const int sourceRow = from.top + row;
        const uint32_t* s = in.Row(sourceRow);
        uint32_t* d = out.Row(y + row) + x;
        for (int i = 0; i < from.Width(); ++i) {
            const int column = from.left + i;
            const uint32_t p = s[column];
            if (IsMagenta(p) || (p >> 24) == 0)
                continue;
            // Here the picture is blended onto the target with its own alpha as the weight; tint,
            // strength, mask and composite play no part, and the target's top byte is kept.
            if (useDestination) {
                uint8_t r = uint8_t(d[i] >> 16), g = uint8_t(d[i] >> 8), b = uint8_t(d[i]);
                BlendPixel(r, g, b, uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
                d[i] = (d[i] & 0xFF000000u) | PackRGB(r, g, b);
                continue;
            }
            uint8_t weight = strength;
            // Mask 128 with strength 200 gives 25600 >> 8 = 100; 255 with 255 gives 254, so a
            // masked weight never reaches 255.
            if (masked)
                weight = uint8_t((paintMask_[size_t(sourceRow) * paintMaskWidth_ + column] * strength) >> 8);
            uint8_t r = uint8_t(p >> 16), g = uint8_t(p >> 8), b = uint8_t(p);
            BlendPixel(r, g, b, red, green, blue, weight);
            uint32_t tinted = (p & 0xFF000000u) | PackRGB(r, g, b);
            // Pixels of full alpha need no mixing. Without composite, a translucent one replaces
            // the target pixel, alpha included.
            if (composite && (p >> 24) < 255)
                tinted = BlendOver(tinted, d[i]);
            d[i] = tinted;
        }
    }
    return SurfaceResult::kOk;
}

int32_t Bitmap::BlitScaledTinted(int x, int y, int width, int height, Platform::Surface* target, const Rect* clip, uint32_t tint,
                                 uint8_t opacity, int mode)
{
    // A null target draws nothing here, while BlitTinted hands it on to the lock.
    if (!surface_ || !target || width < 1 || height < 1)
        return SurfaceResult::kOk;
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok()) {
        HandleSurfaceLost(in.Result());
        return in.Result();
    }
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result();
    const Rect whole{0, 0, out.Width(), out.Height()};
    const Rect area = Intersect(Intersect(clip ? *clip : whole, whole), Rect{x, y, x + width, y + height});
    if (area.Width() < 1 || area.Height() < 1)
        return SurfaceResult::kOk;
    const std::vector<int> columns = ScaledTexels(x, area.left, area.Width(), std::min(width_, in.Width()), width);
    const std::vector<int> rows = ScaledTexels(y, area.top, area.Height(), std::min(height_, in.Height()), height);
    const float weight = ByteToUnit(opacity);
    for (int i = 0; i < area.Height(); ++i) {
        const uint32_t* s = in.Row(rows[i]);
        uint32_t* d = out.Row(area.top + i) + area.left;
        for (int j = 0; j < area.Width(); ++j) {
            const uint32_t texel = s[columns[j]];
            // The tint goes in first and the result is laid over the target; the other order would
            // tint the background too.
            if (!IsMagenta(texel))
                d[j] = BlendOver(BlendColor(texel, tint, weight, mode), d[j]);
        }
    }
    return SurfaceResult::kOk;
}

}  // namespace Brisk
