// The session's object registry: adding, removing and detaching objects, the lookup
// by id, clearing a location with its system cache, and removal and finders by kind.
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListElement.h"
#include "game/galaxy/LocationId.h"
#include "space/ArenaClient.h"
#include "space/GCachedObj.h"
#include "space/GFX.h"

namespace {

// Keeps the session's objects findable and decides who deletes them. AddObject enters an object in
// the draw list, the id map and the sets for its kinds, and RemoveObject and DetachObject take it
// out again through Unregister. On leaving a location ClearObjects deletes what is left, but can
// hand a star system's bodies to a cache entry, which marks them registered and deletes them when
// it is dropped. FindObjectById reads the same tables and remembers its last result, so a removal
// has to clear that too.
constexpr int32_t kSparedType = 2;
constexpr float kTurretOverlapGrace = 4.0f;

void ForgetSpectated(int32_t objectId)
{
    if (ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get())
        client->ForgetSpectated(objectId);
    else
        Brisk::LogNotHandled("ArenaClient", "ForgetSpectated");
}

// Registered means that a system cache holds the body and will delete it. Callers use this to
// leave such a body alone or to strike it off the cache first.
GCachedObj* AsRegisteredBody(GObj* object)
{
    auto* body = object->IsCachedObj() ? dynamic_cast<GCachedObj*>(object) : nullptr;
    return body && body->IsRegistered() ? body : nullptr;
}

// The effect's own element pointer when it is one of a session's pooled effects.
GFX* AsPooledEffect(Brisk::DrawListElement* element)
{
    auto* effect = element->IsEffect() ? dynamic_cast<GFX*>(element) : nullptr;
    return effect && effect->IsPooled() ? effect : nullptr;
}

}  // namespace

// Gives no sign of refusal: a removed object, the player's ship for an editor or observer, and a
// ship beyond the limit are turned away silently. Their draw list pointer is set all the same, and
// the caller still holds the object.
void ArenaView::AddObject(GObj* object)
{
    if (object == nullptr || !objectDrawList_)
        return;
    object->SetDrawList(objectDrawList_.get());
    if (object->IsRemoved())
        return;
    // The limit counts every listed ship but is tested only for the others, so the player's own
    // ship gets in even when the set is full.
    if (object->IsShip()) {
        if (object->IsPlayerShip()) {
            const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
            if (client && client->IsEditorOrObserver())
                return;
        } else if (shipSet_.size() >= static_cast<size_t>(kMaxShips)) {
            return;
        }
    }
    // A turret appearing on top of the player's ship gets a grace time. With radii 20 and 15 the
    // reach is 36, so at a distance of 30 the grace is set and at 36 it is not.
    if (IsActiveTurret(object) && playerShip_ != nullptr) {
        const float d = (object->GetPosition() - playerShip_->GetPosition()).Length();
        const float r = object->GetRadius() + playerShip_->GetRadius() + 1.0f;
        if (r > d)
            object->SetOverlapGraceTime(kTurretOverlapGrace);
    }
    idMap_[object->GetId()] = object;
    objectDrawList_->Add(object, false);
    if (object->IsShip())
        ListShip(object);
    if (object->IsBullet())
        ListBullet(object);
    if (object->IsFixedBody(FixedBodyFlag()))
        ListFixedBody(object);
    if (object->IsTargetable())
        ListTarget(object);
}

bool ArenaView::AddEffect(GObj* effect)
{
    AddObject(effect);
    return true;
}

// Does not delete the object itself: the draw list queues it for a later flush. The fields that
// point at it are emptied before that, so none is left pointing at a deleted object.
void ArenaView::RemoveObject(GObj* object)
{
    if (object == nullptr)
        return;
    object->SetActive(false);
    object->SetRemoved(true);
    if (object == playerShip_)
        playerShip_ = nullptr;
    if (object == starObject_)
        starObject_ = nullptr;
    // Compared by pointer and by id, so the remembered result cannot go on answering for this id.
    if (object == lastFound_ || object->GetId() == lastFoundId_)
        SetLastFound(nullptr);
    // The cache would otherwise keep the pointer and delete the body a second time.
    if (AsRegisteredBody(object))
        ForgetCachedObject(object);
    if (objectDrawList_)
        objectDrawList_->Remove(object);
    Unregister(object);
}

