#pragma once

#include "engine/draw/DrawList.h"
#include "space/world/EffectStore.h"
#include "space/world/ObjectRegistry.h"
#include "space/world/OutboxCarrier.h"
#include "space/world/StepContext.h"
#include "space/world/SystemBodyCache.h"
#include "space/world/WorldOutbox.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GObj;
struct CarriedWorldState;
class PlanetSurfaceImages;
class ShotTargetIndex;
struct ObjectRoles;

// The objects of the shown place and what keeps them: the draw list that owns and
// orders them (removal is deferred: a removed object leaves the registry at once and
// is deleted at the list's next update), their registry, the effect pool, the bodies
// of the last systems left, and the player's ship and the star among them. Everything
// that enters or leaves goes through here, so the list, the registry and the cache
// agree. Nothing reports to the user: null objects are ignored, a lookup that finds
// nothing answers null, a ship beyond the 250th other ship is left out (not entered,
// not deleted: its maker still owns it), and an effect that cannot be had is null.
//
// What the objects ask for (effects, blast reports, the end of looping sounds) is
// posted to the world's outbox. A step ticks the objects in the list's order and
// drains the outbox after each one, so what one object asked for is carried out
// before the next one moves; a request posted outside a step is carried out at once.
// The carrier (the session) carries the records out; without one they wait in the
// outbox, where a reader of the world finds them. Removals the world carries out
// itself, with or without a carrier (which then hears of them).
class SpaceWorld : private Brisk::DrawList::AfterEachTick, private OutboxCarrier {
public:
    static constexpr int kMaxShips = 250;

    // The list covers a screen of that size; handed-out effects carry `roles`.
    SpaceWorld(int32_t width, int32_t height, const ObjectRoles* roles);
    virtual ~SpaceWorld();
    SpaceWorld(const SpaceWorld&) = delete;
    SpaceWorld& operator=(const SpaceWorld&) = delete;

    // Enters an object into the list and the registry (the player's ship not for an
    // editor or observer; an active turret on the player's ship gets its grace time).
    void AddObject(GObj* object);
    bool AddEffect(GObj* effect);
    // Takes an object out of the registry now; the list deletes it at its next update.
    void RemoveObject(GObj* object);
    // Takes an object out of the list and the registry without deleting it.
    void DetachObject(GObj* object);
    // Empties the place: pending removals are finished, pooled effects go back, the
    // player's ship and the star are deleted. With a system id the open-space bodies
    // go into that system's cache entry instead (unless it has one already).
    void ClearObjects(std::optional<int32_t> cacheSystemId);
    // An object deleted outside the list: registry, cache and fields let go of it.
    void ForgetObject(const GObj& object);

    // Id 0 answers null; the player ship's id answers the player ship (null or not);
    // else the registry's lookup over this list.
    GObj* FindObjectById(int32_t id, bool inShipSet, bool lowByteOnly);

    void RemoveAsteroidBelts();
    void RemovePlanets();
    void RemoveWarpTunnels();
    // Type -1 is any type; spareType2 keeps objects of type 2; pooled effects go back at once.
    void RemoveObjectsOfType(int32_t type, bool spareType2);
    // A negative id: the star among the objects; else the star cached for that system.
    GObj* FindStar(int32_t systemId);
    GObj* FindObjectByType(int32_t type);
    void SetDeployedDefenseOwner(int32_t team, int32_t ownerId);
    // The server still fires the turrets' shots (it does until it switches the client
    // over for good, and without a client); aliens fire their own either way.
    bool ServerFiresTurrets() const;
    // The pictures the ground defences of the shown planet stand on; null where the
    // owner keeps none (the defences then draw only themselves).
    void SetSurfaceImages(PlanetSurfaceImages* images) { surfaceImages_ = images; }
    PlanetSurfaceImages* SurfaceImages() const { return surfaceImages_; }
    // What the world's objects carry from one session to the next (the record outlives
    // the world); null where nothing is carried (the objects then keep their own).
    void SetCarried(CarriedWorldState* carried) { carried_ = carried; }
    CarriedWorldState* Carried() const { return carried_; }
    // The index of the kind lists built for this fixed step, while the listed objects
    // hold still; null (the owner's usual) makes every shot scan the lists one by one.
    void SetTargetIndex(const ShotTargetIndex* index) { targetIndex_ = index; }
    const ShotTargetIndex* TargetIndex() const { return targetIndex_; }

    void SetPlayerShip(GObj* ship) { playerShip_ = ship; }
    GObj* PlayerShip() const { return playerShip_; }
    // The field itself, for a reader that keeps following it.
    GObj* const& PlayerShipField() const { return playerShip_; }
    void SetPlayerShipId(int32_t id) { playerShipId_ = id; }
    int32_t PlayerShipId() const { return playerShipId_; }
    void SetStarObject(GObj* star) { starObject_ = star; }
    GObj* StarObject() const { return starObject_; }

    // One fixed step of the objects: every object of the list ticks once, the outbox
    // drained after each; then the list finishes its update (re-sorts, deletes).
    void Step(double seconds);
    // The step under way; null outside a step.
    const StepContext* CurrentStep() const { return step_; }
    // An object's request: it waits for the end of the object's tick during a step
    // and is carried out at once outside one.
    void Post(WorldRecord record);
    // Carries out the records waiting, in order; nothing without a carrier.
    void Drain();
    void SetCarrier(OutboxCarrier* carrier) { carrier_ = carrier; }
    WorldOutbox& Outbox() { return outbox_; }
    const WorldOutbox& Outbox() const { return outbox_; }

    // Null once the world is closing.
    Brisk::DrawList* ObjectList() const { return objects_.get(); }
    Brisk::DrawList& Objects() { return *objects_; }
    ObjectRegistry& Registry() { return registry_; }
    const ObjectRegistry& Registry() const { return registry_; }
    EffectStore& Effects() { return effects_; }
    const EffectStore& Effects() const { return effects_; }
    SystemBodyCache& Caches() { return caches_; }
    const SystemBodyCache& Caches() const { return caches_; }

    // The owner's teardown, in two steps around its own lists: first the object list
    // goes (pooled effects come back to the pool), then the pool, the cached bodies
    // and the player's ship. Both run while the owner still answers for the objects.
    void ReleaseObjects();
    void Close();

private:
    void ElementTicked() override { Drain(); }
    // A removal is the world's own (the carrier hears of it once it is carried out);
    // the rest goes to the carrier.
    void CarryOut(const WorldRecord& record) override;

    // The objects of the list that match, collected before any is removed.
    template <typename Match>
    std::vector<GObj*> CollectElements(Match match) const;
    template <typename Match>
    std::vector<GObj*> CollectFixedBodies(Match match) const;

    EffectStore effects_;
    SystemBodyCache caches_;
    ObjectRegistry registry_;
    std::unique_ptr<Brisk::DrawList> objects_;
    GObj* playerShip_ = nullptr;
    int32_t playerShipId_ = -1;
    GObj* starObject_ = nullptr;
    WorldOutbox outbox_;
    OutboxCarrier* carrier_ = nullptr;
    StepContext* step_ = nullptr;
    PlanetSurfaceImages* surfaceImages_ = nullptr;
    const ShotTargetIndex* targetIndex_ = nullptr;
    CarriedWorldState* carried_ = nullptr;
};
