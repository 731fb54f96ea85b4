#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace Brisk {

// The one global record of the game's drawing size. The client draws at one of a few
// fixed sizes rather than at any desktop size, and many screens were laid out for
// 1024 x 768: the layout scales such coordinates to the current size and centres
// boxes on the screen. At program start it holds 1600 x 900 with the window at
// (40, 40).
class ScreenLayout {
public:
    int32_t width = 1600;
    int32_t height = 900;
    int32_t windowX = 40;
    int32_t windowY = 40;
    Rect rect{0, 0, 1600, 900};

    // Full screen: the desktop's size. Windowed: 1600 x 900 on a desktop wider than
    // 1760 and higher than 964, else 1280 x 800 on one wider than 1440 and higher than
    // 864, else 1024 x 768. False, with nothing changed, while no desktop size source
    // is installed.
    bool ChooseMode(bool fullScreen);
    // The size for a known desktop; `ChooseMode` without the shell.
    void ChooseModeFor(bool fullScreen, int32_t desktopWidth, int32_t desktopHeight);
    // rect := (0, 0, width, height), mirrored into the global screen bounds.
    void Update();

    void CenterBox(int32_t boxWidth, int32_t boxHeight, int32_t& x, int32_t& y) const;
    void FromRightBottom(int32_t x, int32_t y, int32_t& outX, int32_t& outY) const;
    int32_t PercentY(int32_t percent) const;
    // 1024 x 768 coordinates at the current size.
    int32_t ScaleX(int32_t x) const;
    int32_t ScaleY(int32_t y) const;
    Rect ScaleRect(const Rect& r) const;
};

// The one layout of the program.
ScreenLayout& GlobalScreenLayout();

// The screen bounds used by clipping everywhere; follows the layout's rectangle.
const Rect& ScreenBounds();

}  // namespace Brisk
