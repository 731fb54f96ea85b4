#pragma once

#include <cstddef>
#include <cstdint>

namespace Brisk {

// The process-wide light of the lit blits (main thread only): the draw colour,
// which is the light colour of every lit blit, with a stack of earlier draw
// colours; the ambient level added to the diffuse term; the luminance switch; the
// ambient colour of the normal-lit blit's ambient fill; and the height of the light
// above the picture for the blits that take a two-component direction.
void SetDrawColor(uint32_t colour, bool keepStack);
void PushDrawColor(uint32_t colour);
void PopDrawColor();
void SetDrawColorRGB(float red, float green, float blue);
void SetDrawColorFloats(float red, float green, float blue);
uint32_t GetDrawColor();
void GetDrawColorFloats(float& red, float& green, float& blue);
size_t DrawColorStackDepth();

void SetAmbientLevel(float level);
float GetAmbientLevel();
void SetUseLuminance(bool on);
bool GetUseLuminance();
void SetAmbientColor(float red, float green, float blue);
void GetAmbientColor(float& red, float& green, float& blue);
void SetLightHeight(float height);
float GetLightHeight();

}  // namespace Brisk
