/*
 * Walks the link graph from a queue of ids, noting for each reached id the one it came from, and
 * rebuilds the route backwards once the target comes off the queue. The galaxy is only read; the
 * object keeps the last accepted target and a copy of the last route found.
 */
#include "game/galaxy/ClientPathSearchClass.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"

#include <vector>

ClientPathSearchClass::ClientPathSearchClass(bool restricted)
    : restricted(restricted)
{
}

IntArray ClientPathSearchClass::Search(const ClientGalaxy& galaxy, int from, int to)
{
    path.Clear();
    IntArray route;
    // The unsigned cast makes a negative id huge, so one comparison refuses both ends of the
    // range.
    if (static_cast<unsigned>(from) > MaxSystemId || static_cast<unsigned>(to) > MaxSystemId)
        return route;
    if (!galaxy.GetStarSystem(from) || !galaxy.GetStarSystem(to))
        return route;
    target = to;

    // Parents by id double as the visited marks: -2 = not reached yet.
    const int entries = galaxy.GetStarSystemCount(false);
    std::vector<int> parent(static_cast<size_t>(entries), -2);
    std::vector<int> queue;
    queue.reserve(static_cast<size_t>(entries));
    queue.push_back(from);
    parent[static_cast<size_t>(from)] = -1;

    for (size_t head = 0; head < queue.size(); ++head) {
        const int current = queue[head];
        if (current == to) {
            std::vector<int> reversed;
            for (int id = to; id != -1; id = parent[static_cast<size_t>(id)])
                reversed.push_back(id);
            for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
                route.Append(*it);
            path.Assign(route);
            return route;
        }
        const ClientStarSystem* system = galaxy.GetStarSystem(current);
        if (!system)
            continue;
        for (int link : system->GetLinks()) {
            const ClientStarSystem* next = galaxy.GetStarSystem(link);
            // The test is on the system being entered, so a restricted search may start in a
            // system without loaded planets.
            if (!next || (restricted && !next->ArePlanetsLoaded()))
                continue;
            // A record whose own id is outside the table cannot be entered.
            const int id = next->GetId();
            if (id < 0 || id >= entries || parent[static_cast<size_t>(id)] != -2)
                continue;
            // Marking at queueing time keeps an id from being queued twice.
            parent[static_cast<size_t>(id)] = current;
            queue.push_back(id);
        }
    }
    return route;
}
