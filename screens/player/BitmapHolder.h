#pragma once

#include "engine/gfx/Bitmap.h"

#include <cstdint>

// The picture a window draws, held in a base class listed before the window's own
// base so that it is made before the window and destroyed after it: the window's
// sprite never points at a bitmap that is gone. A size no surface can have (below 1
// or above 65535) leaves it without a surface, and the window then draws nothing.
struct BitmapHolder {
    BitmapHolder(int32_t width, int32_t height)
    {
        Brisk::SurfaceOptions options;
        options.systemMemory = true;
        heldBitmap.CreateSurface(width, height, options);
    }

    Brisk::Bitmap heldBitmap;
};
