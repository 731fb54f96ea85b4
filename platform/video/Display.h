#pragma once

#include "platform/video/Viewport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Platform {

class Surface;
class Window;

// The primary display's current mode. The refresh rate is 0 when the system does
// not report one.
struct DesktopMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// Reads the desktop mode; works before any window exists. False when the video
// system cannot start.
bool QueryDesktopMode(DesktopMode& out);

// A rectangle of the back buffer, in its pixels.
struct PresentRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Shows the game's 32-bit back buffer in the main window through the window's own
// surface, the cheapest path the system has: the pixels are copied into it and only
// the rectangles that changed are sent to the screen, without waiting for the
// vertical blank. A window of the back buffer's size shows it pixel for pixel; any
// other size (the desktop-size full-screen window, a resized window) shows it scaled
// to fill the window with its aspect kept and black bars beside it (`Viewport`), and
// the window is told the mapping so the pointer reports game pixels. The back buffer
// stays the caller's, so it keeps its pixels from frame to frame.
//
// `PresentRects` sends only the given rectangles, with exactly the pixels a whole
// present gives them; it presents whole when the window's surface or size changed
// since the last present, or nothing was presented yet. A display belongs to one
// window and must go before it. `Create` fails (null and an error text) when the
// window has no surface; a present answers false, showing nothing, for a locked or
// lost back buffer or when the system refuses it.
class Display {
public:
    static std::unique_ptr<Display> Create(Window& window, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Present(const Surface& backBuffer);
    bool PresentRects(const Surface& backBuffer, const std::vector<PresentRect>& rects);

    // Where the last present put the picture.
    const Viewport& GetViewport() const { return viewport_; }

private:
    explicit Display(Window& window) : window_(window) {}
    // The window's surface matched to the back buffer's size: the viewport, the
    // column table and the window's pointer mapping follow it. Null when missing;
    // `changed` when it differs from the last present's.
    SDL_Surface* MatchWindow(const Surface& backBuffer, bool& changed);
    // Copies the window rectangle [x0, x1) x [y0, y1) of the picture into the surface.
    void CopyArea(const Surface& backBuffer, SDL_Surface* target, int x0, int y0, int x1, int y1);
    bool SendWhole(const Surface& backBuffer, SDL_Surface* target);

    Window& window_;
    Viewport viewport_;
    SDL_Surface* lastTarget_ = nullptr;
    bool presented_ = false;
    // The game column each window column shows, for a scaled picture.
    std::vector<int> columnOf_;
    std::vector<uint32_t> rowBuffer_;
};

}  // namespace Platform
