#pragma once

#include "engine/core/Geometry.h"

class GObj;

// What an object asks of the session about the player who looks at it: the player's
// ship (hostility, cloaking, the distance a sound is heard at), whether that ship
// sees cloaked ships, whether its warp hides labels, and the rectangle the world is
// drawn in. Called by GObj's drawing and relations, the named objects, the ships and
// the weapons.
//
// While none answers (no session), there is no player's ship, cloaked ships stay
// hidden, labels show, and the clip rectangle is the screen's.
class PlayerViewpoint {
public:
    virtual ~PlayerViewpoint() = default;

    // The player's ship; null when it does not exist.
    virtual GObj* PlayerShip() const = 0;
    // The player's ship carries the module that shows cloaked ships.
    virtual bool PlayerSeesCloaked() const = 0;
    // The player's warp is under way (travel states 1, 2, 3 and 5): labels are hidden.
    virtual bool IsWarpEngaged() const = 0;
    // The screen rectangle the world is drawn in.
    virtual Brisk::Rect ViewRect() const = 0;
};
