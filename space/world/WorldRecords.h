#pragma once

#include "engine/core/Geometry.h"
#include "space/ShotLaunch.h"

#include <cstdint>
#include <string>
#include <variant>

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

// How an object moved as it asked for an effect: the effect starts from there even
// when the object has moved on (or is gone) by the time it is carried out.
struct ObjectMotion {
    Brisk::Vector2 position;
    Brisk::Vector2 velocity;
    Brisk::Vector2 direction;
    float acceleration = 0.0f;

    static ObjectMotion Of(const GObj& object);
};

// The explosion of an object, where and as it moved.
struct ExplosionAt {
    ObjectMotion source;
    ShotExplosion explosion;
};

// The exhaust puff a missile leaves behind it; blue for a Nuke.
struct ExhaustPuff {
    ObjectMotion source;
    bool blue = false;
};

// A mine's burst of particles of index `particle`.
struct ParticleBurstAt {
    Brisk::Vector2 position;
    Brisk::Vector2 velocity;
    int32_t particle = 0;
    float drag = 0.0f;
};

// The looping sounds played for an object end.
struct LoopSoundStop {
    int32_t objectId = 0;
};

// An object that ends (by itself or by a hit) leaves the world: the world carries it
// out itself, after the object's tick. The one record that names its object by
// pointer: an object destroyed before it is carried out empties it (the world's
// ForgetObject), so it never dangles.
struct RemovalRecord {
    GObj* object = nullptr;
};

// One thing an object of the world asks for, in the order it asked. A shot launched
// (ShotLaunch) is carried out before its shooter can be deleted (at once, or at the
// end of the shooter's tick); a shooter destroyed before that leaves it null.
using WorldRecord =
    std::variant<ShotEffect, ExplosionAt, ExhaustPuff, ParticleBurstAt, ShotBlast, LoopSoundStop, ShotLaunch, RemovalRecord>;
