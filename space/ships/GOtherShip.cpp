/*
 * Turns server states for a ship the player does not steer into a track, flight figures and a
 * picture. ApplyNetState filters a state, switches the sustained weapons and handles the warp-out,
 * then either snaps the ship into place or stores the new track and makes up the lag through Tick.
 * Hull, equipment and control bits together set acceleration, turning and top speed. Draw records
 * in drawn_ whether the ship shows, and PostDraw and DrawToScreen obey it, so Draw has to run
 * before PostDraw.
 */
#include "space/ships/GOtherShip.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/PictureKey.h"
#include "game/MotionFormulas.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/tables/HullTypes.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ModuleBonuses.h"
#include "space/ObjectSurroundings.h"
#include "space/PlayerViewpoint.h"
#include "space/ObserverView.h"
#include "space/ships/HullRecords.h"
#include "space/ships/RemoteShipSession.h"
#include "ui/text/RichTextSprite.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

// What the server says of the ship: states, hull, paint, health, equipment, the
// weapon bits, and how the ship is drawn. The motion step is GOtherShipMotion.cpp.

namespace {

constexpr int32_t kFlightModule = 62;
constexpr int32_t kSteeringModule = 63;
constexpr int32_t kThrusterModule = 64;
constexpr int32_t kShieldCapacitor = 68;
constexpr float kNoHullAcceleration = 140.0f;
constexpr float kNoHullTurnSpeed = 25.0f;
constexpr float kNoHullTopSpeed = 400.0f;
constexpr float kAfterburnSpeed = 100.0f;
constexpr float kBoostFactor = 1.25f;
constexpr float kWarpSpeedFactor = 100.0f;
constexpr int kGOtherShipRepellingStarType = 8;
constexpr float kMostLag = 2.5f;
// Counts states after the warp-out began: the first nine are ignored whatever their warp bit says,
// and from the tenth on one with the bit clear ends the warp.
constexpr int kWarpStatesIgnored = 10;
constexpr float kCatchUpShare = 0.4f;
constexpr float kDefaultFrameRate = 60.0f;
// Start and stop modes of the three weapon slots (primary, the hull's own, secondary).
constexpr int32_t kStartModes[3] = {0, 1, 4};
constexpr int32_t kStopModes[3] = {2, 3, 5};

// The session's clock when there is one, else the local tick count cut to 32 bits. Callers
// subtract such times as unsigned values, so a difference stays right across a wrap.
uint32_t NowMs()
{
    if (const RemoteShipSession* ships = Brisk::ServiceSlot<RemoteShipSession>::Get())
        return ships->NowMs();
    return static_cast<uint32_t>(Brisk::GetTickMs());
}

// Modules of the same code stack: each matching entry adds the bonus of its own grade, and no
// match gives 0.
float SumBonus(const ShipEquipment& equipment, int32_t code, float (*bonus)(int))
{
    float sum = 0.0f;
    for (const ShipEquipment::Entry& entry : equipment.GetEntries())
        if (entry.code == code)
            sum += bonus(entry.grade);
    return sum;
}

// Takes the first matching entry, unlike SumBonus, and gives 0 when the code is not fitted.
int32_t GradeOf(const ShipEquipment& equipment, int32_t code)
{
    for (const ShipEquipment::Entry& entry : equipment.GetEntries())
        if (entry.code == code)
            return entry.grade;
    return 0;
}

}  // namespace

RemoteShipSession* GOtherShip::Ships()
{
    return Brisk::ServiceSlot<RemoteShipSession>::Get();
}

GOtherShip::GOtherShip(const Brisk::Vector2& position, const Brisk::Vector2& velocity, float heading)
    : GShip(320)
{
    SetObjectKind(ObjectKind::OtherShip);
    createdMs_ = lastUpdateMs_ = NowMs();
    SetShownPercent(100);
    SetPosition(position.x, position.y);
    SetHeading(heading, true);
    targetHeading_ = State().heading;
    targetDirection_ = FacingToVectorFloat(targetHeading_);
    // SnapTo sets only the server velocity, so the displayed one is set apart.
    displayVelocity_ = velocity;
    SnapTo(position, velocity);
}

