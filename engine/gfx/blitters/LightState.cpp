/*
 * Holds the global drawing and lighting settings, much of which LightModel copies when it is made.
 * The current draw colour lives in g_draw as floats, while the stack keeps packed colours to
 * return to. Packed colours pass through TakeColour, which ignores their alpha.
 */
#include "engine/gfx/blitters/LightState.h"

#include "engine/gfx/ColorMath.h"
#include "engine/gfx/blitters/BlitTables.h"

#include <list>

namespace Brisk {
namespace {

float g_draw[3] = {1.0f, 1.0f, 1.0f};
std::list<uint32_t> g_stack;  // front is the top
float g_ambientLevel = 0.05f;
bool g_useLuminance = true;
float g_ambientColor[3] = {0.0f, 0.0f, 0.0f};
float g_lightHeight = 0.4f;

void TakeColour(uint32_t colour)
{
    g_draw[0] = ByteToUnit(uint8_t(colour >> 16));
    g_draw[1] = ByteToUnit(uint8_t(colour >> 8));
    g_draw[2] = ByteToUnit(uint8_t(colour));
}

}  // namespace

void SetDrawColor(uint32_t colour, bool keepStack)
{
    // Replacing the top makes a later push and pop return to this colour and not the older one.
    if (!g_stack.empty() && !keepStack)
        g_stack.front() = colour;
    TakeColour(colour);
}

void PushDrawColor(uint32_t colour)
{
    // Pushes that are never popped cannot grow the stack without end: past 1024 entries all are
    // dropped, and the current colour becomes the new base.
    if (g_stack.size() > 1024)
        g_stack.clear();
    // The first push also saves the colour in use, so the matching pop has something to restore.
    // Depth therefore goes from 0 to 2, and back to 1.
    if (g_stack.empty())
        g_stack.push_front(GetDrawColor());
    SetDrawColor(colour, true);
    g_stack.push_front(colour);
}

void PopDrawColor()
{
    if (!g_stack.empty())
        g_stack.pop_front();
    // One pop too many removes the saved base as well and leaves white.
    TakeColour(g_stack.empty() ? 0xFFFFFFFFu : g_stack.front());
}

void SetDrawColorRGB(float red, float green, float blue)
{
    SetDrawColor(PackARGBFloats(red, green, blue, 1.0f), false);
}

// Bypasses both the stack and the packing to bytes, so exact floats are kept, but the next pop
// replaces them with a stacked colour or white.
void SetDrawColorFloats(float red, float green, float blue)
{
    g_draw[0] = red;
    g_draw[1] = green;
    g_draw[2] = blue;
}

uint32_t GetDrawColor()
{
    return PackARGBFloats(g_draw[0], g_draw[1], g_draw[2], 1.0f);
}

void GetDrawColorFloats(float& red, float& green, float& blue)
{
    red = g_draw[0];
    green = g_draw[1];
    blue = g_draw[2];
}

size_t DrawColorStackDepth()
{
    return g_stack.size();
}

void SetAmbientLevel(float level)
{
    g_ambientLevel = level;
}

float GetAmbientLevel()
{
    return g_ambientLevel;
}

void SetUseLuminance(bool on)
{
    g_useLuminance = on;
}

bool GetUseLuminance()
{
    return g_useLuminance;
}

void SetAmbientColor(float red, float green, float blue)
{
    g_ambientColor[0] = red;
    g_ambientColor[1] = green;
    g_ambientColor[2] = blue;
}

void GetAmbientColor(float& red, float& green, float& blue)
{
    red = g_ambientColor[0];
    green = g_ambientColor[1];
    blue = g_ambientColor[2];
}

void SetLightHeight(float height)
{
    g_lightHeight = height;
}

float GetLightHeight()
{
    return g_lightHeight;
}

}  // namespace Brisk
