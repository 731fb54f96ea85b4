/*
 * Decides relations between objects from ids, owner ids, teams and kinds, together with the
 * player's standing and the galaxy's rules from the service slots. IsHostileTo is the centre: it
 * runs through the reasons for peace and answers true only when none applies. IsRetrievableBy
 * builds on it, and IsEnterable in turn falls back on IsRetrievableBy for objects whose kind alone
 * does not make them enterable. Nothing here changes an object.
 */
#include "space/GObj.h"

#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/PlayerStanding.h"
#include "game/galaxy/ClientPlanet.h"
#include "space/ObjectSurroundings.h"
#include "space/PlayerViewpoint.h"
#include "space/RelationRules.h"

// Who is hostile to whom, and the kind rules: what may be entered, what is a fixed
// body, what may be targeted or picked up again.

namespace {

constexpr int32_t kTurretType = 11;
constexpr int32_t kSurfaceBuildingType = 12;
constexpr int32_t kMineType = 6;
constexpr int32_t kBeaconType = 7;
// An own deployed object can be picked up only after this many seconds.
constexpr float kRetrieveAge = 8.0f;

// The owner's id counts as well as the object's own, so something deployed or fired belongs to the
// group through its owner.
bool HasBit29(const GObj& object)
{
    return HasTruceIdBit(static_cast<uint32_t>(object.GetId())) || HasTruceIdBit(static_cast<uint32_t>(object.State().ownerId));
}

// Objects of the server's bit-29 group leave one another alone in open space of a
// galaxy without U.N. protection.
bool AreBit29Friends(const GObj& a, const GObj& b)
{
    const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
    // Without rules both conditions count as false, and the ids alone decide.
    const bool protectedGalaxy = rules != nullptr && rules->HasUNProtection();
    const bool onSurface = rules != nullptr && rules->IsOnPlanetSurface();
    return !protectedGalaxy && !onSurface && HasBit29(a) && HasBit29(b);
}

// A spectator of a team battle is nobody's enemy.
bool IsSpectatedPair(const GObj& a, const GObj& b)
{
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
    const ObjectRoles* roles = Brisk::ServiceSlot<const ObjectRoles>::Get();
    const PlayerViewpoint* session = roles ? roles->viewpoint : nullptr;
    // All three services are needed to recognise a spectator; if one is missing, the ordinary
    // hostility tests go on.
    if (player == nullptr || rules == nullptr || session == nullptr)
        return false;
    if (!player->IsBlitzkriegGalaxy() || !rules->IsObserver())
        return false;
    const GObj* ship = session->PlayerShip();
    return ship != nullptr && (ship == &a || ship == &b);
}

}  // namespace

bool IsSpecialType(const GObj& object)
{
    return object.State().objectType == kTurretType || object.State().objectType == kSurfaceBuildingType;
}

bool GObj::IsOwnedBy(int32_t) const
{
    return false;
}

bool GObj::IsAlliedWith(const GObj*) const
{
    return false;
}

// Ownership is tested from both sides. For a ship with id 7 and its mine with owner 7, the mine
// finds its owner in the other's id, the ship finds itself in the other's owner id, and two such
// mines match by owner. Team 0 and owner 0 mean none, so two objects without a team or owner are
// not friends for that. The virtual IsOwnedBy and IsAlliedWith come last and can only add peace.
bool GObj::IsHostileTo(const GObj* other) const
{
    if (other == nullptr)
        return false;
    if (IsSpectatedPair(*this, *other))
        return false;
    if (AreBit29Friends(*this, *other))
        return false;
    if (State().team != 0 && other->State().team == State().team)
        return false;
    if (other->GetId() == State().ownerId)
        return false;
    if (State().ownerId != 0 && other->State().ownerId == State().ownerId)
        return false;
    if (other->GetId() == GetId())
        return false;
    if (other->State().ownerId == GetId())
        return false;
    if (IsOwnedBy(other->State().team))
        return false;
    return !other->IsOwnedBy(State().team) && !IsAlliedWith(other);
}

bool GObj::IsEnterable(bool classesOnly) const
{
    if (Is(ObjectKind::Planet) || Is(ObjectKind::Wharfhold) || Is(ObjectKind::Biodome) || Is(ObjectKind::WarpTunnel))
        return true;
    // From here the answer depends on the player's ship, so without a viewpoint or a ship it is
    // false.
    if (classesOnly)
        return false;
    const PlayerViewpoint* session = Viewpoint();
    const GObj* ship = session ? session->PlayerShip() : nullptr;
    return ship != nullptr && IsRetrievableBy(*this, ship);
}

bool GObj::IsFixedBody(bool includeSpecial) const
{
    // A biodome is missing here although IsEnterable accepts it, so the two lists must not be
    // merged.
    if (Is(ObjectKind::Planet) || Is(ObjectKind::Wharfhold) || Is(ObjectKind::WarpTunnel) || Is(ObjectKind::AsteroidBelt) || Is(ObjectKind::Star))
        return true;
    return includeSpecial && IsSpecialType(*this);
}

bool IsTargetable(const GObj& object)
{
    return object.Traits().ship || object.Is(ObjectKind::Beacon) || IsActiveTurret(&object);
}

bool IsActiveTurret(const GObj* object)
{
    // A turret is left out only when its traits say alien and its kind is AlienVariant; other
    // alien turrets still count.
    return object != nullptr && object->Traits().turret && !(object->Traits().alien && object->Is(ObjectKind::AlienVariant));
}

bool IsRetrievableBy(const GObj& object, const GObj* ship)
{
    if (ship == nullptr)
        return false;
    // Only the low 16 bits name the type: 65547 (65536 + 11) still counts as a turret.
    const int32_t kind = object.State().objectType & 0xFFFF;
    if (kind != kMineType && kind != kBeaconType && kind != kTurretType)
        return false;
    if (object.IsHostileTo(ship))
        return false;
    // An age of exactly 8 seconds is enough, but a running overlap grace time still blocks the
    // pickup.
    if (object.GetAge() < kRetrieveAge || object.State().overlapGraceTime > GObj::kGraceEpsilon)
        return false;
    // The tests above bind everyone, the owner included; from here on one matching claim is
    // enough.
    if (ship->GetId() == object.State().ownerId)
        return true;
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    if (player == nullptr)
        return false;
    const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
    // The object's team is compared with the player's corporation id, so both must come from the
    // same numbering.
    const int32_t corporation = player->CorporationId();
    if (rules != nullptr && rules->HasCorporationAccess() && corporation == object.State().team)
        return true;
    // Only a planet that has an owner can make its owner the object's keeper.
    const ObjectSurroundings* session = object.Roles().surroundings;
    const ClientPlanet* planet = session ? session->CurrentPlanet() : nullptr;
    if (planet != nullptr && planet->GetOwner() != 0 && planet->GetOwner() == player->CharacterId())
        return true;
    // In a Blitzkrieg galaxy the shared corporation suffices without the access right asked for
    // above; corporation 0 is shut out, as it would match objects of team 0.
    return player->IsBlitzkriegGalaxy() && corporation != 0 && corporation == object.State().team;
}
