// The server's object events after the record: removal, labels, jumps and turrets;
// the movement records handed to the ship or ball they name; the turret-aim and
// movement datagrams; and the placement of the player's ship.
#include "space/arena/ArenaView.h"

#include "client/dialogs/ConnectionLostWnd.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/MotionFormulas.h"
#include "game/tables/TeamColors.h"
#include "net/PacketReader.h"
#include "protocol/messages/ServerTime.h"
#include "protocol/messages/SpaceMessages.h"
#include "protocol/requests/SessionRequests.h"
#include "space/GCamera.h"
#include "space/bodies/GNamedObj.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/weapons/GBall.h"
#include "space/weapons/GTurret.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr uint32_t kCaptainGrey = 0xC7C7C7;
// The reconnect prompt's depth in the heads-up list.
constexpr int32_t kConnectionLostDepth = 1;

// Strictly inside the limit; a value that is no number is outside.
bool Within(float value, float limit)
{
    // Every comparison with NaN is false, so NaN fails this test. The negated form, value <=
    // -limit || value >= limit, would let it through.
    return value > -limit && value < limit;
}

// The id is 64 bits wide so that signed and unsigned ids both fit. An id above the int32 range
// prints as negative from callers that converted it first, and as positive from SetLabel.
void LogUnknown(const char* event, int64_t id)
{
    Brisk::DebugLine("ArenaView: %s for unknown object %lld\n", event, static_cast<long long>(id));
}

}  // namespace

// The player's own ship is only silenced and taken off the ship list. Other objects are looked up
// by id, then by the fallback id, and removed from the world.
void ArenaView::RemoveObject(uint32_t id, int32_t fallbackId)
{
    const int32_t objectId = int32_t(id);
    if (objectId == world_.PlayerShipId()) {
        StopLoopSounds(objectId);
        if (world_.PlayerShip() != nullptr)
            world_.Registry().UnlistShip(world_.PlayerShip());
        // Leaving here skips both the captainLeft callback and world_.RemoveObject for the
        // player's ship.
        return;
    }
    // The captain's ship left the system: the captains-in-system list lets it go.
    if (collaborators_.captainLeft)
        collaborators_.captainLeft(id);
    GObj* object = world_.FindObjectById(objectId, false, false);
    // A fallback of zero or less means there is none, and a positive one is tried only after the
    // first lookup fails.
    if (object == nullptr && fallbackId > 0)
        object = world_.FindObjectById(fallbackId, false, false);
    if (object == nullptr) {
        LogUnknown("removal", objectId);
        return;
    }
    // The sounds go by the found object's own id, because a match through the fallback has a
    // different id from the one asked for. The id is read before the removal, after which the
    // pointer is no longer used.
    StopLoopSounds(object->GetId());
    world_.RemoveObject(object);
}

void ArenaView::SetLabel(uint32_t id, const std::string& text)
{
    GObj* object = world_.FindObjectById(int32_t(id), false, false);
    if (object == nullptr) {
        LogUnknown("label", id);
        return;
    }
    // An object that carries no name is passed over without a log line.
    if (auto* named = dynamic_cast<GNamedObj*>(object))
        named->SetLabel(text, kCaptainGrey);
}

void ArenaView::LabelCaptainShip(uint32_t id, const std::string& text, std::optional<uint32_t> color, int32_t team)
{
    // dynamic_cast turns null into null, so the one check below covers both an unknown id and an
    // object that cannot be labelled.
    auto* named = dynamic_cast<GNamedObj*>(world_.FindObjectById(int32_t(id), false, false));
    if (named == nullptr)
        return;
    // An explicit colour of 0 still counts as given; only an empty optional falls back to the
    // team's colour.
    named->SetLabel(text, color.value_or(TeamColor(team, 0, false)));
    named->SetTeam(team);
}

void ArenaView::JumpObject(int32_t id, float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !Within(x, kRecordLimit) || !Within(y, kRecordLimit))
        return;
    GObj* object = world_.FindObjectById(id, false, false);
    if (object == nullptr) {
        LogUnknown("jump", id);
        return;
    }
    // Taken before the move, since the jump effect needs both ends.
    const Brisk::Vector2 from = object->GetPosition();
    // Another ship is snapped with its present velocity, so the jump changes its place but not its
    // motion.
    if (auto* other = object->IsOtherShip() ? dynamic_cast<GOtherShip*>(object) : nullptr) {
        other->SnapTo(Brisk::Vector2(x, y), other->GetVelocity());
    } else {
        object->SetPosition(x, y);
    }
    // The player's own ship jumps only on the server's correction, which shows nothing.
    if (object != world_.PlayerShip())
        SpawnJumpEffect(from, Brisk::Vector2(x, y));
}

void ArenaView::ApplyMovement(const MovementState& state, float lag)
{
    ApplyObjectState(state, lag);
}

