#include "engine/PendingBase.h"

#include <algorithm>
#include <cmath>

namespace Brisk {

float SqrtTableAt(uint8_t index)
{
    return index == 255 ? 1.0f : std::sqrt(float(index) / 255.0f);
}

float Ease(float t, int curve, float power, bool reverseInput, bool invertOutput)
{
    float x = reverseInput ? 1.0f - t : t;
    float raw = x;
    x = std::clamp(x, 0.0f, 1.0f);
    float v;
    switch (curve) {
    case 2:
        v = std::pow(x, power);
        break;
    case 9:
        v = std::sin(2.0f * 3.14159265f * x - 1.57f) * 0.5f + 0.5f;
        break;
    default:
        v = raw;
        break;
    }
    return invertOutput ? 1.0f - v : v;
}

uint8_t LerpByte(uint8_t a, uint8_t b, uint8_t t)
{
    int v = a + (((int(b) - int(a)) * (int(t) + 1)) >> 8);
    return uint8_t(std::clamp(v, 0, 255));
}

void NormalizeRGB(float& r, float& g, float& b)
{
    float m = std::max({r, g, b});
    if (m > 1.0f) {
        r /= m;
        g /= m;
        b /= m;
    }
}

void Normalize3(float& x, float& y, float& z)
{
    float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.1920929e-7f) {
        x = 1.0f;
        y = z = 0.0f;
        return;
    }
    x /= length;
    y /= length;
    z /= length;
}

bool PointInEllipse(int x, int y, int left, int top, int right, int bottom)
{
    if (x < left || x >= right || y < top || y >= bottom)
        return false;
    float rx = (right - left) / 2.0f, ry = (bottom - top) / 2.0f;
    float dx = (x - (left + rx)) / rx, dy = (y - (top + ry)) / ry;
    return dx * dx + dy * dy < 1.0f;
}

}  // namespace Brisk
