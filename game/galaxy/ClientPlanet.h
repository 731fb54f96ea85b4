#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Lifeline.h"
#include "engine/core/MathUtil.h"
#include "game/galaxy/GalaxyCoordinates.h"
#include "game/galaxy/PlanetRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ClientColony;
class ClientStarSystem;
class GPlanetSurface;
class PacketReader;

// The record of one planet or moon of a star system: its place, type and look, size,
// owner, colony, ground-defence values and surface model. The star system owns it; a moon
// is the same record with a moon index. Decoders read a whole record before changing
// anything, so a short message leaves the record as it was. The surface model is
// made when the body's surface is first needed. What a planet list never sets (the
// colony, the surface, the ground defences and the rarer state) lives in a side
// record made on first use: a galaxy holds thousands of bodies, every log-in makes
// and later ends them all, and a smaller body is fewer cache lines written and read
// back. Until the side record exists its getters answer the defaults. Main thread
// only.
class ClientPlanet {
public:
    // system may be null for a record outside a galaxy; moon -1 for a planet. The
    // cannons' aim level starts as the galaxy's setting; a caller making many bodies
    // at once looks it up once (CurrentCannonAimLevel) and hands it in.
    ClientPlanet(ClientStarSystem* system, int planet, int moon);
    ClientPlanet(ClientStarSystem* system, int planet, int moon, int cannonAimLevel)
        : system(system)
        , cannonAimLevel(cannonAimLevel)
        , indexPair(static_cast<uint16_t>((planet < 0 ? NoIndex : planet & 0xFF) | (moon < 0 ? NoIndex : moon & 0xFF) << 8))
    {
    }
    // A body made by a planet list with its first record: its state is that of a body
    // made and then given the record by Apply, each field written once. It tells no
    // one: the list that makes bodies marks its system's ownership (and so the map)
    // dirty and has the session drop the system's cached objects, which covers what
    // Apply would tell about a body no shown object can hold yet.
    // Inline, so that a record made from a list's bytes just before is never stored.
    ClientPlanet(ClientStarSystem* system, int planet, int moon, int cannonAimLevel, const PlanetRecord& first)
        : ClientPlanet(system, planet, moon, cannonAimLevel)
    {
        if (first.noData)
            return;
        planetType = first.planetType;
        look = first.look;
        size = Brisk::ClampFinite(first.size, SmallestSize, 1.0f, SmallestSize);
        x = GalaxyCoordinates::Held(first.x);
        y = GalaxyCoordinates::Held(first.y);
        surfaceValue = first.surfaceValue;
        orbitsPlanet = first.orbitsPlanet;
        objectId = first.objectId;
        // A new body has no owner, so only kind 2 changes it.
        if (first.ownerKind == 2) {
            ownerCorporation = first.corporation;
            owner = first.owner;
        }
    }
    static int CurrentCannonAimLevel();
    // The planet or moon index of a body that has none.
    static constexpr uint8_t NoIndex = 255;
    // A body's size range is SmallestSize to 1; a size that is no number is the smallest.
    static constexpr float SmallestSize = 0.0001f;
    ~ClientPlanet();
    ClientPlanet(const ClientPlanet&) = delete;
    ClientPlanet& operator=(const ClientPlanet&) = delete;

    // Decoding. Each answers whether the record was read whole.
    bool ReadFromPacket(PacketReader& packet);
    void Apply(const PlanetRecord& record);
    bool ReadDefensesFromPacket(PacketReader& packet);
    // One surface-object record, handed to the session.
    bool ReadSurfaceObjects(PacketReader& packet);
    // A packed surface map and the landing tile (message 87); false when the map does
    // not decode, which leaves the surface as it was.
    bool LoadSurfaceMap(std::vector<uint8_t> packed, int landingColumn, int landingRow);

    // Place.
    int GetPlanetIndex() const;
    int GetMoonIndex() const;
    int GetIndexPair() const { return indexPair; }
    int GetStarSystemId() const;
    ClientStarSystem* GetStarSystem() const { return system; }
    int GetLocationKey() const;
    std::string GetName() const;
    ClientPlanet* GetMoon(int j) const;
    int GetMoonCount() const;
    float GetX() const { return x; }
    float GetY() const { return y; }
    Brisk::Vector2 GetPosition() const { return Brisk::Vector2(x, y); }
    ClientPlanet* GetOrbitParent() const;
    Brisk::Vector2 GetOrbitCentre() const;
    float GetRadius() const;
    float GetReach() const;
    float GetSunlightFactor() const;
    void MoveBy(float dx, float dy, bool withMoons);

