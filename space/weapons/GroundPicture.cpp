/*
 * Works out which surface pictures lie under an object and the settings to draw them with, reading
 * both from the object's roles, scale and clip rectangle.
 */
#include "space/weapons/GroundPicture.h"

#include "engine/gfx/BackBuffer.h"
#include "space/GObj.h"
#include "space/ObjectSurroundings.h"
#include "space/world/SpaceWorld.h"

namespace GroundPicture {

PlanetSurfaceImages* ImagesUnder(const GObj& object)
{
    const ObjectSurroundings* surroundings = object.Roles().surroundings;
    if (surroundings == nullptr || surroundings->CurrentPlanet() == nullptr)
        return nullptr;
    const SpaceWorld* world = object.Roles().world;
    return world != nullptr ? world->SurfaceImages() : nullptr;
}

PlanetSurfaceImages::DrawTarget TargetFor(const GObj& object)
{
    // An object that does not scale gets zoom 1, so a scale value it still carries has no effect
    // here.
    const bool scaled = object.UsesScaling();
    return PlanetSurfaceImages::DrawTarget{
        .zoom = scaled ? object.GetScale() : 1.0f,
        .clip = object.GetClipRect(),
        .unscaled = !scaled,
        .target = Brisk::GetBackSurface(),
    };
}

}  // namespace GroundPicture
