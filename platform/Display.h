#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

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

// Shows the game's 32-bit back buffer in the main window: each `Present` copies the
// whole surface to the client area's top-left corner, pixel for pixel, through an
// SDL2 streaming texture, without waiting for the vertical blank. The back buffer
// stays the caller's, so it keeps its pixels from frame to frame.
//
// A display belongs to one window and must go before it. `Create` fails (null and
// an error text) when no renderer can be made; `Present` answers false, showing
// nothing, for a locked or lost back buffer or when the renderer fails.
class Display {
public:
    static std::unique_ptr<Display> Create(Window& window, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Present(const Surface& backBuffer);

private:
    explicit Display(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool MatchTexture(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace Platform
