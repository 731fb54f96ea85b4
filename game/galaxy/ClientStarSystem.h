#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Lifeline.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/AsteroidBeltRecord.h"
#include "game/galaxy/BodyRow.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/IntArray.h"
#include "game/galaxy/MoonRowPool.h"
#include "game/galaxy/StarSystemRefresh.h"
#include "game/galaxy/StationPool.h"
#include "game/galaxy/SystemLinks.h"
#include "game/galaxy/SystemName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ClientGalaxy;
class ClientWharfhold;
class PacketReader;

// The client's record of one star system: galaxy position, star, name, warp links,
// planets and moons, trading station, asteroid belts, who owns its bodies, and the
// server's route table (jumps and next hop toward every other system). The galaxy
// owns it; it owns its bodies, station and belts.
//
// A record that names an id other than its own, or a map position that is no number,
// is refused; a star size that is no finite number is the usual 1.
// Decoding is all or nothing: a record or planet list that is short, or that names
// more than 10 planets, 5 moons a planet or more belts or table entries than its
// bytes can hold, is refused whole and the record keeps what it had. Lookups outside
// the stored ranges answer null, 0 or -1. Main thread only.
//
// The planets live in the record itself and each planet's moons in one row of five,
// made with its first moon (from the galaxy's pool when the galaxy made the record):
// a galaxy's planet lists are read at every log-in, and a body each allocated and
// freed on its own was most of that time. A body keeps its address for the life of
// the record, as other objects point at it.
class ClientStarSystem {
public:
    static constexpr int MaxPlanets = 10;
    static constexpr int MaxMoons = 5;
    static_assert(MoonRowPool::Row::Capacity == MaxMoons);
    static constexpr float SystemRadius = 5000.0f;

    // `moonRows` and `stations`, when given, make the planets' moon rows and the
    // station, and must outlive the record.
    ClientStarSystem(ClientGalaxy* galaxy, int id, MoonRowPool* moonRows = nullptr, StationPool* stations = nullptr);
    ~ClientStarSystem();
    ClientStarSystem(const ClientStarSystem&) = delete;
    ClientStarSystem& operator=(const ClientStarSystem&) = delete;

    // Decoding.
    bool ReadFromPacket(PacketReader& packet);
    bool ReadPlanetsFromPacket(PacketReader& packet);
    // The same reading with every body record taken through the reader one by one:
    // the same results, and the reader left the same, as ReadPlanetsFromPacket, which
    // walks a list of whole records once and takes them straight from its bytes.
    bool ReadPlanetsFieldByField(PacketReader& packet);
    bool ReadRouteTable(PacketReader& packet);

