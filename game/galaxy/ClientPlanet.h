#pragma once

#include "engine/core/Geometry.h"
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
// made when the body's surface is first needed. Main thread only.
class ClientPlanet {
public:
    // system may be null for a record outside a galaxy; moon -1 for a planet.
    ClientPlanet(ClientStarSystem* system, int planet, int moon);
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
    int GetDefenceOwner() const { return defenceOwner; }
    void SetOwner(int id);
    void SetOwnerCorporation(int id);
    int GetOwnershipStatus() const;
    bool IsHostile() const;
    bool IsBiodomeDestroyed() const { return biodomeDestroyed; }
    uint8_t GetSurfaceFlag() const { return surfaceFlag; }
    void SetBiodomeDestroyed(bool destroyed) { biodomeDestroyed = destroyed; }

    // Defences.
    int GetDefenceStatus() const { return defenceStatus; }
    float GetDefenceStrength() const { return defenceStrength; }
    void SetDefenceStrength(float strength) { defenceStrength = strength; }
    int GetCannonValueA() const { return cannonA; }
    int GetCannonValueB() const { return cannonB; }
    // The biodome cannons' two level bytes: the lead level sets the base of their
    // shots' lead time, the aim level (the galaxy's "SolarAim" when it has settings)
    // how the lead grows with the distance.
    int GetCannonLeadLevel() const { return cannonLeadLevel; }
    int GetCannonAimLevel() const { return cannonAimLevel; }
    bool IsProtected() const { return isProtected; }
    void SetProtected(bool value) { isProtected = value; }

    // The colony on this body, made and linked here when missing.
    ClientColony& EnsureColony();
    ClientColony* GetColony() const { return colony.get(); }

    // Surface.
    GPlanetSurface& GetSurface();
    bool HasSurface() const { return surface != nullptr; }
    // Ignored unless both are 0..63.
    void SetLandingTile(int column, int row);
    // False until a landing tile was set.
    bool GetLandingTile(int& column, int& row) const;

private:
    void RefreshSpaceObject() const;

    // Ordered by size, with what a planet list sets first: a galaxy holds thousands of
    // these and reads them at every log-in, so a smaller record is fewer cache lines.
    ClientStarSystem* system;
    std::unique_ptr<ClientColony> colony;
    std::unique_ptr<GPlanetSurface> surface;
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.25f;
    int surfaceValue = 400;
    int objectId = -1;
    int owner = 0;
    int ownerCorporation = 0;
    int defenceOwner = 0;
    int defenceStatus = 0;
    int cannonA = 0;
    int cannonB = 0;
    int cannonAimLevel = 5;
    float defenceStrength = 0.0f;
    uint16_t indexPair;
    // Bytes on the wire, read out as ints.
    uint8_t planetType = 9;
    uint8_t look = 9;
    uint8_t cannonLeadLevel = 7;
    // -1 until a landing tile (0..63) is set.
    int8_t landingColumn = -1;
    int8_t landingRow = -1;
    bool orbitsPlanet = false;
    bool isProtected = false;
    bool biodomeDestroyed = false;
    uint8_t surfaceFlag = 0;
};
