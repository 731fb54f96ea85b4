#pragma once

#include "engine/core/Geometry.h"
#include "net/MovementReport.h"
#include "space/ControlSnapshot.h"
#include "space/ObjectSession.h"
#include "space/ShipControls.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ClientOptions;
class GCamera;
class GFX;
class StarFieldBackground;

namespace Brisk {
class DrawList;
class SpriteRegistry;
class StretchSprite;
}  // namespace Brisk

// The in-space session: the one object that exists while the player is in the game
// world and holds that world. It owns the draw list of the world's objects and the
// one of the heads-up display, keeps every space object of the current location in
// an id map and in four kind sets (ships, shots, fixed bodies, targets), holds the
// player's ship, the star-field background, a pool of 1024 ready-made effects that
// play takes and returns without allocating, and the bodies of the last five
// open-space systems visited so that returning there re-uses them.
//
// Objects are deleted only through the object draw list: removing one marks it and
// queues it, and the list deletes it at its next update. An object deleted any other
// way is forgotten by the registry as it goes, so no lookup answers a dead object.
// The session installs itself as the objects' ObjectSession for its lifetime. Its
// owner hands it its collaborators and, each tick, the sampled input; it takes back
// the control records the session wrote to the outbox and sends them. Nothing
// here reports to the user: null objects are ignored, a lookup that finds nothing
// answers null, a ship beyond the 250 limit is left out, and an effect that cannot
// be had (pool empty, too many particles, low frame rate) is answered with null and
// the caller shows none. The session's later duties (fixed step,
// surface, gravity, sounds and shots) are logged as not handled while they are not
// part of it, and answered as if no session were installed.
class ArenaView : public ObjectSession {
public:
    static constexpr int kEffectPoolSize = 1024;
    static constexpr int kMaxShips = 250;
    static constexpr int kMaxParticles = 400;
    static constexpr size_t kSystemCacheLimit = 5;
    static constexpr float kStartEnergy = 1000.72f;
    static constexpr double kSystemRadiusSquared = 25000000.0;
    static constexpr int kPanelWidth = 840;
    static constexpr int kPanelHeight = 576;
    static constexpr const char* kEnterModeHaloSprite = "EnterModeHalo";

    // The objects kept for one star system left in open space.
    struct SystemCache {
        int32_t systemId = -1;
        std::vector<GObj*> objects;
    };

    // What the owner hands the session; each may be null (a session in a test).
    struct Collaborators {
        // The options record: the panel's place, and the zoom level, which is kept
        // there for the next session. Without it the panel starts at the corner and
        // the camera at the closest zoom.
        ClientOptions* options = nullptr;
        // The window list the HUD's list is linked under.
        Brisk::DrawList* windowList = nullptr;
        // The named skins (the Enter Mode halo).
        const Brisk::SpriteRegistry* sprites = nullptr;
        // Where the control records go for the owner to send, oldest first; without
        // one a record is logged as not handled and the send budget is spent all the
        // same, as with a connection that drops the message.
        std::vector<MovementReport>* controlOutbox = nullptr;
    };

    ArenaView(const Brisk::Rect& view, const Collaborators& collaborators);
    ~ArenaView() override;
    ArenaView(const ArenaView&) = delete;
    ArenaView& operator=(const ArenaView&) = delete;

    // --- the object registry
    // Enters an object into the arena: id map, draw list and kind sets.
    void AddObject(GObj* object);
    bool AddEffect(GObj* effect);
    // Takes an object out of the arena; the draw list deletes it at its next update.
    void RemoveObject(GObj* object);
    // Takes an object out of the draw list and the registry without deleting it.
    void DetachObject(GObj* object);
    // Empties the location; with keepInCache the bodies of an open-space system go
    // into the system cache instead of being deleted.
    void ClearObjects(bool keepInCache);

    void ListShip(GObj* object);
    void ListBullet(GObj* object);
    void ListFixedBody(GObj* object);
    void ListTarget(GObj* object);
    void UnlistShip(GObj* object);
    void UnlistBullet(GObj* object);
    void UnlistFixedBody(GObj* object);
    void UnlistTarget(GObj* object);

    // id 0 answers null; the player ship's id answers the player ship (null or not);
    // with lowByteOnly only the low 8 bits of the ids are compared.
    GObj* FindObjectById(int32_t id, bool inShipSet, bool lowByteOnly);
    void SetLastFound(GObj* object);
    int32_t GetShipCount() const { return static_cast<int32_t>(shipSet_.size()); }

    // --- the effect pool
    GFX* TakePooledEffect();
    void ReturnPooledEffect(GFX& effect) override;
    // Particles of live particle bursts; no pooled effect is handed out above 400.
    void AddParticles(int32_t count) override { particleCount_ += count; }
    int32_t GetParticleCount() const { return particleCount_; }

