#include "space/weapons/GroundPicture.h"

#include "engine/gfx/BackBuffer.h"
#include "space/GObj.h"
#include "space/ObjectSession.h"
#include "space/weapons/ShotSession.h"

namespace GroundPicture {

PlanetSurfaceImages* ImagesUnder(const GObj& object)
{
    ObjectSession* session = object.GetSession();
    if (session == nullptr || session->CurrentPlanet() == nullptr)
        return nullptr;
    ShotSession* shots = session->Shots();
    return shots != nullptr ? shots->SurfaceImages() : nullptr;
}

PlanetSurfaceImages::DrawTarget TargetFor(const GObj& object)
{
    const bool scaled = object.UsesScaling();
    return PlanetSurfaceImages::DrawTarget{
        .zoom = scaled ? object.GetScale() : 1.0f,
        .clip = object.GetClipRect(),
        .unscaled = !scaled,
        .target = Brisk::GetBackSurface(),
    };
}

}  // namespace GroundPicture
