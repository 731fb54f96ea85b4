#pragma once

#include <cstdint>

namespace Brisk {

// The byte-to-float tables every per-pixel blit shares, and the small pieces of
// blitting state that live beside them (screen bounds, line colour). Built once by
// the library start-up before anything draws; reading a table before that is a
// programming error the accessors catch by building on first use.
void BuildByteFloatTables();
void FreeByteFloatTables();

extern const float* g_unitTable;      // i / 255, entry 255 exactly 1
extern const float* g_fractionTable;  // i / 256
extern const float* g_signedTable;    // 2i / 255 - 1, entry 255 exactly 1

// The tables for a blit's inner loop (built on first use).
const float* UnitTable();
const float* SignedTable();

float ByteToUnit(uint8_t value);
float ByteToFraction(uint8_t value);
float ByteToSigned(uint8_t value);

// Integer part of min(255 x, 255.7) and of min(256 x, 255.7); negatives give 0.
uint8_t UnitToByte(float x);
uint8_t FloatToByte(float x);

// The screen size the software blits check their placements against.
void SetBlitBounds(int width, int height);
int BlitBoundsWidth();
int BlitBoundsHeight();

void SetLineColor(uint8_t red, uint8_t green, uint8_t blue);
uint32_t GetLineColor();

// red << 16 | green << 8 | blue, alpha byte 0.
constexpr uint32_t PackRGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

// Stores a pixel of a locked surface; the caller has clipped (column, row).
inline void PutPixel(int column, int row, uint32_t value, uint32_t* pixels, int pitchBytes)
{
    pixels[column + row * (pitchBytes / 4)] = value;
}

// A source pixel whose low 24 bits are magenta is never drawn.
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr bool IsMagenta(uint32_t pixel)
{
    return (pixel & 0xFFFFFF) == kMagenta;
}

}  // namespace Brisk
