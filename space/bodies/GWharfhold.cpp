/*
 * Bakes the port's texture, light and alert tint into one bitmap and hands it over as the object's
 * frame. The port decides the texture and the tint, and the position decides the light, so both
 * are set before BuildBitmap. A change to the port's flag shows only after another build.
 */
#include "space/bodies/GWharfhold.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/galaxy/ClientWharfhold.h"
#include "space/SpaceSpriteSet.h"
#include "space/bodies/BodySunlight.h"

#include <memory>

uint32_t GWharfhold::AlertColor()
{
    return Brisk::PackARGBFloats(0.83f, 0.0f, 0.0f, 1.0f);
}

GWharfhold::GWharfhold()
{
    SetObjectKind(ObjectKind::Wharfhold);
    MutableState().typeName = "";
}

void GWharfhold::SetPort(const ClientWharfhold* port)
{
    port_ = port;
    MutableState().typeName = port ? port->GetDisplayName() : std::string();
}

// Without a port this is false, so BuildBitmap still makes a picture, from the texture for the
// smaller kind.
bool GWharfhold::IsLarge() const
{
    return port_ && port_->IsStarBase();
}

void GWharfhold::BuildBitmap(SpaceSpriteSet* sprites)
{
    ClearFrames();
    built_ = nullptr;
    Brisk::Bitmap* texture = sprites ? sprites->GetPortBitmap(IsLarge()) : nullptr;
    if (!texture || !texture->GetSurface())
        return;
    const int32_t width = texture->Width(), height = texture->Height();
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    if (!bitmap->CreateSurface(width, height, Brisk::SurfaceOptions{.keepPixelCopy = true, .registerIt = true, .fillAndKey = true}))
        return;
    bitmap->Fill(0xFFFF00FFu);
    const BodySunlight light = BodySunlight::At(Roles().lighting, GetX(), GetY());
    const bool alert = port_ && port_->GetData().starBaseFlag;
    // The draw colour is a stack outside this object: the pop has to match the push on every path,
    // or the tint would carry over into later drawing.
    if (alert)
        Brisk::PushDrawColor(AlertColor());
    texture->BlitNormalLit({.width = width, .height = height, .target = bitmap->GetSurface(), .colorKey = true},
                           light.direction.x, light.direction.y, light.ambient, light.intensity);
    if (alert)
        Brisk::PopDrawColor();
    bitmap->SavePixelBackup(true);
    // The pointer is kept before release empties the smart pointer; it only refers to the frame
    // and does not own it.
    built_ = bitmap.get();
    AddFrame(bitmap.release(), false);
}
