#pragma once

#include "engine/core/ServiceSlot.h"

// What the galaxy model needs of the galaxy map: its selected system and a redraw
// when systems change. The map implements it and installs itself while it exists.
// Without one there is nothing to redraw: the selection reads -1 and changes to it
// are dropped.
class GalaxyMapView {
public:
    virtual ~GalaxyMapView() = default;

    virtual int SelectedSystem() const = 0;
    virtual void SetSelectedSystem(int systemId) = 0;
    virtual void MarkDirty() = 0;
};