// Returns 1 when a ship took the record or a ball accepted it, otherwise 0. Ships receive the
// record's stamp, while a ball receives the lag instead.
int ArenaView::ApplyObjectState(const MovementState& state, float lag)
{
    if (!Within(state.x, kMovementLimit) || !Within(state.y, kMovementLimit))
        return 0;
    const int32_t id = int32_t(state.objectId);
    GObj* object = world_.FindObjectById(id, false, false);
    if (object == nullptr) {
        const int64_t now = Brisk::GetUnixTime();
        // One timer serves all unknown ids: if ten of them arrive in the same second, at most the
        // first leads to a request or a log line.
        if (now - unknownObjectAskTime_ <= kUnknownObjectAskSeconds)
            return 0;
        // Set before the conditions below are tested, so a record that is merely logged also uses
        // up the interval.
        unknownObjectAskTime_ = now;
        const bool settled = Brisk::GetTickMs() - locationChangeMs_ > kUnknownObjectQuietMs;
        if (settled && dockedScreenUp_ == 0 && gameConnected_) {
            ++unknownObjectRequests_;
            SessionRequests::SendUnknownObjectRequest(state.objectId);
        } else {
            LogUnknown("movement", id);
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
    if (object->IsOtherShip()) {
        static_cast<GOtherShip*>(object)->ApplyNetState(ship);
        return 1;
    }
    // Both tests are needed: the first picks out the player's own object, the second makes the
    // static_cast valid.
    if (object == world_.PlayerShip() && object->IsPlayerShip()) {
        static_cast<GPlayerShip*>(object)->ApplyNetState(ship);
        return 1;
    }
    if (object->IsBall()) {
        // The same field a that ships read as control bits names the holder here.
        BallState ball{.position = Brisk::Vector2(state.x, state.y),
                       .velocity = Brisk::Vector2(state.vx, state.vy),
                       .holder = state.a,
                       .heading = float(state.heading),
                       .lag = lag};
        return static_cast<GBall*>(object)->ApplyServerState(ball) ? 1 : 0;
    }
    return 0;
}

void ArenaView::AddTurret(const TurretRecord& record)
{
    // A repeated record for a known id is ignored and does not update the existing object.
    if (world_.FindObjectById(int32_t(record.id), false, false) != nullptr)
        return;
    auto* turret = new GTurret(int32_t(record.id), int32_t(record.ownerValue), record.kind, false);
    turret->SetObjectType(int32_t(record.objectType));
    turret->SetTeam(int32_t(record.team));
    turret->SetPosition(record.x, record.y);
    turret->SetHeading(float(record.heading), true);
    turret->SetMemberIds(std::vector<int32_t>(record.list.begin(), record.list.end()));
    turret->SetSession(&objectRoles_);
    turret->SetClipRect(ViewRect());
    // The turret joins the world only once its team, place, heading and members are set.
    world_.AddObject(turret);
}

void ArenaView::HandleTurretAim(PacketReader& datagram)
{
    uint32_t id = 0, stamp = 0;
    uint8_t aim = 0;
    datagram.ReadU32(id);
    datagram.ReadU32(stamp);
    datagram.ReadU8(aim);
    // One check after the three reads is enough: a datagram cut short anywhere changes nothing.
    if (datagram.Failed())
        return;
    GObj* object = world_.FindObjectById(int32_t(id), false, false);
    auto* turret = object && object->IsTurret() ? dynamic_cast<GTurret*>(object) : nullptr;
    if (turret == nullptr) {
        LogUnknown("turret aim", id);
        return;
    }
    // The byte counts half steps, so 0 to 255 becomes 0 to 127.5. An aim of 201 gives 100.5: the
    // shot's direction uses the whole step 100, while the turret keeps 100.5.
    const float facing = float(aim) * 0.5f;
    turret->FireAt(FacingToVector128(int(facing)), ServerTime::Lag(stamp), 0);
    turret->SetAimValue(facing);
}

void ArenaView::HandleMovementDatagram(PacketReader& datagram)
{
    MovementState state;
    if (SpaceMessages::ReadMovementState(datagram, state))
        SpaceMessages::ApplyMovementState(state);
}

// The placement is marked pending and the camera, if there is one, is centred even when no player
// ship exists yet.
void ArenaView::PlacePlayerShip(const Brisk::Vector2& position)
{
    placementPending_ = true;
    if (auto* ship = world_.PlayerShip() && world_.PlayerShip()->IsPlayerShip() ? static_cast<GPlayerShip*>(world_.PlayerShip()) : nullptr) {
        ship->SetFlashTime(-1.0f);
        ship->SetPosition(position.x, position.y);
    }
    if (camera_)
        camera_->SetCenter(position.x, position.y);
}

void ArenaView::ShowReconnectDialog()
{
    ShowConnectionLost();
}

void ArenaView::ShowConnectionLost()
{
    // The pointer doubles as the guard against a second dialog, so repeated calls while one is
    // open do nothing.
    if (connectionLostWnd_ != nullptr)
        return;
    auto* dialog = new ConnectionLostWnd(AreYouSureWndParams{
        .x = 290,
        .y = 290,
        .width = 512,
        .height = 200,
        .title = "Connection Lost",
        .message = "Your internet connection to the Wharfhold servers stopped working. You must be connected to play. "
                   "Try to re-connect now?",
        .yesText = "Yes",
        .noText = "No"});
    // The list deletes the dialog once it closed; the session only forgets it.
    dialog->SetClosedCallback([this] { connectionLostWnd_ = nullptr; });
    dialog->SetZ(kConnectionLostDepth, false);
    hudDrawList_->Add(dialog, false);
    dialog->OnAttached();
    // This pointer does not own the dialog. The closed callback clears it through this view, so
    // the view must still exist when the dialog closes.
    connectionLostWnd_ = dialog;
}