GOtherShip::~GOtherShip() = default;

void GOtherShip::ApplyNetState(const ShipNetState& state)
{
    // A corrupt state would poison the track for good; the ship keeps the one it has.
    if (!ShipStateReader::IsAcceptable(state) || state.stamp < lastStamp_)
        return;
    // Only older stamps were dropped above; a state with the same stamp as the last is applied
    // again.
    lastStamp_ = state.stamp;
    const RemoteShipSession* ships = Ships();
    float lag = ships ? ships->ServerTimeLag(state.stamp) : 0.0f;
    // Written as a negation so that a NaN lag becomes 0 along with the negative ones.
    if (!(lag >= 0.0f))
        lag = 0.0f;
    lag = std::min(lag, kMostLag);
    const uint32_t now = NowMs();
    // Measured before lastUpdateMs_ is overwritten; states ignored during a warp-out still refresh
    // it, so they do not count as silence when the warp ends.
    const uint32_t gap = now - lastUpdateMs_;
    lastUpdateMs_ = now;
    // Comes before the warp branches, which may return early, so weapons still follow the server
    // while the ship warps.
    ApplyWeaponBits(state.weaponBits, state.stamp, lag);

    const bool firstState = !received_;
    const bool warpBit = (state.controlBits & kWarpBit) != 0;
    if (IsWarping()) {
        ++updatesSinceWarp_;
        if (updatesSinceWarp_ < kWarpStatesIgnored || warpBit)
            return;
        warpCounter_ = 0;
        warpTime_ = 0.0f;
        displayVelocity_ = Brisk::Vector2(0.0f, 0.0f);
        received_ = true;
    } else if (!warpBit) {
        // A warp bit starts the warp-out only on a ship already received. If the very first state
        // carries it, no branch applies: received_ stays false and the ship is snapped into place
        // by each such state.
        received_ = true;
    } else if (received_) {
        warpCounter_ = 1;
        warpTime_ = kWarpOutSeconds;
        updatesSinceWarp_ = 0;
        return;
    }

    const Brisk::Vector2 position(state.x, state.y);
    const Brisk::Vector2 velocity(state.vx, state.vy);
    serverVelocity_ = velocity;
    serverPosition_ = position;
    controlBits_ = state.controlBits;
    targetHeading_ = ShipSmoothing::WrapTargetHeading(state.heading);
    targetDirection_ = FacingToVectorFloat(targetHeading_);

    const PlayerViewpoint* session = Viewpoint();
    // An enemy under a cloak the player cannot pierce is not drawn, so there is no shown motion to
    // smooth and it may jump. Without a player ship it counts as hostile too.
    const bool unseenEnemy = IsCloaked(*this) && !(session && session->PlayerSeesCloaked()) && IsHostileToPlayer();
    if (firstState || gap > kSnapGapMs || unseenEnemy) {
        displayVelocity_ = velocity;
        // Must precede SnapTo, whose snapshot copies the shown heading back into targetHeading_;
        // the other way round the old heading would replace the server's.
        SetHeading(targetHeading_, true);
        SnapTo(position, velocity);
        return;
    }
    const float frameRate = ships ? ships->AveragedFrameRate() : kDefaultFrameRate;
    // The step limit follows the frame rate: at 60 frames a second it is 0.4 * 60 = 24 steps.
    FastForward(lag, static_cast<int>(kCatchUpShare * frameRate));
}

void GOtherShip::SnapTo(const Brisk::Vector2& position, const Brisk::Vector2& velocity)
{
    SetPosition(position.x, position.y);
    serverPosition_ = position;
    serverVelocity_ = velocity;
    SaveNetSnapshot();
}

