/*
 * Picks the drawing size and converts coordinates to it. A mode choice runs from the desktop size
 * through `ChooseModeFor` to `Update`, which refreshes both the layout's rectangle and the bounds
 * that `ScreenBounds` hands out. Code that sets width or height directly has to call `Update`
 * itself, or the rectangles keep the old size.
 */
#include "engine/gfx/ScreenLayout.h"

#include "engine/gfx/DesktopSizeSource.h"

namespace Brisk {
namespace {

Rect& MutableScreenBounds()
{
    static Rect bounds{0, 0, 1600, 900};
    return bounds;
}

}  // namespace

bool ScreenLayout::ChooseMode(bool fullScreen)
{
    const DesktopSizeSource* source = ServiceSlot<DesktopSizeSource>::Get();
    if (!source)
        return false;
    DesktopSizeSource::Size desktop = source->GetDesktopSize();
    ChooseModeFor(fullScreen, desktop.width, desktop.height);
    return true;
}

void ScreenLayout::ChooseModeFor(bool fullScreen, int32_t desktopWidth, int32_t desktopHeight)
{
    // Both limits are strict and must both hold: a 1920 x 1080 desktop gives 1600 x 900, while a
    // 1600 x 900 desktop gives only 1280 x 800.
    if (fullScreen) {
        width = desktopWidth;
        height = desktopHeight;
    } else if (desktopWidth > 1760 && desktopHeight > 964) {
        width = 1600;
        height = 900;
    } else if (desktopWidth > 1440 && desktopHeight > 864) {
        width = 1280;
        height = 800;
    } else {
        width = 1024;
        height = 768;
    }
    Update();
}

void ScreenLayout::Update()
{
    rect = Rect{0, 0, width, height};
    MutableScreenBounds() = rect;
}

void ScreenLayout::CenterBox(int32_t boxWidth, int32_t boxHeight, int32_t& x, int32_t& y) const
{
    // At width 1600 a box 300 wide starts at 800 - 150 = 650. A box larger than the screen gets a
    // negative offset.
    x = (width >> 1) + rect.left - (boxWidth >> 1);
    y = (height >> 1) + rect.top - (boxHeight >> 1);
}

void ScreenLayout::FromRightBottom(int32_t x, int32_t y, int32_t& outX, int32_t& outY) const
{
    outX = width - x;
    outY = height - y;
}

int32_t ScreenLayout::PercentY(int32_t percent) const
{
    // Multiplying before dividing keeps the integer precision: 33 percent of 900 is 297.
    return percent * height / 100 + rect.top;
}

int32_t ScreenLayout::ScaleX(int32_t x) const
{
    // The cast drops the fraction: 100 at width 1600 is 156.25 and becomes 156.
    return static_cast<int32_t>(static_cast<float>(x) * (1.0f / 1024.0f) * static_cast<float>(width));
}

int32_t ScreenLayout::ScaleY(int32_t y) const
{
    return static_cast<int32_t>(static_cast<float>(y) / 768.0f * static_cast<float>(height));
}

Rect ScreenLayout::ScaleRect(const Rect& r) const
{
    // Edges are scaled rather than sizes, so rectangles that share an edge still share it
    // afterwards.
    return Rect{ScaleX(r.left), ScaleY(r.top), ScaleX(r.right), ScaleY(r.bottom)};
}

ScreenLayout& GlobalScreenLayout()
{
    static ScreenLayout layout;
    return layout;
}

const Rect& ScreenBounds()
{
    // The reference stays bound to the one static rectangle, so a holder sees later updates.
    return MutableScreenBounds();
}

}  // namespace Brisk
