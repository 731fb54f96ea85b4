// The planet surface the session shows: its take-off tunnel, the ground drawn again
// when a new map comes, and the ground objects the planet's records place on it
// (turrets, mines, aliens and the colony's dome).
#include "space/session/ShownPlaceSession.h"
#include "space/arena/SurfaceTerrain.h"

#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotCourses.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/MotionFormulas.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/galaxy/LocationId.h"
#include "game/galaxy/PlanetRecord.h"
#include "protocol/roles/AccountClient.h"
#include "space/SpaceSpriteSet.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/PlanetSurfaceImages.h"
#include "space/terrain/TerrainMap.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GTurret.h"

#include <cmath>

namespace {

constexpr int32_t kSurfaceTunnelType = 3;
constexpr int32_t kSurfaceTunnelDepth = 1050;
constexpr int32_t kGroundDepth = 1150;
constexpr int32_t kDomeDepth = 1200;
constexpr int32_t kSurfaceMineType = 6;
constexpr int32_t kDomeType = 12;
constexpr int32_t kAlienType = 13;
constexpr int32_t kTileUnits = 128;
constexpr int32_t kHalfTile = 64;
// Newcomers see the take-off tunnel named for the first sixty days.
constexpr int64_t kNewcomerSeconds = 5184000;
// The ground-object kinds of a planet's records.
constexpr int32_t kCannonTurret = 0;
constexpr int32_t kLaserTurret = 1;
constexpr int32_t kGroundMine = 2;
constexpr int32_t kSuperMine = 22;
constexpr int32_t kFirstPickupAlien = 12;
constexpr int32_t kLastPickupAlien = 19;
constexpr int32_t kStandingDome = 23;
constexpr int32_t kDestroyedDome = 24;
// Turret-sprite parts: the dome's cannon, the large and small aliens.
constexpr int kDomeCannonPart = 1;
constexpr int kLargeAlienPart = 5;
constexpr int kSmallAlienPart = 7;

// Ground kinds 4 to 19, 25 and 26 count as aliens. Kinds 3, 20 and 21 belong to no group tested
// here, so a record with one of them places nothing.
bool IsAlienKind(int32_t kind)
{
    return (kind >= 4 && kind <= 19) || kind == 25 || kind == 26;
}

// Closes the gap in the ground numbering: 4 to 19 become alien kinds 0 to 15, and 25 and 26 follow
// on as 16 and 17. The caller checks IsAlienKind first, since a kind such as 2 would come out as
// -2.
int32_t AlienKindOfGround(int32_t kind)
{
    if (kind == 25)
        return 16;
    if (kind == 26)
        return 17;
    return kind - 4;
}

// Objects stand in the middle of their tile, hence the added half tile: column 3, row 0 gives
// (448, 64).
Brisk::Vector2 TileCentre(int column, int row)
{
    return Brisk::Vector2(float(column * kTileUnits + kHalfTile), float(row * kTileUnits + kHalfTile));
}

// Keeps the order and any duplicates. An id above 2147483647 comes out negative, with the same
// bits.
std::vector<int32_t> MemberIds(const std::vector<uint32_t>& ids)
{
    return std::vector<int32_t>(ids.begin(), ids.end());
}

}  // namespace

// A tunnel that the view's courses already know is updated in place, and a new one is made only
// when none is found. That lets RefreshSurface call this again after a new map without adding a
// second tunnel.
void ShownPlaceSession::CreateWarpTunnels()
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    const GPlanetSurface* surface = place_.ShownSurface();
    if (shown == nullptr || shown->GetId() < 0 || surface == nullptr)
        return;
    GObj* found = view_.Courses().FindWarpTunnel(-1);
    // The downcast is unchecked, so it relies on FindWarpTunnel giving back nothing but warp
    // tunnels.
    GWarpTunnel* tunnel = found != nullptr ? static_cast<GWarpTunnel*>(found) : new GWarpTunnel(shown->GetId());
    const AccountClient* client = Brisk::ServiceSlot<AccountClient>::Get();
    // Without an account client the time since the first run is unknown, and the player is treated
    // as a newcomer.
    if (client == nullptr || client->SecondsSinceFirstRun() < kNewcomerSeconds)
        tunnel->SetLabel("Blast Off", GNamedObj::kLabelColor);
    tunnel->MutableState().objectType = kSurfaceTunnelType;
    tunnel->SetSession(view_.GetObjectRoles());
    tunnel->SetAnimationTimer(GWarpTunnel::kSessionFirstStep);
    // The tile is read from the surface on every call, so a reused tunnel follows the landing
    // place when the map changes.
    const GPlanetSurface::Tile launch = surface->GetLandingTile();
    const Brisk::Vector2 place = TileCentre(launch.column, launch.row);
    tunnel->MutableState().location = place_.GetLocationId();
    tunnel->SetPosition(place.x, place.y);
    tunnel->SetClipRect(view_.ViewRect());
    tunnel->SetSpriteName("WarpTunnel");
    tunnel->SetHeading(0.0f, true);
    tunnel->SetDrawsWhole(true);
    tunnel->SetZ(kSurfaceTunnelDepth, false);
    RandomizeFrame(*tunnel);
    if (found == nullptr)
        world_.AddObject(tunnel);
}

