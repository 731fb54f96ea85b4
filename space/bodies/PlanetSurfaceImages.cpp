/*
 * Shades a planet's ground pictures off-screen a single time, so that drawing them later is a
 * plain keyed blit. The Ensure methods guard SetSurfaceImage with a flag per picture group; it
 * finds the slot through SlotFor, lights the sprite set's bitmap into a surface of its own and
 * stores the result. The draw calls look the slot up again through LayerAt or BuildingAt and end
 * in DrawImage, which accepts an empty slot.
 */
#include "space/bodies/PlanetSurfaceImages.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/LightState.h"
#include "space/SpaceSpriteSet.h"

#include <cmath>

namespace {

// Holds no alpha bits: the fill adds 0xFF000000 to it, while the stretched blit takes it bare.
constexpr uint32_t kColorKey = 0xFF00FF;
// The turret parts whose pictures the aliens' ground layers are made of.
constexpr int kLargeAlienPart = 4;
constexpr int kSmallAlienPart = 6;
// The turret parts the two turret kinds' bases are made of.
constexpr int kCannonBasePart = 0;
constexpr int kLaserBasePart = 8;

}  // namespace

PlanetSurfaceImages::PlanetSurfaceImages() = default;
PlanetSurfaceImages::~PlanetSurfaceImages() = default;

// The array follows the layer numbers, not the enum values: kLayer2 is 4 but owns layers_[1]. The
// index counts for kMine alone.
std::unique_ptr<Brisk::Bitmap>* PlanetSurfaceImages::SlotFor(int index, int kind)
{
    switch (kind) {
    case kLayer1:
        return &layers_[0];
    case kLayer2:
        return &layers_[1];
    case kLayer3:
        return &layers_[2];
    case kLayer4:
        return &layers_[3];
    // Levels -3 and 0 share slot 0, level 4 takes the last slot and level 5 gets null.
    case kMine: {
        const int level = index < 1 ? 0 : index;
        return level < kMineLevels ? &buildings_[static_cast<size_t>(level)] : nullptr;
    }
    default:
        return nullptr;
    }
}

void PlanetSurfaceImages::SetSurfaceImage(int index, int kind, const SpaceSpriteSet* sprites)
{
    std::unique_ptr<Brisk::Bitmap>* slot = SlotFor(index, kind);
    if (!slot)
        return;
    // Emptied before the checks, so a remake that fails leaves no picture rather than the old one.
    slot->reset();
    if (!sprites)
        return;
    Brisk::Bitmap* source = kind == kMine ? sprites->GetMineBitmap(index) : sprites->GetTurretBitmap(index);
    if (!source || !source->GetSurface())
        return;
    auto image = std::make_unique<Brisk::Bitmap>();
    if (!image->CreateSurface(source->Width(), source->Height(), Brisk::SurfaceOptions{.keepPixelCopy = true, .fillAndKey = true}))
        return;
    // Pixels the lit blit leaves untouched keep the key colour and so stay transparent when drawn.
    image->Fill(0xFF000000u | kColorKey);
    // Normalised, (-0.4, 0.6) with length 0.721 becomes about (-0.555, 0.832), so the constants
    // set the direction and not the strength.
    Brisk::Vector2 light(kLightX, kLightY);
    light.Normalize();
    source->BlitLit({.target = image->GetSurface()}, light.x, light.y, Brisk::GetLightHeight(), kIntensity);
    // Must follow the lighting, or the backup would hold the bare fill.
    image->SavePixelBackup(true);
    *slot = std::move(image);
}

void PlanetSurfaceImages::EnsureSmallAlienImage(const SpaceSpriteSet* sprites)
{
    if (smallAlienMade_)
        return;
    // Set before the attempt, so a missing picture is not tried again for each further ground
    // object until ClearFlags.
    smallAlienMade_ = true;
    SetSurfaceImage(kSmallAlienPart, kLayer4, sprites);
}

void PlanetSurfaceImages::EnsureLargeAlienImage(const SpaceSpriteSet* sprites)
{
    if (largeAlienMade_)
        return;
    largeAlienMade_ = true;
    SetSurfaceImage(kLargeAlienPart, kLayer3, sprites);
}

void PlanetSurfaceImages::EnsureMineImages(const SpaceSpriteSet* sprites)
{
    if (minesMade_)
        return;
    minesMade_ = true;
    for (int level = 0; level < kMineLevels; ++level)
        SetSurfaceImage(level, kMine, sprites);
}

void PlanetSurfaceImages::EnsureTurretImage(int turretKind, const SpaceSpriteSet* sprites)
{
    // A reference, so setting it below marks the right member. A kind other than 1 counts as the
    // cannon.
    bool& made = turretKind == 1 ? laserBaseMade_ : cannonBaseMade_;
    if (made)
        return;
    made = true;
    if (turretKind == 1)
        SetSurfaceImage(kLaserBasePart, kLayer2, sprites);
    else
        SetSurfaceImage(kCannonBasePart, kLayer1, sprites);
}

// The pictures themselves stay in their slots and can still be drawn until an Ensure call replaces
// them.
void PlanetSurfaceImages::ClearFlags()
{
    largeAlienMade_ = smallAlienMade_ = minesMade_ = false;
    cannonBaseMade_ = laserBaseMade_ = false;
}

Brisk::Bitmap* PlanetSurfaceImages::LayerAt(int layer) const
{
    return layer >= 1 && layer <= 4 ? layers_[static_cast<size_t>(layer - 1)].get() : nullptr;
}

Brisk::Bitmap* PlanetSurfaceImages::BuildingAt(int level) const
{
    const int index = level < 1 ? 0 : level;
    return index < kMineLevels ? buildings_[static_cast<size_t>(index)].get() : nullptr;
}

const Brisk::Bitmap* PlanetSurfaceImages::GetLayer(int layer) const
{
    return LayerAt(layer);
}

const Brisk::Bitmap* PlanetSurfaceImages::GetBuildingImage(int level) const
{
    return BuildingAt(level);
}

void PlanetSurfaceImages::DrawSurfaceLayer(int layer, int32_t x, int32_t y, const DrawTarget& target) const
{
    DrawImage(LayerAt(layer), x, y, target);
}

void PlanetSurfaceImages::DrawBuildingImage(int32_t x, int32_t y, int level, const DrawTarget& target) const
{
    DrawImage(BuildingAt(level), x, y, target);
}

void PlanetSurfaceImages::DrawImage(Brisk::Bitmap* image, int32_t x, int32_t y, const DrawTarget& target)
{
    // Rounding a zoom that is not finite to an integer has no defined result, so it must be
    // refused first.
    if (!image || !std::isfinite(target.zoom))
        return;
    const int32_t width = static_cast<int32_t>(std::lround(static_cast<float>(image->Width()) * target.zoom));
    const int32_t height = static_cast<int32_t>(std::lround(static_cast<float>(image->Height()) * target.zoom));
    Brisk::Rect place{x, y, x + width, y + height};
    Brisk::Rect visible;
    if (width < 1 || height < 1 || !Brisk::IntersectRect(place, target.clip, visible))
        return;
    // Turns the visible part into picture coordinates: x = -10 with the clip starting at 0 begins
    // 10 pixels into the picture. The zoom is not divided out, so the two match only at zoom 1.
    if (target.unscaled) {
        const Brisk::Rect part{visible.left - x, visible.top - y, visible.right - x, visible.bottom - y};
        image->Blit(visible.left, visible.top, target.target, &part, true);
        return;
    }
    // Gets the whole place plus the clip, so clipping does not change the scale.
    image->BlitStretched(place, target.target, nullptr, &target.clip, true, kColorKey);
}
