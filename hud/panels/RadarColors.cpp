/*
 * Picks radar colours from tables and computes the ones that vary with zoom, time or fading. The
 * functions keep no state, so equal arguments give equal pixels.
 */
#include "hud/panels/RadarColors.h"

#include "game/tables/TeamColors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace RadarColors {

uint32_t PlanetTypeColor(int32_t planetType)
{
    static constexpr std::array<uint32_t, 11> kColors = {0xFF19A604, 0xFF2F86FD, 0xFF3C8C8C, 0xFFACACAC, 0xFF9B7705, 0xFFA00000,
                                                         0xFF922F8C, 0xFFB4B419, 0xFF7FCE7C, 0xFF3C5495, 0xFF494949};
    // The range check comes before the indexing, so a negative or too large type gives 0.
    return planetType >= 0 && planetType < static_cast<int32_t>(kColors.size()) ? kColors[planetType] : 0;
}

uint32_t StarTypeColor(int32_t starType)
{
    static constexpr std::array<uint32_t, 9> kColors = {0xFFFFFF80, 0xFFFFC080, 0xFFFF8080, 0xFFD0A080, 0xFF8080FF,
                                                        0xFF80FFFF, 0xFFFFE0FF, 0xFF80FF80, 0xFF000000};
    return starType >= 0 && starType < static_cast<int32_t>(kColors.size()) ? kColors[starType] : 0;
}

uint32_t OwnershipColor(int32_t status)
{
    switch (status) {
    case 16: return 0xFFE26060;
    case 8: return 0xFFD590BB;
    case 4: return 0xFFC7AAFF;
    case 2: return 0xFFC7CF00;
    case 1: return 0xFF808080;
    default: return 0;
    }
}

uint32_t PlanetOrbitColor(int32_t zoomIndex)
{
    // Only the blue byte varies, from 160 at index 0 to 241 at index 9; an index of 11 or more
    // would carry into green.
    return 0xFF000000u | static_cast<uint32_t>(9 * zoomIndex + 160);
}

uint32_t MoonOrbitColor(int32_t zoomIndex)
{
    return 0xFF000000u | static_cast<uint32_t>(14 * zoomIndex + 106);
}

uint32_t BallColor(uint32_t clockMs)
{
    // A triangle wave: t climbs from 0 to about 1 in the first 256 ms, then the fold below brings
    // it back to 0 at 511.
    float t = static_cast<float>(clockMs % 512) / 511.0f * 2.0f;
    if (t > 1.0f)
        t = 2.0f - t;
    auto mix = [t](float bright, float dark) { return static_cast<uint32_t>(std::lround(t * bright + (1.0f - t) * dark)); };
    // Gives 0x505000 at 0 ms and 0xDDDD40 around 256 ms.
    return mix(0xDD, 0x50) << 16 | mix(0xDD, 0x50) << 8 | mix(0x40, 0x00);
}

uint32_t Inverted(uint32_t color)
{
    return 0xFF000000u | (~color & 0x00FFFFFFu);
}

uint32_t Faded(uint32_t color, float factor)
{
    const float f = std::clamp(factor, 0.0f, 1.0f);
    uint32_t faded = color & 0xFF000000u;
    // The product is truncated, so 255 at factor 0.5 becomes 127.
    for (int shift : {16, 8, 0})
        faded |= static_cast<uint32_t>(static_cast<float>(color >> shift & 0xFF) * f) << shift;
    return faded;
}

uint32_t TeamPixel(int32_t team)
{
    const uint32_t rgb = TeamColor(team, 0, false);
    // 0x00BBGGRR to an opaque pixel value.
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

}  // namespace RadarColors
