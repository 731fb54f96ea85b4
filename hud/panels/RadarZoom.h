#pragma once

#include <array>
#include <cstdint>

// The radar's two zoom levels and the scale they give: ten steps in space (radar
// pixels per world unit from a table) and ten on a planet surface (pixels per
// 128-unit terrain cell, 4 to 13). Indices outside 0..9 are clamped.
class RadarZoom {
public:
    static constexpr int32_t kSteps = 10;
    static constexpr std::array<float, kSteps> kSpaceScales = {0.01f,   0.02f,  0.0366f, 0.0598f, 0.0896f,
                                                               0.126f,  0.169f, 0.2186f, 0.2748f, 0.3376f};
    static constexpr std::array<int32_t, kSteps> kSurfaceCells = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

    // The space index; the scale follows it.
    void SetSpaceZoom(int32_t index);
    // The surface index; true when the terrain map must be drawn again (the index
    // changed, or forced).
    bool SetSurfaceZoom(int32_t index, bool force);
    // Steps of the zoom of the current kind; true when the terrain map must be drawn again.
    bool ZoomBy(int32_t steps, bool onSurface, bool force);

    int32_t SpaceIndex() const { return spaceIndex_; }
    int32_t SurfaceIndex() const { return surfaceIndex_; }
    int32_t CellSize() const { return cellSize_; }
    float Scale() const { return scale_; }

    // The zoom steps of a wheel turn: a notch is 120; a smaller turn is one step in
    // its direction; a positive delta zooms in.
    static int32_t WheelSteps(int32_t delta);

private:
    int32_t spaceIndex_ = 1;
    int32_t surfaceIndex_ = 4;
    int32_t cellSize_ = 8;
    float scale_ = 0.04f;
};
