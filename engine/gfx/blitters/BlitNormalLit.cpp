/*
 * Draws a stretched, normal-mapped bitmap with diffuse light, a specular highlight and self-lit
 * areas. For each destination pixel it blends up to four source texels together with their
 * light-map words, then lights the blended colour by the blended normal. The light's direction,
 * the draw and ambient colours and the ambient level are read once before the loops, so they stay
 * constant over the picture. The target is clipped first, while sampling is still measured from
 * the unclipped rectangles.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/LightState.h"
#include "engine/gfx/blitters/TexelWalk.h"

#include <algorithm>
#include <cmath>

namespace Brisk {

int32_t Bitmap::BlitNormalLit(const Rect& destination, const Rect& source, Platform::Surface* target, bool colorKey, float lightX,
                              float lightY, float lightZ, float depthFactor)
{
    const LightMapView map = GetLightMap();
    // Rejecting empty rectangles here also keeps the scale divisions below from dividing by zero.
    if (!surface_ || !map.words || source.Width() < 1 || source.Height() < 1 || destination.Width() < 1 || destination.Height() < 1)
        return SurfaceResult::kOk;
    return WithBlitLocks(*this, target, LockFailure{.handleSourceLost = this}, [&](const SurfaceLock& in, const SurfaceLock& out) {
        const Rect area = Intersect(destination, Rect{0, 0, out.Width(), out.Height()});
        if (area.Width() < 1 || area.Height() < 1)
            return SurfaceResult::kOk;

        // Source texels per destination pixel, taken from the full destination so that clipping at
        // an edge does not shift or stretch the picture.
        const float sx = float(source.Width()) / float(destination.Width());
        const float sy = float(source.Height()) / float(destination.Height());
        float light[3] = {lightX, lightY, lightZ};
        NormaliseLight(light[0], light[1], light[2]);
        // The highlight uses the half vector between the light and a viewer at (0, 0, 1), so the
        // light must already have unit length when 1 is added.
        float half[3] = {light[0], light[1], light[2] + 1.0f};
        NormaliseLight(half[0], half[1], half[2]);
        float drawColour[3], ambientColour[3];
        GetDrawColorFloats(drawColour[0], drawColour[1], drawColour[2]);
        GetAmbientColor(ambientColour[0], ambientColour[1], ambientColour[2]);
        const float ambientLevel = GetAmbientLevel();
        const float* unit = UnitTable();
        const float* signedUnit = SignedTable();
        const int bitmapWidth = std::min(width_, in.Width()), bitmapHeight = std::min(height_, in.Height());

        for (int row = area.top; row < area.bottom; ++row) {
            const float fy = float(row - destination.top) * sy + float(source.top);
            const int ty = int(std::floor(fy));
            // The weight grows with distance from the texel's centre: a fraction of 0.5 gives 0,
            // and 0.25 gives 0.5 towards the texel before, while 0.75 gives 0.5 towards the one
            // after.
            const float wy = 2.0f * std::fabs(fy - float(ty) - 0.5f);
            const int ny = ty + (fy - float(ty) > 0.5f ? 1 : -1);
            uint32_t* d = out.Row(row);
            for (int column = area.left; column < area.right; ++column) {
                const float fx = float(column - destination.left) * sx + float(source.left);
                const int tx = int(std::floor(fx));
                const float wx = 2.0f * std::fabs(fx - float(tx) - 0.5f);
                const int nx = tx + (fx - float(tx) > 0.5f ? 1 : -1);
                const int xs[4] = {tx, nx, tx, nx}, ys[4] = {ty, ty, ny, ny};
                const float weights[4] = {1.0f, wx, wy, wx * wy};
                // With wx 0.5 and wy 0 the total is 1.5, so the texel itself counts for two thirds
                // and its side neighbour for one third.
                const float total = weights[0] + weights[1] + weights[2] + weights[3];
                float colour[3] = {0, 0, 0}, normal[3] = {0, 0, 0}, specular = 0, luminance = 0;
                for (int k = 0; k < 4; ++k) {
                    // Samples skipped here or by the colour key still count in the total, so the
                    // blended colour darkens towards the picture's edges and keyed holes.
                    if (xs[k] < 0 || ys[k] < 0 || xs[k] >= bitmapWidth || ys[k] >= bitmapHeight)
                        continue;
                    const uint32_t texel = in.Row(ys[k])[xs[k]];
                    if (colorKey && IsMagenta(texel))
                        continue;
                    const uint32_t word = map.words[size_t(ys[k]) * map.width + xs[k]];
                    const float w = weights[k] / total;
                    for (int c = 0; c < 3; ++c) {
                        colour[c] += w * unit[(texel >> (16 - 8 * c)) & 255];
                        normal[c] += w * signedUnit[(word >> (16 - 8 * c)) & 255];
                    }
                    // The word's top four bits hold the specular strength and the next four the
                    // luminance; the highest step, 15, gives 240 / 255, about 0.94.
                    specular += w * float((word >> 28) * 16) / 255.0f;
                    luminance += w * float(((word >> 24) & 15) * 16) / 255.0f;
                }
                // A client light map supplies no material values of its own here: one factor sets
                // the shine everywhere and nothing is self-lit.
                if (usesClientLightMap_) {
                    specular = lightFactor_;
                    luminance = 0.0f;
                }
                if (ambientFill_ && normal[2] >= 0.0f && normal[2] < 0.5f) {
                    // The fill is strongest where the normal lies flat in the picture: z 0 gives
                    // the ambient colour alone, z 0.25 an even mix, and z 0.5 none.
                    const float f = (0.5f - normal[2]) * 2.0f;
                    for (int c = 0; c < 3; ++c)
                        colour[c] = colour[c] * (1.0f - f) + f * ambientColour[c];
                }
                // Only empty (black) pixels are left alone.
                if (int(colour[0] * 256.0f) == 0 && int(colour[1] * 256.0f) == 0 && int(colour[2] * 256.0f) == 0)
                    continue;
                const float diffuse = std::max(0.0f, normal[0] * light[0] + normal[1] * light[1] + normal[2] * light[2] * depthFactor);
                float shine = std::pow(std::max(0.0f, normal[0] * half[0] + normal[1] * half[1] + normal[2] * half[2]), 36.0f);
                if (shine < 1.1920929e-7f)
                    shine = 0.0f;
                shine *= specular;
                uint32_t result = 0xFF000000u;
                for (int c = 0; c < 3; ++c) {
                    // The highlight displaces the lit colour rather than adding to it, so full
                    // shine leaves just the draw colour.
                    const float lit = (diffuse * drawColour[c] + ambientLevel) * colour[c] * (1.0f - shine) + shine * drawColour[c];
                    // Luminance sets a floor under the lighting. The upper limit of 255.9
                    // truncates to 255, since 256 would spill into the next channel's bits.
                    const float value = std::clamp(std::max(luminance * colour[c], lit) * 256.0f, 0.0f, 255.9f);
                    result |= uint32_t(value) << (16 - 8 * c);
                }
                d[column] = result;
            }
        }
        return SurfaceResult::kOk;
    });
}

}  // namespace Brisk
