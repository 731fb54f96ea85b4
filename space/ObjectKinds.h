#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Every kind of space object, one line each, with the families it belongs to:
// a cached body (planets, stars and stations the session keeps per system), a ship,
// a deployed defense (biodomes, mines, turrets and aliens), a turret, an alien, a
// shot (everything a weapon fires), a beam and a solid shot (a shot that flies as a
// body: not a beam, a death ray or the ball). `Plain` is an object of none of them
// (effects, labels, the plain base). The alien becomes the `AlienVariant` once it is
// a pickup.
//       name             cached ship deployed turret alien bullet beam solid
#define KV_OBJECT_KINDS(X)                              \
    X(Plain,              0,     0,   0,       0,     0,    0,   0,   0)  \
    X(CachedBody,         1,     0,   0,       0,     0,    0,   0,   0)  \
    X(Planet,             1,     0,   0,       0,     0,    0,   0,   0)  \
    X(Star,               1,     0,   0,       0,     0,    0,   0,   0)  \
    X(Wharfhold,          1,     0,   0,       0,     0,    0,   0,   0)  \
    X(WarpTunnel,         0,     0,   0,       0,     0,    0,   0,   0)  \
    X(Beacon,             0,     0,   0,       0,     0,    0,   0,   0)  \
    X(AsteroidBelt,       0,     0,   0,       0,     0,    0,   0,   0)  \
    X(Ship,               0,     1,   0,       0,     0,    0,   0,   0)  \
    X(OtherShip,          0,     1,   0,       0,     0,    0,   0,   0)  \
    X(PlayerShip,         0,     1,   0,       0,     0,    0,   0,   0)  \
    X(DeployedDefense,    0,     0,   1,       0,     0,    0,   0,   0)  \
    X(Biodome,            0,     0,   1,       0,     0,    0,   0,   0)  \
    X(Mine,               0,     0,   1,       0,     0,    0,   0,   0)  \
    X(Turret,             0,     0,   1,       1,     0,    0,   0,   0)  \
    X(Alien,              0,     0,   1,       1,     1,    0,   0,   0)  \
    X(AlienVariant,       0,     0,   1,       1,     1,    0,   0,   0)  \
    X(Bullet,             0,     0,   0,       0,     0,    1,   0,   1)  \
    X(Missile,            0,     0,   0,       0,     0,    1,   0,   1)  \
    X(Ball,               0,     0,   0,       0,     0,    1,   0,   0)  \
    X(DeathRay,           0,     0,   0,       0,     0,    1,   0,   0)  \
    X(Laser,              0,     0,   0,       0,     0,    1,   1,   0)  \
    X(PlasmaBeam,         0,     0,   0,       0,     0,    1,   1,   0)

enum class ObjectKind : uint8_t {
#define KV_OBJECT_KIND_NAME(name, cached, ship, deployed, turret, alien, bullet, beam, solid) name,
    KV_OBJECT_KINDS(KV_OBJECT_KIND_NAME)
#undef KV_OBJECT_KIND_NAME
};

// The families of one object kind (see KV_OBJECT_KINDS); a plain record of the
// table, which cannot fail.
struct ObjectKindTraits {
    bool cachedBody;
    bool ship;
    bool deployedDefense;
    bool turret;
    bool alien;
    bool bullet;
    bool beam;
    bool solidShot;
};

inline constexpr std::array kObjectKindTraits = {
#define KV_OBJECT_KIND_TRAITS(name, cached, ship, deployed, turret, alien, bullet, beam, solid) \
    ObjectKindTraits{cached != 0, ship != 0, deployed != 0, turret != 0, alien != 0, bullet != 0, beam != 0, solid != 0},
    KV_OBJECT_KINDS(KV_OBJECT_KIND_TRAITS)
#undef KV_OBJECT_KIND_TRAITS
};

// The families of `kind`; a value outside the list answers as `Plain`.
inline const ObjectKindTraits& TraitsOf(ObjectKind kind)
{
    const auto index = static_cast<size_t>(kind);
    return index < kObjectKindTraits.size() ? kObjectKindTraits[index] : kObjectKindTraits[0];
}
