#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>

class GObj;
class GPlanetSurface;
class ShotTargetIndex;

// The session's kind lists that shots, beams, missiles and defences scan.
enum class ShotList { Ships, FixedBodies, Targets, Bullets };

// What a weapon asks of the session about what it may hit: the kind lists in their
// order (or their index for this fixed step), the player's ship id, lookups by id, the
// planet surface's walls, the asteroid belts' rocks, and taking a target off its list.
// Called by the shots, beams, missiles, mines and defences, the line-of-sight test
// and the target index.
//
// While none answers (no session), shots do nothing in their step, beams end and
// defences stand still; no weapon fails louder than that.
class ShotTargets {
public:
    virtual ~ShotTargets() = default;

    // Visits the objects of a list in the list's order until `visit` answers false.
    virtual void ForEachListed(ShotList list, const std::function<bool(GObj&)>& visit) const = 0;
    // The id the session keeps for the player's ship; -1 without one.
    virtual int32_t PlayerShipId() const = 0;
    // id 0 answers null; with lowByteOnly only the low 8 bits are compared.
    virtual GObj* ObjectById(int32_t id, bool inShipSet, bool lowByteOnly) = 0;
    // Takes an object out of the target list (an alien turned into a pickup).
    virtual void DropFromTargets(GObj& object) = 0;
    // The shown planet surface's walls; null in space.
    virtual const GPlanetSurface* PlanetSurface() const = 0;
    // An asteroid belt's rocks against a circle at `point`: whether it hits, and then
    // where it touches.
    virtual bool HitTestBelt(const GObj& belt, const Brisk::Vector2& point, float radius, const Brisk::Vector2& reference,
                             Brisk::Vector2& contact) const = 0;
    // The index of the lists built for this fixed step, while the listed objects hold
    // still; null makes every shot scan the lists one object after the other.
    virtual const ShotTargetIndex* TargetIndex() const = 0;
};
