#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace KvTest {

// The X11 window behind an SDL window; 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);

// The pixels the X server holds for a window's top-left width x height, as
// 0xRRGGBB row by row; empty when the window cannot be read (not mapped yet).
std::vector<uint32_t> CaptureX11Window(const std::string& display, unsigned long window, int width, int height);

// What the window manager sends when the window's close button is pressed.
bool SendX11CloseRequest(const std::string& display, unsigned long window);

}  // namespace KvTest
