/*
 * Brings objects into the world and takes them out again, keeping the draw list, the registry, the
 * effect pool, the body caches and the outbox in agreement. An object enters through AddObject and
 * leaves by removal, by detaching or by being forgotten when it is deleted elsewhere. Requests
 * posted during a step wait in the outbox, while those posted outside one are carried out at once.
 * ClearObjects empties the world and can set a system's bodies aside for a later return.
 */
#include "space/world/SpaceWorld.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListElement.h"
#include "space/ArenaClient.h"
#include "space/GCachedObj.h"
#include "space/GFX.h"
#include "space/GObj.h"
#include "space/world/OutboxCarrier.h"

namespace {

// The object type that RemoveObjectsOfType passes over when asked to spare it.
constexpr int32_t kSparedType = 2;
constexpr float kTurretOverlapGrace = 4.0f;

// A non-null answer means a system cache holds the body, so the caller must not delete it. The
// trait is read first, which spares other objects the cast.
GCachedObj* RegisteredBodyOf(GObj* object)
{
    auto* body = object->Traits().cachedBody ? dynamic_cast<GCachedObj*>(object) : nullptr;
    return body && body->IsRegistered() ? body : nullptr;
}

// The effect's own element pointer when it is one of a world's pooled effects.
GFX* PooledEffectOf(Brisk::DrawListElement* element)
{
    auto* effect = element->IsEffect() ? dynamic_cast<GFX*>(element) : nullptr;
    return effect && effect->IsPooled() ? effect : nullptr;
}

}  // namespace

SpaceWorld::SpaceWorld(int32_t width, int32_t height, const ObjectRoles* roles)
    : effects_(roles)
    , objects_(std::make_unique<Brisk::DrawList>(width, height))
{
}

SpaceWorld::~SpaceWorld()
{
    // The list goes before the effect store, because it may still point at pooled effects that
    // Close destroys.
    ReleaseObjects();
    Close();
}

void SpaceWorld::ReleaseObjects()
{
    objects_.reset();
}

void SpaceWorld::Close()
{
    effects_.Release();
    caches_.DeleteAllSystemCaches();
    delete playerShip_;
    playerShip_ = nullptr;
}

// An object turned away here is in neither the registry nor the list, though it already carries
// the list pointer.
void SpaceWorld::AddObject(GObj* object)
{
    if (object == nullptr || !objects_)
        return;
    object->SetDrawList(objects_.get());
    if (object->State().removed)
        return;
    if (object->Traits().ship) {
        if (object->Is(ObjectKind::PlayerShip)) {
            const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
            if (client && client->IsEditorOrObserver())
                return;
        } else if (registry_.ShipCount() >= kMaxShips) {
            // The cap applies to other ships only: with kMaxShips listed, one more is turned away
            // but the player's ship still enters.
            return;
        }
    }
    if (IsActiveTurret(object) && playerShip_ != nullptr) {
        const float d = (object->GetPosition() - playerShip_->GetPosition()).Length();
        // One unit of margin is added to the two radii. Radii of 20 and 30 give 51, so a turret 50
        // away gets the grace time and one exactly 51 away does not.
        const float r = object->GetRadius() + playerShip_->GetRadius() + 1.0f;
        if (r > d)
            object->MutableState().overlapGraceTime = kTurretOverlapGrace;
    }
    registry_.Enter(object);
    objects_->Add(object, false);
}

bool SpaceWorld::AddEffect(GObj* effect)
{
    AddObject(effect);
    return true;
}

void SpaceWorld::RemoveObject(GObj* object)
{
    if (object == nullptr)
        return;
    // The flags are set before the lists are touched, so from here on the object cannot be put
    // back into the lookup cache.
    object->SetActive(false);
    object->SetRemoved(true);
    if (object == playerShip_)
        playerShip_ = nullptr;
    if (object == starObject_)
        starObject_ = nullptr;
    registry_.DropLastFound(*object);
    // The cache must drop its pointer before the list disposes of the body, or a return to that
    // system would find a dead one.
    if (RegisteredBodyOf(object))
        caches_.ForgetCachedObject(object);
    if (objects_)
        objects_->Remove(object);
    // Leave reads the object's id and traits, so it relies on the list's Remove not deleting the
    // object on the spot.
    registry_.Leave(object);
}

// Unlike RemoveObject, this leaves the removed flag, the player and star fields and the body
// caches as they are, so the object can live on outside the list.
void SpaceWorld::DetachObject(GObj* object)
{
    if (object == nullptr)
        return;
    if (objects_)
        objects_->Detach(object);
    registry_.Leave(object);
}

