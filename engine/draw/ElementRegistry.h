#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Brisk {

class DrawListElement;

// The process-wide table, shared by all draw lists, of the elements that were ever
// added to a list and are still alive, each with its remove watchers (elements told
// when it is destroyed). An entry goes when its element is destroyed, whichever way;
// a destroyed element is also struck from every watcher list it was on, so a later
// element at the same address is never taken for it. Main thread only.
class ElementRegistry {
public:
    static ElementRegistry& Instance();

    // Adds an entry with no watchers unless the element has one.
    void Enter(DrawListElement* element);
    bool HasEntry(const DrawListElement* element) const;
    // Appends the watcher (twice when asked twice) when the element has an entry.
    void AddWatcher(DrawListElement* element, DrawListElement* watcher);
    // The element's watchers, in the order they were added.
    std::vector<DrawListElement*> Watchers(const DrawListElement* element) const;
    // Erases the element's entry and strikes it from the watcher lists it is on.
    void Erase(DrawListElement* element);
    size_t Size() const { return entries_.size(); }

private:
    std::unordered_map<const DrawListElement*, std::vector<DrawListElement*>> entries_;
    // watcher -> the elements whose watcher lists hold it
    std::unordered_map<const DrawListElement*, std::unordered_set<DrawListElement*>> watching_;
};

}  // namespace Brisk
