/*
 * Keeps the bodies of left systems in a linked list, newest entry at the front and oldest at the
 * back. An entry leaves in one of two ways: TakeSystemCache hands its pointers to the caller
 * undeleted, while the Drop methods delete the bodies through DeleteSystemCache. The limit is not
 * enforced here, so whoever opens an entry has to check IsSystemCacheFull and drop the oldest.
 */
#include "space/world/SystemBodyCache.h"

#include "game/galaxy/LocationId.h"
#include "space/GCachedObj.h"
#include "space/GObj.h"

#include <algorithm>
#include <iterator>

SystemBodyCache::~SystemBodyCache()
{
    DeleteAllSystemCaches();
}

SystemBodyCache::Entry* SystemBodyCache::FindSystemCache(int32_t systemId)
{
    for (Entry& entry : entries_) {
        if (entry.systemId == systemId)
            return &entry;
    }
    return nullptr;
}

SystemBodyCache::Entry& SystemBodyCache::OpenEntry(int32_t systemId)
{
    // An entry already present for this system is not looked for; with two of them, the lookups
    // would reach the newer one first.
    entries_.push_front(Entry{systemId, {}});
    return entries_.front();
}

void SystemBodyCache::DiscardNewestEntry()
{
    if (!entries_.empty())
        entries_.pop_front();
}

std::optional<std::vector<GObj*>> SystemBodyCache::TakeSystemCache(int32_t systemId)
{
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->systemId == systemId) {
            std::vector<GObj*> objects = std::move(entry->objects);
            entries_.erase(entry);
            // The caller now owns the bodies. An entry that held nothing gives an empty vector,
            // which differs from the nullopt of a system without an entry.
            return objects;
        }
    }
    return std::nullopt;
}

void SystemBodyCache::DeleteSystemCache(std::list<Entry>::iterator entry)
{
    // Take the list first: each deletion reaches ForgetCachedObject, never this entry.
    std::vector<GObj*> objects = std::move(entry->objects);
    entries_.erase(entry);
    for (GObj* object : objects)
        delete object;
}

void SystemBodyCache::DropSystemCache(int32_t systemId)
{
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->systemId == systemId) {
            DeleteSystemCache(entry);
            return;
        }
    }
}

void SystemBodyCache::DropSystemCaches(std::span<const int> systemIds)
{
    // Looked for again after each: a body's deletion may reach the entries.
    for (;;) {
        const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& each) {
            return std::find(systemIds.begin(), systemIds.end(), each.systemId) != systemIds.end();
        });
        if (entry == entries_.end())
            return;
        DeleteSystemCache(entry);
    }
}

void SystemBodyCache::DropOldestSystemCache()
{
    if (!entries_.empty())
        DeleteSystemCache(std::prev(entries_.end()));
}

void SystemBodyCache::DeleteAllSystemCaches()
{
    while (!entries_.empty())
        DropOldestSystemCache();
}

void SystemBodyCache::ForgetCachedObject(GObj* object)
{
    int system = -1, planet = -1, moon = -1;
    // Only the system part is used; the entry is found through the body's own location, not by
    // searching every entry.
    SplitLocation(static_cast<int>(object->State().location), system, planet, moon);
    Entry* entry = FindSystemCache(system);
    if (entry == nullptr)
        return;
    // Compares pointers only, so a body the entry does not hold leaves it unchanged.
    std::erase(entry->objects, object);
    if (auto* body = dynamic_cast<GCachedObj*>(object))
        body->SetRegistered(false);
}
