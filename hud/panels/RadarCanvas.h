#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>

namespace Brisk {
class PictureKey;
}
namespace Platform {
class Surface;
}

// A pixel of the radar.
struct RadarPixel {
    int32_t x = 0;
    int32_t y = 0;
};

// A round dot of the radar: its centre in pixels, radius, colour and the options that
// shape it (an arrow along a heading, a fade toward a blend colour at its edge).
struct RadarDot {
    int32_t x = 0;
    int32_t y = 0;
    int32_t radius = 1;
    uint32_t color = 0;
    // 0..127 facing steps; negative: no heading.
    int32_t heading = -1;
    bool blend = false;
    uint32_t blendColor = 0;
};

// The radar's pixels: plots 32-bit colours as they are (nothing blended with what is
// there) into a surface, only inside the panel rectangle (and the surface), and maps
// world points to panel pixels around a centre at a scale. Circles use 256-point
// tables. A point outside the panel is skipped, never written.
//
// A canvas made over a key instead of a surface writes nothing: each call adds what
// it would draw to the key, so two paintings with the same key draw the same pixels.
class RadarCanvas {
public:
    RadarCanvas(Platform::Surface& surface, const Brisk::Rect& panel, float originX, float originY, float scale);
    // The canvas of a surface of that size whose painting is only keyed.
    RadarCanvas(Brisk::PictureKey& key, int32_t surfaceWidth, int32_t surfaceHeight, const Brisk::Rect& panel, float originX, float originY,
                float scale);

    // The world point's pixel: the centre plus the rounded scaled offset.
    RadarPixel ToPanel(float wx, float wy) const;
    // An object's centre: the two products rounded separately.
    RadarPixel ObjectToPanel(float wx, float wy) const;
    int32_t CentreX() const { return centreX_; }
    int32_t CentreY() const { return centreY_; }
    float Scale() const { return scale_; }
    float OriginX() const { return originX_; }
    float OriginY() const { return originY_; }
    const Brisk::Rect& Panel() const { return panel_; }

    void Plot(int32_t x, int32_t y, uint32_t color);
    // Every `step`-th of the 256 points of a circle of `radius` world units.
    void Circle(float wx, float wy, float radius, int32_t step, uint32_t color);
    void Dot(const RadarDot& dot);
    // A 2 x 2 block: the lower-right pixels in the darker shades when they fit too.
    void Block(int32_t x, int32_t y, uint32_t color, uint32_t mid, uint32_t dark);

    // Entry i: cos and sin of i x 2 pi / 256.
    static const std::array<float, 256>& CosTable();
    static const std::array<float, 256>& SinTable();

private:
    Platform::Surface* surface_ = nullptr;
    Brisk::PictureKey* key_ = nullptr;
    Brisk::Rect panel_;
    float originX_, originY_, scale_;
    int32_t centreX_, centreY_;
};
