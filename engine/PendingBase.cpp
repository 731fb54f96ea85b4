#include "engine/PendingBase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Brisk {

uint32_t StringHash(const std::string& text)
{
    static constexpr uint32_t kPrimes[64] = {127, 131, 137, 139, 149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199,
                                             211, 223, 227, 229, 233, 239, 241, 251, 257, 263, 269, 271, 277, 281, 283, 293,
                                             307, 311, 313, 317, 331, 337, 347, 349, 353, 359, 367, 373, 379, 383, 389, 397,
                                             401, 409, 419, 421, 431, 433, 439, 443, 449, 457, 461, 463, 467, 479, 487, 491};
    uint32_t h = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        uint32_t c = uint32_t(int32_t(int8_t(text[k])));
        h += c * (kPrimes[(k + 1) % 64] + 5177345u);
        h += ((c ^ uint32_t(-6)) * 65536u + (c ^ 0x7Bu)) * 256u;
    }
    return h + uint32_t(text.size());
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string LastFourChars(const std::string& text)
{
    return text.size() <= 4 ? text : text.substr(text.size() - 4);
}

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

namespace Brisk {

void AppendDebugLog(const std::string& line)
{
    if (FILE* file = std::fopen("debug.log", "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

}  // namespace Brisk
