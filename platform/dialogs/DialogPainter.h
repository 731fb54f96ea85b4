#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/Dialog.h"

namespace Platform {

class Font;
class Surface;

// Draws the dialog's controls into its picture, in the flat look of current system
// dialogs. Each function paints exactly its rectangle (clipped to the surface).
namespace DialogPainter {

constexpr uint32_t kFaceColour = 0xF0F0F0;
constexpr uint32_t kTextColour = 0x000000;

void PaintPicture(Surface& target, const PixelRect& rect, const Surface& picture);
void PaintProgressBar(Surface& target, const PixelRect& rect, int position);
void PaintStaticText(Surface& target, const PixelRect& rect, Font& font, std::string_view text);
void PaintPushButton(Surface& target, const PixelRect& rect, Font& font, std::string_view text, bool focused, bool pushed);

// The lines a text breaks into within a width: at line ends ("\n", "\r\n") and,
// where a line is too wide, after the last blank that still fits; a word wider
// than the whole width is broken between characters.
std::vector<std::string> WrapText(Font& font, std::string_view text, int width);

}  // namespace DialogPainter

}  // namespace Platform
