#pragma once

#include <array>

// Where the galaxy map looks: the zoom level and its scale, the view centre and the
// view rectangle in galaxy units, and the transforms between galaxy units and the
// map bitmap's pixels. The chart covers 0..100000 on both axes; the view may go at
// most 250 screen pixels beyond its edges at any zoom level. Pure arithmetic, shared
// by the full map, the radar's map, their hit tests and the renderer.
//
// A zoom level outside 0..15 is refused (the level stays as it was); a map of zero
// size transforms everything to its corner.
class GalaxyMapGeometry {
public:
    static constexpr int kLevels = 16;
    static constexpr float kChartCentre = 50000.0f;

    // The scale of each level in map pixels per galaxy unit, computed in single
    // precision, and how far from the chart's centre the view's edges may go.
    static const std::array<float, kLevels>& ZoomScales();
    static const std::array<int, kLevels>& ViewLimits();

    GalaxyMapGeometry(int mapWidth, int mapHeight, int level);

    int Level() const { return level_; }
    float Scale() const { return scale_; }
    int MapWidth() const { return width_; }
    int MapHeight() const { return height_; }
    float CentreX() const { return centreX_; }
    float CentreY() const { return centreY_; }
    int ViewLeft() const { return left_; }
    int ViewRight() const { return right_; }
    int ViewTop() const { return top_; }
    int ViewBottom() const { return bottom_; }

    // False for a level outside 0..15. The centre is kept and clamped anew.
    bool SetLevel(int level);
    // Zoom steps of a wheel delta: whole notches of 120, positive zooms in.
    static int WheelSteps(int delta) { return delta / 120; }

    void GalaxyToMap(float gx, float gy, float& mx, float& my) const;
    void MapToGalaxy(float mx, float my, float& gx, float& gy) const;
    // The view's width and height in galaxy units.
    void ViewExtent(float& width, float& height) const;

    // Stores the centre and keeps the view within its limits.
    void CentreOn(float x, float y);

    // The scroll bars' settings: both bars share the step; positions are galaxy units.
    struct ScrollRange {
        int step = 1;
        int count = 0;
        int visibleVertical = 0;
        int visibleHorizontal = 0;
        int positionVertical = 0;
        int positionHorizontal = 0;
    };
    ScrollRange ScrollBars() const;
    // A scroll bar moved to fraction f of its travel: the centre on that axis moves.
    void Scroll(float fraction, bool vertical);

private:
    void Clamp();

    int width_;
    int height_;
    int level_ = 7;
    float scale_ = 0.0f;
    float centreX_ = kChartCentre;
    float centreY_ = kChartCentre;
    int left_ = -50000;
    int right_ = 150000;
    int top_ = -50000;
    int bottom_ = 150000;
};
