/*
 * Captures, reads and moves the mouse pointer through SDL, each call first making sure the video
 * system runs.
 */
#include "platform/input/Pointer.h"

#include <SDL.h>

namespace Platform {
namespace {

bool VideoRunning()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool CapturePointer(bool capture)
{
    return VideoRunning() && SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE) == 0;
}

bool GetPointerPosition(int& x, int& y)
{
    if (!VideoRunning() || !SDL_GetMouseFocus())
        return false;
    SDL_GetMouseState(&x, &y);
    return true;
}

bool MovePointerBy(int dx, int dy)
{
    int x = 0;
    int y = 0;
    if (!GetPointerPosition(x, y))
        return false;
    SDL_Window* window = SDL_GetMouseFocus();
    // Position and warp use the same window's coordinates: from (100, 50), a move by (-5, 10) goes
    // to (95, 60).
    SDL_WarpMouseInWindow(window, x + dx, y + dy);
    return true;
}

}  // namespace Platform
