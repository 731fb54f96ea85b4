#pragma once

#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "platform/video/Surface.h"

#include <functional>
#include <memory>

namespace KvTest {

// A bitmap of the given size whose pixel (x, y) is `pixel(x, y)`.
std::unique_ptr<Brisk::Bitmap> MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& pixel);

// A surface filled with one colour.
std::unique_ptr<Platform::Surface> MakeSurface(int width, int height, uint32_t colour);

// Registers `surface` as the display's back buffer and holds it locked, as the
// display does for a frame; blits aimed at it (or at no target) write straight in.
class LockedBackBuffer {
public:
    explicit LockedBackBuffer(Platform::Surface& surface);
    ~LockedBackBuffer();

private:
    Platform::Surface& surface_;
    Brisk::LockedSurface locked_;
};

}  // namespace KvTest
