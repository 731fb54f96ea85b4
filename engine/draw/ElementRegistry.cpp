/*
 * Keeps two tables that mirror each other: the watchers of each entered element, and for each
 * watcher the elements it watches. AddWatcher writes both, and Erase uses the second to find the
 * lists an element is on without searching every entry.
 */
#include "engine/draw/ElementRegistry.h"

#include <algorithm>

namespace Brisk {

ElementRegistry& ElementRegistry::Instance()
{
    static ElementRegistry registry;
    return registry;
}

void ElementRegistry::Enter(DrawListElement* element)
{
    entries_.try_emplace(element);
}

bool ElementRegistry::HasEntry(const DrawListElement* element) const
{
    return entries_.count(element) != 0;
}

void ElementRegistry::AddWatcher(DrawListElement* element, DrawListElement* watcher)
{
    auto entry = entries_.find(element);
    if (entry == entries_.end())
        return;
    entry->second.push_back(watcher);
    watching_[watcher].insert(element);
}

// Returns a copy, so a caller can walk it while the registry changes.
std::vector<DrawListElement*> ElementRegistry::Watchers(const DrawListElement* element) const
{
    auto entry = entries_.find(element);
    return entry == entries_.end() ? std::vector<DrawListElement*>{} : entry->second;
}

void ElementRegistry::Erase(DrawListElement* element)
{
    auto entry = entries_.find(element);
    if (entry != entries_.end()) {
        for (DrawListElement* watcher : entry->second) {
            auto watched = watching_.find(watcher);
            // A watcher added twice is met twice here; the first pass may already have dropped its
            // record.
            if (watched != watching_.end()) {
                watched->second.erase(element);
                if (watched->second.empty())
                    watching_.erase(watched);
            }
        }
        entries_.erase(entry);
    }
    auto watched = watching_.find(element);
    if (watched == watching_.end())
        return;
    // Runs even for an element without an entry, since a watcher need not have one.
    for (DrawListElement* other : watched->second) {
        auto list = entries_.find(other);
        if (list != entries_.end())
            std::erase(list->second, element);
    }
    watching_.erase(watched);
}

}  // namespace Brisk