    // Body.
    int GetPlanetType() const { return planetType; }
    int GetLook() const { return look; }
    float GetSize() const { return size; }
    void SetSize(float value, bool refresh);
    int GetSurfaceValue() const { return surfaceValue; }
    bool OrbitsPlanet() const { return orbitsPlanet; }
    int GetObjectId() const { return objectId; }
    bool IsColonizableType() const;

    // Ownership.
    int GetOwner() const { return owner; }
    int GetOwnerCorporation() const { return ownerCorporation; }
    int GetDefenceOwner() const { return side ? side->defenceOwner : 0; }
    void SetOwner(int id);
    void SetOwnerCorporation(int id);
    int GetOwnershipStatus() const;
    bool IsHostile() const;
    bool IsBiodomeDestroyed() const { return side && side->biodomeDestroyed; }
    uint8_t GetSurfaceFlag() const { return side ? side->surfaceFlag : 0; }
    void SetBiodomeDestroyed(bool destroyed)
    {
        if (side || destroyed)
            Side().biodomeDestroyed = destroyed;
    }

    // Defences.
    int GetDefenceStatus() const { return side ? side->defenceStatus : 0; }
    float GetDefenceStrength() const { return side ? side->defenceStrength : 0.0f; }
    void SetDefenceStrength(float strength) { Side().defenceStrength = strength; }
    int GetCannonValueA() const { return side ? side->cannonA : 0; }
    int GetCannonValueB() const { return side ? side->cannonB : 0; }
    // The biodome cannons' two level bytes: the lead level sets the base of their
    // shots' lead time, the aim level (the galaxy's "SolarAim" when it has settings)
    // how the lead grows with the distance.
    int GetCannonLeadLevel() const { return side ? side->cannonLeadLevel : DefaultCannonLeadLevel; }
    int GetCannonAimLevel() const { return cannonAimLevel; }
    bool IsProtected() const { return side && side->isProtected; }
    void SetProtected(bool value)
    {
        if (side || value)
            Side().isProtected = value;
    }

    // The colony on this body, made and linked here when missing.
    ClientColony& EnsureColony();
    ClientColony* GetColony() const { return side ? side->colony.get() : nullptr; }

    // What a screen showing this body follows (LiveRef): it ends with the body. Taking
    // it makes the side record, so the body is ended one by one with its system.
    const Brisk::Lifeline& GetLifeline() { return Side().lifeline; }

    // Surface.
    GPlanetSurface& GetSurface();
    bool HasSurface() const { return side && side->surface; }
    // Ignored unless both are 0..63.
    void SetLandingTile(int column, int row);
    // False until a landing tile was set.
    bool GetLandingTile(int& column, int& row) const;

private:
    static constexpr uint8_t DefaultCannonLeadLevel = 7;
    // What a body is made with, before any record.
    static constexpr uint8_t MadeType = 9;
    static constexpr uint8_t MadeLook = 9;
    static constexpr float MadeSize = 0.25f;

    // The state a planet list never sets, made on first use.
    struct SideRecord {
        // Out of line, where the colony and the surface are complete types, so that
        // the constructors can be inline.
        ~SideRecord();
        std::unique_ptr<ClientColony> colony;
        std::unique_ptr<GPlanetSurface> surface;
        int defenceOwner = 0;
        int defenceStatus = 0;
        int cannonA = 0;
        int cannonB = 0;
        float defenceStrength = 0.0f;
        uint8_t cannonLeadLevel = DefaultCannonLeadLevel;
        // -1 until a landing tile (0..63) is set.
        int8_t landingColumn = -1;
        int8_t landingRow = -1;
        bool isProtected = false;
        bool biodomeDestroyed = false;
        uint8_t surfaceFlag = 0;
        Brisk::Lifeline lifeline;
    };

    void RefreshSpaceObject() const;
    SideRecord& Side();

    // What a planet list sets, kept together and small (56 bytes), ordered by size.
    ClientStarSystem* system;
    std::unique_ptr<SideRecord> side;
    float x = 0.0f;
    float y = 0.0f;
    float size = MadeSize;
    int surfaceValue = 400;
    int objectId = -1;
    int owner = 0;
    int ownerCorporation = 0;
    // Taken from the galaxy's settings when the body is made.
    int cannonAimLevel;
    uint16_t indexPair;
    // Bytes on the wire, read out as ints.
    uint8_t planetType = MadeType;
    uint8_t look = MadeLook;
    bool orbitsPlanet = false;
};