// Overwrites the server position and target heading with the shown ones, but leaves the server
// velocity alone.
void GOtherShip::SaveNetSnapshot()
{
    serverPosition_ = GetPosition();
    targetHeading_ = State().heading;
    targetDirection_ = FacingToVectorFloat(targetHeading_);
}

void GOtherShip::FastForward(float seconds, int maximum)
{
    const ShipSmoothing::CatchUp catchUp = ShipSmoothing::CatchUpSteps(seconds, maximum);
    if (catchUp.steps == 0)
        return;
    // The flag is up only around these ticks, so the motion step can tell catching up from an
    // ordinary step.
    MutableState().fastForward = true;
    for (int i = 0; i < catchUp.steps; ++i)
        Tick(catchUp.stepSeconds);
    MutableState().fastForward = false;
}

void GOtherShip::ApplyWeaponBits(uint8_t bits, uint32_t stamp, float lag)
{
    RemoteShipSession* ships = Ships();
    if (shadow_ || ships == nullptr)
        return;
    const int32_t weapons[3] = {GetPrimaryWeapon(), GetMountedWeaponCode(), GetSecondaryWeapon()};
    for (int slot = 0; slot < 3; ++slot) {
        const int32_t code = weapons[slot];
        // A status code set at a newer stamp wins over this state's bit; an equal stamp still lets
        // the bit through. Weapons that are not sustained are left out.
        if (statusStamps_[slot] > stamp || !IsSustainedWeapon(code))
            continue;
        // Bit 0 is the primary, bit 1 the hull's own and bit 2 the secondary. With bits 5 and all
        // slots idle, slots 0 and 2 start with modes 0 and 4, and slot 1 is skipped because it is
        // already off.
        const bool on = (bits & (1u << slot)) != 0;
        const bool running = GetStatusCode(slot) != 0;
        if (on == running)
            continue;
        // The hull's own weapon is sent with level 0, as its code comes from the hull and not from
        // the equipment list.
        ships->OnWeaponFired(ShipWeaponFire{.itemCode = code,
            .level = slot == 1 ? 0 : GradeOf(equipment_, code),
            .shipId = GetId(),
            .team = State().team,
            .position = GetPosition(),
            .velocity = GetVelocity(),
            .heading = State().heading,
            .lag = lag,
            .mode = on ? kStartModes[slot] : kStopModes[slot],
            .stamp = stamp});
    }
}

void GOtherShip::SetStatusCodeAt(int index, int32_t code, uint32_t stamp)
{
    if (index < 0 || index > 2)
        return;
    SetStatusCode(index, code);
    statusStamps_[index] = stamp;
}

uint32_t GOtherShip::GetStoredStatusCode(int index) const
{
    return index >= 0 && index <= 2 ? statusStamps_[index] : 0;
}

void GOtherShip::SetEquipment(std::vector<ShipEquipment::Entry> entries)
{
    // The entries go in first so that the classification works on the new list.
    equipment_.SetEntries(std::move(entries));
    equipment_.ClassifyEquipment();
}

int32_t GOtherShip::GetMountedWeaponCode() const
{
    const GShipType* hull = HullRecords::Find(GetHullType());
    return hull ? hull->SpecialWeapon() : 0;
}

float GOtherShip::GetAcceleration(int) const
{
    const GShipType* hull = HullRecords::Find(GetHullType());
    return ShipAcceleration(hull ? hull->BaseAcceleration() : kNoHullAcceleration, static_cast<float>(captainSkill_),
        SumBonus(equipment_, kThrusterModule, ThrusterBonus), (controlBits_ & kBoostBit) != 0, IsAfterburning(), false);
}

float GOtherShip::GetTurnSpeed() const
{
    const GShipType* hull = HullRecords::Find(GetHullType());
    return ShipTurnSpeed(hull ? hull->BaseTurnSpeed() : kNoHullTurnSpeed, static_cast<float>(captainSkill_),
        SumBonus(equipment_, kSteeringModule, SteeringModuleBonus));
}

