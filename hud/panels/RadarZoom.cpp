/*
 * Keeps separate space and surface indices but one shared scale, which belongs to whichever zoom
 * was set last.
 */
#include "hud/panels/RadarZoom.h"

#include <algorithm>

void RadarZoom::SetSpaceZoom(int32_t index)
{
    spaceIndex_ = std::clamp(index, 0, kSteps - 1);
    scale_ = kSpaceScales[spaceIndex_];
}

bool RadarZoom::SetSurfaceZoom(int32_t index, bool force)
{
    const int32_t clamped = std::clamp(index, 0, kSteps - 1);
    const bool changed = clamped != surfaceIndex_;
    surfaceIndex_ = clamped;
    cellSize_ = kSurfaceCells[clamped];
    // Cell size divided by 128: 8 pixels per cell give 0.0625 pixels per world unit.
    scale_ = static_cast<float>(cellSize_) * 0.125f * 0.0625f;
    return changed || force;
}

bool RadarZoom::ZoomBy(int32_t steps, bool onSurface, bool force)
{
    // Ten steps already span the range, and the bound keeps the sum from overflowing.
    steps = std::clamp(steps, -kSteps, kSteps);
    if (onSurface)
        return SetSurfaceZoom(surfaceIndex_ + steps, force);
    SetSpaceZoom(spaceIndex_ + steps);
    return false;
}

int32_t RadarZoom::WheelSteps(int32_t delta)
{
    if (delta == 0)
        return 0;
    const int32_t steps = delta / 120;
    if (steps != 0)
        return steps;
    return delta > 0 ? 1 : -1;
}
