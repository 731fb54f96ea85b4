#include "engine/draw/SpriteBlits.h"

#include "engine/gfx/blitters/TexelWalk.h"

namespace Brisk {
namespace {

constexpr uint32_t kShadow = 0xFF000000;

// Every other pixel, in a checkerboard, so the ground shows through.
void Stipple(uint32_t, int, int, uint32_t& pixel, int x, int y)
{
    if (((x + y) & 1) == 0)
        pixel = kShadow;
}

}  // namespace

int32_t BlitDropShadow(const Bitmap& bitmap, int x, int y, Platform::Surface* target, const Rect* source)
{
    return WalkTexels(bitmap, x, y, target, source, Stipple);
}

int32_t BlitScaledDropShadow(const Bitmap& bitmap, int x, int y, int width, int height, Platform::Surface* target, const Rect* clip)
{
    return WalkScaledTexels(bitmap, x, y, width, height, target, clip, Stipple);
}

}  // namespace Brisk
