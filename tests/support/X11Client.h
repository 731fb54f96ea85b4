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

// The mapped windows under the root (at any depth) whose name is `name`, read from
// _NET_WM_NAME or else WM_NAME in any encoding. xdotool's search misses a name stored
// as UTF8_STRING in WM_NAME alone, as SDL's message box stores it; this does not.
std::vector<unsigned long> FindX11WindowsNamed(const std::string& display, const std::string& name);

// The core fonts SDL 2's X11 message box asks the server for: it cannot show a box
// on a server that has none (a bare Xvfb, or a desktop without the X core fonts).
constexpr const char* kSdlMessageBoxFontPattern = "-*-*-medium-r-normal--*-120-*-*-*-*-*-*";

// How many core fonts the X server lists for an XLFD pattern; -1 when it cannot be
// reached.
int CountX11Fonts(const std::string& display, const std::string& pattern);

// What the window manager sends when the window's close button is pressed.
bool SendX11CloseRequest(const std::string& display, unsigned long window);

}  // namespace KvTest