// Takes the object out without marking it removed, so AddObject will accept it again later.
void ArenaView::DetachObject(GObj* object)
{
    if (object == nullptr)
        return;
    if (objectDrawList_)
        objectDrawList_->Detach(object);
    Unregister(object);
}

// Asks the same questions about kind as AddObject. The answers must not change while an object is
// listed, or its pointer would stay behind in a set.
void ArenaView::Unregister(GObj* object)
{
    auto found = idMap_.find(object->GetId());
    if (found != idMap_.end())
        idMap_.erase(found);
    if (object->IsShip())
        UnlistShip(object);
    if (object->IsBullet())
        UnlistBullet(object);
    if (object->IsFixedBody(FixedBodyFlag()))
        UnlistFixedBody(object);
    if (object->IsTargetable())
        UnlistTarget(object);
}

void ArenaView::ListShip(GObj* object)
{
    // The value 1 marks the player's own ship.
    shipSet_[object] = object->IsPlayerShip() ? 1 : 0;
}

void ArenaView::ListBullet(GObj* object)
{
    bulletSet_.insert(object);
}

void ArenaView::ListFixedBody(GObj* object)
{
    fixedBodySet_.insert(object);
}

void ArenaView::ListTarget(GObj* object)
{
    targetSet_.insert(object);
}

// The spectated entry is forgotten only for a ship that was really listed, so a second call for
// the same ship does nothing.
void ArenaView::UnlistShip(GObj* object)
{
    auto found = shipSet_.find(object);
    if (found == shipSet_.end())
        return;
    shipSet_.erase(found);
    ForgetSpectated(object->GetId());
}

void ArenaView::UnlistBullet(GObj* object)
{
    bulletSet_.erase(object);
}

void ArenaView::UnlistFixedBody(GObj* object)
{
    fixedBodySet_.erase(object);
}

void ArenaView::UnlistTarget(GObj* object)
{
    targetSet_.erase(object);
}

// A removed object is never remembered. Null puts the id back to 0, which FindObjectById refuses
// before it gets as far as comparing.
void ArenaView::SetLastFound(GObj* object)
{
    if (object != nullptr && object->IsRemoved())
        object = nullptr;
    lastFound_ = object;
    lastFoundId_ = object ? object->GetId() : 0;
}

// Tries the quick answers first: the player's ship, the last result, then the id map. Only the
// walk after them looks at inShipSet and lowByteOnly. The player's id is answered with playerShip_
// even when that is null, without a search.
GObj* ArenaView::FindObjectById(int32_t id, bool inShipSet, bool lowByteOnly)
{
    if (id == 0)
        return nullptr;
    if (id == playerShipId_)
        return playerShip_;
    if (id == lastFoundId_ && lastFound_ != nullptr)
        return lastFound_;
    if (auto found = idMap_.find(id); found != idMap_.end()) {
        SetLastFound(found->second);
        return found->second;
    }
    // With lowByteOnly an object with id 300 matches 44, because 300 & 0xFF is 44. The id asked
    // for is not masked, so only values from 1 to 255 can match this way.
    auto matches = [id, lowByteOnly](const GObj* object) {
        if (object->IsRemoved())
            return false;
        return lowByteOnly ? (object->GetId() & 0xFF) == id : object->GetId() == id;
    };
    GObj* match = nullptr;
    if (inShipSet) {
        for (const auto& [object, isPlayer] : shipSet_) {
            if (!object->IsPendingDelete() && matches(object)) {
                match = object;
                break;
            }
        }
    } else if (objectDrawList_) {
        for (Brisk::DrawListElement* element : objectDrawList_->Elements()) {
            if (element->IsPendingDelete())
                continue;
            auto* object = dynamic_cast<GObj*>(element);
            if (object != nullptr && matches(object)) {
                match = object;
                break;
            }
        }
    }
    if (match == nullptr) {
        SetLastFound(nullptr);
        return nullptr;
    }
    // A low byte match is not stored, because the map is keyed by full ids and the object's own id
    // may be another one.
    if (!lowByteOnly)
        idMap_[id] = match;
    SetLastFound(match);
    return match;
}