// Works by pointer, and clears the outbox as well so that no waiting record names the deleted
// object.
void SpaceWorld::ForgetObject(const GObj& object)
{
    registry_.Forget(object);
    outbox_.ForgetObject(object);
    if (playerShip_ == &object)
        playerShip_ = nullptr;
    if (starObject_ == &object)
        starObject_ = nullptr;
}

void SpaceWorld::Step(double seconds)
{
    if (!objects_)
        return;
    StepContext step{.seconds = seconds, .out = outbox_};
    // The context lives on this stack frame, so step_ must be put back before returning. Keeping
    // the outer value lets a step run inside another without ending the outer one's queueing.
    StepContext* outer = step_;
    step_ = &step;
    objects_->Update(seconds, *this);
    step_ = outer;
    // What the list's deletions left behind.
    Drain();
}

// Outside a step the record is carried out before this returns, so a caller that posts a removal
// must expect the object to be gone from the world's lists afterwards.
void SpaceWorld::Post(WorldRecord record)
{
    outbox_.Post(std::move(record));
    if (step_ == nullptr)
        Drain();
}

void SpaceWorld::Drain()
{
    // Removals are the world's own work and go through without a carrier; records of other kinds
    // stay queued.
    if (carrier_ != nullptr)
        outbox_.DrainInto(*this);
    else
        outbox_.DrainKindInto<RemovalRecord>(*this);
}

// The carrier also sees removals, but after the world has acted on them, so the object is already
// out of the registry by then.
void SpaceWorld::CarryOut(const WorldRecord& record)
{
    if (const auto* removal = std::get_if<RemovalRecord>(&record))
        RemoveObject(removal->object);
    if (carrier_ != nullptr)
        carrier_->CarryOut(record);
}

bool SpaceWorld::ServerFiresTurrets() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    // With no client registered the answer is yes.
    return client == nullptr || client->ServerFiresTurrets();
}

GObj* SpaceWorld::FindObjectById(int32_t id, bool inShipSet, bool lowByteOnly)
{
    if (id == 0)
        return nullptr;
    // The player's id is settled here even when the ship is gone: the answer is then null and the
    // registry is not searched.
    if (id == playerShipId_)
        return playerShip_;
    return registry_.Find(id, inShipSet, lowByteOnly, objects_.get());
}

// With a system id, cached-body objects move into a new cache entry for that system instead of
// being deleted. Without one, or when the system already has an entry, bodies that are registered
// stay with their cache and the rest are deleted.
void SpaceWorld::ClearObjects(std::optional<int32_t> cacheSystemId)
{
    SystemBodyCache::Entry* newEntry = nullptr;
    if (cacheSystemId && caches_.FindSystemCache(*cacheSystemId) == nullptr)
        newEntry = &caches_.OpenEntry(*cacheSystemId);
    if (objects_) {
        // Objects removed earlier are finished first, each once: the queues are
        // forgotten below, and an object left in them would never be deleted.
        while (objects_->PendingDeleteCount() > 0)
            objects_->FlushDeletes();
        for (Brisk::DrawListElement* element : objects_->Elements()) {
            // Pooled effects belong to the store, so they are sent back to it; deleting one would
            // free memory its slot still owns.
            if (GFX* effect = PooledEffectOf(element)) {
                effect->RemoveEffect();
                continue;
            }
            auto* object = dynamic_cast<GObj*>(element);
            if (newEntry != nullptr && object != nullptr && object->Traits().cachedBody) {
                if (auto* body = dynamic_cast<GCachedObj*>(object)) {
                    newEntry->objects.push_back(object);
                    // The mark is what makes later clears and the star check below leave this body
                    // to its cache.
                    body->SetRegistered(true);
                    continue;
                }
            }
            // A body still registered belongs to the cache that holds it. Deleting
            // the player ship or the star here empties its field (ForgetObject), so
            // neither is deleted twice below.
            if (object && RegisteredBodyOf(object))
                continue;
            Brisk::DrawList::NotifyRemoveWatchers(element);
            delete element;
        }
        objects_->ClearQueues();
    }
    // A system left before its bodies were built leaves no entry: an empty one would
    // be taken for its bodies on return, and nothing would be built there.
    if (newEntry != nullptr && newEntry->objects.empty())
        caches_.DiscardNewestEntry();
    else if (newEntry != nullptr && caches_.IsSystemCacheFull())
        caches_.DropOldestSystemCache();
    registry_.Clear();
    // With nobody to carry them out, what the objects that left asked for goes with
    // them; a carrier's records are carried out (the drain after the current tick).
    if (carrier_ == nullptr)
        outbox_.Clear();
    if (ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get())
        client->ClearSpectated();
    else
        Brisk::LogNotHandled("ArenaClient", "ClearSpectated");

    // The field is emptied before the delete, so nothing reached from the destructor can find the
    // dying star through it. A star held by a cache is kept.
    GObj* star = starObject_;
    starObject_ = nullptr;
    if (star != nullptr && RegisteredBodyOf(star) == nullptr)
        delete star;
    GObj* ship = playerShip_;
    playerShip_ = nullptr;
    delete ship;
    registry_.SetLastFound(nullptr);
}

