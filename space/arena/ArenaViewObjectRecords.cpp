// The server's object record: the player's ship, the other ships, mines, beacons,
// turrets, aliens, shots and the ball made or updated from it, each placed on a
// free spot when a ship's place is taken; a record out of range is refused whole.
#include "space/arena/ArenaView.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/WorldClient.h"
#include "game/tables/TeamColors.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/CaptainsInSystem.h"
#include "space/ArenaClient.h"
#include "space/ArenaHud.h"
#include "space/GCamera.h"
#include "space/ObserverView.h"
#include "space/SpaceSpriteSet.h"
#include "space/bodies/GBeacon.h"
#include "space/ships/AutopilotPair.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GBall.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GTurret.h"

#include <bit>
#include <string>

namespace {

// Turns one server record into a live object of the session. CreateOrUpdate is the way in: it lets
// HandleNewObject decode and check the record, find the object by id or make one, and then passes
// on the record's optional list. HandleNewObject works in two stages, a switch with the steps of
// each kind and then shared steps that set id, heading and team and add the object to the world.
// Missiles and surface buildings are built by other methods and return from inside the switch, so
// they skip the shared stage.
enum ObjectKind : uint16_t {
    kShip = 2,
    kAlien = 5,
    kMine = 6,
    kBeacon = 7,
    kNegotiatorMissile = 8,
    kNukeMissile = 9,
    kSurfaceMissile = 10,
    kTurret = 11,
    kSurfaceBuilding = 12,
    kProjectile = 14,
    kBall = 18,
};

constexpr int32_t kOtherShipDepth = 1400;
constexpr int32_t kMineDepth = 1150;
constexpr int32_t kBeaconDepth = 1250;
constexpr int32_t kProjectileDepth = 2000;
constexpr int32_t kBallDepth = 2025;
constexpr int32_t kAlienObjectType = 13;
constexpr uint32_t kFriendLabel = 0xB0B000;
constexpr uint32_t kFoeLabel = 0x0000B0;
// Both heading bounds are exclusive: 149.9 passes and 150 is refused.
constexpr float kHeadingLowest = -50.0f;
constexpr float kHeadingHighest = 150.0f;
constexpr int32_t kWarpEndState = 4;
constexpr float kProjectileFrameTime = 0.025f;
constexpr float kPlasmaFrameTime = 0.0333f;
constexpr float kSurfaceShadowX = 8.0f;
constexpr float kSurfaceShadowY = 12.0f;

// The record's eight raw words under names and with their real types, so that the rest of the code
// need not know their order.
struct RecordValues {
    float x = 0.0f;
    float y = 0.0f;
    float heading = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    int32_t owner = 0;
    int32_t team = 0;
    float relation = 0.0f;
};

// The float words carry the bits of a float, so they are reinterpreted and not converted:
// 0x3F800000 becomes 1.0, not 1065353216. Owner and team are plain integers, and 0xFFFFFFFF there
// becomes -1.
RecordValues Decode(const SpaceObjectRecord& record)
{
    const auto& v = record.values;
    return RecordValues{.x = std::bit_cast<float>(v[0]),
                        .y = std::bit_cast<float>(v[1]),
                        .heading = std::bit_cast<float>(v[2]),
                        .vx = std::bit_cast<float>(v[3]),
                        .vy = std::bit_cast<float>(v[4]),
                        .owner = int32_t(v[5]),
                        .team = int32_t(v[6]),
                        .relation = std::bit_cast<float>(v[7])};
}

// Strictly inside the limit; a value that is no number is outside.
bool ArenaViewObjectRecordsWithin(float value, float limit)
{
    return value > -limit && value < limit;
}

// Runs before any object is looked up or made, so a refused record changes nothing in the world. A
// heading that is no number fails both comparisons and is refused as well.
bool IsAcceptable(const RecordValues& r)
{
    return ArenaViewObjectRecordsWithin(r.x, ArenaView::kRecordLimit) && ArenaViewObjectRecordsWithin(r.y, ArenaView::kRecordLimit)
        && ArenaViewObjectRecordsWithin(r.vx, ArenaView::kRecordLimit) && ArenaViewObjectRecordsWithin(r.vy, ArenaView::kRecordLimit)
        && r.heading > kHeadingLowest && r.heading < kHeadingHighest;
}

// The alien kind a record's subtype names; -1 for a subtype that names none.
int32_t AlienKindOf(uint16_t subtype)
{
    // Subtypes 4 to 11 become kinds 0 to 7, so 9 gives 5.
    if (subtype >= 4 && subtype <= 11)
        return subtype - 4;
    if (subtype == 25)
        return 16;
    if (subtype == 26)
        return 17;
    return -1;
}

bool IsTeamBattle()
{
    return World::IsBlitzkriegGalaxy();
}

// Without an ObserverView service the answer is no, and the player's ship is listed as usual.
bool IsSpectatorView()
{
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    return observer != nullptr && (observer->IsObserverMode() || observer->ShowsSpectatorView());
}

void LightUnmapped(GObj& object)
{
    object.SetLighting(true, true);
    object.SetLightAlpha(0);
}

void ArenaViewObjectRecordsLogUnknown(const char* event, int64_t id)
{
    Brisk::DebugLine("ArenaView: %s for unknown object %lld\n", event, static_cast<long long>(id));
}

}  // namespace

