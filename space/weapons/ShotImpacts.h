#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>

class GObj;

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

// What a weapon asks of the session where it strikes or goes off: the sparks, the
// explosions, a missile's exhaust puffs, a mine's particles and the blast the server
// is told about. Called by the shots, beams, missiles, mines and aliens.
//
// While none answers (no session), a hit shows nothing and no blast is reported.
class ShotImpacts {
public:
    virtual ~ShotImpacts() = default;

    virtual void SpawnEffect(const ShotEffect& effect) = 0;
    virtual void SpawnExplosion(GObj& source, const ShotExplosion& explosion) = 0;
    // The exhaust puff a missile leaves; blue for a Nuke.
    virtual void SpawnSmallExplosion(GObj& source, bool blue) = 0;
    // A mine's burst of particles of index `particle`.
    virtual void SpawnParticleBurst(const Brisk::Vector2& position, const Brisk::Vector2& velocity, int32_t particle,
                                    float drag) = 0;
    virtual void ApplyBlastDamage(const ShotBlast& blast) = 0;
};
