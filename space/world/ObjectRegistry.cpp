/*
 * Files each object under its id and under the kinds it answers to, and finds it again by id.
 * Enter and Leave ask the same kind questions, so the answers must not change while an object is
 * listed. Forget asks none and goes by pointer. Lookups pass through a cache of one object that
 * the removal paths have to keep clean.
 */
#include "space/world/ObjectRegistry.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListElement.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"

namespace {

void ForgetSpectatedShip(int32_t objectId)
{
    if (ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get())
        client->ForgetSpectated(objectId);
    else
        Brisk::LogNotHandled("ArenaClient", "ForgetSpectated");
}

}  // namespace

void ObjectRegistry::Enter(GObj* object)
{
    idMap_[object->GetId()] = object;
    if (object->Traits().ship)
        ListShip(object);
    if (object->Traits().bullet)
        ListBullet(object);
    if (object->IsFixedBody(surfaceBodies_))
        ListFixedBody(object);
    if (IsTargetable(*object))
        ListTarget(object);
}

// Erasing something not listed does nothing, so an object may be taken out twice. What its traits
// and the surface flag say now decides which sets are touched.
void ObjectRegistry::Leave(GObj* object)
{
    auto found = idMap_.find(object->GetId());
    if (found != idMap_.end())
        idMap_.erase(found);
    if (object->Traits().ship)
        UnlistShip(object);
    if (object->Traits().bullet)
        UnlistBullet(object);
    if (object->IsFixedBody(surfaceBodies_))
        UnlistFixedBody(object);
    if (IsTargetable(*object))
        UnlistTarget(object);
}

// Tries all four sets without asking the object's kind, so an entry goes even if the surface flag
// has changed since it was listed.
void ObjectRegistry::Forget(const GObj& object)
{
    // The sets are keyed by non-const pointers; the cast only forms the key and the object is not
    // changed.
    GObj* key = const_cast<GObj*>(&object);
    if (lastFound_ == key) {
        lastFound_ = nullptr;
        lastFoundId_ = 0;
    }
    // An object deleted outside the draw list's removal would otherwise stay behind
    // as a dangling pointer.
    auto found = idMap_.find(object.GetId());
    if (found != idMap_.end() && found->second == key)
        idMap_.erase(found);
    ships_.erase(key);
    bullets_.erase(key);
    fixedBodies_.erase(key);
    targets_.erase(key);
}

void ObjectRegistry::Clear()
{
    idMap_.clear();
    ships_.clear();
    bullets_.clear();
    fixedBodies_.clear();
    targets_.clear();
    SetLastFound(nullptr);
}

void ObjectRegistry::ListShip(GObj* object)
{
    ships_[object] = object->Is(ObjectKind::PlayerShip) ? 1 : 0;
}

void ObjectRegistry::ListBullet(GObj* object)
{
    bullets_.insert(object);
}

void ObjectRegistry::ListFixedBody(GObj* object)
{
    fixedBodies_.insert(object);
}

void ObjectRegistry::ListTarget(GObj* object)
{
    targets_.insert(object);
}

void ObjectRegistry::UnlistShip(GObj* object)
{
    // Only a ship that was still listed is reported to the client, so a repeated removal sends no
    // second notice.
    auto found = ships_.find(object);
    if (found == ships_.end())
        return;
    ships_.erase(found);
    ForgetSpectatedShip(object->GetId());
}

void ObjectRegistry::UnlistBullet(GObj* object)
{
    bullets_.erase(object);
}

void ObjectRegistry::UnlistFixedBody(GObj* object)
{
    fixedBodies_.erase(object);
}

void ObjectRegistry::UnlistTarget(GObj* object)
{
    targets_.erase(object);
}

void ObjectRegistry::SetLastFound(GObj* object)
{
    // An object already marked removed empties the cache instead of entering it.
    if (object != nullptr && object->State().removed)
        object = nullptr;
    lastFound_ = object;
    lastFoundId_ = object ? object->GetId() : 0;
}

void ObjectRegistry::DropLastFound(const GObj& object)
{
    if (&object == lastFound_ || object.GetId() == lastFoundId_)
        SetLastFound(nullptr);
}

GObj* ObjectRegistry::Find(int32_t id, bool inShipSet, bool lowByteOnly, const Brisk::DrawList* list)
{
    // An empty cache holds id 0, so the pointer is tested too. A hit here ignores inShipSet and
    // lowByteOnly.
    if (id == lastFoundId_ && lastFound_ != nullptr)
        return lastFound_;
    if (auto found = idMap_.find(id); found != idMap_.end()) {
        SetLastFound(found->second);
        return found->second;
    }
    // The id itself is not masked: with lowByteOnly, 52 matches an object numbered 0x1234, whose
    // low byte is 0x34, while an id above 255 matches nothing.
    auto matches = [id, lowByteOnly](const GObj* object) {
        if (object->State().removed)
            return false;
        return lowByteOnly ? (object->GetId() & 0xFF) == id : object->GetId() == id;
    };
    GObj* match = nullptr;
    if (inShipSet) {
        // The set is ordered by pointer, so when several ships share a low byte the one that
        // answers does not depend on when they entered.
        for (const auto& [object, isPlayer] : ships_) {
            if (!object->IsPendingDelete() && matches(object)) {
                match = object;
                break;
            }
        }
    } else if (list != nullptr) {
        for (Brisk::DrawListElement* element : list->Elements()) {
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
    // A low byte is not the object's own id. Stored in the map, it would make a later full lookup
    // of 52 answer object 0x1234.
    if (!lowByteOnly)
        idMap_[id] = match;
    SetLastFound(match);
    return match;
}

// The visitor must not take the object it is given out of the list being walked, since that would
// invalidate the iterator the loop stands on.
void ObjectRegistry::ForEachListed(ShotList list, const std::function<bool(GObj&)>& visit) const
{
    auto each = [&visit](const auto& set) {
        for (const auto& element : set) {
            GObj* object = nullptr;
            // The ship list is a map, whose elements are pairs, and the other lists hold plain
            // pointers; the choice is made at compile time for each container.
            if constexpr (requires { element.first; })
                object = element.first;
            else
                object = element;
            if (object != nullptr && !visit(*object))
                return;
        }
    };
    switch (list) {
    case ShotList::Ships:
        each(ships_);
        break;
    case ShotList::FixedBodies:
        each(fixedBodies_);
        break;
    case ShotList::Targets:
        each(targets_);
        break;
    case ShotList::Bullets:
        each(bullets_);
        break;
    }
}
