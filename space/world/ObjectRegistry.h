#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

class GObj;

namespace Brisk {
class DrawList;
}

// The kind lists that shots, beams, missiles and defences scan.
enum class ShotList { Ships, FixedBodies, Targets, Bullets };

// The world's index of its objects: an id map, the four kind sets the weapons and
// the places walk (ships, shots, fixed bodies, targets) and a one-entry cache of the
// last object found. It holds pointers and owns nothing: the world's draw list owns
// the objects, and every way an object leaves (removal, detaching, a deletion outside
// the list) takes it out here first, so no lookup answers a dead object. Nothing
// fails: a lookup that finds nothing answers null and empties the cache.
class ObjectRegistry {
public:
    // Whether ground turrets count as fixed bodies: on a surface not hidden by a
    // docked screen. An object is listed and unlisted by the same answer.
    void SetSurfaceBodies(bool on) { surfaceBodies_ = on; }
    bool SurfaceBodies() const { return surfaceBodies_; }

    // Enters an object into the id map and the kind sets its kind belongs to.
    void Enter(GObj* object);
    // Takes it out of the id map and the kind sets (a ship also leaves the spectated list).
    void Leave(GObj* object);
    // An object deleted outside the list: every entry pointing at it goes, nothing else.
    void Forget(const GObj& object);
    // Empties the map, the sets and the cache.
    void Clear();

    void ListShip(GObj* object);
    void ListBullet(GObj* object);
    void ListFixedBody(GObj* object);
    void ListTarget(GObj* object);
    void UnlistShip(GObj* object);
    void UnlistBullet(GObj* object);
    void UnlistFixedBody(GObj* object);
    void UnlistTarget(GObj* object);

    // The cache first, then the id map, then a scan of the ship set (inShipSet) or of
    // the list's elements, passing over what is removed or pending deletion; with
    // lowByteOnly the low 8 bits of the ids are compared, and only a full id found by
    // the scan enters the map. Id 0 is never looked up here.
    GObj* Find(int32_t id, bool inShipSet, bool lowByteOnly, const Brisk::DrawList* list);
    void SetLastFound(GObj* object);
    // A removed object or its id leaves the cache.
    void DropLastFound(const GObj& object);

    int32_t ShipCount() const { return static_cast<int32_t>(ships_.size()); }
    size_t IdMapSize() const { return idMap_.size(); }
    bool IsListedId(int32_t id) const { return idMap_.count(id) != 0; }
    bool IsInShipSet(GObj* object) const { return ships_.count(object) != 0; }
    bool IsInBulletSet(GObj* object) const { return bullets_.count(object) != 0; }
    bool IsInFixedBodySet(GObj* object) const { return fixedBodies_.count(object) != 0; }
    bool IsInTargetSet(GObj* object) const { return targets_.count(object) != 0; }
    // Visits the objects of a kind list in the list's order until `visit` answers false.
    void ForEachListed(ShotList list, const std::function<bool(GObj&)>& visit) const;
    // The sets, for the walks over them; the ship set's value is 1 for the player's ship.
    const std::map<GObj*, uint8_t>& Ships() const { return ships_; }
    const std::set<GObj*>& Bullets() const { return bullets_; }
    const std::set<GObj*>& FixedBodies() const { return fixedBodies_; }
    const std::set<GObj*>& Targets() const { return targets_; }

private:
    bool surfaceBodies_ = false;
    std::map<GObj*, uint8_t> ships_;
    std::set<GObj*> bullets_;
    std::set<GObj*> fixedBodies_;
    std::set<GObj*> targets_;
    std::map<int32_t, GObj*> idMap_;
    GObj* lastFound_ = nullptr;
    int32_t lastFoundId_ = 0;
};
