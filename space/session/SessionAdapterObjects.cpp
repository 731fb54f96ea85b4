// The server's object records and events: the player's ship, the other ships, mines,
// beacons, turrets, aliens, shots and the ball made or updated from a record, each
// placed on a free spot when a ship's place is taken (a record out of range is refused
// whole); removals, labels, jumps and turrets; the movement records handed to the ship
// or ball they name; and the placement of the player's ship.
#include "space/session/SessionAdapter.h"
#include "space/arena/ViewCamera.h"
#include "space/weapons/WeaponFire.h"
#include "space/effects/EffectSpawner.h"
#include "space/weapons/WeaponTables.h"

#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"

#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/world/SpaceWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/MotionFormulas.h"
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
#include "space/bodies/GNamedObj.h"
#include "space/ships/AutopilotPair.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GBall.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GTurret.h"

#include <bit>
#include <cmath>
#include <optional>
#include <string>

namespace {

// Numbers compared with a record's kind to pick a branch in HandleNewObject. A kind not listed
// here falls to the default branch, which can touch up a known object but creates nothing.
enum ServerObjectKind : uint16_t {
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
// Both bounds are exclusive: a heading of exactly -50 or 150 is refused along with those beyond
// it, and so is a NaN, because it fails both comparisons.
constexpr float kHeadingLowest = -50.0f;
constexpr float kHeadingHighest = 150.0f;
constexpr int32_t kWarpEndState = 4;
constexpr float kProjectileFrameTime = 0.025f;
constexpr float kPlasmaFrameTime = 0.0333f;
constexpr float kSurfaceShadowX = 8.0f;
constexpr float kSurfaceShadowY = 12.0f;
constexpr uint32_t kCaptainGrey = 0xC7C7C7;

// The eight raw words of a record in typed form. HandleNewObject works from this copy, so the slot
// order is known in one place, Decode.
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

// The float slots carry bit patterns, not numbers: the word 0x3F800000 must come out as 1.0, where
// a plain conversion would give 1065353216. Owner and team are true integers, so they are
// converted; the word 0xFFFFFFFF becomes -1.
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
bool SessionAdapterObjectsWithin(float value, float limit)
{
    // Keep the test in this positive form. Both comparisons are false for a NaN, while the
    // reversed test, value <= -limit || value >= limit, would let a NaN through as if it were in
    // range.
    return value > -limit && value < limit;
}

// Checks the position, velocity and heading a record would give an object. Owner, team and
// relation are not judged here.
bool IsAcceptable(const RecordValues& r)
{
    return SessionAdapterObjectsWithin(r.x, SessionAdapter::kRecordLimit) && SessionAdapterObjectsWithin(r.y, SessionAdapter::kRecordLimit)
        && SessionAdapterObjectsWithin(r.vx, SessionAdapter::kRecordLimit) && SessionAdapterObjectsWithin(r.vy, SessionAdapter::kRecordLimit)
        && r.heading > kHeadingLowest && r.heading < kHeadingHighest;
}

// The alien kind a record's subtype names; -1 for a subtype that names none.
int32_t AlienKindOf(uint16_t subtype)
{
    // A run of eight subtypes maps down by four: subtype 4 gives kind 0 and subtype 11 gives kind
    // 7. The two later subtypes do not follow that offset and are mapped one by one.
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

// With no ObserverView installed the answer is false, so the player's ship is then listed like any
// other object.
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

// The id is taken as 64 bits so that signed ids and unsigned 32-bit ids, both passed by the
// callers, print with their own value.
void SessionAdapterObjectsLogUnknown(const char* event, int64_t id)
{
    Brisk::DebugLine("ArenaView: %s for unknown object %lld\n", event, static_cast<long long>(id));
}

}  // namespace

// Makes or updates the object first, then hands over the record's list, whose meaning depends on
// the object that came back: paint jobs for another ship, member ids for a deployed defence. A
// refused record returns null, and its list goes with it. hasList is separate from an empty list:
// a list that is present but empty still replaces the old one.
void SessionAdapter::CreateOrUpdate(const SpaceObjectRecord& record)
{
    GObj* object = HandleNewObject(record);
    if (object == nullptr || !record.hasList)
        return;
    if (auto* other = object->Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(object) : nullptr) {
        other->SetPaintJobList(std::vector<int32_t>(record.list.begin(), record.list.end()));
    } else if (object->Traits().deployedDefense) {
        if (auto* defence = dynamic_cast<GDeployedDefense*>(object))
            defence->SetMemberIds(std::vector<int32_t>(record.list.begin(), record.list.end()));
    } else if (object == world_.PlayerShip() && !record.list.empty()) {
        view_.NoteNotHandled("the player ship's own list");
    }
}

// The hook is optional. Without it no captain is found, and callers take the same path as for a
// ship that has no entry.
const CaptainEntry* SessionAdapter::FindCaptain(uint32_t objectId) const
{
    return hooks_.findCaptain ? hooks_.findCaptain(objectId) : nullptr;
}

std::string SessionAdapter::CaptainLabel(const CaptainEntry& captain)
{
    return captain.rankTitle + " " + captain.name;
}

// Decodes and checks the record, looks up its id, then creates or updates the object in the branch
// for its kind. Most branches leave the result in object and go on to the shared steps after the
// switch, which set id, team, heading and session and list the object in the world. Missiles and
// surface buildings return from their own branch. Null means the record was refused or could not
// be applied.
GObj* SessionAdapter::HandleNewObject(const SpaceObjectRecord& record)
{
    const RecordValues r = Decode(record);
    // Tested before the lookup, so a refused record changes nothing on an object that already
    // exists.
    if (!IsAcceptable(r)) {
        Brisk::DebugLine("ArenaView: object record %u refused: out of range\n", record.id);
        return nullptr;
    }
    const int32_t id = int32_t(record.id);
    const Brisk::Vector2 position(r.x, r.y);
    const Brisk::Vector2 velocity(r.vx, r.vy);
    // Not const, because two branches replace it: an existing player ship keeps its own heading,
    // and a shot supplies the one it worked out. The shared steps after the switch then apply this
    // value.
    float heading = r.heading;
    GObj* found = world_.FindObjectById(id, false, false);
    // An object the session took out is already queued for deletion by its list:
    // taking it back would leave the registry pointing at a deleted object, so the
    // record makes a new one.
    if (found != nullptr && (found->State().removed || found->IsPendingDelete()))
        found = nullptr;
    // Must follow the check above: an object on its way out counts as absent, and the branches
    // take the creating path for it.
    const bool isNew = found == nullptr;
    GObj* object = nullptr;

    switch (record.kind) {
    case kShip: {
        if (id == world_.PlayerShipId()) {
            GPlayerShip* ship = nullptr;
            if (isNew) {
                ship = new GPlayerShip();
                // Registered with the world at once, because the shared steps further down
                // recognise the player's ship by comparing object with world_.PlayerShip().
                world_.SetPlayerShip(ship);
            } else {
                // The id may belong to an object of another class. The cast then gives null and
                // the record is dropped before that object is altered; the other updating branches
                // guard themselves in the same way.
                ship = dynamic_cast<GPlayerShip*>(found);
                if (ship == nullptr)
                    return nullptr;
                // The client steers its own ship: the heading stays the ship's.
                heading = ship->State().heading;
            }
            view_.Flight().OnBoostChanged();
            ship->SetHullType(record.type);
            ship->SetCastsShadow(true);
            ship->SetHealth(view_.Condition().GetShields(false));
            LightUnmapped(*ship);
            ship->SetZ(SessionStep::kPlayerShipDepth, false);
            // With no captain entry the label is left as it was, unlike another ship's label,
            // which is cleared in that case.
            if (const CaptainEntry* captain = FindCaptain(record.id))
                ship->SetLabel(CaptainLabel(*captain), IsTeamBattle() ? TeamColor(r.team, 0, false) : GNamedObj::kLabelColor);
            if (view_.Place().IsInWarp()) {
                ship->Teleport(r.x, r.y);
                view_.Step().SetTravelState(kWarpEndState);
            }
            ship->SetPosition(r.x, r.y);
            ship->SetVelocity(r.vx, r.vy);
            ship->UpdateLighting();
            // Runs after the warp step above, so for a ship created during a warp the last travel
            // state set is 0, not kWarpEndState.
            if (isNew) {
                view_.Flight().SetEnterMode(false);
                view_.Step().SetTravelState(0);
            }
            view_.Flight().SetEnterBlocked(false);
            view_.Step().FollowSpectatedObject();
            // Sent on each accepted record of the player's ship, updates included, not just when
            // the ship is first made.
            SessionRequests::SendBeaconRequest(uint32_t(view_.Place().GetCurrentLocation()));
            object = ship;
        } else {
            GOtherShip* ship = nullptr;
            if (isNew) {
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
            // In a team battle the team's colour replaces the friend or foe colour chosen from the
            // relation, where zero counts as friendly.
            if (IsTeamBattle())
                color = TeamColor(r.team, 0, false);
            // Without an entry the ship gets an empty label, but its smoke setting is left alone,
            // since there is no flag to take it from.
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
        // Applies to the player's ship and other ships alike, and tests the record's position. It
        // must come before the shared steps, because the autopilot, the camera and the net
        // snapshot there should see the spot the ship ends up on.
        if (!view_.Place().IsFreeSpotForShip(position)) {
            const Brisk::Vector2 spot = view_.Place().FindFreeSpotNear(position);
            object->SetPosition(spot.x, spot.y);
        }
        break;
    }
    case kMine: {
        GMine* mine = isNew ? new GMine(id, r.owner) : dynamic_cast<GMine*>(found);
        if (mine == nullptr)
            return nullptr;
        mine->SetId(id);
        mine->MutableState().ownerId = r.owner;
        mine->MutableState().team = r.team;
        mine->SetPosition(r.x, r.y);
        mine->SetVelocity(r.vx, r.vy);
        mine->SetZ(kMineDepth, false);
        mine->UpdateLighting();
        // The frames are rebuilt on each record, so the old ones are cleared first; otherwise an
        // update would append a second set. Type 0 gets the single bitmap 0, other types one
        // bitmap per level. With no sprite set loaded the mine keeps the frames it has.
        if (const SpaceSpriteSet* sprites = view_.GetSpaceSprites()) {
            mine->ClearFrames();
            mine->SetFramesShared(true);
            if (record.type == 0) {
                mine->AddFrame(sprites->GetMineBitmap(0), false);
            } else {
                for (int level = 1; level <= GMine::kMaxLevel; ++level)
                    mine->AddFrame(sprites->GetMineBitmap(level), false);
            }
        }
        // The type counts down as the level goes up: type 1 gives level 4 and type 4 gives level
        // 1. Type 0 has a single frame and no level to select.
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
        beacon->MutableState().ownerId = r.owner;
        beacon->MutableState().team = r.team;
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
            turret = new GTurret(id, r.owner, record.type, false);
        } else {
            // found is not null here, since isNew is false. The trait is checked before the cast,
            // so anything that is not a turret ends in null and the record is dropped.
            turret = found->Traits().turret ? dynamic_cast<GTurret*>(found) : nullptr;
            if (turret == nullptr)
                return nullptr;
            turret->SetId(id);
            turret->MutableState().ownerId = r.owner;
        }
        turret->MutableState().team = r.team;
        turret->SetPosition(r.x, r.y);
        turret->SetVelocity(r.vx, r.vy);
        object = turret;
        break;
    }
    case kAlien: {
        const int32_t alienKind = AlienKindOf(record.type);
        // Leaves before an alien is made or looked at, so an unknown subtype also leaves an
        // existing alien with this id unchanged.
        if (alienKind < 0)
            return nullptr;
        GAlien* alien = isNew ? new GAlien(id, r.owner) : dynamic_cast<GAlien*>(found);
        if (alien == nullptr)
            return nullptr;
        alien->SetId(id);
        alien->MutableState().ownerId = r.owner;
        alien->MutableState().objectType = kAlienObjectType;
        alien->SetPosition(r.x, r.y);
        alien->SetKind(alienKind);
        alien->TurnIntoPickup(false);
        object = alien;
        break;
    }
    case kProjectile: {
        // Shots have no update path: the branch does not look at found and builds a new bullet for
        // each record.
        auto* shot = new GAnimatedBullet(kProjectileFrameTime, 0, record.type, id, r.team, 0);
        shot->MutableState().ownerId = r.owner;
        shot->SetVelocity(r.vx, r.vy);
        shot->SetPosition(r.x, r.y);
        shot->SetClipRect(view_.ViewRect());
        shot->SetSpriteName(WeaponTables::GetBulletSpriteName(record.type));
        shot->SetZ(kProjectileDepth, false);
        // A blast shot is turned to face the way it flies, and its direction is the velocity
        // scaled to length one: (3, 4) has speed 5 and gives (0.6, 0.8). A shot at rest skips the
        // division by zero and keeps the direction it had.
        if (WeaponTables::IsBlastShot(record.type)) {
            shot->SetLighting(true, false);
            shot->SetHeading(float(VectorToFacing128(r.vy, r.vx)), true);
            const float speed = velocity.Length();
            if (speed > 0.0f)
                shot->MutableState().direction = Brisk::Vector2(r.vx / speed, r.vy / speed);
        }
        // Replaces the frame time given to the constructor, so each frame of this type lasts about
        // a third longer, 0.0333 against 0.025.
        if (record.type == 2)
            shot->SetFrameTime(kPlasmaFrameTime);
        if (WeaponTables::IsSplashShot(record.type))
            shot->SetSplash(true);
        if (record.type == 200 || (record.type >= 204 && record.type <= 207))
            shot->SetHitClass(4);
        // Hands the shot's own heading to the shared steps. Without this line they would put the
        // record's heading back over the one just worked out for a blast shot.
        heading = shot->State().heading;
        object = shot;
        break;
    }
    case kBall: {
        GBall* ball = nullptr;
        if (isNew) {
            ball = new GBall();
        } else {
            ball = found->Is(ObjectKind::Ball) ? dynamic_cast<GBall*>(found) : nullptr;
            if (ball == nullptr)
                return nullptr;
        }
        ball->SetSpriteName(WeaponTables::GetBulletSpriteName(record.type));
        ball->SetPosition(r.x, r.y);
        ball->SetVelocity(r.vx, r.vy);
        ball->MutableState().ownerId = r.owner;
        ball->SetLighting(true, false);
        ball->SetSpriteName("SoccerBall");
        ball->SetAnimation(0, 0);
        ball->SetZ(kBallDepth, false);
        ball->UpdateLighting();
        PrepareSpinFrames(*ball);
        object = ball;
        break;
    }
    case kNegotiatorMissile:
    case kNukeMissile:
    case kSurfaceMissile:
    {
        // A missile is launched on behalf of its shooter, found by the record's owner id. If that
        // object is not known here, no missile is made.
        GObj* shooter = world_.FindObjectById(r.owner, false, false);
        if (shooter == nullptr) {
            SessionAdapterObjectsLogUnknown("missile shooter", r.owner);
            return nullptr;
        }
        // Translates the record's kind to the number the launch code takes: 8 becomes 2, 9 becomes
        // 1 and 10 becomes 8.
        const int32_t hardwareKind = record.kind == kNegotiatorMissile ? 2 : (record.kind == kNukeMissile ? 1 : 8);
        GObj* missile = view_.Fire().SpawnMissile(WeaponFire::MissileLaunch{.hardwareKind = hardwareKind,
                                                   .shooter = shooter,
                                                   .position = position,
                                                   .velocity = velocity,
                                                   .heading = heading,
                                                   .catchUp = true,
                                                   .lag = record.lag});
        // This branch returns ahead of the shared steps, so the object type and clip rectangle are
        // set here. The launch can yield nothing, hence the test.
        if (missile != nullptr) {
            missile->MutableState().objectType = record.kind;
            missile->SetClipRect(view_.ViewRect());
        }
        return missile;
    }
    case kSurfaceBuilding:
        // A dome stands only on the surface it belongs to; elsewhere it is dropped.
        if (view_.PlaceSession().ShowBiodomeGround(int32_t(record.type), id, r.owner, position, r.team) == nullptr)
            Brisk::DebugLine("ArenaView: surface building %u away from its surface dropped\n", record.id);
        else if (ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get())
            hud->NoteBuildingCreatedAt(position.x, position.y);
        // The ground was set up by the call above, so the object is fetched by its id for the
        // caller. The result is null when nothing is registered under it.
        return world_.FindObjectById(id, false, false);
    default:
        // An unlisted kind can still refresh a known object through the shared steps, though its
        // position and velocity stay untouched. With no such object the null is caught right after
        // the switch.
        object = found;
        break;
    }
    if (object == nullptr) {
        SessionAdapterObjectsLogUnknown("object record", id);
        return nullptr;
    }

    if (view_.Place().HasSurfaceLocation() && view_.Place().CurrentPlanet() != nullptr)
        object->SetShadowOffset(int32_t(kSurfaceShadowX), int32_t(kSurfaceShadowY));
    // Needed for new ships and balls, whose constructors take no id. It has to be set before the
    // object is added to the world at the end.
    object->SetId(id);
    object->MutableState().objectType = record.kind;
    object->MutableState().team = r.team;
    object->SetHeading(heading, false);
    UpdateDirection(*object, heading);
    object->SetSession(view_.GetObjectRoles());
    object->SetClipRect(view_.ViewRect());
    // Taken once position, free spot and heading are settled, so the snapshot holds the final
    // values of this record.
    if (object->Is(ObjectKind::OtherShip))
        static_cast<GOtherShip*>(object)->SaveNetSnapshot();
    // Shots and the ball are moving when the record arrives, so the record's lag is handed on for
    // them. Missiles got theirs at launch.
    if (record.kind == kProjectile || record.kind == kBall)
        SetCatchUpTime(*object, record.lag);
    if (object == world_.PlayerShip()) {
        auto* ship = static_cast<GPlayerShip*>(object);
        // PlacePlayerShip raises this flag, and the next record of the player's ship consumes it.
        // The autopilot and camera are therefore told once per placement, with the ship's real
        // position after any shift to a free spot, and not on later updates.
        if (placementPending_) {
            placementPending_ = false;
            view_.GetAutopilot().Active().OnShipPlaced(view_.Place().GetArrival().kind, ship->GetX(), ship->GetY());
            if (GCamera* camera = view_.Camera().GetCamera())
                camera->SetCenter(ship->GetX(), ship->GetY());
        }
        // Records for the player's ship repeat, so the shadow ship is created just when there is
        // none yet.
        if (ship->GetShadowShip() == nullptr)
            ship->CreateShadowShip();
    }
    // An object counts as listed when it sits in a draw list, is not marked removed and its id is
    // in the registry. If one of these fails it is added again, which also brings back a player
    // ship that RemoveObject had unlisted.
    const bool listed = object->GetDrawList() != nullptr && !object->State().removed && world_.Registry().IsListedId(id);
    // While the player is watching, an unlisted player ship is kept out of the world's lists, yet
    // it is still updated and returned.
    if (!listed && !(object == world_.PlayerShip() && IsSpectatorView()))
        world_.AddObject(object);
    return object;
}

void SessionAdapter::RemoveObjectsOfType(int32_t type, bool keep)
{
    world_.RemoveObjectsOfType(type, keep);
}

uint32_t SessionAdapter::PlayerLocation() const
{
    return uint32_t(view_.Place().GetCurrentLocation());
}

// The player's own ship is only unlisted, not passed to world_.RemoveObject, and the captain hook
// is not called for it. Another object is removed from the world, looked up first by id and then
// by the fallback id.
void SessionAdapter::RemoveObject(uint32_t id, int32_t fallbackId)
{
    const int32_t objectId = int32_t(id);
    if (objectId == world_.PlayerShipId()) {
        view_.Fire().StopLoopSounds(objectId);
        if (world_.PlayerShip() != nullptr)
            world_.Registry().UnlistShip(world_.PlayerShip());
        return;
    }
    // The captain's ship left the system: the captains-in-system list lets it go.
    if (hooks_.captainLeft)
        hooks_.captainLeft(id);
    GObj* object = world_.FindObjectById(objectId, false, false);
    // A fallback of zero or less means there is none.
    if (object == nullptr && fallbackId > 0)
        object = world_.FindObjectById(fallbackId, false, false);
    if (object == nullptr) {
        SessionAdapterObjectsLogUnknown("removal", objectId);
        return;
    }
    // Uses the object's own id, which differs from the requested one when the fallback matched. It
    // is read before the removal, after which the pointer must not be used.
    view_.Fire().StopLoopSounds(object->GetId());
    world_.RemoveObject(object);
}

// Changes the text and sets the captain grey, leaving the team alone. An object that is not a
// GNamedObj is passed over without a log line.
void SessionAdapter::SetLabel(uint32_t id, const std::string& text)
{
    GObj* object = world_.FindObjectById(int32_t(id), false, false);
    if (object == nullptr) {
        SessionAdapterObjectsLogUnknown("label", id);
        return;
    }
    if (auto* named = dynamic_cast<GNamedObj*>(object))
        named->SetLabel(text, kCaptainGrey);
}

void SessionAdapter::LabelCaptainShip(uint32_t id, const std::string& text, std::optional<uint32_t> color, int32_t team)
{
    // The cast turns a null lookup into null, so the one test below covers both an unknown id and
    // an object that cannot carry a label.
    auto* named = dynamic_cast<GNamedObj*>(world_.FindObjectById(int32_t(id), false, false));
    if (named == nullptr)
        return;
    // A missing colour falls back to the colour of the given team, not of the team the object had,
    // which is replaced on the next line.
    named->SetLabel(text, color.value_or(TeamColor(team, 0, false)));
    named->MutableState().team = team;
}

void SessionAdapter::JumpObject(int32_t id, float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !SessionAdapterObjectsWithin(x, kRecordLimit) || !SessionAdapterObjectsWithin(y, kRecordLimit))
        return;
    GObj* object = world_.FindObjectById(id, false, false);
    if (object == nullptr) {
        SessionAdapterObjectsLogUnknown("jump", id);
        return;
    }
    // Copied before the move, because the jump effect needs both ends of the jump.
    const Brisk::Vector2 from = object->GetPosition();
    if (auto* other = object->Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(object) : nullptr) {
        // Another ship goes through SnapTo with its present velocity, so the jump changes where it
        // is and not how it is moving.
        other->SnapTo(Brisk::Vector2(x, y), other->GetVelocity());
    } else {
        object->SetPosition(x, y);
    }
    // The player's own ship jumps only on the server's correction, which shows nothing.
    if (object != world_.PlayerShip())
        view_.Effects().SpawnJumpEffect(from, Brisk::Vector2(x, y));
}

// For callers that do not need to know whether the record was applied; the result is dropped.
void SessionAdapter::ApplyMovement(const MovementState& state, float lag)
{
    ApplyObjectState(state, lag);
}

// Hands a movement record to the object it names and returns 1 when it was applied. It returns 0
// for a position out of range, an unknown id, an object that is neither a ship nor the ball, or a
// ball that turned the state down.
int SessionAdapter::ApplyObjectState(const MovementState& state, float lag)
{
    if (!SessionAdapterObjectsWithin(state.x, kMovementLimit) || !SessionAdapterObjectsWithin(state.y, kMovementLimit))
        return 0;
    const int32_t id = int32_t(state.objectId);
    GObj* object = world_.FindObjectById(id, false, false);
    if (object == nullptr) {
        // One timer serves all unknown ids, so a burst of records for several missing objects
        // leads to one request or log line per interval. The gap must be greater than
        // kUnknownObjectAskSeconds; an equal gap still waits.
        const int64_t now = Brisk::GetUnixTime();
        if (now - unknownObjectAskTime_ <= kUnknownObjectAskSeconds)
            return 0;
        // Set before deciding between asking and logging, so a record that is merely logged also
        // starts the wait.
        unknownObjectAskTime_ = now;
        // Just after a change of location, movement can arrive for objects that have not been
        // created yet, so the server is not asked until the quiet time has passed.
        const bool settled = Brisk::GetTickMs() - locationChangeMs_ > kUnknownObjectQuietMs;
        if (settled && !view_.Place().IsDockedScreenUp() && view_.Step().IsGameConnected()) {
            ++unknownObjectRequests_;
            SessionRequests::SendUnknownObjectRequest(state.objectId);
        } else {
            SessionAdapterObjectsLogUnknown("movement", id);
        }
        return 0;
    }
    const ShipNetState ship{.stamp = state.stamp,
                            .objectId = state.objectId,
                            .x = state.x,
                            .y = state.y,
                            .vx = state.vx,
                            .vy = state.vy,
                            .heading = float(state.heading),
                            .controlBits = state.a,
                            .weaponBits = state.b};
    // The kind is checked first, which is what makes the static_cast valid here and in the two
    // branches below.
    if (object->Is(ObjectKind::OtherShip)) {
        static_cast<GOtherShip*>(object)->ApplyNetState(ship);
        return 1;
    }
    // Both tests are needed: the object must be the ship the world holds as the player's, and of
    // the class the cast assumes.
    if (object == world_.PlayerShip() && object->Is(ObjectKind::PlayerShip)) {
        static_cast<GPlayerShip*>(object)->ApplyNetState(ship);
        return 1;
    }
    // The same field that carries control bits for a ship names the holder for the ball. The lag
    // is passed on here, while the ship branches do not use it.
    if (object->Is(ObjectKind::Ball)) {
        BallState ball{.position = Brisk::Vector2(state.x, state.y),
                       .velocity = Brisk::Vector2(state.vx, state.vy),
                       .holder = state.a,
                       .heading = float(state.heading),
                       .lag = lag};
        return static_cast<GBall*>(object)->ApplyServerState(ball) ? 1 : 0;
    }
    return 0;
}

void SessionAdapter::AddTurret(const TurretRecord& record)
{
    // An id already in use is left exactly as it is; a turret is updated through an object record
    // in HandleNewObject instead.
    if (world_.FindObjectById(int32_t(record.id), false, false) != nullptr)
        return;
    auto* turret = new GTurret(int32_t(record.id), int32_t(record.ownerValue), record.kind, false);
    turret->MutableState().objectType = int32_t(record.objectType);
    turret->MutableState().team = int32_t(record.team);
    turret->SetPosition(record.x, record.y);
    turret->SetHeading(float(record.heading), true);
    turret->SetMemberIds(std::vector<int32_t>(record.list.begin(), record.list.end()));
    turret->SetSession(view_.GetObjectRoles());
    turret->SetClipRect(view_.ViewRect());
    // Added last, so the world receives the turret with its type, team, position and members
    // already in place.
    world_.AddObject(turret);
}

// Starts a placement that the next record of the player's ship completes in HandleNewObject. The
// flag is raised even when no ship exists yet, so a ship created later is still reported to the
// autopilot.
void SessionAdapter::PlacePlayerShip(const Brisk::Vector2& position)
{
    placementPending_ = true;
    if (auto* ship = world_.PlayerShip() && world_.PlayerShip()->Is(ObjectKind::PlayerShip) ? static_cast<GPlayerShip*>(world_.PlayerShip()) : nullptr) {
        ship->SetFlashTime(-1.0f);
        ship->SetPosition(position.x, position.y);
    }
    // Centred at once so that the view does not wait for the ship's record, which centres it again
    // on the spot the ship really gets.
    if (GCamera* camera = view_.Camera().GetCamera())
        camera->SetCenter(position.x, position.y);
}