    // Position, star and name.
    int GetId() const { return id; }
    bool IsKnown() const { return known; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    void SetPosition(float newX, float newY) { x = newX; y = newY; }
    int GetThirdValue() const { return thirdValue; }
    void SetThirdValue(int value) { thirdValue = value; }
    int GetStarType() const { return starType; }
    float GetStarSize() const { return starSize; }
    void SetStarType(int type);
    void SetStarSize(float size);
    float GetStarRadius() const;
    bool IsProtectedSpace() const { return protectedSpace; }
    bool ArePlanetsLoaded() const { return planetsLoaded; }
    void SetPlanetsLoaded(bool loaded) { planetsLoaded = loaded; }
    int GetMapMark() const { return side ? side->mapMark : 0; }
    void SetMapMark(int mark);
    // The stored name when longer than one character, else the constellation-made name.
    std::string GetName() const;
    // The constellation and its star that name a system without a name of its own.
    int GetConstellationNumber() const { return constellationNumber; }
    int GetStarNumber() const { return starNumber; }
    // The session shows this system (in space, on a surface or docked).
    bool IsShown() const;
    bool IsShownInSpace() const;

    // Links.
    std::span<const int> GetLinks() const { return links.View(); }
    int GetLinkId(int i) const;
    ClientStarSystem* GetLinkedSystem(int i) const;
    int FindLink(int systemId) const;
    void RemoveLink(int systemId);
    void ClearLinks() { links.Clear(); }
    ClientStarSystem* GetFarthestLinkedSystem() const;
    float GetDistanceTo(const ClientStarSystem* other) const;

    // Bodies.
    int GetPlanetCount() const { return planetCount; }
    ClientPlanet* GetPlanet(int i) const;
    int GetMoonCount(int i) const;
    ClientPlanet* GetMoon(int i, int j) const;
    // Planet i when j is above 4 as an unsigned value (-1 and 255 mean the planet).
    ClientPlanet* GetBody(int i, int j) const;
    ClientPlanet* GetBodyByKey(int slot) const;
    float GetPlanetReach(int i) const;
    // A body of this record made its side record, so its ending has work to do.
    void NoteBodySideRecord() { ++bodiesWithSideRecords; }
    // For an owner about to end this record that has already told the session of the
    // end, together with its other systems' (and, were it shown, shown it no more):
    // the ending tells the session nothing more.
    void NoteEndsWithGalaxy() { endsWithGalaxy = true; }
    // For an owner about to end this record with every other record of its pools, which
    // then start over: moon rows whose ending does nothing are let go of untouched.
    void NoteEndsWithItsPools() { endsWithPools = true; }

    // Station and belts.
    ClientWharfhold* GetWharfhold() const { return wharfhold.get(); }
    bool HasWharfhold() const { return wharfhold != nullptr; }
    ClientWharfhold& CreateWharfhold();
    void DeleteWharfhold();
    const std::vector<AsteroidBeltRecord>& GetAsteroidBelts() const;

    // Segment tests against the star and the planets (with their moons' reach, or
    // with the moons as bodies of their own): 0 nothing, 1 the star, 2 a planet or
    // moon. The hit nearest to `from` wins; `hitPoint` and `centre` (when given) get
    // where the segment enters and the centre of what it hit. (ClientStarSystemSpace.cpp)
    int HitTestPlanets(const Brisk::Vector2& from, const Brisk::Vector2& to, Brisk::Vector2* hitPoint,
                       Brisk::Vector2* centre) const;
    int HitTestPlanetsAndMoons(const Brisk::Vector2& from, const Brisk::Vector2& to, Brisk::Vector2* hitPoint,
                               Brisk::Vector2* centre) const;
    // The pull of the bodies within `range` (Manhattan distance) of a point, and of
    // the star unless left out, in world units per second squared.
    Brisk::Vector2 GetGravityAt(const Brisk::Vector2& point, float range, bool withoutStar) const;

    // Ownership summary.
    int GetOwnershipLevel();
    int GetOwnershipFlags();
    bool IsOwnedPersonally();
    bool HasCorporateOwnership(bool excludeOwn);
    void SetOwnershipDirty(bool dirty);
    void RefreshOwnership();

    // Route table.
    int GetHopCount(int systemId) const;
    int GetNextHop(int systemId) const;
    IntArray BuildRouteTo(int target) const;

    ClientGalaxy* GetGalaxy() const { return galaxy; }

    // What a screen showing this system follows (LiveRef): it ends with the record.
    const Brisk::Lifeline& GetLifeline() { return Side().lifeline; }

private:
    // Tells the session, when it shows this system, what to rebuild.
    void RefreshShown(SystemRefresh what) const;
    // The rest of a planet list after its `count` bodies (the station and the belts),
    // then the bodies from `records` applied; both readings end here.
    template <class Records>
    bool TakePlanetList(PacketReader& packet, uint32_t count, const Records& records);

    // What only the map, a list with belts or the route table sets: most systems of a
    // galaxy read at log-in never need it, so it is made on first use and the getters
    // answer the defaults until then.
    struct SideRecord {
        std::vector<AsteroidBeltRecord> belts;
        std::vector<int32_t> routeTable;
        int mapMark = 0;
        Brisk::Lifeline lifeline;
    };
    SideRecord& Side();

    // Ends the moon rows of the first `rows` planets, last planet's first, where they
    // were made; with `forgetBodies` (no body holds a side record) without ending their
    // moons.
    void EndMoonRows(size_t rows, bool forgetBodies);

    // Ends the station where it was made: in the galaxy's pool, or on its own.
    struct StationRelease {
        StationPool* pool = nullptr;
        void operator()(ClientWharfhold* station) const;
    };

    // The fields the galaxy header and a system record set come first and together,
    // then those a planet list sets: a log-in makes and fills hundreds of systems,
    // and every cache line a record spans is one more to wait for.
    ClientGalaxy* galaxy;
    int id;
    bool known = false;
    bool protectedSpace = false;
    bool planetsLoaded = false;
    bool ownershipDirty = true;
    bool endsWithGalaxy = false;
    bool endsWithPools = false;
    float x = 0.0f;
    float y = 0.0f;
    int thirdValue = 0;
    int starType = 0;
    float starSize = 1.0f;
    int constellationNumber = 0;
    int starNumber = 0;
    SystemName name;
    SystemLinks links;
    int planetCount = 0;
    // While 0, no body holds anything its ending would free, and the record lets go of
    // its bodies without ending each.
    int bodiesWithSideRecords = 0;
    int ownershipLevel = 0;
    int ownershipFlags = 0;
    std::array<uint8_t, MaxPlanets> moonCounts {};
    MoonRowPool* moonPool;
    std::array<MoonRowPool::Row*, MaxPlanets> moons {};
    std::unique_ptr<ClientWharfhold, StationRelease> wharfhold;
    std::unique_ptr<SideRecord> side;
    // A slot once filled stays filled (a shorter list only lowers the counts), so a
    // body made again is always one the record never had; the rows fill from the
    // front, as the lists do. A const record still hands out its bodies for change.
    // Last, so that the fields every system sets share their cache lines.
    BodyRow<MaxPlanets> planets;
};
