#pragma once

#include "space/WorldProjection.h"

#include <array>
#include <cstdint>

class ArenaView;

// The in-space view's camera: the world point shown at the centre of the view and
// the zoom in screen pixels per world unit. Space objects place themselves through
// it every frame and pointer positions come back through it as world points. The
// zoom levels of the session index kZoomSteps. It cannot fail: every world point has
// a pixel, on screen or not, and a zoom that is not positive is refused (the old one
// stays), so the way back from a pixel never divides by zero.
class GCamera : public WorldProjection {
public:
    static constexpr int32_t kZoomLevelCount = 23;
    static constexpr std::array<float, kZoomLevelCount> kZoomSteps = {
        0.375f, 0.4f,   0.45f,   0.5f,  0.5625f, 0.625f, 0.6875f, 0.75f,  0.8125f, 0.875f, 0.9375f, 1.0f,
        1.0625f, 1.125f, 1.1875f, 1.25f, 1.3125f, 1.375f, 1.5f,    1.625f, 1.75f,   2.0f,   2.5f};

    GCamera(int32_t screenWidth, int32_t screenHeight);

    void SetCenter(float x, float y);
    void SetCenterX(float x) { centreX_ = x; }
    void SetCenterY(float y) { centreY_ = y; }
    float GetCenterX() const { return centreX_; }
    float GetCenterY() const { return centreY_; }
    void SetZoom(float zoom);
    float GetZoom() const { return zoom_; }
    void SetOwner(ArenaView* owner) { owner_ = owner; }
    ArenaView* GetOwner() const { return owner_; }
    int32_t GetScreenWidth() const { return screenWidth_; }
    int32_t GetScreenHeight() const { return screenHeight_; }

    // The centre and each point are scaled and rounded apart (ties to even), so an
    // object at the centre lands on the middle pixel whatever the zoom.
    void WorldToScreen(float x, float y, int32_t& screenX, int32_t& screenY) const override;
    void ScreenToWorld(int32_t screenX, int32_t screenY, float& worldX, float& worldY) const;

private:
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    float zoom_ = 1.0f;
    ArenaView* owner_ = nullptr;
    int32_t screenWidth_;
    int32_t screenHeight_;
};
