#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class Font;
class Surface;
}  // namespace Platform

namespace Brisk {

// The game's typefaces and the one routine that draws text for text sprites and rich
// text. The five font files "data\ship1.dat" .. "data\ship5.dat" are registered while
// the client runs; a font is asked for by face name, cell height, average character
// width (0 natural), weight and style, and drawn through the platform's shared fonts,
// so every glyph is rendered once per face and size.

// Registers the five files; when any fails, shows "Can't load font!" titled "Error"
// once and answers false (text then uses the face the font layer falls back to).
bool LoadGameFonts();
// Takes the registrations back: the first two files until their removal fails (at
// most 1001 times), the other three once each.
void UnloadGameFonts();

// Weights of the text sprites: 0 normal, 1 bold, 2 heavy; anything else normal.
int FontWeightOf(int weight);

// The shared font for a request; null only when no face can be opened at all (the
// reason goes to the debug log once per request).
std::shared_ptr<Platform::Font> CreateGameFont(const std::string& face, int height, int width, int weight, bool antialiased, bool italic);

// Text drawn or measured in a rectangle (right and bottom exclusive) with the format
// flags of Platform::TextFormat, in a COLORREF colour (red in the low byte). A null
// target, or the display's back surface while it is locked for a frame, draws into
// the frame's back buffer. With the measuring flag the rectangle's right and bottom
// are written back. `clip` cuts the drawing further. Answers the text's height; 0
// when nothing could be drawn (no target, a surface busy or lost).
int DrawTextInRect(Platform::Surface* target, Platform::Font& font, std::string_view text, Rect& rect, uint32_t format, uint32_t colorRef,
                   const Rect* clip = nullptr);

// 0x00BBGGRR to 0xRRGGBB and back.
uint32_t ColorRefToRgb(uint32_t colorRef);

}  // namespace Brisk
