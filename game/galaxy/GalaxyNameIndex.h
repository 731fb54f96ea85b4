#pragma once

#include "game/galaxy/GalaxyLocation.h"

#include <map>
#include <string>

class ClientGalaxy;

// The lower-cased display names of the known star systems, sorted, for resolving a
// destination the player typed: an exact name, "earth" for Sol, a port word, or the
// closest name among the sorted neighbours of the text. Built lazily from the galaxy
// and dropped whenever a system becomes known or a new login starts.
class GalaxyNameIndex {
public:
    // Lookup statuses.
    static constexpr int Exact = 0;
    static constexpr int Fuzzy = 1;
    static constexpr int NotFound = 2;
    static constexpr int Earth = 4;
    static constexpr int Port = 5;

    bool IsBuilt() const { return built; }
    void Invalidate() { built = false; }
    void Build(const ClientGalaxy& galaxy);
    // text is lower-cased in place and, for a fuzzy match, replaced by the key found.
    GalaxyLocation Lookup(std::string& text, int& status) const;

private:
    std::map<std::string, GalaxyLocation> index;
    bool built = false;
};
