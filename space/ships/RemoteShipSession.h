#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

class GObj;
class GPlanetSurface;

// A sustained weapon a remote ship switches on or off, as the session's fire entry
// takes it: the weapon, the ship and where it is, the lag and the firing mode
// (0, 1 or 4 start the primary, the hull's own and the secondary weapon; 2, 3 or 5
// stop them).
struct ShipWeaponFire {
    int32_t itemCode = 0;
    int32_t level = 0;
    int32_t shipId = 0;
    int32_t team = 0;
    Brisk::Vector2 position;
    Brisk::Vector2 velocity;
    float heading = 0.0f;
    float lag = 0.0f;
    int32_t mode = 0;
    uint32_t stamp = 0;
};

// An exhaust puff or flame behind or ahead of a ship: `forward` puffs leave the
// stern, `marked` ones are the hot kind (afterburner, hull 14); `kind` 0 is the small
// explosion, any other the hull's second exhaust kind.
struct ShipExhaust {
    const GObj* ship = nullptr;
    int32_t kind = 0;
    bool forward = true;
    bool marked = false;
};

// What the other players' ships (GOtherShip and its motion) need of the in-space
// session and the client: the clock, the server's lag and the frame rate their
// smoothing follows, whether the player reads their shields, the bodies they collide
// with, the effects, sounds and the fire of their sustained weapons.
//
// The session installs it for its life. While none is installed a remote ship's state
// is still applied and smoothed (lag 0, 60 frames a second, no effects, sounds or
// fire), its clock is the program's millisecond clock, and its shield text stays
// hidden.
class RemoteShipSession {
public:
    virtual ~RemoteShipSession() = default;

    // --- the clock and the client
    virtual uint32_t NowMs() const = 0;
    // Seconds since the server's stamp, 0 to 2.5.
    virtual float ServerTimeLag(uint32_t stamp) const = 0;
    // Frames a second, averaged.
    virtual float AveragedFrameRate() const = 0;
    virtual bool IsFrameRateHigh() const = 0;
    virtual bool IsDockedScreenUp() const = 0;
    // The player's ship carries the module that reads other ships' shields.
    virtual bool PlayerReadsShields() const = 0;

    // --- the session's objects and places
    virtual std::vector<GObj*> FixedBodies() const = 0;
    virtual int32_t EffectCount() const = 0;
    // The shown planet surface; null in space.
    virtual const GPlanetSurface* PlanetSurface() const = 0;

    // --- effects, sounds and weapons
    virtual void SpawnSmokePuffs(const GObj& ship, float size) = 0;
    virtual void SpawnExhaust(const ShipExhaust& exhaust) = 0;
    virtual void PlaySound(int32_t soundId, int32_t volume) = 0;
    virtual void OnWeaponFired(const ShipWeaponFire& fire) = 0;
};
