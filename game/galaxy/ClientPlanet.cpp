/*
 * Holds the state of one planet or moon as server messages report it, and answers questions about
 * its place, size, light and ownership. Packets are parsed whole into records and then applied;
 * ownership changes mark the star system, and visible changes go to the session's objects while a
 * session exists. Colony, surface and landing data live in a side record that is made on first
 * need. Session, place and player are services that may be absent, so each use tests for null.
 */
#include "game/galaxy/ClientPlanet.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/PlayerStanding.h"
#include "game/ShownPlace.h"
#include "game/SunlightLevels.h"
#include "game/galaxy/PlanetObjects.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyCoordinates.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/galaxy/LocationId.h"
#include "game/settings/GalaxySettingValues.h"
#include "net/PacketReader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t kNone = ClientPlanet::NoIndex;
// The cannons' aim level of a galaxy without the setting.
constexpr int kDefaultCannonAimLevel = 5;
// A body's size range; a size that is no number is the smallest.
constexpr float kSmallestSize = ClientPlanet::SmallestSize;

// Looks without a case, such as 8, leave the sunlight unscaled.
float LookFactor(int look)
{
    switch (look) {
    case 0: return 0.64f;
    case 1: return 0.9f;
    case 2: case 12: return 1.35f;
    case 3: return 5.6f;
    case 4: return 0.8f;
    case 5: case 11: return 0.7f;
    case 6: return 0.77f;
    case 7: return 1.7f;
    case 9: case 10: return 1.2f;
    default: return 1.0f;
    }
}

}  // namespace

ClientPlanet::ClientPlanet(ClientStarSystem* system, int planet, int moon)
    : ClientPlanet(system, planet, moon, CurrentCannonAimLevel())
{
}

int ClientPlanet::CurrentCannonAimLevel()
{
    return GalaxySettingOr(SettingSolarAim, kDefaultCannonAimLevel);
}

ClientPlanet::~ClientPlanet() = default;

// Defined here, where the colony and surface types are complete, because deleting them through
// their owning pointers needs the full types.
ClientPlanet::SideRecord::~SideRecord() = default;

bool ClientPlanet::ReadFromPacket(PacketReader& packet)
{
    PlanetRecord record;
    // Nothing is applied until the whole record has been read, so a failed read leaves the body as
    // it was.
    if (!record.Read(packet))
        return false;
    Apply(record);
    return true;
}

void ClientPlanet::Apply(const PlanetRecord& record)
{
    if (record.noData)
        return;
    bool changed = record.planetType != planetType || record.look != look;
    planetType = record.planetType;
    look = record.look;
    const float oldSize = size;
    // The refresh is held back here so that type, look, size and position are all in place before
    // the single refresh at the end.
    SetSize(record.size, false);
    const float newX = GalaxyCoordinates::Held(record.x), newY = GalaxyCoordinates::Held(record.y);
    // The stored size is compared, after clamping, so a record whose size clamps to the present
    // one does not count as a change.
    changed = changed || size != oldSize || newX != x || newY != y;
    x = newX;
    y = newY;
    surfaceValue = record.surfaceValue;
    orbitsPlanet = record.orbitsPlanet;
    objectId = record.objectId;
    // Kind 1 clears both owners and kind 2 sets them; with other kinds the known ownership stays.
    if (record.ownerKind == 1) {
        SetOwnerCorporation(0);
        SetOwner(0);
    } else if (record.ownerKind == 2) {
        SetOwnerCorporation(record.corporation);
        SetOwner(record.owner);
    }
    if (changed)
        RefreshSpaceObject();
}

bool ClientPlanet::ReadDefensesFromPacket(PacketReader& packet)
{
    DefenceRecord record;
    if (!record.Read(packet))
        return false;
    SideRecord& defences = Side();
    defences.defenceStatus = record.status;
    // Must be worked out before the setters below overwrite the old values it compares with.
    const bool handsChanged = record.corporation != ownerCorporation || record.defenceOwner != defences.defenceOwner;
    SetOwnerCorporation(record.corporation);
    defences.defenceOwner = record.defenceOwner;
    SetOwner(record.owner);
    PlanetObjects* session = Brisk::ServiceSlot<PlanetObjects>::Get();
    const ShownPlace* place = Brisk::ServiceSlot<ShownPlace>::Get();
    // The session is told only when the player's current location is this body.
    if (handsChanged && session && place && place->CurrentLocation() == GetLocationKey())
        session->SetDefenceOwnership(record.corporation, record.defenceOwner);
    defences.defenceStrength = record.strength;
    defences.cannonA = record.cannonA;
    defences.cannonB = record.cannonB;
    defences.cannonLeadLevel = record.cannonLeadLevel;
    cannonAimLevel = record.cannonAimLevel;
    defences.surfaceFlag = record.surfaceFlag;
    // A surface is not made just to carry the flag; GetSurface passes the stored flag on when it
    // makes one later.
    if (defences.surface)
        defences.surface->SetSurfaceFlag(defences.surfaceFlag);
    // Each object gets its location from this body. Without a session the objects are dropped.
    for (SurfaceObjectRecord& object : record.objects) {
        object.location = GetLocationKey();
        if (session)
            session->PlaceSurfaceObject(object);
    }
    return true;
}

