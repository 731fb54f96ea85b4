#include "space/GCamera.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any screen, yet small enough that the sums below cannot overflow.
constexpr float kPixelLimit = 1073741824.0f / 4.0f;

// The nearest integer, ties to even (the default rounding mode). A position from a
// bad server record (huge or not a number) lands far off screen instead of
// overflowing the conversion.
int32_t RoundEven(float value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::nearbyint(std::clamp(value, -kPixelLimit, kPixelLimit)));
}

}  // namespace

GCamera::GCamera(int32_t screenWidth, int32_t screenHeight)
    : screenWidth_(screenWidth)
    , screenHeight_(screenHeight)
{
}

void GCamera::SetCenter(float x, float y)
{
    SetCenterX(x);
    SetCenterY(y);
}

void GCamera::SetZoom(float zoom)
{
    if (zoom > 0.0f && std::isfinite(zoom))
        zoom_ = zoom;
}

void GCamera::WorldToScreen(float x, float y, int32_t& screenX, int32_t& screenY) const
{
    screenX = (screenWidth_ >> 1) + RoundEven(zoom_ * x) - RoundEven(zoom_ * centreX_);
    screenY = (screenHeight_ >> 1) + RoundEven(zoom_ * y) - RoundEven(zoom_ * centreY_);
}

void GCamera::ScreenToWorld(int32_t screenX, int32_t screenY, float& worldX, float& worldY) const
{
    worldX = static_cast<float>(screenX - (screenWidth_ >> 1)) / zoom_ + centreX_;
    worldY = static_cast<float>(screenY - (screenHeight_ >> 1)) / zoom_ + centreY_;
}
