#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

class GObj;
class GPlanetSurface;
class PlanetSurfaceImages;
class ShotTargetIndex;

// The session's kind lists that shots, beams, missiles and defences scan.
enum class ShotList { Ships, FixedBodies, Targets, Bullets };

// One short effect a shot shows where it struck ("Sparks").
struct ShotEffect {
    Brisk::Vector2 position;
    Brisk::Vector2 velocity;
    std::string name;
    float startDelay = 0.0f;
    float drag = 0.013f;
    float frameDuration = 0.025f;
    int32_t flag = 1;
};

// The blast the server is told about where a splash shot, missile or mine went off.
// The six flags: shot class 0, mine, shot class 4, Nuke, Surface Missile, Negotiator.
struct ShotBlast {
    int32_t weaponKind = 0;
    int32_t ownerId = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool flags[6] = {false, false, false, false, false, false};
};

// The explosion of an object (a shot's impact, a missile, a mine).
struct ShotExplosion {
    float startDelay = 0.0f;
    float velocityFactor = 0.73f;
    bool withSound = true;
};

// What the weapons of the space view need of the in-space session beyond what every
// object does (ObjectSession): the kind lists in their order, the player's ship id,
// lookups by id, the effects and blasts a hit shows, the weapon trigger the player
// holds, the planet surface's walls and the asteroid belts' rocks. The session
// answers it through ObjectSession::Shots for its lifetime.
//
// While no session answers it (ObjectSession::Shots gives null), shots do nothing in
// their step, beams end and defences stand still; no weapon fails louder than that.
class ShotSession {
public:
    virtual ~ShotSession() = default;

    // Visits the objects of a list in the list's order until `visit` answers false.
    virtual void ForEachListed(ShotList list, const std::function<bool(GObj&)>& visit) const = 0;
    // The id the session keeps for the player's ship; -1 without one.
    virtual int32_t PlayerShipId() const = 0;
    // id 0 answers null; with lowByteOnly only the low 8 bits are compared.
    virtual GObj* ObjectById(int32_t id, bool inShipSet, bool lowByteOnly) = 0;

    virtual void SpawnEffect(const ShotEffect& effect) = 0;
    virtual void SpawnExplosion(GObj& source, const ShotExplosion& explosion) = 0;
    // The exhaust puff a missile leaves; blue for a Nuke.
    virtual void SpawnSmallExplosion(GObj& source, bool blue) = 0;
    // A mine's burst of particles of index `particle`.
    virtual void SpawnParticleBurst(const Brisk::Vector2& position, const Brisk::Vector2& velocity, int32_t particle,
                                    float drag) = 0;
    virtual void ApplyBlastDamage(const ShotBlast& blast) = 0;
    // Takes an object out of the target list (an alien turned into a pickup).
    virtual void DropFromTargets(GObj& object) = 0;
    // Enters a shot a defence fired into the session, which owns it from then on.
    virtual void AddShot(GObj* shot) = 0;
    // The server still fires the turrets' shots (it does until it switches the client
    // over for good); aliens fire their own either way.
    virtual bool ServerFiresTurrets() const = 0;

    // The ball's holder changed: whether the player's ship holds it now.
    virtual void SetPlayerHoldsBall(bool held) = 0;
    // Whether the player holds the trigger of weapon slot 0, 1 or 2.
    virtual bool IsTriggerHeld(int32_t slot) const = 0;
    // The shown planet surface's walls; null in space.
    virtual const GPlanetSurface* PlanetSurface() const = 0;
    // The pictures the ground defences of the planet the player is at stand on; null
    // where the session keeps none (they then draw only themselves).
    virtual PlanetSurfaceImages* SurfaceImages() = 0;
    // An asteroid belt's rocks against a circle at `point`: whether it hits, and then
    // where it touches.
    virtual bool HitTestBelt(const GObj& belt, const Brisk::Vector2& point, float radius, const Brisk::Vector2& reference,
                             Brisk::Vector2& contact) const = 0;
    // The index of the lists built for this fixed step, while the listed objects hold
    // still; null makes every shot scan the lists one object after the other.
    virtual const ShotTargetIndex* TargetIndex() const = 0;
};
