#pragma once

#include "tools/sample-data/ImageEncoders.h"

#include <cstdint>
#include <string>

namespace SampleData {

// The sample pictures' drawing: one pixel, a filled picture, a filled rectangle (clipped
// to the picture) and a filled ellipse. Colours have as many bytes as the picture has
// components.
void Put(Picture& picture, int x, int y, const uint8_t* color);
Picture Blank(int width, int height, int components, const uint8_t* color);
void FillBox(Picture& picture, int left, int top, int right, int bottom, const uint8_t* color);
void FillEllipse(Picture& picture, int centerX, int centerY, int radiusX, int radiusY, const uint8_t* color);
// `text` in white with a black shadow on the picture (opaque where it has an alpha
// channel), centred in the
// box (or from its top left corner), at the largest size from `largest` pixels down to
// 8 that fits; a text that fits at no size is cut at the box. No font at all leaves
// the picture without it.
void DrawLabel(Picture& picture, const std::string& text, int left, int top, int width, int height, bool centred, int largest = 14);

}  // namespace SampleData
