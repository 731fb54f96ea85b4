/*
 * Converts colour channels between bytes and floats through three 256-entry tables, and keeps the
 * screen bounds and line colour that drawing code reads back. The accessors build the tables on
 * demand, while the bare global pointers are null before a build and after a free.
 */
#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>
#include <array>
#include <memory>

namespace Brisk {
namespace {

struct Tables {
    std::array<float, 256> unit, fraction, signedUnit;
};

std::unique_ptr<Tables> g_tables;
int g_boundsWidth = 0;
int g_boundsHeight = 0;
uint32_t g_lineColor = 0xFFFFFFFF;

}  // namespace

const float* g_unitTable = nullptr;
const float* g_fractionTable = nullptr;
const float* g_signedTable = nullptr;

void BuildByteFloatTables()
{
    // The owning pointer doubles as the built flag, so a repeat call costs one test, and a call
    // after a free builds afresh.
    if (g_tables)
        return;
    g_tables = std::make_unique<Tables>();
    for (int i = 0; i < 256; ++i) {
        g_tables->unit[i] = float(i) / 255.0f;
        g_tables->fraction[i] = float(i) / 256.0f;
        g_tables->signedUnit[i] = 2.0f * float(i) / 255.0f - 1.0f;
    }
    g_tables->unit[255] = 1.0f;
    g_tables->signedUnit[255] = 1.0f;
    g_unitTable = g_tables->unit.data();
    g_fractionTable = g_tables->fraction.data();
    g_signedTable = g_tables->signedUnit.data();
}

// Table pointers that callers have kept, such as the one inside a LightModel, dangle after this.
void FreeByteFloatTables()
{
    g_unitTable = g_fractionTable = g_signedTable = nullptr;
    g_tables.reset();
}

const float* UnitTable()
{
    BuildByteFloatTables();
    return g_unitTable;
}

const float* SignedTable()
{
    BuildByteFloatTables();
    return g_signedTable;
}

float ByteToUnit(uint8_t value)
{
    BuildByteFloatTables();
    return g_unitTable[value];
}

float ByteToFraction(uint8_t value)
{
    BuildByteFloatTables();
    return g_fractionTable[value];
}

float ByteToSigned(uint8_t value)
{
    BuildByteFloatTables();
    return g_signedTable[value];
}

uint8_t UnitToByte(float x)
{
    x *= 255.0f;
    // The cast truncates, so 0.5 becomes 127.5 and then 127.
    return x > 0.0f ? uint8_t(std::min(x, 255.7f)) : 0;  // NaN gives 0 too
}

uint8_t FloatToByte(float x)
{
    x *= 256.0f;
    // Scaling by 256 turns 0.5 into 128. 1.0 becomes 256, which would not fit a byte, so the cap
    // brings it to 255.
    return x > 0.0f ? uint8_t(std::min(x, 255.7f)) : 0;
}

void SetBlitBounds(int width, int height)
{
    g_boundsWidth = std::max(width, 0);
    g_boundsHeight = std::max(height, 0);
}

int BlitBoundsWidth()
{
    return g_boundsWidth;
}

int BlitBoundsHeight()
{
    return g_boundsHeight;
}

void SetLineColor(uint8_t red, uint8_t green, uint8_t blue)
{
    // PackRGB leaves the alpha byte 0, so it is filled here to make lines opaque.
    g_lineColor = 0xFF000000u | PackRGB(red, green, blue);
}

uint32_t GetLineColor()
{
    return g_lineColor;
}

}  // namespace Brisk