// The order matters: afterburner and modules add to the base, then boost multiplies the sum, then
// warp. Without hull or modules, 400 + 100 = 500, boosted 625, and warping 62500, or 6.25 at a
// repelling star. With no shown system the warp multiplies.
float GOtherShip::GetMaxSpeed() const
{
    const GShipType* hull = HullRecords::Find(GetHullType());
    float speed = hull ? hull->BaseTopSpeed() : kNoHullTopSpeed;
    if (IsAfterburning())
        speed += kAfterburnSpeed;
    speed += SumBonus(equipment_, kFlightModule, FlightModuleBonus);
    if (controlBits_ & kBoostBit)
        speed *= kBoostFactor;
    if (IsWarping()) {
        const ObjectSurroundings* session = Roles().surroundings;
        const ClientStarSystem* system = session ? session->ShownStarSystem() : nullptr;
        const bool repelling = system != nullptr && system->GetStarType() == kGOtherShipRepellingStarType;
        speed = repelling ? speed / kWarpSpeedFactor : speed * kWarpSpeedFactor;
    }
    return speed;
}

void GOtherShip::Thrust(float amount, float maxSpeed)
{
    // Remote ships thrust along the server's heading, not the one shown.
    serverVelocity_ = AddVelocityCapped(serverVelocity_, targetDirection_ * amount, maxSpeed);
}

// Ids of 0 or less never match, even if the list holds them.
bool GOtherShip::IsOwnedBy(int32_t id) const
{
    return id > 0 && std::find(corporationIds_.begin(), corporationIds_.end(), id) != corporationIds_.end();
}

// Allied when the other object is owned by at least one of this ship's corporations; sharing is
// asked through its IsOwnedBy.
bool GOtherShip::IsAlliedWith(const GObj* other) const
{
    if (other == nullptr)
        return false;
    return std::any_of(corporationIds_.begin(), corporationIds_.end(), [other](int32_t id) { return id > 0 && other->IsOwnedBy(id); });
}

void GOtherShip::SetHullType(int32_t hull)
{
    ApplyHullType(hull);
}

void GOtherShip::SetPaintJob(const Common::Ship::PaintJob& job)
{
    ApplyPaintJob(job, GetHullType());
}

void GOtherShip::SetHealth(float health)
{
    if (!std::isfinite(health))
        return;
    // Compared before the base class stores the new value, or a loss could no longer be seen.
    // Equal or rising health leaves the hit time alone.
    if (health < State().health)
        MutableState().lastHitTime = NowMs();
    GObj::SetHealth(health);
    const GShipType* hull = HullRecords::Find(GetHullType());
    if (hull == nullptr)
        return;
    const float maximum = static_cast<float>(hull->ShieldCapacity()) + SumBonus(equipment_, kShieldCapacitor, ShieldCapacitorBonus);
    if (!(maximum > 0.0f))
        return;
    // Adding 0.5 before the cast rounds to the nearest percent: 333 of 500 gives 66.6, then 67.1,
    // shown as 67. The clamp keeps health above the maximum at 100 and negative health at 0.
    const int32_t percent = static_cast<int32_t>(std::clamp(health / maximum * 100.0f + 0.5f, 0.0f, 100.0f));
    SetShownPercent(percent);
    WriteShieldText(percent, GetLabelColor(), true);
}

float GOtherShip::DistanceToPlayer() const
{
    const PlayerViewpoint* session = Viewpoint();
    const GObj* player = session ? session->PlayerShip() : nullptr;
    return player ? GetPosition().DistanceTo(player->GetPosition()) : 4000.0f;
}

bool GOtherShip::IsHostileToPlayer() const
{
    const PlayerViewpoint* session = Viewpoint();
    const GObj* player = session ? session->PlayerShip() : nullptr;
    return player == nullptr || IsHostileTo(player);
}