bool ClientPlanet::ReadSurfaceObjects(PacketReader& packet)
{
    SurfaceObjectRecord object;
    if (!object.Read(packet))
        return false;
    object.location = GetLocationKey();
    // Ground objects exist only in a session.
    if (PlanetObjects* session = Brisk::ServiceSlot<PlanetObjects>::Get())
        session->PlaceSurfaceObject(object);
    return true;
}

bool ClientPlanet::LoadSurfaceMap(std::vector<uint8_t> packed, int column, int row)
{
    if (!GetSurface().SetPackedData(std::move(packed)))
        return false;
    // A tile outside the map is ignored, but the load still succeeds.
    SetLandingTile(column, row);
    // The map may come after the player landed: the ground shown is redrawn from it.
    if (PlanetObjects* session = Brisk::ServiceSlot<PlanetObjects>::Get())
        session->RefreshSurface(GetLocationKey());
    return true;
}

int ClientPlanet::GetPlanetIndex() const
{
    // The planet index is the low byte and the moon index the high one: 0x0203 is planet 3, moon
    // 2.
    const int value = indexPair & 0xFF;
    return value == kNone ? -1 : value;
}

int ClientPlanet::GetMoonIndex() const
{
    const int value = indexPair >> 8;
    return value == kNone ? -1 : value;
}

int ClientPlanet::GetStarSystemId() const
{
    // Any negative system id is reported as -1, the same as having no system.
    return system ? std::max(system->GetId(), -1) : -1;
}

int ClientPlanet::GetLocationKey() const
{
    return MakeLocation(GetStarSystemId(), GetPlanetIndex(), GetMoonIndex(), -1, false);
}

std::string ClientPlanet::GetName() const
{
    const ClientGalaxy* galaxy = system ? system->GetGalaxy() : nullptr;
    return galaxy ? galaxy->GetPlanetName(GetStarSystemId(), GetPlanetIndex(), GetMoonIndex()) : std::string();
}

ClientPlanet* ClientPlanet::GetMoon(int j) const
{
    // Uses the planet index alone, so calling this on a moon asks for moon j of the same planet.
    return system ? system->GetMoon(GetPlanetIndex(), j) : nullptr;
}

int ClientPlanet::GetMoonCount() const
{
    return (system && GetMoonIndex() < 0) ? system->GetMoonCount(GetPlanetIndex()) : 0;
}

ClientPlanet* ClientPlanet::GetOrbitParent() const
{
    // Decided by the flag from the planet record, not by the moon index; without it the orbit
    // centre is the origin.
    return (orbitsPlanet && system) ? system->GetPlanet(GetPlanetIndex()) : nullptr;
}

Brisk::Vector2 ClientPlanet::GetOrbitCentre() const
{
    const ClientPlanet* parent = GetOrbitParent();
    return parent ? parent->GetPosition() : Brisk::Vector2(0.0f, 0.0f);
}

float ClientPlanet::GetRadius() const
{
    return PlanetRadius(size);
}

float ClientPlanet::GetReach() const
{
    return system ? system->GetPlanetReach(GetPlanetIndex()) : 0.0f;
}

float ClientPlanet::GetSunlightFactor() const
{
    float intensity = 0.0f;
    if (const SunlightLevels* sunlight = Brisk::ServiceSlot<SunlightLevels>::Get()) {
        const ShownPlace* place = Brisk::ServiceSlot<ShownPlace>::Get();
        const ClientGalaxy* galaxy = system ? system->GetGalaxy() : nullptr;
        const ClientStarSystem* shown = galaxy && place ? galaxy->GetStarSystem(place->ShownStarSystemId()) : nullptr;
        // Distance is measured from the origin, but star size and type come from the system being
        // shown, or 1 and 0 when there is none.
        intensity = sunlight->SolarIntensity(std::hypot(x, y), shown ? shown->GetStarSize() : 1.0f,
                                             shown ? shown->GetStarType() : 0);
    }
    // The added 0.1 keeps a body from going black without sunlight: at intensity 0, look 3 gives
    // 0.1 * 5.6 = 0.56.
    return (intensity + 0.1f) * LookFactor(look);
}

