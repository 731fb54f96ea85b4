#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

class ArenaView;
class ClientShip;
class EffectSpawner;
class GObj;
class GPlayerShip;
class PlayerCondition;
class PlayerFlight;
class ShownPlaceSession;
class SoundManager;
class SpaceSpriteSet;
class SpaceWorld;
struct ObjectRoles;
struct ShotLaunch;

// Weapon fire: a fire event (the server's, which the session adapter hands over, or
// the player's own) becomes the guns' shots and beams, the special weapons' shots,
// beams, cloak, afterburner, warp effects, push and fans, or a missile; the status
// slots the sustained weapons keep; the damage a shot does to the player's ship; the
// shots fired on the server's word; the boost the fire keys drive while the ball is
// held; and the looping fire sounds kept per shooter. The player's own fire shows at
// once and is then told to the server; other ships' shots start where the server saw
// them and blend toward where the shooter now is.
//
// The session (ArenaView) owns it and hands it the world, the objects' roles, the
// effect spawners, the player's flight and condition, the shown place (U.N. space),
// the view's rectangle the shots are clipped to, the sound manager and the missiles'
// pictures. The back-reference to the session is for what stays there: the travel
// state and the editor or observer flag (no own weapon effects then) and whether the
// player sees cloaked ships. A fire event for an unknown ship or mount is logged and
// dropped; a special weapon without its shooter, or one whose pooled effect cannot be
// had, ends without effect, sound or request. Without a sound manager the looping
// sounds are not played and the one-shot sounds go to the world model's sound slot;
// without the sprite set a missile flies without a picture.
class WeaponFire {
public:
    // One fire event: a weapon (item code and level) started or stopped on a mount
    // (0, 1, 4 start the first, second and third weapon; 2, 3, 5 stop them) by a
    // shooter, from where and how the event says.
    struct FireEvent {
        int32_t itemCode = 0;
        int32_t level = 0;
        int32_t shooterId = 0;
        int32_t team = 0;
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
        float heading = 0.0f;
        // False for the player's own fire, which the server is told of.
        bool fromServer = true;
        float catchUpTime = 0.0f;
        int32_t mount = 0;
        uint32_t value = 0;
        uint32_t stamp = 0;
    };
    // A missile of hardware kind 1 (nuke), 8 (surface missile) or another; null
    // without a shooter.
    struct MissileLaunch {
        int32_t hardwareKind = 0;
        GObj* shooter = nullptr;
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
        float heading = 0.0f;
        bool catchUp = false;
        float lag = 0.0f;
    };
    // What the session hands its weapon fire besides the world and the player's ship.
    struct Links {
        const ObjectRoles* roles = nullptr;
        // The view's rectangle the shots are clipped to.
        const Brisk::Rect* viewRect = nullptr;
        SoundManager* sound = nullptr;
        SpaceSpriteSet* spaceSprites = nullptr;
    };

    WeaponFire(ArenaView& view, SpaceWorld& world, EffectSpawner& effects, PlayerFlight& flight,
               PlayerCondition& condition, ShownPlaceSession& shownPlace, const Links& links);
    WeaponFire(const WeaponFire&) = delete;
    WeaponFire& operator=(const WeaponFire&) = delete;

    // A ship fires the weapon its mount picks, from where it is now; an unknown ship
    // is ignored, and the player's own only fires while weapon effects show.
    void FireMountedWeapon(int32_t shipId, int32_t mount, uint32_t stamp, bool fromServer, uint32_t extra);
    // Decides what a fire event means and hands it to the gun or the special handler.
    void OnWeaponFired(const FireEvent& event);
    void HandleGunFire(int32_t gunIndex, const FireEvent& event);
    void HandleSpecialWeaponFire(int32_t number, const FireEvent& event);
    GObj* SpawnMissile(const MissileLaunch& launch);
    // Creates, configures and adds one shot an object fired on the server's word.
    void LaunchShot(const ShotLaunch& shot);
    // A shot struck the player's ship: the damage and the sound of its hit class.
    void OnPlayerShotHit(int32_t gunIndex, int32_t ownerId, float stepTime, bool special, int32_t specialNumber,
                         int32_t hitClass);
    // The mount's status slot goes back to 0 at the stamp; other mounts do nothing.
    void ClearWeaponStatus(GObj* ship, int32_t mount, uint32_t stamp);
    // Ends the sustained shots of a shooter's slot, except the one with keepId.
    void ExpireOwnShots(int32_t ownerId, int32_t slot, int32_t keepId);
    // Every shot within 700 of the point is pushed away from it.
    void PushBulletsFrom(const Brisk::Vector2& point);
    // The status slot of a mount: 0 for 0 and 2, 1 for 1 and 3, 2 for 4 and 5; -1
    // for any other.
    static int32_t MountStatusSlot(int32_t mount);
    // The stop mount of a start mount (0 -> 2, 1 -> 3, 4 -> 5); others unchanged.
    static int32_t StopMountOf(int32_t mount);
    // The player's own refused shot: four puffs at the muzzle, at most once per 2 s.
    void ShowWeaponFizzle();
    // The boost the fire keys drive while the ball is held, with its looping sound.
    void SetPlayerBoost(GPlayerShip& ship, bool on);
    // Weapon effects show while the ship is not travelling and the camera is neither
    // the editor's nor the observer's.
    bool CanShowWeaponEffects() const;
    // Stops and forgets every looping sound played for an object id, or all of them.
    void StopLoopSounds(int32_t objectId);
    void StopAllLoopSounds();

private:
    // The handler's common preparation: speed and lifetime with the shooter's
    // modules, whether the player fires it, and the origin and motion it starts from.
    struct FirePrep {
        GObj* shooter = nullptr;
        int32_t statusSlot = 0;
        float speed = 0.0f;
        float lifetime = 0.0f;
        float bulletFactor = 1.0f;
        float beamFactor = 1.0f;
        bool own = false;
        bool stop = false;
        // Where the shot starts and how it moves: the shooter's muzzle for the player's
        // own, the message's values for another ship's.
        Brisk::Vector2 origin;
        Brisk::Vector2 velocity;
        float heading = 0.0f;
        // Where the shooter says the shot is now, for the chained copy.
        Brisk::Vector2 muzzle;
        Brisk::Vector2 shooterVelocity;
        float shooterHeading = 0.0f;
        uint32_t startMs = 0;
    };
    bool PrepareFire(const FireEvent& event, bool special, int32_t number, FirePrep& prep);
    void FinishOwnFire(const FireEvent& event, int32_t mount);
    void PlayFireSound(int32_t soundId, bool looped, int32_t level, int32_t itemCode, GObj* shooter);
    // A status code of a ship set at a server stamp (a remote ship keeps the stamp).
    static void SetShipStatusCode(GObj& ship, int32_t index, int32_t code, uint32_t stamp);
    static ClientShip* ShipRecord();

    ArenaView& view_;
    SpaceWorld& world_;
    EffectSpawner& effects_;
    PlayerFlight& flight_;
    PlayerCondition& condition_;
    ShownPlaceSession& shownPlace_;
    const ObjectRoles* const roles_;
    const Brisk::Rect* const viewRect_;
    SoundManager* const sound_;
    SpaceSpriteSet* const spaceSprites_;
    int64_t lastFizzleTime_ = 0;
    // The looping fire sounds, each kept for its shooter until StopLoopSounds.
    struct LoopSound {
        int handle = -1;
        int32_t ownerId = 0;
    };
    std::vector<LoopSound> loopSounds_;
};