    // --- the system cache, newest first
    SystemCache* FindSystemCache(int32_t systemId);
    void DeleteSystemCache(std::list<SystemCache>::iterator entry);
    void DropSystemCache(int32_t systemId);
    void DropOldestSystemCache();
    void DeleteAllSystemCaches();
    bool IsSystemCacheFull() const { return systemCaches_.size() > kSystemCacheLimit; }
    void ForgetCachedObject(GObj* object);
    const std::list<SystemCache>& SystemCaches() const { return systemCaches_; }

    // --- removal and finders by kind
    void RemoveAsteroidBelts();
    void RemovePlanets();
    void RemoveWarpTunnels();
    // Type -1 is any type; spareType2 keeps objects of type 2.
    void RemoveObjectsOfType(int32_t type, bool spareType2);
    // A negative id: the star among the objects; else the star cached for that system.
    GObj* FindStar(int32_t systemId);
    GObj* FindObjectByType(int32_t type);
    void SetDeployedDefenseOwner(int32_t team, int32_t ownerId);

    // --- state kept by the location handlers
    void SetPlayerShip(GObj* ship) { playerShip_ = ship; }
    GObj* GetPlayerShip() const { return playerShip_; }
    void SetPlayerShipId(int32_t id) { playerShipId_ = id; }
    int32_t GetPlayerShipId() const { return playerShipId_; }
    void SetStarObject(GObj* star) { starObject_ = star; }
    GObj* GetStarObject() const { return starObject_; }
    // The shown system; the record may be null while the galaxy model lacks it.
    void SetShownSystem(int32_t systemId, const ClientStarSystem* system);
    int32_t GetStarSystemId() const { return starSystemId_; }
    void SetLocationKind(int32_t kind) { locationKind_ = kind; }
    int32_t GetLocationKind() const { return locationKind_; }
    void SetOnSurface(bool on) { onSurface_ = on ? 1 : 0; }
    void SetDockedScreenUp(bool up) { dockedScreenUp_ = up ? 1 : 0; }
    void SetTravelState(int32_t state) { travelState_ = state; }

    Brisk::DrawList& GetObjectDrawList() { return *objectDrawList_; }
    Brisk::DrawList& GetHudDrawList() { return *hudDrawList_; }
    StarFieldBackground& GetStarField() { return *starField_; }
    Brisk::StretchSprite& GetEnterModeHalo() { return *enterModeHalo_; }
    const Brisk::Rect& GetScreenRect() const { return screenRect_; }
    const Brisk::Rect& GetPanelRect() const { return panelRect_; }
    const Brisk::Rect& GetFieldRect() const { return fieldRect_; }
    float GetEnergy() const { return energy_; }
    int32_t GetZoomLevel() const { return zoomLevel_; }
    size_t GetIdMapSize() const { return idMap_.size(); }
    bool IsInBulletSet(GObj* object) const { return bulletSet_.count(object) != 0; }
    bool IsInFixedBodySet(GObj* object) const { return fixedBodySet_.count(object) != 0; }
    bool IsInTargetSet(GObj* object) const { return targetSet_.count(object) != 0; }
    bool IsInShipSet(GObj* object) const { return shipSet_.count(object) != 0; }
    size_t GetFreeEffectCount() const { return freeEffects_.size(); }

    // --- the camera (ArenaViewCamera.cpp)
    // Makes the camera at the screen size, at the zoom level kept in the options.
    void CreateCamera();
    void SetCamera(std::unique_ptr<GCamera> camera);
    GCamera* GetCamera() const { return camera_.get(); }
    // The zoom of the current level; 1.0 while no level is set (before the camera).
    float GetZoom() const;
    // Clamped to the table; ignored while a docked screen is up. The level is kept
    // in the options record so that the next session starts with it.
    void SetZoomLevel(int32_t level);
    // Centres the camera for the next frame on the player's ship (or, for an
    // observer, on the object the ship rides on); nothing without ship or camera.
    void CenterCamera();
    // The world point under a screen pixel; the ship's position without a camera,
    // the origin without a ship.
    Brisk::Vector2 ScreenToWorld(int32_t screenX, int32_t screenY) const;

    // --- the control state (ArenaViewControls.cpp)
    static constexpr double kSendCost = 1.0 / 12.0;
    static constexpr double kSendBudgetLimit = 2.0;
    static constexpr double kActiveHeartbeat = 0.25;
    static constexpr double kIdleHeartbeat = 2.0;
    ShipControls& GetControls() { return controls_; }
    const ShipControls& GetLastSentControls() const { return lastSentControls_; }
    double GetSendBudget() const { return sendBudget_; }
    // Key actions of the key map that fly the ship.
    enum ControlAction : int32_t {
        kActionSlot1 = 0,
        kActionSlot2 = 1,
        kActionSlot3 = 2,
        kActionThrust = 3,
        kActionTurnLeft = 4,
        kActionTurnRight = 5,
        kActionReverse = 6,
        kActionTurbo = 7,
    };
    // Refills the control record from the held keys (and, for an editor or observer,
    // from the pointer at the window's edges) and sends it when it changed, unless
    // the autopilot flies; a steering key takes the ship back from the autopilot.
    void SampleControls(const ControlSnapshot& input);
    // Spends one send of the budget and puts the state into the owner's outbox.
    void SendControlState();
    // Sends when the movement flags changed since the last send and the budget is
    // not overspent.
    void SendControlsIfChanged();
    // Refills the budget by the elapsed time and sends at the heartbeat: four times
    // a second for an active player, every two seconds otherwise.
    void SendControlHeartbeat(double dt);
    // The next heartbeat sends at once, for an active player.
    void OnBoostChanged();
    void SetEnterMode(bool on);
    // Never on while entering is blocked or during a duel.
    bool IsEnterModeOn() const;
    void SetEnterBlocked(bool blocked) { enterBlocked_ = blocked; }
    void SetDueling(bool dueling) { dueling_ = dueling; }
    // No docked screen and no spectator view.
    bool IsActivePlayer() const;
    uint8_t GetSentControlBits() const;
    uint8_t GetShipStateBits() const;