// The list is applied last because its meaning depends on the object the record led to: paint jobs
// for another ship, member ids for a deployed defence. When the record is refused its list is
// dropped with it.
void ArenaView::CreateOrUpdate(const SpaceObjectRecord& record)
{
    GObj* object = HandleNewObject(record);
    if (object == nullptr || !record.hasList)
        return;
    if (auto* other = object->IsOtherShip() ? dynamic_cast<GOtherShip*>(object) : nullptr) {
        other->SetPaintJobList(std::vector<int32_t>(record.list.begin(), record.list.end()));
    } else if (object->IsDeployedDefense()) {
        if (auto* defence = dynamic_cast<GDeployedDefense*>(object))
            defence->SetMemberIds(std::vector<int32_t>(record.list.begin(), record.list.end()));
    } else if (object == world_.PlayerShip() && !record.list.empty()) {
        NoteNotHandled("the player ship's own list");
    }
}

// The lookup is an optional callback. Null means either that none is set or that it knows no such
// captain, and callers treat both alike.
const CaptainEntry* ArenaView::FindCaptain(uint32_t objectId) const
{
    return collaborators_.findCaptain ? collaborators_.findCaptain(objectId) : nullptr;
}

std::string ArenaView::CaptainLabel(const CaptainEntry& captain)
{
    return captain.rankTitle + " " + captain.name;
}

