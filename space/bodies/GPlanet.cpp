/*
 * Bakes a planet's texture, size and light into one bitmap and hands it over as the object's
 * frame. The record, position and lighting have to be in place before BuildBitmap, which reads
 * them once, so a later change shows only after another build. SetPlanet changes the link and the
 * name, not the picture.
 */
#include "space/bodies/GPlanet.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/SpaceSpriteSet.h"
#include "space/bodies/BodySunlight.h"

#include <memory>

namespace {

// The ambient fill colour planets are lit with.
constexpr float kAmbientRed = 0.4625f;
constexpr float kAmbientGreen = 0.375f;
constexpr float kAmbientBlue = 0.29f;

}  // namespace

GPlanet::GPlanet(int32_t planetType, int32_t planetIndex, int32_t moonIndex)
    : planetType_(planetType)
    , planetIndex_(planetIndex)
    , moonIndex_(moonIndex)
{
    SetObjectKind(ObjectKind::Planet);
    MutableState().typeName = "";
}

void GPlanet::SetPlanet(const ClientPlanet* planet)
{
    planet_ = planet;
    MutableState().typeName = "";
    // A record with a negative system id stays linked and still gives the size; only the name is
    // left empty.
    if (!planet || planet->GetStarSystemId() < 0)
        return;
    const ClientStarSystem* system = planet->GetStarSystem();
    if (const ClientGalaxy* galaxy = system ? system->GetGalaxy() : nullptr)
        MutableState().typeName = galaxy->GetPlanetName(planet->GetStarSystemId(), planetIndex_, moonIndex_);
}

bool GPlanet::GetDisplaySize(int32_t& width, int32_t& height) const
{
    if (!planet_)
        return false;
    width = height = PlanetSize(planet_->GetSize());
    return true;
}

// Tries the record, then the picture, then the constant, so a radius is known before any build. A
// display size of 200 gives 100.
float GPlanet::GetRadius() const
{
    int32_t width = 0, height = 0;
    if (GetDisplaySize(width, height))
        return static_cast<float>(width) * 0.5f;
    if (GetCurrentBitmap())
        return static_cast<float>(GetFrameWidth()) * 0.5f;
    return kRadiusWithoutRecord;
}

void GPlanet::BuildBitmap(SpaceSpriteSet* sprites)
{
    // The old picture goes before the checks, so a failed build leaves no frame and no pointer to
    // a removed one.
    ClearFrames();
    built_ = nullptr;
    Brisk::Bitmap* texture = sprites ? sprites->GetPlanetBitmap(planetType_) : nullptr;
    int32_t width = 0, height = 0;
    if (!texture || !texture->GetSurface() || !GetDisplaySize(width, height))
        return;
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    if (!bitmap->CreateSurface(width, height, Brisk::SurfaceOptions{.keepPixelCopy = true, .registerIt = true, .fillAndKey = true}))
        return;
    bitmap->Fill(0xFFFF00FFu);

    const BodySunlight light = BodySunlight::At(Roles().lighting, GetX(), GetY());
    // The fill colour is not an argument of the lit blit, so it has to be set beforehand.
    texture->SetAmbientFill(false);
    Brisk::SetAmbientColor(kAmbientRed, kAmbientGreen, kAmbientBlue);
    texture->BlitNormalLit({.width = width, .height = height, .target = bitmap->GetSurface(), .colorKey = true},
                           light.direction.x, light.direction.y, light.ambient, light.intensity);
    // The backup is taken after the blit so that it holds the finished picture.
    bitmap->SavePixelBackup(true);
    built_ = bitmap.get();
    AddFrame(bitmap.release(), false);
}
