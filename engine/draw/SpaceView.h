#pragma once

#include "engine/core/ServiceSlot.h"

namespace Brisk {

// What sprites need of the in-space session: its zoom and whether its world view is
// being drawn, for scaled drawing, and whether it shows a planet surface, for drop
// shadows. The session implements it and installs itself for its lifetime; while
// none is installed sprites draw unscaled at scale 1.0 and cast no shadows.
class SpaceView {
public:
    virtual ~SpaceView() = default;

    // The zoom factor of the view (1.0 with the fixed zoom).
    virtual float GetZoom() const = 0;
    // True while the session draws its world view (space objects).
    virtual bool IsDrawingWorld() const = 0;
    // The option that turns zoomed drawing off.
    virtual bool IsZoomFixed() const = 0;
    // True when a planet surface is shown and no docked screen is up.
    virtual bool IsOnSurface() const = 0;
};

// The ambient light of the unlit normal-map drawing: 0.4 at start; the session sets
// it for the view it shows.
void SetAmbientLightLevel(float level);
float GetAmbientLightLevel();

}  // namespace Brisk
