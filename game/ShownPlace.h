#pragma once

// Where the in-space session is: the star system it shows and the player's packed
// location. Asked by the world model's records (star systems, planets, stations), the
// galaxy handlers, the map and the colony screen, which change or show what concerns
// the place the player is at. The session implements it and installs itself for its
// lifetime; while none is installed nothing is shown, and the callers take "no
// system" (-1), "not in space" and no location.
class ShownPlace {
public:
    virtual ~ShownPlace() = default;

    // The id of the star system the session shows, or -1.
    virtual int ShownStarSystemId() const = 0;
    // A system is shown in space (not on a surface, no docked screen).
    virtual bool IsInSpace() const = 0;
    // The player's packed location.
    virtual int CurrentLocation() const = 0;
};
