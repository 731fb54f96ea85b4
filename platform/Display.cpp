#include "platform/Display.h"

#include <SDL.h>

#include "platform/Surface.h"
#include "platform/Window.h"

namespace Platform {

bool QueryDesktopMode(DesktopMode& out)
{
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
    // Frames are paced by the game loop; a present must never wait for the screen.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* renderer = SDL_CreateRenderer(window.Native(), -1, 0);
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Display>(new Display(renderer));
}

Display::~Display()
{
    if (texture_)
        SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

bool Display::MatchTexture(int width, int height)
{
    if (texture_ && textureWidth_ == width && textureHeight_ == height)
        return true;
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_)
        return false;
    // The back buffer's alpha byte is not a transparency: the picture is opaque.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureWidth_ = width;
    textureHeight_ = height;
    return true;
}

bool Display::Present(const Surface& backBuffer)
{
    if (backBuffer.IsLocked() || backBuffer.IsLost() || backBuffer.Width() <= 0 || backBuffer.Height() <= 0)
        return false;
    if (!MatchTexture(backBuffer.Width(), backBuffer.Height()))
        return false;
    if (SDL_UpdateTexture(texture_, nullptr, backBuffer.Row(0), backBuffer.Pitch()) != 0)
        return false;
    SDL_Rect target{0, 0, backBuffer.Width(), backBuffer.Height()};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (SDL_RenderClear(renderer_) != 0 || SDL_RenderCopy(renderer_, texture_, nullptr, &target) != 0)
        return false;
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace Platform