void ClientPlanet::MoveBy(float dx, float dy, bool withMoons)
{
    x += dx;
    y += dy;
    RefreshSpaceObject();
    // Moons keep their own absolute positions, so they must be shifted along with their planet. A
    // moon has none of its own, which ends the recursion after one level.
    if (!withMoons || GetMoonIndex() >= 0)
        return;
    for (int j = 0; j < GetMoonCount(); ++j)
        if (ClientPlanet* moon = GetMoon(j))
            moon->MoveBy(dx, dy, false);
}

void ClientPlanet::SetSize(float value, bool refresh)
{
    value = Brisk::ClampFinite(value, kSmallestSize, 1.0f, kSmallestSize);
    // Compared after clamping: 1.5 on a body already at 1.0 changes nothing and causes no refresh.
    if (value == size)
        return;
    size = value;
    if (refresh)
        RefreshSpaceObject();
}

bool ClientPlanet::IsColonizableType() const
{
    return IsColonizablePlanetType(planetType);
}

void ClientPlanet::SetOwner(int id)
{
    // The system is marked dirty only by a real change, so repeated messages with the same owner
    // cost nothing more.
    if (id == owner)
        return;
    owner = id;
    if (system)
        system->SetOwnershipDirty(true);
}

void ClientPlanet::SetOwnerCorporation(int id)
{
    if (id == ownerCorporation)
        return;
    ownerCorporation = id;
    if (system)
        system->SetOwnershipDirty(true);
}

// Gives 16 for the player's own body without a corporation, 8 for one with, 4 for the player's
// corporation, 2 for an allied one, and 0 for the rest. A destroyed biodome turns any of the
// nonzero results into 1.
int ClientPlanet::GetOwnershipStatus() const
{
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    const int self = player ? player->CharacterId() : 0;
    const bool biodomeDestroyed = IsBiodomeDestroyed();
    // Without a player, self is 0 and would match an unowned body, hence the test for 0. Personal
    // ownership is settled before the corporation is looked at.
    if (owner != 0 && owner == self) {
        if (biodomeDestroyed)
            return 1;
        return ownerCorporation <= 0 ? 16 : 8;
    }
    if (ownerCorporation <= 0 || !player)
        return 0;
    const bool own = ownerCorporation == player->CorporationId();
    if (!own && !player->IsAlliedCorporation(ownerCorporation))
        return 0;
    if (biodomeDestroyed)
        return 1;
    return own ? 4 : 2;
}

bool ClientPlanet::IsHostile() const
{
    if (IsTeamOwnership(GetOwnershipStatus()))
        return false;
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    if (!player)
        return true;
    if (owner != 0 && owner == player->CharacterId())
        return false;
    // A body that gets this far without a corporation counts as hostile, even when nobody owns it.
    if (ownerCorporation == 0)
        return true;
    return ownerCorporation != player->CorporationId() && !player->IsAlliedCorporation(ownerCorporation);
}

// Makes the record on first use and tells the system once. Code that may be first to need the
// record must come through here, or the system would not learn of it.
ClientPlanet::SideRecord& ClientPlanet::Side()
{
    if (!side) {
        side = std::make_unique<SideRecord>();
        if (system)
            system->NoteBodySideRecord();
    }
    return *side;
}

ClientColony& ClientPlanet::EnsureColony()
{
    std::unique_ptr<ClientColony>& colony = Side().colony;
    if (!colony) {
        colony = std::make_unique<ClientColony>();
        // The key is set once, when the colony is made.
        colony->SetLocationKey(GetLocationKey());
    }
    return *colony;
}

GPlanetSurface& ClientPlanet::GetSurface()
{
    SideRecord& state = Side();
    if (!state.surface) {
        state.surface = std::make_unique<GPlanetSurface>();
        state.surface->SetSurfaceFlag(state.surfaceFlag);
    }
    return *state.surface;
}

void ClientPlanet::SetLandingTile(int column, int row)
{
    // The bounds also keep the values within int8_t and leave negative columns free to mean that
    // no tile is set.
    if (column < 0 || column > 63 || row < 0 || row > 63)
        return;
    Side().landingColumn = static_cast<int8_t>(column);
    // The Side() call above has made the record, so the pointer can be used directly.
    side->landingRow = static_cast<int8_t>(row);
    GetSurface().SetLandingTile(column, row);
}

bool ClientPlanet::GetLandingTile(int& column, int& row) const
{
    // Tests the pointer instead of calling Side(), so asking does not create a record.
    if (!side || side->landingColumn < 0)
        return false;
    column = side->landingColumn;
    row = side->landingRow;
    return true;
}

// Passes just the location key, so callers must update the body's fields first. Without a session
// it does nothing.
void ClientPlanet::RefreshSpaceObject() const
{
    if (PlanetObjects* session = Brisk::ServiceSlot<PlanetObjects>::Get())
        session->RefreshBodyObject(GetLocationKey());
}
