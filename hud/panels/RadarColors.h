#pragma once

#include <cstdint>

// The radar's fixed colours, as 0xAARRGGBB pixel values; a type outside a table is 0.
namespace RadarColors {

uint32_t PlanetTypeColor(int32_t planetType);
uint32_t StarTypeColor(int32_t starType);
// A planet's colour for the player's ownership status of it (16 own without
// corporation, 8 own with one, 4 the own corporation's, 2 an allied corporation's, 1
// protected); 0 for a status that changes nothing.
uint32_t OwnershipColor(int32_t status);
// The orbit blues, brighter as the radar zooms in (space zoom index 0..9).
uint32_t PlanetOrbitColor(int32_t zoomIndex);
uint32_t MoonOrbitColor(int32_t zoomIndex);
// The ball's pulse at a millisecond clock: darkest at the start of each 512 ms.
uint32_t BallColor(uint32_t clockMs);
// The colour with each channel turned over, opaque (a light dot on a bright surface).
uint32_t Inverted(uint32_t color);
// Each of red, green and blue multiplied by `factor` (0..1), the alpha kept: a ship
// fading out as it warps.
uint32_t Faded(uint32_t color, float factor);
// The team's colour as a pixel value.
uint32_t TeamPixel(int32_t team);

}  // namespace RadarColors