void ShownPlaceSession::PlaceSurfaceObject(const SurfaceObjectRecord& record)
{
    // A record for a body the player is not on has nothing to show.
    if (!place_.IsOnSurface() || place_.CurrentPlanet() == nullptr || record.location != place_.CurrentPlanet()->GetLocationKey())
        return;
    CreateSurfaceObject(record);
}

// Makes the object a record describes, or brings the one with the same id up to date. The result
// is null, with nothing added to the world, when the tile is off the grid, the kind is not
// handled, or the id belongs to an object of another class.
GObj* ShownPlaceSession::CreateSurfaceObject(const SurfaceObjectRecord& record)
{
    const ClientPlanet* planet = place_.CurrentPlanet();
    if (record.column < 0 || record.column >= TerrainMap::kGridSize || record.row < 0 || record.row >= TerrainMap::kGridSize)
        return nullptr;
    // An object that is removed or waiting to be deleted must not be revived, so it counts as not
    // found and a fresh one is made under the same id.
    GObj* found = world_.FindObjectById(record.id, false, false);
    if (found != nullptr && (found->State().removed || found->IsPendingDelete()))
        found = nullptr;
    const SpaceSpriteSet* sprites = view_.GetSpaceSprites();
    GObj* object = nullptr;
    const int32_t kind = record.kind;
    if (IsAlienKind(kind)) {
        // When the id is held by something other than an alien the cast gives null, and the
        // function leaves before changing that object. The turret and mine branches work the same
        // way.
        GAlien* alien = found != nullptr ? dynamic_cast<GAlien*>(found) : new GAlien(record.id, record.owner);
        if (alien == nullptr)
            return nullptr;
        alien->SetKind(AlienKindOfGround(kind));
        alien->MutableState().objectType = kAlienType;
        alien->SetMemberIds(MemberIds(record.ids));
        if (kind >= kFirstPickupAlien && kind <= kLastPickupAlien) {
            alien->TurnIntoPickup(false);
        } else {
            alien->SetLighting(true, false);
            // This tests the alien kind and not the ground kind: ground kinds 4 to 8 map to 0 to 4
            // and are small, while 9 to 11, 25 and 26 take the large picture.
            const bool small = alien->GetKind() <= 4;
            // The frame is added only while there is none, so a repeated record for the same alien
            // does not pile up copies.
            if (sprites != nullptr && alien->FrameCount() == 0) {
                alien->SetFramesShared(true);
                alien->AddFrame(sprites->GetTurretBitmap(small ? kSmallAlienPart : kLargeAlienPart), false);
            }
            if (small)
                surfaceImages_->EnsureSmallAlienImage(sprites);
            else
                surfaceImages_->EnsureLargeAlienImage(sprites);
            // A fighting kind also becomes a pickup on a protected planet or at grade 0. The
            // planet is tested for null because this function, unlike PlaceSurfaceObject, does not
            // demand one.
            if ((planet != nullptr && planet->IsProtected()) || record.grade == 0)
                alien->TurnIntoPickup(false);
        }
        object = alien;
    } else if (kind == kCannonTurret || kind == kLaserTurret) {
        GTurret* turret = found != nullptr ? dynamic_cast<GTurret*>(found) : new GTurret(record.id, record.owner, kind, kind == kLaserTurret);
        if (turret == nullptr)
            return nullptr;
        turret->SetMemberIds(MemberIds(record.ids));
        // Both kinds of ground turret, the laser one made free-standing included, fire
        // as fast as the planet's defences allow.
        if (planet != nullptr)
            turret->SetFireInterval(TurretFireInterval(planet->GetDefenceStrength()));
        object = turret;
    } else if (kind == kGroundMine || kind == kSuperMine) {
        GMine* mine = found != nullptr ? dynamic_cast<GMine*>(found) : new GMine(record.id, record.owner);
        if (mine == nullptr)
            return nullptr;
        surfaceImages_->EnsureMineImages(sprites);
        mine->MutableState().objectType = kSurfaceMineType;
        if (sprites != nullptr && mine->FrameCount() == 0) {
            mine->SetFramesShared(true);
            // The loop includes kMaxLevel, so the frames are added in level order with one for
            // each level from 0 up.
            for (int level = 0; level <= GMine::kMaxLevel; ++level)
                mine->AddFrame(sprites->GetMineBitmap(level), false);
        }
        // The grade runs against the level: grade 5 gives level 0 and grade 1 gives level 4. A
        // super mine does not have its level set here.
        if (kind == kGroundMine)
            mine->SetMineLevel(5 - record.grade);
        mine->SetMemberIds(MemberIds(record.ids));
        object = mine;
    } else {
        // The domes come as world objects; other kinds show nothing.
        return nullptr;
    }
    // From here on the three classes are treated alike. Owner, team and place are written again
    // even for a found object, so a later record can move it or hand it to another side.
    const Brisk::Vector2 place = TileCentre(record.column, record.row);
    object->SetId(record.id);
    object->MutableState().ownerId = record.owner;
    object->MutableState().team = record.team;
    object->SetPosition(place.x, place.y);
    object->MutableState().location = place_.GetLocationId();
    object->SetZ(kGroundDepth, false);
    object->SetSession(view_.GetObjectRoles());
    object->SetClipRect(view_.ViewRect());
    if (found == nullptr)
        world_.AddObject(object);
    return object;
}

