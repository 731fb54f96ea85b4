#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>

class SpaceSpriteSet;

namespace Brisk {
class Bitmap;
}
namespace Platform {
class Surface;
}

// The pre-shaded pictures a planet's ground defences are drawn with on its surface:
// four defence layers (turret bases, the large and small aliens' ground) and the
// mine's picture for each of its five levels, each lit once from the surface's sun
// and kept with a pixel backup. The session keeps one set for the surface the player
// is on. A picture the sprite set lacks leaves its slot empty, and an empty slot
// draws nothing; a kind or level outside the table changes nothing.
class PlanetSurfaceImages {
public:
    // What SetSurfaceImage makes, by kind: 0 layer 1, 4 layer 2, 1 layer 3, 2 layer 4,
    // 3 the mine picture of a level.
    enum Kind : int { kLayer1 = 0, kLayer3 = 1, kLayer4 = 2, kMine = 3, kLayer2 = 4 };
    static constexpr int kMineLevels = 5;
    static constexpr float kLightX = -0.4f;
    static constexpr float kLightY = 0.6f;
    static constexpr float kIntensity = 0.67f;

    // Where and how the pictures are drawn: the session's zoom, the surface's clip
    // rectangle, the unscaled drawing mode and the target surface.
    struct DrawTarget {
        float zoom = 1.0f;
        Brisk::Rect clip;
        bool unscaled = false;
        Platform::Surface* target = nullptr;
    };

    PlanetSurfaceImages();
    ~PlanetSurfaceImages();
    PlanetSurfaceImages(const PlanetSurfaceImages&) = delete;
    PlanetSurfaceImages& operator=(const PlanetSurfaceImages&) = delete;

    // (Re)makes one picture: for kMine the mine picture of level `index` (below 1 is
    // 0), for the other kinds the turret part `index`, lit and keyed on magenta.
    void SetSurfaceImage(int index, int kind, const SpaceSpriteSet* sprites);
    // The aliens' and mines' pictures are made once each, on the first ground object
    // that needs them.
    void EnsureSmallAlienImage(const SpaceSpriteSet* sprites);
    void EnsureLargeAlienImage(const SpaceSpriteSet* sprites);
    void EnsureMineImages(const SpaceSpriteSet* sprites);
    // The base a turret of kind 0 (layer 1, from part 0) or kind 1 (layer 2, from
    // part 8) stands on, made once for the surface.
    void EnsureTurretImage(int turretKind, const SpaceSpriteSet* sprites);
    // Forgets that the pictures were made, so the next ground objects make them again.
    void ClearFlags();

    // Layer 1..4 and the mine picture of level n (below 1 is 0) at a screen position.
    void DrawSurfaceLayer(int layer, int32_t x, int32_t y, const DrawTarget& target) const;
    void DrawBuildingImage(int32_t x, int32_t y, int level, const DrawTarget& target) const;

    const Brisk::Bitmap* GetLayer(int layer) const;
    const Brisk::Bitmap* GetBuildingImage(int level) const;

private:
    std::unique_ptr<Brisk::Bitmap>* SlotFor(int index, int kind);
    Brisk::Bitmap* LayerAt(int layer) const;
    Brisk::Bitmap* BuildingAt(int level) const;
    static void DrawImage(Brisk::Bitmap* image, int32_t x, int32_t y, const DrawTarget& target);

    std::array<std::unique_ptr<Brisk::Bitmap>, 4> layers_;
    std::array<std::unique_ptr<Brisk::Bitmap>, kMineLevels> buildings_;
    bool largeAlienMade_ = false;
    bool smallAlienMade_ = false;
    bool minesMade_ = false;
    bool cannonBaseMade_ = false;
    bool laserBaseMade_ = false;
};
