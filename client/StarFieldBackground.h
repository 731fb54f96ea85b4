#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Brisk {
class Sprite;
}
class FlyingAreaCells;
namespace Platform {
class Surface;
}

// The procedural background behind the in-space view and the front end: 32,000 stars
// laid out as the band of a galaxy whose shape follows the galaxy's id, and 100
// nebula pictures of the "BackgroundNebulae" sprite. The owner scrolls it with the
// ship each step: the far stars stand still in normal flight and stream during warp,
// when their path is recorded so the stars can return along it. Stars outside the
// 5,000-unit flying area are drawn on its edge as a ring; stars behind the radar
// panel are dimmed.
//
// The stars live in two arrays allocated once; drawing touches each star once without
// allocating. A scroll step costs what moved: in normal flight only the near stars
// move, the far ones' area bits follow the ship and the zoom (judged a cell of stars at
// a time, see FlyingAreaCells), and a step at rest, with nothing moved and the view
// the same, touches no star; in a warp every streaming star is walked. Drawing writes
// only inside the clip rectangle, which is itself kept inside the surface the caller
// hands in. Without the nebula sprite the nebulae are left out (logged once at
// Generate).
class StarFieldBackground {
public:
    static constexpr int kStars = 32000;
    static constexpr int kClasses = 12;
    // Classes up to this one are always inside the flying area.
    static constexpr int32_t kLastAlwaysInsideClass = 2;
    // The near classes, from this one up, move in normal flight; the far ones in a warp.
    static constexpr int32_t kFirstNearClass = 10;
    static constexpr int kPathSlots = 1000;
    static constexpr float kDefaultInnerRadius = 300.0f;
    static constexpr float kFlyingRadius = 5000.0f;
    static constexpr uint32_t kFullColourBits = 0x0F000000u;
    static constexpr uint32_t kAreaBits = 0xF0000000u;
    static constexpr uint32_t kRgbBits = 0x00FFFFFFu;
    static constexpr const char* kNebulaSprite = "BackgroundNebulae";

    enum Mode : int32_t { kNormal = 0, kStreaking = 1, kReturning = 2 };

    struct Star {
        float x = 0.0f;
        float y = 0.0f;
        // Bits 0-23 the colour, 24-27 set while not dimmed, 28-31 set inside the flying area.
        uint32_t colour = 0;
        int32_t starClass = 0;
    };

    struct Nebula {
        int32_t frame = 0;
        int32_t layerClass = 10;
        bool hidden = false;
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        Brisk::Rect rect;
    };

    // A field of `starCount` stars (the benchmarks' larger fields; the game's is kStars).
    explicit StarFieldBackground(int32_t starCount = kStars);
    ~StarFieldBackground();
    StarFieldBackground(const StarFieldBackground&) = delete;
    StarFieldBackground& operator=(const StarFieldBackground&) = delete;

    // Takes the view rectangle; empties the warp path and the nebulae's places.
    void Init(const Brisk::Rect& rect);
    // Lays out the stars and nebulae for the galaxy with this id (the random
    // generators give each star its own place).
    void Generate(int32_t galaxyId);
    // One step: the ship moved by (dx, dy) on screen and is at (shipX, shipY).
    void Scroll(float dx, float dy, float shipX, float shipY);
    // Tests: every step walks every star, as the plain form of the step does.
    void ForcePlainScroll(bool on);
    void SetInnerRadius(float radius);
    float GetInnerRadiusSquared() const { return innerRadiusSquared_; }
    // The radar panel's left and top edges: stars right of and below both are dimmed.
    void SetRadarCorner(float left, float top);
    void StartWarpStreak();
    void StartWarpReturn();
    void ResetStars(int32_t mode);
    // The camera's position and 1 / zoom; the owner sets them before drawing.
    void UpdateView(float cameraX, float cameraY, float inverseZoom);

    void DrawBackNebulae(const Brisk::Rect& clip, Platform::Surface* target);
    void DrawFrontNebulae(const Brisk::Rect& clip, Platform::Surface* target);
    // Plot into a locked 32-bit surface of `width` x `height` pixels whose rows are
    // `pitch` bytes apart.
    void DrawStars(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, const Brisk::Rect& clip) const;
    void DrawStarsPlain(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, const Brisk::Rect& clip) const;
    void DrawStarsWarp(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, const Brisk::Rect& clip) const;

