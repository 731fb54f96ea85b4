#pragma once

#include "game/galaxy/IntArray.h"

class ClientGalaxy;

// Finds the shortest route, in warp jumps, between two star systems of a galaxy by a
// breadth-first walk over the systems' warp links. Among equally short routes it
// keeps the one whose systems were discovered first (earlier queue entries, then
// earlier links). A restricted search enters only systems whose planet list has
// arrived. Ids outside 0..1999, missing records and links to ids outside the
// galaxy's table give no route or are skipped; the answer is then an empty array.
class ClientPathSearchClass {
public:
    static constexpr int MaxSystemId = 1999;

    explicit ClientPathSearchClass(bool restricted);
    virtual ~ClientPathSearchClass() = default;

    // The route from `from` to `to`, both included; [from] for from == to.
    IntArray Search(const ClientGalaxy& galaxy, int from, int to);

    int GetTarget() const { return target; }

private:
    IntArray path;
    int target = -1;
    bool restricted;
};
