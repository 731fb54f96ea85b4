#pragma once

#include "tools/sample-data/ImageEncoders.h"

#include <cstdint>

namespace SampleData {

// The sample pictures' drawing: one pixel, a filled picture, a filled rectangle (clipped
// to the picture) and a filled ellipse. Colours have as many bytes as the picture has
// components.
void Put(Picture& picture, int x, int y, const uint8_t* color);
Picture Blank(int width, int height, int components, const uint8_t* color);
void FillBox(Picture& picture, int left, int top, int right, int bottom, const uint8_t* color);
void FillEllipse(Picture& picture, int centerX, int centerY, int radiusX, int radiusY, const uint8_t* color);

}  // namespace SampleData
