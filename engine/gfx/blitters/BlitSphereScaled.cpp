/*
 * Draws a textured sphere at any size, turned in the picture plane by an angle taken from the
 * phase. WalkScaledSphere goes over the clipped destination pixels inside the disc, maps each one
 * back to a texel and passes it to a visitor, which copies it, blackens it in a pattern, recolours
 * it or lights it. The tables supply only the disc's outline here, since the turning is done with
 * sine and cosine. Whatever stays the same over a blit, such as the light model and the tint, is
 * worked out before the walk.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/core/MathUtil.h"
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/HsvTables.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/LightState.h"
#include "engine/gfx/blitters/SphereTables.h"
#include "engine/gfx/blitters/TexelWalk.h"

#include <algorithm>
#include <cmath>

namespace Brisk {
namespace {

constexpr float kScaledPhaseAngle = 0.049087387f;
constexpr float kScaledTurn = 6.2831855f;

// The sphere drawn at (x, y) scaled to width x height and turned by `angle` in the
// picture plane, with the locks, the clipped area and the tables: for each
// destination pixel inside the area and the disc, the texture texel under it
// (skipping magenta), as visit(pixel, texel, row, column, i, j).
template <typename Visit>
int32_t WalkScaledSphere(const char* call, Bitmap& bitmap, int x, int y, int width, int height, Platform::Surface* target,
                         const Rect* clip, float angle, Visit visit)
{
    const SphereTables* tables = InstalledSphereTables(call);
    // Sizes below one leave here because the width and height are divided by further down.
    if (!bitmap.GetSurface() || !tables || width < 1 || height < 1)
        return SurfaceResult::kOk;
    return WithBlitLocks(bitmap, target, LockFailure{.handleSourceLost = &bitmap}, [&](const SurfaceLock& source, const SurfaceLock& out) {
        const Rect area = ClippedArea(out, clip, x, y, width, height);
        if (area.Width() < 1 || area.Height() < 1)
            return SurfaceResult::kOk;
        const int sourceWidth = std::min(bitmap.Width(), source.Width()), sourceHeight = std::min(bitmap.Height(), source.Height());
        // These are texels per destination pixel: a source 256 wide drawn 128 wide gives 2, so
        // neighbouring pixels read two texels apart.
        const float sx = float(sourceWidth) / float(width), sy = float(sourceHeight) / float(height);
        const float sine = std::sin(angle), cosine = std::cos(angle);
        const float centre = SphereTables::kTextureSize / 2.0f;
        for (int i = area.top; i < area.bottom; ++i) {
            const float u = float(i - y) * sy;
            const int sphereRow = int(u);
            if (sphereRow < 0 || sphereRow >= SphereTables::kRows)
                continue;
            // The outline is kept in texture columns, so dividing by sx brings it to destination
            // pixels: a span starting at 20 and 88 wide becomes 10 and 44 at sx 2. Only then is x
            // added.
            const int start = int(std::lround(float(tables->SpanStart(sphereRow)) / sx)) + x;
            const int span = int(std::lround(float(tables->SpanWidth(sphereRow)) / sx));
            const int from = std::max(start, area.left), to = std::min(start + span, area.right);
            uint32_t* d = out.Row(i);
            for (int j = from; j < to; ++j) {
                const float across = float(j - x) * sx - centre, down = u - centre;
                // This turns the destination pixel's offset from the centre back into the texture.
                // At a quarter turn sine is 1 and cosine 0, so a pixel right of the centre reads
                // the texel below the centre, and the picture appears turned counterclockwise.
                const int row = int(std::lround(across * sine + down * cosine + centre));
                const int column = int(std::lround(across * cosine - down * sine + centre));
                // Turning and rounding can land a texel past the texture's edge, and the bitmap
                // may be smaller than the texture size, so both limits are checked before the
                // read.
                if (row < 0 || column < 0 || row >= SphereTables::kTextureSize || column >= SphereTables::kTextureSize
                    || row >= sourceHeight || column >= sourceWidth)
                    continue;
                const uint32_t texel = source.Row(row)[column];
                if (!IsMagenta(texel))
                    visit(d[j], texel, row, column, i, j);
            }
        }
        return SurfaceResult::kOk;
    });
}

}  // namespace

int32_t Bitmap::BlitSphereScaled(const BlitParams& params, int phase)
{
    const int x = params.x, y = params.y, width = params.width, height = params.height;
    Platform::Surface* const target = params.target;
    const Rect* const clip = params.clip;
    const float angle = float(std::clamp(phase, 0, SphereTables::kPhases - 1)) * kScaledPhaseAngle;
    return WalkScaledSphere("BlitSphereScaled", *this, x, y, width, height, target, clip, angle,
                            [](uint32_t& d, uint32_t texel, int, int, int, int) { d = texel; });
}

int32_t Bitmap::BlitSphereScaledShadow(const BlitParams& params, int phase, int pattern)
{
    const int x = params.x, y = params.y, width = params.width, height = params.height;
    Platform::Surface* const target = params.target;
    const Rect* const clip = params.clip;
    const float angle = float(phase) * kScaledPhaseAngle;
    return WalkScaledSphere("BlitSphereScaledShadow", *this, x, y, width, height, target, clip, angle,
                            [pattern](uint32_t& d, uint32_t, int, int, int i, int j) {
                                // The sum is of target coordinates, unlike in BlitSphereShadow, so
                                // the pattern stays fixed to the target while the sphere moves
                                // over it.
                                if (pattern & (i + j))
                                    d = 0;
                            });
}

int32_t Bitmap::BlitSphereScaledColored(const BlitParams& params, int phase)
{
    const int x = params.x, y = params.y, width = params.width, height = params.height;
    Platform::Surface* const target = params.target;
    const Rect* const clip = params.clip;
    const uint8_t red = uint8_t(params.tint >> 16), green = uint8_t(params.tint >> 8), blue = uint8_t(params.tint);
    const float angle = float(std::clamp(phase, 0, SphereTables::kPhases - 1)) * kScaledPhaseAngle;
    const uint32_t colour = RGBToHSV(red, green, blue);
    auto colourise = [colour](uint32_t& d, uint32_t texel, int, int, int, int) {
        const uint32_t hsv = RGBToHSV(uint8_t(texel >> 16), uint8_t(texel >> 8), uint8_t(texel));
        int saturation = HSVGetSaturation(colour), value = HSVGetValue(colour);
        // The hue is the tint's in either case. With a tint saturation of 60, a texel of
        // saturation 20 takes 60 and one of 50 keeps 50, both with their own value. With a tint
        // saturation below 35, every texel gets the tint's saturation and value.
        if (saturation >= 35) {
            value = HSVGetValue(hsv);
            saturation = HSVGetSaturation(hsv) < 35 ? HSVGetSaturation(colour) : HSVGetSaturation(hsv);
        }
        d = 0xFF000000u | HSVToRGB(HSVGetHue(colour), saturation, value);
    };
    return WalkScaledSphere("BlitSphereScaledColored", *this, x, y, width, height, target, clip, angle, colourise);
}

int32_t Bitmap::BlitSphereScaledLit(const BlitParams& params, int phase, const SphereLight& light)
{
    const int x = params.x, y = params.y, width = params.width, height = params.height;
    Platform::Surface* const target = params.target;
    const Rect* const clip = params.clip;
    // The level is stored on the bitmap and remains after the call, even when a missing light map
    // ends it early.
    alphaLevel_ = light.alphaLevel;
    const LightMapView map = GetLightMap();
    if (!map.words)
        return SurfaceResult::kOk;
    const int clamped = std::clamp(phase, 0, SphereTables::kPhases - 1);
    const float angle = float(clamped) * kScaledPhaseAngle;
    const LightModel model = LightModel::Flat(light.lightX, light.lightY, kScaledTurn - angle, light.intensity, true, true);
    float colour[3];
    GetDrawColorFloats(colour[0], colour[1], colour[2]);
    // Intensity is folded into the draw colour once here; shade takes only the light and half
    // vectors from the model.
    for (float& c : colour)
        c *= light.intensity;
    // A light colour of 0, 0, 0 counts as none given, and the texels then keep their own colours.
    const bool given = light.red || light.green || light.blue;
    const uint8_t tint[3] = {light.red, light.green, light.blue};
    const float plainness = 1.0f - ColorBrightness(light.red, light.green, light.blue);
    const bool useLuminance = GetUseLuminance();
    const float* unit = UnitTable();
    const float* signedUnit = SignedTable();
    auto shade = [&](uint32_t& d, uint32_t texel, int row, int column, int, int) {
        // The map word holds the normal in its low three bytes, x highest, with the luminance in
        // the four bits above them and the shine strength in the top four. Multiplying a four-bit
        // value by 16 gives at most 240, which stays inside the unit table.
        const uint32_t word = map.words[size_t(row) * map.width + column];
        const float n[3] = {signedUnit[(word >> 16) & 255], signedUnit[(word >> 8) & 255], signedUnit[word & 255]};
        const float s = unit[(word >> 28) * 16];
        const float l = useLuminance ? unit[((word >> 24) & 15) * 16] : 0.0f;
        // A normal turned away from the light gives a negative product, held at 0. The last factor
        // dims the shiniest texels by just under a tenth.
        const float diffuse = std::max(0.0f, n[0] * model.light[0] + n[1] * model.light[1] + n[2] * model.light[2]) *
                              (1.0f - 0.1f * s);
        float shine = std::min(1.0f, std::max(0.0f, n[0] * model.half[0] + n[1] * model.half[1] + n[2] * model.half[2]));
        // The high power keeps the highlight small: a product of 0.99 leaves about 0.62, while 0.9
        // leaves about 0.006.
        shine = std::pow(shine, 48.0f);
        if (shine < 1.1920929e-7f)
            shine = 0.0f;
        shine *= s;
        float c[3], lit[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = unit[given ? tint[k] : (texel >> (16 - 8 * k)) & 255];
            // A third of the highlight takes on the surface colour and two thirds keep the light's
            // own.
            lit[k] = c[k] * colour[k] * 0.33f * shine + c[k] * colour[k] * diffuse + 0.67f * shine * colour[k];
        }
        NormalizeRGB(lit[0], lit[1], lit[2]);
        uint32_t result = 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            // The luminance sets a floor under the lit colour, drawn towards white as the given
            // colour gets darker. With plainness 0.25, l 0.5 and c 0.4 the floor is 0.15 + 0.125 =
            // 0.275, which is written as 70 if the lit value is lower.
            const float v = std::max(lit[k], (1.0f - plainness) * l * c[k] + l * plainness) * 256.0f;
            result |= uint32_t(std::clamp(v, 0.0f, 255.9f)) << (16 - 8 * k);
        }
        d = result;
    };
    return WalkScaledSphere("BlitSphereScaledLit", *this, x, y, width, height, target, clip, angle, shade);
}

}  // namespace Brisk