// Returns the object the record now stands for, or null when nothing could be made or updated:
// values out of range, a known id whose object has another class, an alien subtype without a kind,
// a missile without its shooter, or an unlisted kind with an unknown id.
GObj* ArenaView::HandleNewObject(const SpaceObjectRecord& record)
{
    const RecordValues r = Decode(record);
    if (!IsAcceptable(r)) {
        Brisk::DebugLine("ArenaView: object record %u refused: out of range\n", record.id);
        return nullptr;
    }
    const int32_t id = int32_t(record.id);
    const Brisk::Vector2 position(r.x, r.y);
    const Brisk::Vector2 velocity(r.vx, r.vy);
    // A copy that the player ship and projectile cases replace, because the shared steps after the
    // switch set the heading once more from it.
    float heading = r.heading;
    GObj* found = world_.FindObjectById(id, false, false);
    // An object the session took out is already queued for deletion by its list:
    // taking it back would leave the registry pointing at a deleted object, so the
    // record makes a new one.
    if (found != nullptr && (found->IsRemoved() || found->IsPendingDelete()))
        found = nullptr;
    const bool isNew = found == nullptr;
    GObj* object = nullptr;

    switch (record.kind) {
    case kShip: {
        if (id == world_.PlayerShipId()) {
            GPlayerShip* ship = nullptr;
            if (isNew) {
                ship = new GPlayerShip();
                // Set at once, because the steps after the switch recognise the player's ship by
                // comparing with world_.PlayerShip().
                world_.SetPlayerShip(ship);
            } else {
                // An object of another class under this id makes the cast null, and the record is
                // refused before anything is changed.
                ship = dynamic_cast<GPlayerShip*>(found);
                if (ship == nullptr)
                    return nullptr;
                // The client steers its own ship: the heading stays the ship's.
                heading = ship->GetHeading();
            }
            OnBoostChanged();
            ship->SetHullType(record.type);
            ship->SetCastsShadow(true);
            // The health comes from the session's own shields value and not from the record.
            ship->SetHealth(GetShields(false));
            LightUnmapped(*ship);
            ship->SetZ(kPlayerShipDepth, false);
            if (const CaptainEntry* captain = FindCaptain(record.id))
                ship->SetLabel(CaptainLabel(*captain), IsTeamBattle() ? TeamColor(r.team, 0, false) : GNamedObj::kLabelColor);
            // A record for the player's ship that arrives during a warp moves the session on to
            // state 4, which starts the warp return in the star field. A ship made by this same
            // record goes straight on to state 0 below.
            if (IsInWarp()) {
                ship->Teleport(r.x, r.y);
                SetTravelState(kWarpEndState);
            }
            ship->SetPosition(r.x, r.y);
            ship->SetVelocity(r.vx, r.vy);
            ship->UpdateLighting();
            if (isNew) {
                SetEnterMode(false);
                SetTravelState(0);
            }
            enterBlocked_ = false;
            FollowSpectatedObject();
            // Sent for updates as well as for a new ship, so each accepted record of the player's
            // ship asks again for the current location.
            SessionRequests::SendBeaconRequest(uint32_t(GetCurrentLocation()));
            object = ship;
        } else {
            GOtherShip* ship = nullptr;
            if (isNew) {
                // The constructor takes place, velocity and heading, so only a ship that already
                // exists needs them set one by one.
                ship = new GOtherShip(position, velocity, heading);
            } else {
                ship = dynamic_cast<GOtherShip*>(found);
                if (ship == nullptr)
                    return nullptr;
                ship->SetPosition(r.x, r.y);
                ship->SetVelocity(r.vx, r.vy);
            }
            ship->SetCastsShadow(true);
            // Kept on the ship: the radar draws an outlaw's hostile ship red.
            ship->SetRelation(r.relation);
            // The captain's rank and name from the captains-in-system list; the
            // colour tells friend from foe.
            uint32_t color = r.relation >= 0.0f ? kFriendLabel : kFoeLabel;
            // In a team battle the team colour replaces the friend and foe colours. Elsewhere a
            // relation of exactly 0 still counts as a friend.
            if (IsTeamBattle())
                color = TeamColor(r.team, 0, false);
            // Without an entry the label becomes empty, while the smoke setting keeps its earlier
            // value.
            const CaptainEntry* captain = FindCaptain(record.id);
            ship->SetLabel(captain != nullptr ? CaptainLabel(*captain) : std::string(), color);
            // The entry's one flag, the active captain's, is what shows the ship's
            // damage smoke.
            if (captain != nullptr)
                ship->SetSmokeEnabled(captain->active);
            LightUnmapped(*ship);
            ship->SetZ(kOtherShipDepth, false);
            ship->UpdateLighting();
            ship->SetHullType(record.type);
            object = ship;
        }
        // The ship already stands at the record's position and is moved only when that place is
        // taken. This has to come before the placement step below, so that the autopilot and the
        // camera are given the final place.
        if (!IsFreeSpotForShip(position)) {
            const Brisk::Vector2 spot = FindFreeSpotNear(position);
            object->SetPosition(spot.x, spot.y);
        }
        break;
    }
    case kMine: {
        GMine* mine = isNew ? new GMine(id, r.owner) : dynamic_cast<GMine*>(found);
        if (mine == nullptr)
            return nullptr;
        mine->SetId(id);
        mine->SetOwnerId(r.owner);
        mine->SetTeam(r.team);
        mine->SetPosition(r.x, r.y);
        mine->SetVelocity(r.vx, r.vy);
        mine->SetZ(kMineDepth, false);
        mine->UpdateLighting();
        if (const SpaceSpriteSet* sprites = collaborators_.spaceSprites) {
            // Mines are updated in place, so the frames of the previous record must go first or
            // the new ones would be added behind them.
            mine->ClearFrames();
            mine->SetFramesShared(true);
            // Type 0 has a single picture of its own. The other types get the pictures of levels 1
            // to kMaxLevel, and the level set below goes with those.
            if (record.type == 0) {
                mine->AddFrame(sprites->GetMineBitmap(0), false);
            } else {
                for (int level = 1; level <= GMine::kMaxLevel; ++level)
                    mine->AddFrame(sprites->GetMineBitmap(level), false);
            }
        }
        // Types count down as levels go up: type 1 gives level 4 and type 4 gives level 1.
        if (record.type != 0)
            mine->SetMineLevel(5 - int32_t(record.type));
        object = mine;
        break;
    }
    case kBeacon: {
        GBeacon* beacon = isNew ? new GBeacon(id, "Test: Click here", "Arial", 20) : dynamic_cast<GBeacon*>(found);
        if (beacon == nullptr)
            return nullptr;
        beacon->SetId(id);
        beacon->SetOwnerId(r.owner);
        beacon->SetTeam(r.team);
        beacon->SetPosition(r.x, r.y);
        beacon->SetVelocity(r.vx, r.vy);
        beacon->UpdateLighting();
        beacon->SetSpriteName("SpaceBeacon");
        beacon->SetAnimation(0, 0);
        beacon->SetZ(kBeaconDepth, false);
        object = beacon;
        break;
    }
    case kTurret: {
        GTurret* turret = nullptr;
        if (isNew) {
            // The record's type is read only when a turret is made. An update changes owner, team,
            // place and velocity and leaves the type as it was.
            turret = new GTurret(id, r.owner, record.type, false);
        } else {
            turret = found->IsTurret() ? dynamic_cast<GTurret*>(found) : nullptr;
            if (turret == nullptr)
                return nullptr;
            turret->SetId(id);
            turret->SetOwnerId(r.owner);
        }
        turret->SetTeam(r.team);
        turret->SetPosition(r.x, r.y);
        turret->SetVelocity(r.vx, r.vy);
        object = turret;
        break;
    }
    case kAlien: {
        // Worked out before anything is allocated, so an unknown subtype can return without
        // leaving a new alien behind.
        const int32_t alienKind = AlienKindOf(record.type);
        if (alienKind < 0)
            return nullptr;
        GAlien* alien = isNew ? new GAlien(id, r.owner) : dynamic_cast<GAlien*>(found);
        if (alien == nullptr)
            return nullptr;
        alien->SetId(id);
        alien->SetOwnerId(r.owner);
        alien->SetObjectType(kAlienObjectType);
        alien->SetPosition(r.x, r.y);
        alien->SetKind(alienKind);
        alien->TurnIntoPickup(false);
        object = alien;
        break;
    }
    case kProjectile: {
        // A shot record makes a new bullet each time. Unlike ships, mines or turrets, an object
        // found under the same id is not updated.
        auto* shot = new GAnimatedBullet(kProjectileFrameTime, 0, record.type, id, r.team, 0);
        shot->SetOwnerId(r.owner);
        shot->SetVelocity(r.vx, r.vy);
        shot->SetPosition(r.x, r.y);
        shot->SetClipRect(ViewRect());
        shot->SetSpriteName(GetBulletSpriteName(record.type));
        shot->SetZ(kProjectileDepth, false);
        if (IsBlastShot(record.type)) {
            shot->SetLighting(true, false);
            // A blast shot points where it flies, so its facing is taken from the velocity and not
            // from the record's heading.
            shot->SetHeading(float(VectorToFacing128(r.vy, r.vx)), true);
            // The direction is the velocity scaled to length 1: (30, 40) has length 50 and gives
            // (0.6, 0.8). A shot at rest keeps its direction, as the division would be by zero.
            const float speed = velocity.Length();
            if (speed > 0.0f)
                shot->SetDirection(Brisk::Vector2(r.vx / speed, r.vy / speed));
        }
        // Type 2 holds each frame about a third longer, 0.0333 against 0.025.
        if (record.type == 2)
            shot->SetFrameTime(kPlasmaFrameTime);
        if (IsSplashShot(record.type))
            shot->SetSplash(true);
        // The same kinds as IsShotKind200Group in ArenaViewQueries.cpp, which is local to that
        // file. A kind added to one list is not picked up by the other.
        if (record.type == 200 || (record.type >= 204 && record.type <= 207))
            shot->SetHitClass(4);
        // Without this the shared steps would put the record's heading back over the one worked
        // out from the velocity.
        heading = shot->GetHeading();
        object = shot;
        break;
    }
    case kBall: {
        GBall* ball = nullptr;
        if (isNew) {
            // Made without an id, like the ships above; the shared steps give it one before it is
            // added to the world.
            ball = new GBall();
        } else {
            ball = found->IsBall() ? dynamic_cast<GBall*>(found) : nullptr;
            if (ball == nullptr)
                return nullptr;
        }
        ball->SetSpriteName(GetBulletSpriteName(record.type));
        ball->SetPosition(r.x, r.y);
        ball->SetVelocity(r.vx, r.vy);
        ball->SetOwnerId(r.owner);
        ball->SetLighting(true, false);
        ball->SetSpriteName("SoccerBall");
        ball->SetAnimation(0, 0);
        ball->SetZ(kBallDepth, false);
        ball->UpdateLighting();
        ball->PrepareSpinFrames();
        object = ball;
        break;
    }
    case kNegotiatorMissile:
    case kNukeMissile:
    case kSurfaceMissile:
    {
        // A missile is launched from its shooter, so a record whose owner is not known here is
        // dropped with a log line.
        GObj* shooter = world_.FindObjectById(r.owner, false, false);
        if (shooter == nullptr) {
            ArenaViewObjectRecordsLogUnknown("missile shooter", r.owner);
            return nullptr;
        }
        // Record kinds 8, 9 and 10 become hardware kinds 2, 1 and 8.
        const int32_t hardwareKind = record.kind == kNegotiatorMissile ? 2 : (record.kind == kNukeMissile ? 1 : 8);
        GObj* missile = SpawnMissile(MissileLaunch{.hardwareKind = hardwareKind,
                                                   .shooter = shooter,
                                                   .position = position,
                                                   .velocity = velocity,
                                                   .heading = heading,
                                                   .catchUp = true,
                                                   .lag = record.lag});
        // This case returns before the shared steps, so the object type and the clip rectangle are
        // set here.
        if (missile != nullptr) {
            missile->SetObjectType(record.kind);
            missile->SetClipRect(ViewRect());
        }
        return missile;
    }
    case kSurfaceBuilding:
        // A dome stands only on the surface it belongs to; elsewhere it is dropped.
        if (ShowBiodomeGround(int32_t(record.type), id, r.owner, position, r.team) == nullptr)
            Brisk::DebugLine("ArenaView: surface building %u away from its surface dropped\n", record.id);
        else if (ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get())
            hud->NoteBuildingCreatedAt(position.x, position.y);
        return world_.FindObjectById(id, false, false);
    // A kind without a case of its own can still update an object known by its id. If there is
    // none, the check below logs the record and returns null.
    default:
        object = found;
        break;
    }
    if (object == nullptr) {
        ArenaViewObjectRecordsLogUnknown("object record", id);
        return nullptr;
    }

    if (HasSurfaceLocation() && surfacePlanet_ != nullptr)
        object->SetShadowOffset(int32_t(kSurfaceShadowX), int32_t(kSurfaceShadowY));
    // From here on the steps are the same for each kind that left the switch with an object. The
    // id has to be in place before the object is added below, since the registry files objects
    // under it.
    object->SetId(id);
    object->SetObjectType(record.kind);
    object->SetTeam(r.team);
    object->SetHeading(heading, false);
    object->UpdateDirection(heading);
    object->SetSession(&objectRoles_);
    object->SetClipRect(ViewRect());
    // Taken after any move to a free spot and after the heading is set, so the snapshot follows
    // the final placement.
    if (object->IsOtherShip())
        static_cast<GOtherShip*>(object)->SaveNetSnapshot();
    // Missiles were given the same lag through their MissileLaunch.
    if (record.kind == kProjectile || record.kind == kBall)
        object->SetCatchUpTime(record.lag);
    if (object == world_.PlayerShip()) {
        auto* ship = static_cast<GPlayerShip*>(object);
        // The flag is cleared on the first record that places the ship, so later updates neither
        // tell the autopilot of an arrival again nor pull the camera back to the ship.
        if (placementPending_) {
            placementPending_ = false;
            autopilot_->Active().OnShipPlaced(arrival_.kind, ship->GetX(), ship->GetY());
            if (camera_)
                camera_->SetCenter(ship->GetX(), ship->GetY());
        }
        if (ship->GetShadowShip() == nullptr)
            ship->CreateShadowShip();
    }
    // An object already listed must not be added again, or the draw list would be handed it twice.
    // A draw list pointer alone proves nothing, because AddObject sets it even on objects it then
    // turns away. In spectator view the player's ship is kept and returned but stays out of the
    // list.
    const bool listed = object->GetDrawList() != nullptr && !object->IsRemoved() && world_.Registry().IsListedId(id);
    if (!listed && !(object == world_.PlayerShip() && IsSpectatorView()))
        world_.AddObject(object);
    return object;
}
