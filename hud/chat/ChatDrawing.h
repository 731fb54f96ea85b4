#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>

// The plain fills the chat windows draw straight into the back buffer (the solid
// chat background, the tooltip's box, the entry line's focus frame): into the locked
// frame's pixels while the display holds them, else into the back surface. Clipped to
// the buffer; without one nothing is drawn.
namespace ChatDrawing {

void FillRect(const Brisk::Rect& rect, uint32_t argb);
// A one-pixel outline on the rectangle's edges, right and bottom included.
void Outline(const Brisk::Rect& rect, uint32_t argb);

}  // namespace ChatDrawing
