#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Brisk {

// Scalar helpers: clamping, wrapping, circular differences, interpolation, easing
// curves and integer arithmetic. All are pure functions.

float Clamp01(float x);

// Numbers from outside the program (a server's message, a file) on their way into an
// int, where a plain conversion, or arithmetic that leaves the range, is undefined.
// Every such number goes through one of these before it becomes an int:
//
// A float as an int, truncated toward zero: NaN is 0 and values beyond the int range
// take its nearest end.
int32_t SaturatingInt(double x);
// The same kept within [low, high]; NaN is the point of the range nearest 0.
int32_t SaturatingInt(double x, int32_t low, int32_t high);
// An unsigned count or amount as an int: one past INT32_MAX is INT32_MAX.
int32_t CountToInt(uint32_t count);
// A result worked out in 64 bits (a product, a sum of ints) back into the int range,
// at its nearest end.
int32_t ClampToInt(int64_t value);
// A float kept as a float but bounded: NaN is `fallback`, the rest clamped into
// [low, high] (infinities at the ends).
inline float ClampFinite(float x, float low, float high, float fallback)
{
    return std::isnan(x) ? fallback : std::clamp(x, low, high);
}
// std::lround's result (halves away from zero) without the library call, for the
// placing of every sprite each frame: below 2^23 a float's whole part and fraction
// are exact floats, and from there on every float is whole; NaN, infinities and
// values past that go to std::lround itself.
inline long RoundHalfAway(float x)
{
    if (!(std::fabs(x) < 8388608.0f))
        return std::lround(x);
    const long whole = static_cast<long>(static_cast<int32_t>(x));
    const float fraction = x - static_cast<float>(whole);
    return whole + (fraction >= 0.5f ? 1 : 0) - (fraction <= -0.5f ? 1 : 0);
}
// Brings x into [low, high) by adding or subtracting the span, at most `passes` times
// (at least once); still outside, it answers the nearest usable bound.
float WrapIntoRange(float low, float high, float x, int passes);
// The distance between a and b on a circle of the period.
float CircularDistance(float a, float b, float period);
// The shortest signed difference from a to b on a circle of the period.
float SignedCircularDelta(float a, float b, float period);
float Lerp(float a, float b, float t);
uint8_t LerpByte(uint8_t a, uint8_t b, uint8_t t);
// When a channel exceeds 1, divides all three by the largest.
void NormalizeRGB(float& r, float& g, float& b);
// To unit length; a vector too short becomes (1, 0, 0).
void Normalize3(float& x, float& y, float& z);
// A percentage (its low byte) as a byte value, out of 101 or 100.
int32_t PercentToByte(int32_t percent, bool hundredAndOne);
// Inside the half-open box and the ellipse inscribed in it.
bool PointInEllipse(float x, float y, float left, float top, float right, float bottom);
int64_t PowerOfTen(int n);
// n! in 32-bit unsigned arithmetic (1 for n below 1).
uint32_t Factorial(uint32_t n);
// n over k in 32-bit unsigned arithmetic, as the curves below use it.
uint32_t Binomial(uint32_t n, uint32_t k);
uint64_t ISqrt(uint64_t n);
uint64_t IntDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Easing curves over t clamped to [0, 1]: 0 in-out power, 1 cosine, 2 x^power,
// 3 x^(1/power), 4 and 5 up-and-down forms of 3 and 0, 6 cubic, 7 logistic, 8 sine
// arch, 9 shifted sine wave, 10 1 - (2x - 1)^power, 11 binomial profile, 12 linear
// then in-out power. Another curve number answers t itself (after the optional
// reversal, unclamped). With invertOutput the value becomes 1 - value.
float Ease(float t, int curve, float power, bool reverseInput, bool invertOutput);

// The square-root table of the blend blitter: entry i is sqrt(i / 255), entry 255
// exactly 1. Null before `BuildSqrtTable` and after `FreeSqrtTable` (library
// start-up and shutdown).
const float* SqrtTable();
void BuildSqrtTable();
void FreeSqrtTable();

}  // namespace Brisk
