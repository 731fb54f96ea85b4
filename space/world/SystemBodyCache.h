#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <vector>

class GObj;

// The bodies (star, planets, moons, station) of the last open-space systems the player
// left, newest first, so that returning to one reuses them instead of building them
// again. The cache owns the bodies it holds: dropping an entry deletes them, and a body
// deleted or removed elsewhere is taken out of its entry first (ForgetCachedObject), so
// no entry holds a dead body. Nothing fails: a system without an entry answers null.
class SystemBodyCache {
public:
    static constexpr size_t kLimit = 5;

    // The objects kept for one system.
    struct Entry {
        int32_t systemId = -1;
        std::vector<GObj*> objects;
    };

    SystemBodyCache() = default;
    ~SystemBodyCache();
    SystemBodyCache(const SystemBodyCache&) = delete;
    SystemBodyCache& operator=(const SystemBodyCache&) = delete;

    Entry* FindSystemCache(int32_t systemId);
    // A new, empty entry for the system, newest.
    Entry& OpenEntry(int32_t systemId);
    // The newest entry goes without deleting anything (it must hold nothing).
    void DiscardNewestEntry();
    // The system's bodies leave the cache with their entry; none without an entry.
    std::optional<std::vector<GObj*>> TakeSystemCache(int32_t systemId);
    void DropSystemCache(int32_t systemId);
    // The entries of these systems go with their bodies.
    void DropSystemCaches(std::span<const int> systemIds);
    void DropOldestSystemCache();
    void DeleteAllSystemCaches();
    // One entry more than the limit: the oldest is to go.
    bool IsSystemCacheFull() const { return entries_.size() > kLimit; }
    // A body leaves the entry of its location's system and is no longer registered there.
    void ForgetCachedObject(GObj* object);
    const std::list<Entry>& SystemCaches() const { return entries_; }

private:
    void DeleteSystemCache(std::list<Entry>::iterator entry);

    std::list<Entry> entries_;
};
