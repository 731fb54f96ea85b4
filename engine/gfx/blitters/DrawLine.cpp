/*
 * Draws a solid or dashed line in the shared line colour, clipped to a rectangle and to the locked
 * surface. It walks down the rows from the upper end while a running float column gathers the
 * slope, and fills the columns crossed in each row. A counter of candidate pixels drives the dash
 * pattern.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brisk {

bool Bitmap::DashSkip(int counter, float dash)
{
    if (dash < 0.000001f)
        return false;
    // From 1 up, dash is the gap length: 3 gives a period of 4, one pixel drawn and three skipped.
    // Below 1 the pattern inverts: 0.5 gives a period of 3, one skipped and two drawn.
    if (dash >= 1.0f) {
        const int period = int(dash) + 1;
        return counter % period != 0;
    }
    const int period = int(1.0f / dash) + 1;
    return counter % period == 0;
}

void Bitmap::DrawLine(Platform::Surface* target, const Rect& clipRect, int x1, int y1, int x2, int y2, float dash)
{
    // The added 1 makes the box half-open, so a flat or upright line still has an area to test.
    const Rect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    if (box.left >= clipRect.right || clipRect.left >= box.right || box.top >= clipRect.bottom || clipRect.top >= box.bottom)
        return;
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return;
    const Rect clip = Intersect(clipRect, Rect{0, 0, out.Width(), out.Height()});
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // The floor on the height avoids dividing by zero. A flat line from 10 to 15 gets a slope of
    // 50000, and the passed test below ends it after column 15.
    const float slope = float(x2 - x1) / std::max(0.0001f, float(y2 - y1));
    float u = float(x1);
    int y = y1;
    if (y < clip.top) {
        // Rows above the clip are jumped in one step, with the column moved on to match.
        u += float(clip.top - y) * slope;
        y = clip.top;
    }
    const int step = x2 >= x1 ? 1 : -1;
    int column = int(std::lround(u));
    int counter = 0;
    const uint32_t colour = GetLineColor();
    auto candidate = [&](int c, int r) {
        // Columns outside the clip are not counted, so the dash pattern starts at the first
        // visible pixel.
        if (c < clip.left || c >= clip.right)
            return;
        if (!DashSkip(counter, dash))
            out.Row(r)[c] = colour;
        ++counter;
    };
    for (; y <= y2 && y < clip.bottom; ++y) {
        const float previous = u;
        u += slope;
        const long moved = std::labs(std::lround(u) - std::lround(previous));
        if (moved == 0) {
            candidate(column, y);
            continue;
        }
        for (long k = 0; k < moved; ++k) {
            const bool passed = step > 0 ? column > x2 : column < x2;
            const bool left = step > 0 ? column >= clip.right : column < clip.left;
            if (passed || left)
                break;
            candidate(column, y);
            column += step;
        }
    }
}

void Bitmap::DrawLineFull(Platform::Surface* target, int x1, int y1, int x2, int y2, float dash)
{
    // The clip is this bitmap's size, which DrawLine narrows further to the target's.
    DrawLine(target, Rect{0, 0, width_, height_}, x1, y1, x2, y2, dash);
}

}  // namespace Brisk
