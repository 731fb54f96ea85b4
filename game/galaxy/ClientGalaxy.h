#pragma once

#include "game/galaxy/GalaxyLocation.h"
#include "game/galaxy/GalaxyNameIndex.h"
#include "game/galaxy/GalaxyStorage.h"

#include <memory>
#include <string>
#include <vector>

class ClientColony;
class ClientPlanet;
class ClientStarSystem;
class ClientWharfhold;
class PacketReader;

// The client's model of the galaxy it is logged into: the star systems by id (each
// owning its planets, moons, station and belts), the galaxy-wide flags the server
// sends, the name index that resolves typed destinations, planet naming, jump counts
// and the nearest-system searches. One instance lives behind GetClientGalaxy and is
// replaced at each accepted login, the new one making its records in the storage the
// old one ended its records in; everything in it comes from server messages.
//
// Ids run from 0 without gaps up to the number of entries, at most MaxStarSystems; a
// removed system keeps its (empty) entry. Counts and ids from the wire beyond that
// bound are refused. Queries answer null, -1 or empty for anything absent. Main
// thread only.
class ClientGalaxy {
public:
    static constexpr int MaxStarSystems = 2000;
    static constexpr int MaxSpecialItemNames = 65536;

    ClientGalaxy();
    // Makes its records in `storage` (one a galaxy before it gave up), or in new
    // storage when null.
    explicit ClientGalaxy(std::unique_ptr<GalaxyStorage> storage);
    ~ClientGalaxy();
    ClientGalaxy(const ClientGalaxy&) = delete;
    ClientGalaxy& operator=(const ClientGalaxy&) = delete;

    // Lifecycle and updates.
    // False (nothing changed) for a count outside 0..MaxStarSystems.
    bool CreateStarSystems(int count);
    ClientStarSystem* CreateStarSystem(int id);
    void RemoveStarSystem(int id);
    void KeepOnlyFeaturedStarSystem();
    void ClearStarSystems();
    // The galaxy that follows `ended` (null: none): `ended` ends its systems, as its
    // destructor would, and ends; the new galaxy makes its records in its storage.
    static std::unique_ptr<ClientGalaxy> Following(std::unique_ptr<ClientGalaxy> ended);
    // Reads a u32 count and that many short strings; a count above 65536 or beyond
    // the bytes left, or a short list, changes nothing.
    bool ReadSpecialItemNames(PacketReader& packet);
    void ResetForLogin() { names.Invalidate(); }
    void DetachLinks(ClientStarSystem* system);
    // A system record became known: the name index is rebuilt at the next lookup.
    void InvalidateNameIndex() { names.Invalidate(); }

    // Galaxy-wide values set by the galaxy messages.
    void SetName(const std::string& text) { name = text; }
    const std::string& GetName() const { return name; }
    void SetFeaturedSystemId(int id) { featuredSystemId = id; }
    int GetFeaturedSystemId() const { return featuredSystemId; }
    void SetMapMode(int mode) { mapMode = mode; }
    int GetMapMode() const { return mapMode; }
    void SetRecession(bool on) { recession = on; }
    bool IsInRecession() const { return recession; }
    void SetHighlightLists(std::vector<int> a, std::vector<int> b);
    bool IsSized() const { return sized; }

    // Queries.
    // Inline: the planet lists and system records of a log-in ask for hundreds.
    ClientStarSystem* GetStarSystem(int id) const
    {
        if (id < 0 || static_cast<size_t>(id) >= systems.size())
            return nullptr;
        return systems[static_cast<size_t>(id)].get();
    }
    int GetStarSystemCount(bool knownOnly) const;
    ClientStarSystem* GetFirstKnownStarSystem() const;
    int GetRandomStarSystemId() const;
    ClientPlanet* GetBody(int systemId, int planet, int moon) const;
    ClientPlanet* GetBodyByLocationKey(int key) const;
    ClientColony* GetColonyAtLocation(int key) const;
    std::string GetSpecialItemName(int i) const;
    void GetRangeLimits(int& lo, int& hi) const;
    bool IsSystemInIdLists(int id) const;
    bool IsRaidingGalaxy() const;
    int GetJumpCount(int from, int to) const;
    ClientStarSystem* FindNearestStarSystem(float x, float y, float maxDist, float minDist,
                                            const ClientStarSystem* linkedOf, bool excludeLinked) const;
    ClientStarSystem* FindNearestUnlinkedSystem(int id) const;
    ClientStarSystem* FindFarthestLinkedSystem(int id) const;
    ClientWharfhold* FindNearestWharfhold(float x, float y, int systemId) const;

    // Names. An empty text when the system does not exist.
    std::string GetPlanetName(int systemId, int planet, int moon) const;
    // name is lower-cased in place and, for a fuzzy match, replaced by the key found.
    GalaxyLocation LookupName(std::string& text, int& status);
    GalaxyLocation ParseLocation(const std::string& text);

    const GConstellations& GetConstellations() const { return storage->Constellations(); }

private:
    void NotifyStarSystemRemoved(ClientStarSystem* system);
    // Ends every system in the list. With `poolsRestart` no record of the storage
    // outlives them, so their moon rows are let go of in bulk and the storage starts
    // over.
    void EndStarSystems(bool poolsRestart);

    // Ends a system where it was made: in the block, or on its own.
    struct SystemRelease {
        StarSystemBlock* block = nullptr;
        void operator()(ClientStarSystem* system) const;
    };
    using SystemHandle = std::unique_ptr<ClientStarSystem, SystemRelease>;

    std::string name;
    // The systems the header makes share the storage's block; a system made on its own
    // (a replacement, or one past the header's count) has its own allocation. The moon
    // rows and stations of every system the galaxy makes come from the storage's pools.
    // The storage is declared first so that it outlives the handles.
    std::unique_ptr<GalaxyStorage> storage;
    std::vector<SystemHandle> systems;
    int mapMode = 1;
    std::vector<std::string> specialItemNames;
    int featuredSystemId = -1;
    std::vector<int> highlightA;
    std::vector<int> highlightB;
    bool sized = false;
    bool recession = false;
    GalaxyNameIndex names;
};

// The one galaxy model; null before the first login.
ClientGalaxy* GetClientGalaxy();
// Replaces the galaxy model by a new empty one (at each accepted login), which makes
// its records in the storage of the one it replaces.
ClientGalaxy& ResetClientGalaxy();
// Deletes it (at exit).
void DestroyClientGalaxy();