// Unlike the other ground objects, a dome is given by its position and not by a tile. Null comes
// back when no planet surface is shown or the id belongs to an object of another class.
GObj* ShownPlaceSession::ShowBiodomeGround(int32_t kind, int32_t id, int32_t owner, const Brisk::Vector2& place, int32_t team)
{
    if (!place_.IsOnSurface() || place_.CurrentPlanet() == nullptr)
        return nullptr;
    GObj* found = world_.FindObjectById(id, false, false);
    if (found != nullptr && (found->State().removed || found->IsPendingDelete()))
        found = nullptr;
    GBiodome* dome = found != nullptr ? dynamic_cast<GBiodome*>(found) : new GBiodome(id, owner);
    if (dome == nullptr)
        return nullptr;
    // The place hands out its planet as const, but the destruction of the dome has to be recorded
    // on the planet itself, so the const is cast away.
    ClientPlanet& planet = const_cast<ClientPlanet&>(*place_.CurrentPlanet());
    if (kind == kDestroyedDome) {
        dome->SetSpriteName("BiodomeGroundDestruction");
        dome->SetClosed(true);
        planet.SetBiodomeDestroyed(true);
    } else {
        dome->SetSpriteName("BiodomeGround");
    }
    dome->MutableState().objectType = kDomeType;
    // The dome is named for its colony when the colony has a name of its own, else
    // for the planet.
    const ClientColony* colony = planet.GetColony();
    const bool named = colony != nullptr && colony->Data().hasCustomName && !colony->Data().customName.empty();
    dome->MutableState().typeName = named ? colony->Data().customName : planet.GetName();
    // A kind that is neither standing nor destroyed still gets the standing sprite, but its
    // cannons are left as they were.
    if (kind == kStandingDome) {
        dome->SetCannonCount(planet.GetCannonValueA());
        dome->SetCannonWeaponKind(planet.GetCannonValueB());
        dome->SetLevels(int8_t(planet.GetCannonLeadLevel()), int8_t(planet.GetCannonAimLevel()));
        dome->SetArmed(planet.GetCannonValueA() > 0);
        const SpaceSpriteSet* sprites = view_.GetSpaceSprites();
        // The cannon picture goes in only while the dome has fewer than two frames, so showing the
        // same dome again adds no further copy.
        if (sprites != nullptr && dome->FrameCount() < 2)
            dome->AddFrame(sprites->GetTurretBitmap(kDomeCannonPart), false);
    }
    // Counts each dome shown, whether new or updated. The early returns above leave the count
    // alone.
    ++surfaceChanges_;
    dome->SetId(id);
    dome->MutableState().ownerId = owner;
    dome->MutableState().team = team;
    dome->SetPosition(place.x, place.y);
    dome->MutableState().location = place_.GetLocationId();
    dome->SetZ(kDomeDepth, false);
    dome->SetSession(view_.GetObjectRoles());
    dome->SetClipRect(view_.ViewRect());
    if (found == nullptr)
        world_.AddObject(dome);
    return dome;
}

// A map for any planet other than the one underfoot is ignored. The ground is drawn again first,
// and then the tunnel is put on the landing tile of the present surface; turrets, mines, aliens
// and domes are not touched.
void ShownPlaceSession::RefreshSurface(int location)
{
    if (!place_.IsOnSurface() || place_.CurrentPlanet() == nullptr || place_.CurrentPlanet()->GetLocationKey() != location)
        return;
    view_.Terrain().BuildSurfaceView(false);
    CreateWarpTunnels();
}
