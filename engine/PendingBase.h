#pragma once

// Helpers of the engine's base library that the graphics layer calls; they move to
// their own files in the base library.

#include <cstdint>

namespace Brisk {

float SqrtTableAt(uint8_t index);  // sqrt(i / 255)
float Ease(float t, int curve, float power, bool reverseInput, bool invertOutput);
uint8_t LerpByte(uint8_t a, uint8_t b, uint8_t t);
void NormalizeRGB(float& r, float& g, float& b);
void Normalize3(float& x, float& y, float& z);
bool PointInEllipse(int x, int y, int left, int top, int right, int bottom);

}  // namespace Brisk