// Each element takes one of four ways: a pooled effect is given back, a system body moves to the
// new cache entry, a body held by an older entry is left alone, and the rest is deleted.
void ArenaView::ClearObjects(bool keepInCache)
{
    SystemCache* newEntry = nullptr;
    // A system that already has an entry gets no second one. Its bodies are still registered and
    // are skipped in the loop below.
    if (locationKind_ == 0 && starSystem_ != nullptr && keepInCache && FindSystemCache(starSystemId_) == nullptr) {
        // New entries go in at the front, so the last entry is the oldest and is the one dropped
        // when the limit is passed.
        systemCaches_.push_front(SystemCache{starSystemId_, {}});
        newEntry = &systemCaches_.front();
    }
    if (objectDrawList_) {
        // Objects removed earlier are finished first, each once: the queues are
        // forgotten below, and an object left in them would never be deleted.
        while (objectDrawList_->PendingDeleteCount() > 0)
            objectDrawList_->FlushDeletes();
        for (Brisk::DrawListElement* element : objectDrawList_->Elements()) {
            if (GFX* effect = AsPooledEffect(element)) {
                effect->RemoveEffect();
                continue;
            }
            auto* object = dynamic_cast<GObj*>(element);
            if (newEntry != nullptr && object != nullptr && object->IsCachedObj()) {
                if (auto* body = dynamic_cast<GCachedObj*>(object)) {
                    newEntry->objects.push_back(object);
                    // From now on the cache answers for the body, and the check on the star at the
                    // end leaves a cached star alive.
                    body->SetRegistered(true);
                    continue;
                }
            }
            // A body still registered belongs to the cache that holds it. Deleting
            // the player ship or the star here empties its field (ForgetObject), so
            // neither is deleted twice below.
            if (object && AsRegisteredBody(object))
                continue;
            // Watchers are told while the element still exists.
            Brisk::DrawList::NotifyRemoveWatchers(element);
            delete element;
        }
        objectDrawList_->ClearQueues();
    }
    // A system left before its bodies were built leaves no entry: an empty one would
    // be taken for its bodies on return, and nothing would be built there.
    if (newEntry != nullptr && newEntry->objects.empty())
        systemCaches_.pop_front();
    else if (newEntry != nullptr && systemCaches_.size() > kSystemCacheLimit)
        DeleteSystemCache(std::prev(systemCaches_.end()));
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    bodiesSystemId_ = -1;
    idMap_.clear();
    shipSet_.clear();
    bulletSet_.clear();
    fixedBodySet_.clear();
    targetSet_.clear();
    if (ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get())
        client->ClearSpectated();
    else
        Brisk::LogNotHandled("ArenaClient", "ClearSpectated");

    // The field is emptied before the delete, so nothing reached from the destructor can meet a
    // star that is half gone.
    GObj* star = starObject_;
    starObject_ = nullptr;
    if (star != nullptr && AsRegisteredBody(star) == nullptr)
        delete star;
    // Still set here when the ship was never listed, as for an editor or observer. Otherwise it is
    // null, and deleting null does nothing.
    GObj* ship = playerShip_;
    playerShip_ = nullptr;
    delete ship;
    SetLastFound(nullptr);
}

ArenaView::SystemCache* ArenaView::FindSystemCache(int32_t systemId)
{
    for (SystemCache& entry : systemCaches_) {
        if (entry.systemId == systemId)
            return &entry;
    }
    return nullptr;
}

void ArenaView::DeleteSystemCache(std::list<SystemCache>::iterator entry)
{
    // Take the list first: each deletion reaches ForgetObject, never this entry.
    std::vector<GObj*> objects = std::move(entry->objects);
    systemCaches_.erase(entry);
    for (GObj* object : objects)
        delete object;
}

void ArenaView::DropSystemCache(int32_t systemId)
{
    for (auto entry = systemCaches_.begin(); entry != systemCaches_.end(); ++entry) {
        if (entry->systemId == systemId) {
            // Deleting the entry makes the iterator invalid, so the loop has to be left at once.
            DeleteSystemCache(entry);
            return;
        }
    }
}

void ArenaView::DropOldestSystemCache()
{
    if (!systemCaches_.empty())
        DeleteSystemCache(std::prev(systemCaches_.end()));
}