// Gathers the matches before anything is done to them, so callers can remove objects without
// disturbing the walk over the list.
template <typename Match>
std::vector<GObj*> SpaceWorld::CollectElements(Match match) const
{
    std::vector<GObj*> found;
    if (!objects_)
        return found;
    for (Brisk::DrawListElement* element : objects_->Elements()) {
        auto* object = dynamic_cast<GObj*>(element);
        if (object != nullptr && match(object))
            found.push_back(object);
    }
    return found;
}

// The copy matters here: RemoveObject erases from this very set, which would invalidate the
// iterator of a direct loop.
template <typename Match>
std::vector<GObj*> SpaceWorld::CollectFixedBodies(Match match) const
{
    std::vector<GObj*> found;
    for (GObj* object : registry_.FixedBodies()) {
        if (match(object))
            found.push_back(object);
    }
    return found;
}

void SpaceWorld::RemoveAsteroidBelts()
{
    for (GObj* belt : CollectElements([](const GObj* o) { return o->Is(ObjectKind::AsteroidBelt); }))
        RemoveObject(belt);
}

void SpaceWorld::RemovePlanets()
{
    for (GObj* planet : CollectFixedBodies([](const GObj* o) { return o->Is(ObjectKind::Planet); }))
        RemoveObject(planet);
}

void SpaceWorld::RemoveWarpTunnels()
{
    for (GObj* tunnel : CollectFixedBodies([](const GObj* o) { return o->Is(ObjectKind::WarpTunnel); }))
        RemoveObject(tunnel);
}

// Type -1 stands for every type. With spareType2 set, -1 removes all but type 2, and asking for
// type 2 itself removes nothing.
void SpaceWorld::RemoveObjectsOfType(int32_t type, bool spareType2)
{
    auto matches = [type, spareType2](const GObj* o) {
        const int32_t own = o->State().objectType;
        if (spareType2 && own == kSparedType)
            return false;
        return type == -1 || own == type;
    };
    for (GObj* object : CollectElements(matches)) {
        if (GFX* effect = PooledEffectOf(object)) {
            registry_.Leave(object);
            // The list is used without a test because CollectElements finds nothing when there is
            // none. Detaching rather than removing keeps the effect alive for its return to the
            // store.
            objects_->Detach(object);
            effect->RemoveEffect();
        } else {
            RemoveObject(object);
        }
    }
}

// A negative id searches the objects now in the world. Any other id looks only in that system's
// cache entry, so a system without one answers null even if its star is in the list.
GObj* SpaceWorld::FindStar(int32_t systemId)
{
    if (systemId < 0) {
        std::vector<GObj*> stars = CollectElements([](const GObj* o) { return o->Is(ObjectKind::Star); });
        return stars.empty() ? nullptr : stars.front();
    }
    const SystemBodyCache::Entry* entry = caches_.FindSystemCache(systemId);
    if (entry == nullptr)
        return nullptr;
    for (GObj* object : entry->objects) {
        if (object->Is(ObjectKind::Star))
            return object;
    }
    return nullptr;
}

// When several objects share the type, the first in the list's order answers.
GObj* SpaceWorld::FindObjectByType(int32_t type)
{
    std::vector<GObj*> found = CollectElements([type](const GObj* o) { return o->State().objectType == type; });
    return found.empty() ? nullptr : found.front();
}

// Reaches only the defences in the list at the time of the call, and overwrites team and owner
// whatever they were.
void SpaceWorld::SetDeployedDefenseOwner(int32_t team, int32_t ownerId)
{
    for (GObj* object : CollectElements([](const GObj* o) { return o->Traits().deployedDefense; })) {
        object->MutableState().team = team;
        object->MutableState().ownerId = ownerId;
    }
}
