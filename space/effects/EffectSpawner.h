#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <string>

class GFX;
class GObj;
class SoundManager;
class SpaceWorld;
class WorldPlace;
struct ObjectMotion;
struct ObjectRoles;
struct ShipExhaust;

// The session's effect spawners: explosions, smoke, engine puffs and exhaust, impact
// rings, particle bursts, debris, the flash of an object moved at a stroke, and the
// one-shot sounds that go with them. The session (ArenaView) owns it and hands it
// the world (the effect pool and the object list the effects join), the place shown
// (the surface's drag on debris), the roles its bursts play in, the view's rectangle
// the exhaust is clipped to and the sound manager.
//
// Every spawner but the particle burst takes its effect from the world's pool and
// shows nothing when the pool gives none (the answer is then false or null); a burst
// is its own object, not made while the frame rate is low (unless forced) nor beyond
// the cap of live bursts, which is logged once as not handled. Nothing of the game
// state depends on the effects. Without a sound manager a one-shot sound goes to the
// world model's sound slot (PlaySound alone then stays silent).
class EffectSpawner {
public:
    // An object the server moved at a stroke: a flash where it left and the warp sound,
    // heard as loud as the nearer of the two places (never below kJumpLeastLevel).
    static constexpr int32_t kJumpSound = 9;
    static constexpr int32_t kJumpLeastLevel = 67;
    static constexpr const char* kJumpSprite = "BlueExplosion";
    static constexpr const char* kParticleSprites[4] = {"Particle0", "Particle1", "Particle2", "Particle3"};

    EffectSpawner(SpaceWorld& world, const WorldPlace& place, const ObjectRoles& roles, const Brisk::Rect& viewRect,
                  SoundManager* sound);
    EffectSpawner(const EffectSpawner&) = delete;
    EffectSpawner& operator=(const EffectSpawner&) = delete;

    bool SpawnEffect(const Brisk::Vector2& position, const Brisk::Vector2& velocity, const std::string& sprite,
                     float startDelay, float drag, float frameDuration, uint8_t flag);
    // At the object (or the given place and velocity); false when no effect was free.
    bool SpawnExplosion(const GObj* object, float startDelay, float velocityFactor, bool withSound,
                        const Brisk::Vector2* position, const Brisk::Vector2* velocity);
    // The single engine puff behind (forward) or ahead of an object: blue or red,
    // steady without jitter, close to the hull.
    struct PuffSpawn {
        bool forward = true;
        bool blue = false;
        bool steady = false;
        bool close = false;
    };
    void SpawnSmallExplosion(const GObj& object, const PuffSpawn& puff);
    void SpawnSmallExplosion(const ObjectMotion& object, const PuffSpawn& puff);
    void SpawnTwinExhaust(const GObj& object, int32_t hullType, bool reverse);
    struct BurstSpawn {
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
        float spread = 0.0f;
        float count = 0.0f;
        int32_t particleIndex = -1;
        float leadTime = 0.0f;
        float drag = 0.013f;
        bool forced = false;
        bool tinted = false;
    };
    // A particle burst of its own (not pooled); null when none was made.
    GFX* SpawnParticleBurst(const BurstSpawn& burst);
    void SpawnHitRingAndSmoke(const GObj& target, const Brisk::Vector2& hitPoint, const Brisk::Vector2& origin,
                              float headingAtHit);
    struct DebrisSpawn {
        int32_t bursts = -1;
        bool explosions = true;
        float timeSpread = 0.25f;
        float particleCount = 75.0f;
        int32_t particleIndex = -1;
        float spread = 950.0f;
        bool tinted = false;
    };
    void SpawnDebrisBursts(const GObj* object, const DebrisSpawn& debris);
    bool SpawnJumpEffect(const Brisk::Vector2& from, const Brisk::Vector2& to);
    // The tint of the tinted bursts.
    void SetHitRingColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // A damaged ship's smoke and damage rings, and a ship's engine exhaust (the single
    // puff or, for kind 1, the twin).
    void SpawnSmokePuffs(const GObj& ship, float size);
    void SpawnExhaust(const ShipExhaust& exhaust);
    // A one-shot sound through the sound manager; nothing without one.
    void PlaySound(int32_t soundId, int32_t volume);
    // A one-shot sound of the fire and the effects: through the sound manager, or,
    // without one, the world model's sound slot.
    void PlayEffectSound(int32_t soundId, int32_t level);
    // A pooled effect at the place and velocity with the sprite and depth, not yet in
    // the world; null when the pool gives none.
    GFX* TakeEffectAt(const Brisk::Vector2& position, const Brisk::Vector2& velocity, const char* sprite, int32_t z);

private:
    SpaceWorld& world_;
    const WorldPlace& place_;
    const ObjectRoles& roles_;
    const Brisk::Rect& viewRect_;
    SoundManager* const sound_;
    std::array<uint8_t, 4> hitRingColor_{255, 255, 255, 255};
    bool burstCapLogged_ = false;
};