    static bool IsFrontNebulaFrame(int32_t frame);
    static int32_t ColourTypeFor(int32_t roll);
    // The base tint of a colour type.
    static std::array<int32_t, 3> TintForType(int32_t type);
    static float ClassFactor(int32_t starClass);
    // The arms value of a galaxy id: 6 to 19.
    static int32_t ArmsValue(int32_t galaxyId);

    const std::vector<Star>& Stars() const { return stars_; }
    // Puts one star where the caller wants it (a test's fixture); ignored out of range.
    void SetStar(int32_t index, const Star& star);
    const std::vector<Star>& HomeStars() const { return home_; }
    const std::array<Nebula, 100>& Nebulae() const { return nebulae_; }
    int32_t GetMode() const { return mode_; }
    int32_t PathSlotCount() const { return slotCount_; }
    float CentreX() const { return centreX_; }
    float CentreY() const { return centreY_; }
    // Moves on whenever what the nebulae and the stars would draw may have changed
    // (a scroll that moved or recoloured anything, a new view, layout or mode); equal
    // numbers mean the same picture, so an owner may keep a copy of it.
    uint64_t PictureVersion() const { return pictureVersion_; }

private:
    void GenerateNebulae(int32_t arms);
    void MoveNebula(Nebula& nebula, float dx, float dy, size_t index, float shipX, float shipY);
    void DrawNebulae(const Brisk::Rect& clip, Platform::Surface* target, bool front);
    // One star as the drawing draws it; `index` is its place in its array.
    void PlotStar(const Star& star, size_t index, uint32_t* pixels, int32_t stride, const Brisk::Rect& clip) const;
    void PlotStars(const std::vector<Star>& stars, uint32_t* pixels, int32_t pitch, const Brisk::Rect& clip) const;
    // The plain step over every star of `moving`; true when any star changed.
    bool ScrollEveryStar(std::vector<Star>& moving, const float* offsetX, const float* offsetY, float shipX, float shipY);
    // The step of normal flight once every star's bits are those of the last view.
    bool ScrollWhatMoved(const float* offsetX, const float* offsetY, float shipX, float shipY);
    bool ScrollStar(Star& star, size_t index, const float* offsetX, const float* offsetY, float shipX, float shipY) const;
    void FileStars();
    // Every star's bits must be worked out again at the next step.
    void Unsettle(bool starsMoved)
    {
        settled_ = false;
        filed_ = filed_ && !starsMoved;
    }

    float width_ = 0.0f, height_ = 0.0f, centreX_ = 0.0f, centreY_ = 0.0f;
    std::vector<Star> stars_;
    std::vector<Star> home_;
    std::array<float, kClasses> factors_{};
    float innerRadiusSquared_ = kDefaultInnerRadius * kDefaultInnerRadius;
    float radarLeft_ = 1.0e9f, radarTop_ = 1.0e9f;
    std::array<float, kPathSlots> pathX_{};
    std::array<float, kPathSlots> pathY_{};
    int32_t slotCount_ = 0;
    int32_t playbackSlot_ = 0;
    int32_t mode_ = kNormal;
    float cameraX_ = 0.0f, cameraY_ = 0.0f, inverseZoom_ = 1.0f;
    std::unique_ptr<Brisk::Sprite> nebulaSprite_;
    std::array<Nebula, 100> nebulae_{};
    uint64_t pictureVersion_ = 0;

    // What the last step of normal flight left: every star's bits worked out for the
    // view of lastView (its inputs kept apart from the members they come from).
    bool plainScroll_ = false;
    bool settled_ = false;
    bool filed_ = false;  // nearStars_ and farCells_ hold the stars as they are placed
    float lastShipX_ = 0.0f, lastShipY_ = 0.0f, lastInverseZoom_ = 0.0f, lastInnerRadiusSquared_ = 0.0f;
    std::vector<uint32_t> nearStars_;
    std::unique_ptr<FlyingAreaCells> farCells_;
};