int GOtherShip::GetShieldTextMode() const
{
    const PlayerViewpoint* session = Viewpoint();
    if (shadow_ || session == nullptr)
        return 0;
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    const bool spectating = observer != nullptr && observer->ShowsSpectatorView();
    const GObj* player = session->PlayerShip();
    // While spectating, friends get no special treatment and fall through to the shield reader's
    // test below.
    if (player != nullptr && !IsHostileTo(player) && !spectating)
        return 2;
    const RemoteShipSession* ships = Ships();
    // A reader of shields sees a foe's shields only where it sees the foe's name: not
    // through a cloak it cannot pierce, nor during the player's own warp.
    return ships != nullptr && ships->PlayerReadsShields() && IsLabelVisible() ? 1 : 0;
}

float GOtherShip::GetWarpFade() const
{
    if (!IsWarping())
        return 1.0f;
    // With 0.7 of the 1.4 seconds left the fade is 0.5; the floor keeps it above zero.
    return std::clamp(warpTime_ / kWarpOutSeconds, 0.01f, 1.0f);
}

bool GOtherShip::IsHiddenUntilState() const
{
    return !received_ && NowMs() - createdMs_ <= kHiddenUntilStateMs;
}

void GOtherShip::Draw(const Brisk::Rect& clip)
{
    // Cleared first, so that each early return leaves PostDraw and DrawToScreen with nothing to
    // add.
    drawn_ = false;
    if (IsHiddenUntilState())
        return;
    const PlayerViewpoint* session = Viewpoint();
    if (IsCloaked(*this) && !(session && session->PlayerSeesCloaked()) && IsHostileToPlayer())
        return;
    drawn_ = true;
    GShip::Draw(clip);
}

void GOtherShip::PostDraw()
{
    if (!drawn_)
        return;
    DrawShieldText();
    GShip::PostDraw();
}

bool GOtherShip::AddDrawnKey(Brisk::PictureKey& key) const
{
    // The exact type is required because a derived class may draw things this key does not cover.
    if (typeid(*this) != typeid(GOtherShip) || IsCloaked(*this) || duelValue_ > 0)
        return false;
    const bool hidden = IsHiddenUntilState();
    // Added even when false, so the key changes as the ship first appears; while hidden nothing
    // else affects the picture.
    key.Add(hidden);
    if (hidden)
        return true;
    const int shieldTextMode = GetShieldTextMode();
    key.AddSigned(shieldTextMode);
    if (shieldTextMode != 0 && GetShieldLabel() != nullptr)
        AddLabelKey(*GetShieldLabel(), key);
    return AddNamedDrawnKey(key);
}

bool GOtherShip::AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool /*ahead*/) const
{
    if (typeid(*this) != typeid(GOtherShip))
        return false;
    // True with no area added means the ship draws nothing. These tests mirror those in Draw and
    // must change with them, or the areas would no longer match the picture.
    if (IsHiddenUntilState())
        return true;
    const PlayerViewpoint* session = Viewpoint();
    if (IsCloaked(*this) && !(session && session->PlayerSeesCloaked()) && IsHostileToPlayer())
        return true;
    if (GetShieldLabel() != nullptr && (GetShieldTextMode() != 0 || duelValue_ > 0))
        AddShipLabelArea(GetScale(), areas);
    AddNamedDrawnAreas(areas);
    return true;
}

void GOtherShip::DrawToScreen()
{
    Draw(GetClipRect());
    if (!drawn_)
        return;
    DrawShieldText();
    GShip::DrawToScreen();
}

void GOtherShip::DrawShieldText()
{
    if (RichTextSprite* label = GetShieldLabel(); label != nullptr && (GetShieldTextMode() != 0 || duelValue_ > 0)) {
        if (duelValue_ > 0) {
            // A copy, since the label's text is replaced for this one drawing and put back
            // afterwards; the percentage written by SetHealth thus survives the duel.
            const std::string own = label->GetText();
            label->SetText("Dueling!", false);
            DrawShipLabel(GetScale(), GetClipRect());
            label->SetText(own, false);
        } else {
            DrawShipLabel(GetScale(), GetClipRect());
        }
    }
}
