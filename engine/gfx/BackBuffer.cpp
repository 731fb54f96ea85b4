/*
 * Keeps two bare pointers for the whole process, neither copied nor owned, so the setter's caller
 * must replace them before their objects go away.
 */
#include "engine/gfx/BackBuffer.h"

namespace Brisk {
namespace {

Platform::Surface* g_backSurface = nullptr;
const LockedSurface* g_locked = nullptr;

}  // namespace

void SetBackSurface(Platform::Surface* surface)
{
    g_backSurface = surface;
}

Platform::Surface* GetBackSurface()
{
    return g_backSurface;
}

void SetLockedBackBuffer(const LockedSurface* locked)
{
    g_locked = locked;
}

const LockedSurface* GetLockedBackBuffer()
{
    return g_locked;
}

}  // namespace Brisk
