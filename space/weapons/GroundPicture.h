#pragma once

#include "space/bodies/PlanetSurfaceImages.h"

class GObj;

// Where a ground defence finds the picture of the surface it stands on and how it
// draws it: the session's surface pictures while the player is at a planet, drawn at
// the object's screen place, within its clip rectangle, at the zoom its own sprite
// is drawn with. Without a session, a planet, or pictures kept by the session there is
// no picture, and the defence draws only itself.
namespace GroundPicture {

// The session's surface pictures while the object's session shows a planet; null
// otherwise.
PlanetSurfaceImages* ImagesUnder(const GObj& object);

// The drawing target for the back buffer at the object's zoom and clip rectangle.
PlanetSurfaceImages::DrawTarget TargetFor(const GObj& object);

}  // namespace GroundPicture
