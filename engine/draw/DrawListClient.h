#pragma once

#include "engine/core/ServiceSlot.h"

namespace Brisk {

class DrawList;
class DrawListElement;

// What the draw lists and sprites need of the client object, which implements it
// and installs itself when it initialises. Without a client nothing is told about
// removed elements, sprites outside a list invalidate nothing, and highlights take
// their far-from-planet colour.
class DrawListClient {
public:
    virtual ~DrawListClient() = default;

    // Drops every reference the client and the in-space session hold to an element
    // a draw list is about to destroy (planet and station links, projectile and turret
    // targets, mouse capture, keyboard focus).
    virtual void ForgetElement(DrawListElement* element) = 0;
    // The window manager's main draw list, or null before it exists.
    virtual DrawList* GetMainDrawList() = 0;
    // True when the player is in space (not docked) close to the current planet.
    virtual bool IsCloseToPlanet() const = 0;
};

}  // namespace Brisk