    // --- ObjectSession
    void RemoveObject(GObj& object) override { RemoveObject(&object); }
    void ForgetObject(const GObj& object) override;
    bool IsOnSurface() const override;
    float SurfaceCoefficient(int32_t objectType) const override;
    const ClientPlanet* CurrentPlanet() const override { return surfacePlanet_; }
    const ClientStarSystem* ShownStarSystem() const override { return starSystem_; }
    Brisk::Vector2 GravityAt(float x, float y, float range) const override;
    float StarRadius() const override { return starRadius_; }
    float SolarIntensity(float distance, float starSize, int starType) const override;
    bool IsInWarp() const override { return travelState_ >= 3 && travelState_ <= 5; }
    bool IsWarpEngaged() const override { return (travelState_ >= 1 && travelState_ <= 3) || travelState_ == 5; }
    bool EngagementTimersApply() const override;
    bool IsFreeLocation(const Brisk::Vector2& point, float radius, const GObj* self, bool strict) const override;
    Brisk::Rect ViewRect() const override;
    void StopLoopSounds(int32_t objectId) override;
    GObj* PlayerShip() const override { return playerShip_; }
    bool PlayerSeesCloaked() const override;
    void LaunchShot(const ShotLaunch& shot) override;

private:
    // The fixed-body predicate's flag: bodies include turrets on a shown surface.
    bool FixedBodyFlag() const { return onSurface_ != 0 && dockedScreenUp_ == 0; }
    // Takes an object out of the id map and the kind sets.
    void Unregister(GObj* object);
    // The objects of the draw list that match, collected before any is removed.
    template <typename Match>
    std::vector<GObj*> CollectElements(Match match) const;
    // The fixed bodies that match, collected before any is removed.
    template <typename Match>
    std::vector<GObj*> CollectFixedBodies(Match match) const;
    // Writes once per session that a duty of a later stage was asked for.
    void NoteNotHandled(const char* call) const;

    Brisk::Rect viewRect_;
    Collaborators collaborators_;
    Brisk::Rect screenRect_;
    Brisk::Rect panelRect_;
    std::unique_ptr<Brisk::DrawList> objectDrawList_;
    std::unique_ptr<Brisk::DrawList> hudDrawList_;
    Brisk::Rect fieldRect_;
    const ClientStarSystem* starSystem_ = nullptr;
    int32_t starSystemId_ = -1;
    const ClientPlanet* surfacePlanet_ = nullptr;
    int32_t locationKind_ = 8;
    std::unique_ptr<StarFieldBackground> starField_;
    int32_t zoomLevel_ = -1;
    std::unique_ptr<GCamera> camera_;
    ShipControls controls_;
    ShipControls lastSentControls_;
    double controlSendTimer_ = 0.0;
    double sendBudget_ = kSendBudgetLimit;
    bool enterBlocked_ = false;
    bool dueling_ = false;
    GObj* starObject_ = nullptr;
    GObj* playerShip_ = nullptr;
    int32_t playerShipId_ = -1;
    GObj* lastFound_ = nullptr;
    int32_t lastFoundId_ = 0;
    float energy_ = 0.0f;
    float maxEnergy_ = kStartEnergy;
    int32_t travelState_ = 0;
    float starRadius_ = 100.0f;
    uint8_t dockedScreenUp_ = 0;
    uint8_t onSurface_ = 0;
    int64_t unixCreated_ = 0;
    int32_t particleCount_ = 0;
    std::unique_ptr<Brisk::StretchSprite> enterModeHalo_;
    std::map<GObj*, uint8_t> shipSet_;
    std::set<GObj*> bulletSet_;
    std::set<GObj*> fixedBodySet_;
    std::set<GObj*> targetSet_;
    std::map<int32_t, GObj*> idMap_;
    std::list<SystemCache> systemCaches_;
    std::array<std::unique_ptr<GFX>, kEffectPoolSize> effectPool_;
    std::list<int32_t> freeEffects_;
    mutable std::set<std::string> notHandledLogged_;
};
