/*
 * Builds pixel data for blit tests and stands in for the display by publishing a locked surface as
 * the back buffer for as long as a LockedBackBuffer lives.
 */
#include "tests/support/BlitFixtures.h"

namespace KvTest {

std::unique_ptr<Brisk::Bitmap> MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& pixel)
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    bitmap->CreateSurface(width, height, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->GetSurface()->Row(y)[x] = pixel(x, y);
    return bitmap;
}

std::unique_ptr<Platform::Surface> MakeSurface(int width, int height, uint32_t colour)
{
    auto surface = std::make_unique<Platform::Surface>(width, height);
    surface->FillAll(colour);
    return surface;
}

LockedBackBuffer::LockedBackBuffer(Platform::Surface& surface) : surface_(surface)
{
    Platform::Surface::Lock lock;
    surface_.LockPixels(lock);
    // Kept in a member because its address is registered below and has to stay valid until the
    // destructor.
    locked_ = Brisk::LockedSurface{lock.pixels, lock.pitch, surface.Width(), surface.Height()};
    Brisk::SetBackSurface(&surface_);
    Brisk::SetLockedBackBuffer(&locked_);
}

LockedBackBuffer::~LockedBackBuffer()
{
    // Both registrations go before the unlock, so no blit can find pixels that are no longer held.
    Brisk::SetLockedBackBuffer(nullptr);
    Brisk::SetBackSurface(nullptr);
    surface_.UnlockPixels();
}

}  // namespace KvTest