void ArenaView::DeleteAllSystemCaches()
{
    while (!systemCaches_.empty())
        DropOldestSystemCache();
}

// The cache is found through the object's location, so that must still name the system it was
// cached under. If that system has no entry, the registered flag stays as it is.
void ArenaView::ForgetCachedObject(GObj* object)
{
    int system = -1, planet = -1, moon = -1;
    SplitLocation(static_cast<int>(object->GetLocation()), system, planet, moon);
    SystemCache* entry = FindSystemCache(system);
    if (entry == nullptr)
        return;
    std::erase(entry->objects, object);
    if (auto* body = dynamic_cast<GCachedObj*>(object))
        body->SetRegistered(false);
}

// The matches are copied into a vector of their own, so a caller can remove them one by one
// without changing the draw list while it is being walked.
template <typename Match>
std::vector<GObj*> ArenaView::CollectElements(Match match) const
{
    std::vector<GObj*> found;
    if (!objectDrawList_)
        return found;
    for (Brisk::DrawListElement* element : objectDrawList_->Elements()) {
        auto* object = dynamic_cast<GObj*>(element);
        if (object != nullptr && match(object))
            found.push_back(object);
    }
    return found;
}

// Copied for the same reason: RemoveObject erases from fixedBodySet_, which would break a loop
// running over the set itself.
template <typename Match>
std::vector<GObj*> ArenaView::CollectFixedBodies(Match match) const
{
    std::vector<GObj*> found;
    for (GObj* object : fixedBodySet_) {
        if (match(object))
            found.push_back(object);
    }
    return found;
}

void ArenaView::RemoveAsteroidBelts()
{
    for (GObj* belt : CollectElements([](const GObj* o) { return o->IsAsteroidBelt(); }))
        RemoveObject(belt);
}

void ArenaView::RemovePlanets()
{
    for (GObj* planet : CollectFixedBodies([](const GObj* o) { return o->IsPlanet(); }))
        RemoveObject(planet);
}

void ArenaView::RemoveWarpTunnels()
{
    for (GObj* tunnel : CollectFixedBodies([](const GObj* o) { return o->IsWarpTunnel(); }))
        RemoveObject(tunnel);
}

void ArenaView::RemoveObjectsOfType(int32_t type, bool spareType2)
{
    // Type -1 stands for all types. With spareType2 set, -1 clears everything except type 2, and
    // asking for type 2 itself removes nothing.
    auto matches = [type, spareType2](const GObj* o) {
        const int32_t own = o->GetObjectType();
        if (spareType2 && own == kSparedType)
            return false;
        return type == -1 || own == type;
    };
    for (GObj* object : CollectElements(matches)) {
        // A pooled effect goes back through RemoveEffect and is only detached, since RemoveObject
        // would queue it for deletion.
        if (GFX* effect = AsPooledEffect(object)) {
            Unregister(object);
            objectDrawList_->Detach(object);
            effect->RemoveEffect();
        } else {
            RemoveObject(object);
        }
    }
}

// A negative id looks among the objects of the current location. Any other id looks only in that
// system's cache entry, so a system that has none gives null even while the player is in it.
GObj* ArenaView::FindStar(int32_t systemId)
{
    if (systemId < 0) {
        std::vector<GObj*> stars = CollectElements([](const GObj* o) { return o->IsStar(); });
        return stars.empty() ? nullptr : stars.front();
    }
    const SystemCache* entry = FindSystemCache(systemId);
    if (entry == nullptr)
        return nullptr;
    for (GObj* object : entry->objects) {
        if (object->IsStar())
            return object;
    }
    return nullptr;
}

// When several objects share the type, the first in draw list order is returned.
GObj* ArenaView::FindObjectByType(int32_t type)
{
    std::vector<GObj*> found = CollectElements([type](const GObj* o) { return o->GetObjectType() == type; });
    return found.empty() ? nullptr : found.front();
}

// Applies to all deployed defences in the draw list at once, whoever owned them before.
void ArenaView::SetDeployedDefenseOwner(int32_t team, int32_t ownerId)
{
    for (GObj* object : CollectElements([](const GObj* o) { return o->IsDeployedDefense(); })) {
        object->SetTeam(team);
        object->SetOwnerId(ownerId);
    }
}
