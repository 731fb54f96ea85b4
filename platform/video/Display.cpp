/*
 * Copies the back buffer into the window's SDL surface, scaled where the sizes differ, and asks
 * SDL to show it. A present first goes through MatchWindow, which refits the viewport, the column
 * table and the window's mapping if anything changed. SendWhole then paints bars and picture,
 * while PresentRects sends just the listed areas as long as nothing changed. Both fill the picture
 * through CopyArea, which relies on the state MatchWindow left.
 */
#include "platform/video/Display.h"

#include <SDL.h>

#include "platform/video/Surface.h"
#include "platform/video/Window.h"

#include <algorithm>
#include <cstring>

namespace Platform {
namespace {

// Whether a surface holds 32-bit pixels with red, green and blue where ARGB has
// them, so back-buffer rows copy into it unchanged (the top byte unused or alpha).
bool TakesArgbRows(const SDL_Surface* surface)
{
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0xFF00u && f->Bmask == 0xFFu;
}

uint32_t* TargetRow(SDL_Surface* surface, int y)
{
    // The pitch counts bytes, so the step to the row is taken before the cast to pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch));
}

}  // namespace

bool QueryDesktopMode(DesktopMode& out)
{
    // SDL counts these starts, so the matching quit below leaves video running if it was already
    // in use.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_DisplayMode mode;
    bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (ok)
        out = DesktopMode{mode.w, mode.h, mode.refresh_rate};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

std::unique_ptr<Display> Display::Create(Window& window, std::string& error)
{
    // The system's own framebuffer (shared memory under X11), not a texture of a GL
    // renderer standing in for it: the copy is ours already, and rectangles go as they are.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Fetched here only to find out whether the window has a surface; MatchWindow asks again at
    // each present, because SDL replaces the surface when the window is resized.
    if (!SDL_GetWindowSurface(window.Native())) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Display>(new Display(window));
}

Display::~Display()
{
    window_.SetViewport(Viewport{});
}

SDL_Surface* Display::MatchWindow(const Surface& backBuffer, bool& changed)
{
    SDL_Surface* target = SDL_GetWindowSurface(window_.Native());
    if (!target)
        return nullptr;
    // The sizes are compared as well as the pointer, since a new surface may get the old one's
    // address. A failed whole present leaves presented_ false and so counts as a change.
    changed = !presented_ || target != lastTarget_ || viewport_.windowWidth != target->w || viewport_.windowHeight != target->h
              || viewport_.gameWidth != backBuffer.Width() || viewport_.gameHeight != backBuffer.Height();
    if (!changed)
        return target;
    viewport_ = Viewport::Fit(backBuffer.Width(), backBuffer.Height(), target->w, target->h);
    columnOf_.resize(size_t(std::max(viewport_.width, 0)));
    // Entry 0 belongs to the picture's left edge, not the window's: with a left bar of 240 pixels
    // it holds the game column for window column 240.
    for (int x = 0; x < viewport_.width; ++x)
        columnOf_[size_t(x)] = viewport_.ToGameX(viewport_.left + x);
    window_.SetViewport(viewport_);
    lastTarget_ = target;
    return target;
}

void Display::CopyArea(const Surface& backBuffer, SDL_Surface* target, int x0, int y0, int x1, int y1)
{
    const Viewport& v = viewport_;
    const bool direct = TakesArgbRows(target);
    // Shifted by the left bar so that the copy loop can index it with window columns.
    const int* columns = columnOf_.data() - v.left;
    rowBuffer_.resize(size_t(x1 - x0));
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = direct ? TargetRow(target, y) + x0 : rowBuffer_.data();
        const uint32_t* source = backBuffer.Row(v.ToGameY(y));
        // Three ways to fill a row, cheapest first. Reusing the row above needs y > y0, because
        // only rows written in this call are known to hold current pixels; at double size, every
        // second row can be taken that way.
        if (v.IsIdentity()) {
            std::memcpy(row, source + x0, size_t(x1 - x0) * 4);
        } else if (direct && y > y0 && v.ToGameY(y - 1) == v.ToGameY(y)) {
            // A row that shows the same game row as the one above copies it.
            std::memcpy(row, TargetRow(target, y - 1) + x0, size_t(x1 - x0) * 4);
        } else {
            for (int x = x0; x < x1; ++x)
                row[x - x0] = source[columns[x]];
        }
        // Any other pixel format takes the row converted.
        if (!direct)
            SDL_ConvertPixels(x1 - x0, 1, SDL_PIXELFORMAT_ARGB8888, row, (x1 - x0) * 4, target->format->format,
                              static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch)
                                  + size_t(x0) * target->format->BytesPerPixel,
                              target->pitch);
    }
}

bool Display::SendWhole(const Surface& backBuffer, SDL_Surface* target)
{
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return false;
    const Viewport& v = viewport_;
    // The bars are black.
    const SDL_Rect bars[4] = {{0, 0, target->w, v.top},
                              {0, v.top + v.height, target->w, target->h - v.top - v.height},
                              {0, v.top, v.left, v.height},
                              {v.left + v.width, v.top, target->w - v.left - v.width, v.height}};
    // The top and bottom bars span the whole window and the side bars only the picture's rows, so
    // they never overlap. In a window 1920 wide with the picture at 240 and 1440 wide, the right
    // bar starts at 1680 and is 240 wide. Bars without area are skipped.
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(target, &bar, SDL_MapRGB(target->format, 0, 0, 0));
    CopyArea(backBuffer, target, v.left, v.top, v.left + v.width, v.top + v.height);
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    return SDL_UpdateWindowSurface(window_.Native()) == 0;
}

bool Display::Present(const Surface& backBuffer)
{
    if (backBuffer.IsLocked() || backBuffer.IsLost() || backBuffer.Width() <= 0 || backBuffer.Height() <= 0)
        return false;
    bool changed = false;
    SDL_Surface* target = MatchWindow(backBuffer, changed);
    if (!target)
        return false;
    // Keeping the result makes the next PresentRects send everything again after a failure.
    presented_ = SendWhole(backBuffer, target);
    return presented_;
}

bool Display::PresentRects(const Surface& backBuffer, const std::vector<PresentRect>& rects)
{
    if (backBuffer.IsLocked() || backBuffer.IsLost() || backBuffer.Width() <= 0 || backBuffer.Height() <= 0)
        return false;
    bool changed = false;
    SDL_Surface* target = MatchWindow(backBuffer, changed);
    if (!target)
        return false;
    // The listed rectangles cover only what the game changed, so a new surface or a new fit needs
    // the whole picture and its bars. This comes before the test for an empty list, so that even a
    // call without rectangles repaints a changed window.
    if (changed) {
        presented_ = SendWhole(backBuffer, target);
        return presented_;
    }
    if (rects.empty())
        return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return false;
    std::vector<SDL_Rect> sent;
    sent.reserve(rects.size());
    for (const PresentRect& r : rects) {
        int x0, x1, y0, y1;
        viewport_.WindowColumns(r.x, r.x + r.width, x0, x1);
        viewport_.WindowRows(r.y, r.y + r.height, y0, y1);
        // A thin rectangle may cover no window pixel when the picture is scaled down.
        if (x1 <= x0 || y1 <= y0)
            continue;
        CopyArea(backBuffer, target, x0, y0, x1, y1);
        sent.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
    }
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    // Nothing to show counts as success.
    if (sent.empty())
        return true;
    return SDL_UpdateWindowSurfaceRects(window_.Native(), sent.data(), int(sent.size())) == 0;
}

}  // namespace Platform
