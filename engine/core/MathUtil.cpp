/*
 * Scalar helpers that work on their arguments alone, apart from the square-root table, which lives
 * in a function-local static. Some build on others: the ranged SaturatingInt on the plain one,
 * IntDistance on ISqrt, and Ease on Clamp01, InOutPower and Binomial. SqrtTable hands out a
 * pointer into storage that BuildSqrtTable replaces and FreeSqrtTable releases, so a pointer taken
 * earlier must not be used after either call.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace Brisk {
namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kMathUtilPi = 3.14159265358979f;

std::unique_ptr<std::array<float, 256>>& SqrtTableStorage()
{
    static std::unique_ptr<std::array<float, 256>> table;
    return table;
}

// (2x)^p / 2 below the middle, mirrored above it.
float InOutPower(float x, float power)
{
    // With power 2, 0.25 gives 0.5^2 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875; the halves meet
    // at 0.5.
    if (x < 0.5f)
        return std::pow(2.0f * x, power) / 2.0f;
    return 1.0f - std::pow(2.0f * (1.0f - x), power) / 2.0f;
}

}  // namespace

int32_t SaturatingInt(double x)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(x))
        return 0;
    // 2^31 is exact in a double; everything below it, down to -2^31, converts.
    if (x >= 2147483648.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

int32_t SaturatingInt(double x, int32_t low, int32_t high)
{
    if (std::isnan(x))
        return std::clamp(0, low, high);
    // low must not exceed high, or std::clamp is undefined.
    return std::clamp(SaturatingInt(x), low, high);
}

int32_t CountToInt(uint32_t count)
{
    return count > uint32_t(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(count);
}

int32_t ClampToInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

float Clamp01(float x)
{
    return std::clamp(x, 0.0f, 1.0f);
}

float WrapIntoRange(float low, float high, float x, int passes)
{
    if (low <= x && x < high)
        return x;
    float span = high - low;
    // Each pass moves x by one span: in [0, 360), 800 becomes 440 and then 80. With a single pass
    // 440 is still outside and a bound is answered instead.
    for (int pass = 0; pass < std::max(passes, 1); ++pass) {
        if (x >= high)
            x -= span;
        else if (x < low)
            x += span;
        if (low <= x && x < high)
            return x;
    }
    // For a high of 1 this is a float just under 1; for 360 the subtraction rounds back to 360,
    // which the range excludes, so low is answered.
    float justBelow = high - kEpsilon;
    if (x >= high && justBelow >= low && justBelow < high)
        return justBelow;
    return low;
}

float CircularDistance(float a, float b, float period)
{
    float d = std::fabs(a - b);
    // With period 360, 350 and 10 differ by 340, more than half, so the distance is 20. This holds
    // for values at most one period apart.
    return d > period / 2.0f ? period - d : d;
}

float SignedCircularDelta(float a, float b, float period)
{
    float d = std::fabs(a - b);
    bool wraps = d > period / 2.0f;
    float size = wraps ? period - d : d;
    // Positive when the short way from a to b goes up: with period 360, 350 to 10 wraps and gives
    // 20, 10 to 350 gives -20, and 10 to 50 gives 40 without wrapping.
    return wraps == (a > b) ? size : -size;
}

float Lerp(float a, float b, float t)
{
    return (b - a) * t + a;
}

uint8_t LerpByte(uint8_t a, uint8_t b, uint8_t t)
{
    // t + 1 makes t = 255 land exactly on b: from 0 to 200 it is 200 * 256 >> 8 = 200.
    int value = a + (((b - a) * (t + 1)) >> 8);
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

void NormalizeRGB(float& r, float& g, float& b)
{
    // Dividing all three keeps their ratio: (2, 1, 0.5) becomes (1, 0.5, 0.25).
    float largest = std::max({r, g, b});
    if (largest > 1.0f) {
        r /= largest;
        g /= largest;
        b /= largest;
    }
}

void Normalize3(float& x, float& y, float& z)
{
    float length = std::sqrt(x * x + y * y + z * z);
    if (length <= kEpsilon) {
        x = 1.0f;
        y = z = 0.0f;
        return;
    }
    x /= length;
    y /= length;
    z /= length;
}

int32_t PercentToByte(int32_t percent, bool hundredAndOne)
{
    // The fraction is dropped: 50 gives 128 out of 100 and 126 out of 101.
    return static_cast<int32_t>((percent & 255) * 256.0 / (hundredAndOne ? 101 : 100));
}

bool PointInEllipse(float x, float y, float left, float top, float right, float bottom)
{
    // Also keeps the divisions below from a zero radius, as an empty box holds no point; NaN
    // coordinates fail the test and leave here too.
    if (!(left <= x && x < right && top <= y && y < bottom))
        return false;
    float rx = (right - left) / 2.0f;
    float ry = (bottom - top) / 2.0f;
    float dx = (x - (left + rx)) / rx;
    float dy = (y - (top + ry)) / ry;
    return dx * dx + dy * dy < 1.0f;
}

int64_t PowerOfTen(int n)
{
    uint64_t value = 1;  // wraps past 10^19 instead of overflowing
    for (int i = 0; i < n; ++i)
        value *= 10;
    return static_cast<int64_t>(value);
}

uint32_t Factorial(uint32_t n)
{
    uint32_t value = 1;
    for (uint32_t i = 2; i <= n; ++i)
        value *= i;
    return value;
}

uint32_t Binomial(uint32_t n, uint32_t k)
{
    if (n < k || n == 0)
        return 0;
    if (n == k)
        return 1;
    if (k == 0)
        return 0;
    if (k == 1)
        return n;
    // The smaller side gives the same result with fewer factors: 6 over 4 uses m = 2, so 6 * 5 /
    // 2! = 15.
    uint32_t m = std::min(k, n - k);
    uint32_t product = 1;
    for (uint32_t i = 0; i < m; ++i)
        product *= n - i;
    return product / Factorial(m);
}

uint64_t ISqrt(uint64_t n)
{
    if (n < 2)
        return n;
    // Twice the root of n / 4 is the root of n or one short of it. For 30: the root of 7 is 2,
    // doubled 4, and 5 * 5 = 25 still fits, so 5.
    uint64_t smaller = ISqrt(n >> 2) << 1;
    uint64_t larger = smaller + 1;
    return larger * larger > n ? smaller : larger;
}

uint64_t IntDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Widened before subtracting, as the difference of two 32-bit ints can overflow an int.
    auto dx = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(x2) - x1));
    auto dy = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(y2) - y1));
    return ISqrt(dx * dx + dy * dy);
}

float Ease(float t, int curve, float power, bool reverseInput, bool invertOutput)
{
    float input = reverseInput ? 1.0f - t : t;
    float x = Clamp01(input);
    float u = 2.0f * x > 1.0f ? 2.0f - 2.0f * x : 2.0f * x;  // up and back down
    float value = 0.0f;
    switch (curve) {
    case 0: value = InOutPower(x, power); break;
    case 1: value = (1.0f - std::cos(kMathUtilPi * x)) / 2.0f; break;
    case 2: value = std::pow(x, power); break;
    case 3: value = std::pow(x, 1.0f / power); break;
    case 4: value = std::pow(u, 1.0f / power); break;
    case 5: value = InOutPower(u, power); break;
    // Runs from 0.5 at x = 0 to about 1 at x = 1, where 0.7937 cubed is about 0.5.
    case 6: value = std::pow(x * 0.5f * 1.5874f, 3.0f) + 0.5f; break;
    case 7: {
        // Comes close to the ends without reaching them: about 0.004 at x = 0 and 0.996 at x = 1.
        float e = std::exp((x - 0.5f) * 11.0f);
        value = e / (e + 1.0f);
        break;
    }
    case 8: value = std::sin(kMathUtilPi * x); break;
    case 9: value = std::sin(2.0f * kMathUtilPi * x - 1.57f) * 0.5f + 0.5f; break;
    case 10: value = 1.0f - std::pow(2.0f * x - 1.0f, power); break;
    case 11: {
        auto n = static_cast<uint32_t>(power);
        // Scaled by the middle coefficient, so the peak is 1. With power 4 that is 6: x = 0.25
        // gives 4 / 6 and x = 0.5 gives 1.
        uint32_t middle = Binomial(n, n / 2);
        if (middle == 0)
            value = 0.0f;
        else
            value = std::min(1.0f, static_cast<float>(Binomial(n, static_cast<uint32_t>(std::floor(x * power)))) / middle);
        break;
    }
    case 12: value = x < 0.5f ? x : InOutPower(x, power); break;
    default: value = input; break;
    }
    return invertOutput ? 1.0f - value : value;
}

const float* SqrtTable()
{
    const auto& table = SqrtTableStorage();
    return table ? table->data() : nullptr;
}

void BuildSqrtTable()
{
    auto table = std::make_unique<std::array<float, 256>>();
    for (int i = 0; i < 255; ++i)
        (*table)[i] = std::sqrt(static_cast<float>(i) / 255.0f);
    (*table)[255] = 1.0f;
    // Stored only once filled, and a repeated build frees the table before it.
    SqrtTableStorage() = std::move(table);
}

void FreeSqrtTable()
{
    SqrtTableStorage().reset();
}

}  // namespace Brisk
