/*
 * Draws a bitmap as a cloud of texels that gathers into the finished picture as progress runs from
 * 0 to 1. Timing values are worked out once per call, then each texel is pushed out from the
 * centre by a random amount, turned, recoloured and written if it lands inside the bounds. The
 * reverse flag flips the turn and changes the darkening.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/TexelWalk.h"

#include <algorithm>
#include <cmath>

namespace Brisk {

int32_t Bitmap::BlitWarp(int x, int y, Platform::Surface* target, const Rect* source, float progress, bool reverse)
{
    Rect from;
    if (!surface_ || !ResolveSource(source, from))
        return SurfaceResult::kOk;
    return WithBlitLocks(*this, target, {}, [&](const SurfaceLock& in, const SurfaceLock& out) {
        // The seventh power holds the texel's own colour back until late: at progress 0.5 it is
        // 1/128, a fade of only 2 out of 255.
        const float seventh = std::pow(progress, 7.0f);
        const uint8_t fade = seventh < 1.1920929e-7f ? 0 : FloatToByte(seventh);
        // l falls from 6 to 1 as progress rises, and the twist, darkening and spread all follow
        // from it.
        const float l = std::max(1.0f, 6.0f - 5.0f * progress);
        const float k = std::clamp(7.0f - l, 0.0f, 7.0f);
        const float twist = (0.07f * k * k + 0.025f * k + 0.2f) * (reverse ? -1.0f : 1.0f);
        // At progress 0 the forward run subtracts 255, which is black, while the reverse run
        // subtracts 110. Both reach 0 at progress 1.
        float darkening = reverse ? (l - 0.999999f) * 22.0f : std::min(255.0f, (l - 0.999999f) * 65.0f);
        if (!reverse && darkening < 0.4f)
            darkening = 0.0f;
        const int dark = int(darkening);
        const float q = l * l;
        // The constants add up to 1 when q is 1, so at the end r is 1 and texels land in their own
        // places. At the start q is 36 and spread is about 1.142.
        const float spread = 3e-6f * q * q * q + 1.5e-6f * q * q + 1e-6f * q + 0.9999945f;

        // The same jitter in every frame of a run.
        GraphicsHost* host = ServiceSlot<GraphicsHost>::Get();
        Reseed(host ? host->GetStartTime() : 0);

        // The placement's rectangle reaches from the bitmap's corner to the source's right and bottom.
        const int w = from.right, h = from.bottom;
        const int centreX = x + w / 2, centreY = y + h / 2;
        const Rect bounds = Intersect(Rect{0, 0, BlitBoundsWidth(), BlitBoundsHeight()}, Rect{0, 0, out.Width(), out.Height()});
        for (int row = 0; row < h; ++row) {
            const uint32_t* s = in.Row(row);
            const float v = float(row - h / 2);
            for (int column = 0; column < w; ++column) {
                const uint32_t p = s[column];
                // Texels with black colour bits are skipped as well as magenta ones.
                if (IsMagenta(p) || (p & 0xFFFFFF) == 0)
                    continue;
                const float u = float(column - w / 2);
                // The random number is drawn before the bounds test, so a texel gets the same
                // jitter in each frame even when others fall off screen.
                const float r = float((RandomNumber() & 0xFFFF) + 100) * 0.05f * (spread - 1.0f) + 1.0f;
                const float distance = std::sqrt(u * u + v * v);
                const float angle = std::atan2(v, u) + (r - 1.0f) * twist;
                const int dx = centreX + int(std::lround(std::cos(angle) * r * distance));
                // Height grows with the square root of r, so the cloud is wider than tall: r = 4
                // stretches by 4 across but by 2 down.
                const int dy = centreY + int(std::lround(std::sqrt(r) * std::sin(angle) * distance));
                if (dx < bounds.left || dy < bounds.top || dx >= bounds.right || dy >= bounds.bottom)
                    continue;
                auto channel = [&](uint8_t start, int shift) {
                    // The floor at 0 stops a negative value from spilling into the other channels.
                    return uint32_t(std::max(0, int(LerpByte(start, uint8_t(p >> shift), fade)) - dark)) << shift;
                };
                out.Row(dy)[dx] = 0xFF000000u | channel(200, 16) | channel(235, 8) | channel(255, 0);
            }
        }
        return SurfaceResult::kOk;
    });
}

}  // namespace Brisk
