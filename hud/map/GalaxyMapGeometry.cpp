/*
 * Turns a zoom level and a wanted centre into a view rectangle held inside the level's limits, and
 * converts points and scroll positions through it. SetLevel and Scroll both end in CentreOn, which
 * stores the centre and calls Clamp, so the edges, centre and scale agree after each change. The
 * scale and limit tables are built once, on first use.
 */
#include "hud/map/GalaxyMapGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSmallestScale = 1e-8f;

// Galaxy units beyond the chart's centre that 250 screen pixels reach at a scale.
int ViewLimitFor(float scale)
{
    // The two minus signs cancel: at scale 0.003, 250 pixels are 83333 units and the limit is
    // 133333.
    return 50000 - static_cast<int>(-250.0f / scale);
}

int Trunc(float value)
{
    // Written as a negated range test so that NaN fails it too; converting NaN or an out-of-range
    // float to int is undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int>(value);
}

}  // namespace

const std::array<float, GalaxyMapGeometry::kLevels>& GalaxyMapGeometry::ZoomScales()
{
    static const std::array<float, kLevels> scales = [] {
        std::array<float, kLevels> table{};
        for (int level = 0; level < kLevels; ++level) {
            // The cubic gives about 0.003 at level 0, 0.0296 at level 7 and 0.15 at level 15.
            const float i = static_cast<float>(level + 1);
            table[level] = 0.000025f * i * i * i + 0.000125f * i * i + 0.00085f * i + 0.002f;
        }
        return table;
    }();
    return scales;
}

const std::array<int, GalaxyMapGeometry::kLevels>& GalaxyMapGeometry::ViewLimits()
{
    static const std::array<int, kLevels> limits = [] {
        std::array<int, kLevels> table{};
        for (int level = 0; level < kLevels; ++level)
            table[level] = ViewLimitFor(ZoomScales()[level]);
        return table;
    }();
    return limits;
}

GalaxyMapGeometry::GalaxyMapGeometry(int mapWidth, int mapHeight, int level)
    : width_(std::max(0, mapWidth)), height_(std::max(0, mapHeight))
{
    // Level 7 is in range, so the scale and view rectangle are set even when the requested level
    // is refused.
    if (!SetLevel(level))
        SetLevel(7);
}

bool GalaxyMapGeometry::SetLevel(int level)
{
    if (level < 0 || level >= kLevels)
        return false;
    level_ = level;
    scale_ = ZoomScales()[level];
    // Must come after the level and scale are stored, because Clamp reads both.
    CentreOn(centreX_, centreY_);
    return true;
}

void GalaxyMapGeometry::GalaxyToMap(float gx, float gy, float& mx, float& my) const
{
    // The half size is an integer division, so a width of 101 centres on pixel 50; MapToGalaxy has
    // to use the same half to stay the inverse.
    mx = (gx - centreX_) * scale_ + static_cast<float>(width_ / 2);
    my = (gy - centreY_) * scale_ + static_cast<float>(height_ / 2);
}

void GalaxyMapGeometry::MapToGalaxy(float mx, float my, float& gx, float& gy) const
{
    const float scale = std::max(scale_, kSmallestScale);
    gx = (mx - static_cast<float>(width_ / 2)) / scale + centreX_;
    gy = (my - static_cast<float>(height_ / 2)) / scale + centreY_;
}

void GalaxyMapGeometry::ViewExtent(float& width, float& height) const
{
    const float scale = std::max(scale_, kSmallestScale);
    width = static_cast<float>(width_) / scale;
    height = static_cast<float>(height_) / scale;
}

void GalaxyMapGeometry::CentreOn(float x, float y)
{
    // A NaN or infinite coordinate resets its own axis only.
    centreX_ = std::isfinite(x) ? x : kChartCentre;
    centreY_ = std::isfinite(y) ? y : kChartCentre;
    Clamp();
}

// The left and top limits first, then the right and bottom ones, so that a view
// wider than the allowed range ends on the right and bottom limits.
void GalaxyMapGeometry::Clamp()
{
    float w = 0.0f, h = 0.0f;
    ViewExtent(w, h);
    const float hx = w / 2.0f, hy = h / 2.0f;
    const int limit = ViewLimits()[level_];
    const int minimum = 50000 - limit, maximum = 50000 + limit;
    left_ = Trunc(centreX_ - hx);
    right_ = Trunc(centreX_ + hx);
    top_ = Trunc(centreY_ - hy);
    bottom_ = Trunc(centreY_ + hy);
    if (left_ < minimum) {
        left_ = minimum;
        centreX_ = static_cast<float>(minimum + Trunc(hx));
        // Recomputed because the right-hand test below reads it.
        right_ = Trunc(centreX_ + hx);
    }
    if (top_ < minimum) {
        top_ = minimum;
        centreY_ = static_cast<float>(minimum + Trunc(hy));
        bottom_ = Trunc(centreY_ + hy);
    }
    if (right_ > maximum) {
        // Shifts the centre back by the overshoot: a right edge of 140000 against 133333 moves it
        // by -6667.
        centreX_ += static_cast<float>(maximum - right_);
        left_ = Trunc(centreX_ - hx);
        right_ = Trunc(centreX_ + hx);
    }
    if (bottom_ > maximum) {
        centreY_ += static_cast<float>(maximum - bottom_);
        top_ = Trunc(centreY_ - hy);
        bottom_ = Trunc(centreY_ + hy);
    }
}

GalaxyMapGeometry::ScrollRange GalaxyMapGeometry::ScrollBars() const
{
    float w = 0.0f, h = 0.0f;
    ViewExtent(w, h);
    const int limit = ViewLimits()[level_];
    ScrollRange range;
    // At least 1, since it divides below. A 600-pixel-high map at level 7 shows about 20270 units,
    // giving step 1689 and count 69.
    range.step = std::max(1, Trunc(h / 12.0f));
    range.count = (2 * limit + 1) / range.step;
    range.visibleVertical = Trunc(h / static_cast<float>(range.step));
    range.visibleHorizontal = Trunc(w / static_cast<float>(range.step));
    // Moves the origin so that the lowest allowed top, -83333 at level 0, becomes position 0.
    range.positionVertical = top_ + std::max(0, limit - 50000);
    range.positionHorizontal = left_ + std::max(0, limit - 50000);
    return range;
}

void GalaxyMapGeometry::Scroll(float fraction, bool vertical)
{
    if (!std::isfinite(fraction))
        return;
    float w = 0.0f, h = 0.0f;
    ViewExtent(w, h);
    const int limit = ViewLimits()[level_];
    const float extent = static_cast<float>(Trunc(vertical ? h : w));
    const float range = static_cast<float>(2 * limit + 1);
    // Fraction 0 puts the view's near edge on the lower limit and fraction 1 its far edge on the
    // upper one; CentreOn clamps any excess.
    const float centre = (range - extent) * fraction + extent * 0.5f + static_cast<float>(50000 - limit);
    if (vertical)
        CentreOn(centreX_, centre);
    else
        CentreOn(centre, centreY_);
}
