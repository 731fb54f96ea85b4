#pragma once

// Helpers of the engine's base library that the graphics layer calls; they move to
// their own files in the base library.

#include "engine/MathUtil.h"

#include <cstdint>

namespace Brisk {

float SqrtTableAt(uint8_t index);  // sqrt(i / 255)
bool PointInEllipse(int x, int y, int left, int top, int right, int bottom);

}  // namespace Brisk
