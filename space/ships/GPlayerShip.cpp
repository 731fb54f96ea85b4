/*
 * Keeps the player's ship in step with its shadow, a GOtherShip fed by the server's states, and
 * with the values that outlive the ship. Setters pass hull and status codes on to the shadow,
 * ApplyNetState compares the two ships, and an observer's ship copies the shadow back. Light,
 * heading and warp progress go through Carried(). Draw decides what appears and leaves that in
 * drawn_ and labelShown_, which PostDraw and DrawToScreen read, so it has to run first. The
 * session is looked up on each use, and most methods fall back or do nothing without one.
 */
#include "space/ships/GPlayerShip.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/PictureKey.h"
#include "game/PlayerStanding.h"
#include "game/records/ClientShip.h"
#include "space/ObjectSurroundings.h"
#include "space/ObserverView.h"
#include "space/PlayerShipRecord.h"
#include "space/SessionTimers.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/PlayerShipSession.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

// The player's ship apart from its flight step (GPlayerShipFlight.cpp): the shadow
// ship, the record's hull, paint and shields, drawing and the small operations.

namespace {

constexpr int32_t kShadowZ = 1500;
constexpr float kHitStart = 2.0f;
constexpr float kHitGrowth = 0.001f;
constexpr float kMostHitTime = 5.0f;
constexpr float kLowShields = 3000.0f;
constexpr float kEngineDrain = 170.0f;
constexpr float kBoostDrain = 400.0f;
constexpr float kImpactCost = 0.3f;
constexpr float kLeastImpactCost = 20.0f;
constexpr float kWarpSteps = 35.0f;
constexpr float kWarpDirectionScale = 0.02f;
constexpr float kNoSessionMaxSpeed = 200.0f;

bool PlayerIsObserving()
{
    const ObserverView* view = Brisk::ServiceSlot<ObserverView>::Get();
    return view != nullptr && view->IsObserverMode();
}

}  // namespace

PlayerShipSession* GPlayerShip::Ships()
{
    return Brisk::ServiceSlot<PlayerShipSession>::Get();
}

GPlayerShip::GPlayerShip()
    : GShip(200)
{
    SetObjectKind(ObjectKind::PlayerShip);
    // Outside the 0 to 100 that SetHealth computes, so the first call with a session is sure to
    // write the shield text.
    SetShownPercent(101);
    // Takes up the light and heading left by the previous player ship. Both setters write the
    // values back to the same record.
    SetLightIntensity(Carried().playerLightIntensity);
    SetHeading(Carried().playerHeading, true);
}

// Defined here because the header only forward-declares GOtherShip, and the unique_ptr needs the
// complete type to delete it.
GPlayerShip::~GPlayerShip()
{
    DestroyShadowShip();
}

// Chosen anew on each call, so do not keep the reference: the ship may gain or lose a world that
// carries a record.
CarriedWorldState& GPlayerShip::Carried()
{
    SpaceWorld* world = Roles().world;
    return world != nullptr && world->Carried() != nullptr ? *world->Carried() : ownCarried_;
}

const CarriedWorldState& GPlayerShip::Carried() const
{
    const SpaceWorld* world = Roles().world;
    return world != nullptr && world->Carried() != nullptr ? *world->Carried() : ownCarried_;
}

Brisk::Vector2 GPlayerShip::GetWarpDirection() const
{
    return Carried().warpDirection;
}

int32_t GPlayerShip::GetWarpStepCount() const
{
    return Carried().warpSteps;
}

void GPlayerShip::CreateShadowShip()
{
    // The old shadow is gone before the new one starts from this ship's present position, velocity
    // and heading.
    DestroyShadowShip();
    shadow_ = std::make_unique<GOtherShip>(GetPosition(), GetVelocity(), State().heading);
    SyncShadow();
}

void GPlayerShip::DestroyShadowShip()
{
    shadow_.reset();
}

void GPlayerShip::RefreshShadow()
{
    if (shadow_)
        SyncShadow();
}

// Copies identity, looks and settings to the shadow, but not position or velocity, so a refresh
// does not disturb the track it follows.
void GPlayerShip::SyncShadow()
{
    if (!shadow_)
        return;
    GOtherShip& shadow = *shadow_;
    shadow.SetSession(State().session);
    // The same id as owner and self: the hostility rule never sets the two apart.
    shadow.SetId(GetId());
    shadow.MutableState().ownerId = GetId();
    shadow.MutableState().team = State().team;
    shadow.SetLabel(GetTypeName(), GetLabelColor());
    shadow.SetLighting(true, true);
    shadow.SetLightAlpha(0);
    shadow.SetZ(kShadowZ, false);
    shadow.UpdateLighting();
    // Without a record the shadow follows this ship's hull.
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    shadow.SetHullType(record ? record->GetModel() : GetHullType());
    shadow.SetPaintJob(GetPaintJob());
    shadow.SetSmokeEnabled(true);
    if (const PlayerShipSession* ships = Ships())
        shadow.SetLastUpdateTime(ships->NowMs());
    shadow.SetShadowOffset(8, 12);
    shadow.MutableState().objectType = State().objectType;
    shadow.SetClipRect(GetClipRect());
    // The shadow role changes the remote ship's step: its collisions are always tested, its
    // exhaust shows only to an observer, and it then drives this ship.
    shadow.SetShadow(true);
    // A silent ship plays no impact sound in its own step.
    shadow.SetSilent(true);
    shadow.SaveNetSnapshot();
    SetCatchUpTime(shadow, State().catchUpTime);
    SyncStatusCodesToShadow(0);
}

void GPlayerShip::SyncStatusCodesToShadow(uint32_t stamp)
{
    if (!shadow_)
        return;
    for (int i = 0; i < 3; ++i)
        shadow_->SetStatusCodeAt(i, GetStatusCode(i), stamp);
}

void GPlayerShip::SetHullType(int32_t hull)
{
    // An unknown hull is refused before anything changes, so ship and shadow keep the same one.
    if (!IsKnownHull(hull))
        return;
    ApplyHullType(hull);
    if (shadow_)
        shadow_->SetHullType(hull);
}

void GPlayerShip::SetPaintJob(const Common::Ship::PaintJob& job)
{
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    // The paint is fitted to the record's model when there is a record, otherwise to the current
    // hull. The shadow receives it at the next SyncShadow.
    ApplyPaintJob(job, record ? record->GetModel() : GetHullType());
    if (ClientShip* own = PlayerShipRecord::GetPlayerShipRecord())
        own->GetPaintJob() = job;
}

void GPlayerShip::ApplyNetState(const ShipNetState& state)
{
    if (!shadow_)
        return;
    // The prediction is read before the shadow takes the new state, since the differences below
    // compare the two.
    const Brisk::Vector2 position = GetPosition();
    const Brisk::Vector2 velocity = GetVelocity();
    shadow_->ApplyNetState(state);
    const Brisk::Vector2 dp = shadow_->GetServerPosition() - position;
    const Brisk::Vector2 dv = shadow_->GetVelocity() - velocity;
    const float similarity = -dp.AngleSimilarity(dv);
    // Samples are taken only in steady flight: less than 300 units apart, nearly equal velocities
    // and a speed above 30. A bounce, a jump or a ship at rest would distort the measure. An error
    // of 12 units with similarity 0.5 adds a sample of 6.
    if (dp.Length() < 300.0f && dv.Length() < 2.0f && velocity.Length() > 30.0f)
        if (PlayerShipSession* ships = Ships())
            ships->AddCorrectionSample(dp.Length() * similarity);
    if (PlayerIsObserving())
        CopyStateFrom(*shadow_);
}

void GPlayerShip::CopyStateFrom(const GObj& ship)
{
    // Goes through this class's own setters, so the copied heading also reaches the carried
    // record. Called when a state arrives and, for an observer, from the shadow's step.
    SetPosition(ship.GetX(), ship.GetY());
    SetVelocityVector(ship.GetVelocity());
    SetHeading(ship.State().heading, true);
    CopyStatusCodesFrom(ship);
}

void GPlayerShip::CopyStatusCodesFrom(const GObj& ship)
{
    for (int index = 0; index < 3; ++index)
        SetStatusCode(index, ship.GetStatusCode(index));
}

void GPlayerShip::SetHealth(float health)
{
    // NaN or infinity is dropped here, before it can reach the stored health or the hit timer.
    if (!std::isfinite(health))
        return;
    // Must be taken before the base class overwrites the old health.
    const float delta = health - State().health;
    GObj::SetHealth(health);
    if (const PlayerShipSession* ships = Ships()) {
        const float fraction = ships->GetShieldFraction();
        // The text shows the session's shield fraction, not the health argument. Adding 0.6 before
        // truncation rounds slightly upward: 0.507 gives 51.3 and shows 51, while 0.502 gives 50.8
        // and shows 50. A fraction that is not finite shows 0, as converting it to an integer
        // would be undefined.
        const int32_t percent = std::isfinite(fraction) ? static_cast<int32_t>(std::clamp(fraction * 100.0f + 0.6f, 0.0f, 100.0f)) : 0;
        if (percent != GetShownPercent()) {
            SetShownPercent(percent);
            WriteShieldText(percent, kShieldTextColor, false);
        }
    }
    if (delta < 0.0f && std::fabs(delta) > 0.00001f) {
        // The first hit starts the timer at 2 seconds and later ones add a thousandth of the
        // damage: 500 damage on 1.0 gives 1.5. The next lines raise it to at least 3 below 3000
        // health, or 0.5 otherwise, and cap it at 5.
        hitTimer_ = hitTimer_ > 0.0f ? hitTimer_ + std::fabs(delta) * kHitGrowth : kHitStart;
        hitTimer_ = std::max(hitTimer_, health < kLowShields ? 3.0f : 0.5f);
        hitTimer_ = std::min(hitTimer_, kMostHitTime);
    }
}

bool GPlayerShip::IsAutoFlagSet() const
{
    const PlayerShipSession* ships = Ships();
    // A running hit timer shows the shield text for a while after damage, even if the player has
    // not chosen to see it always.
    return (ships != nullptr && ships->AlwaysShowsOwnShields()) || hitTimer_ > 0.0f;
}

void GPlayerShip::UpdateEngineDrain()
{
    PlayerShipSession* ships = Ships();
    if (!engineOn_ || ships == nullptr)
        return;
    // The rates are per second: a step of 0.05 costs 8.5, or 28.5 with boost. Boost costs nothing
    // while the engine is off.
    ships->SetEnergy(ships->GetEnergy() - (kEngineDrain + (boostOn_ ? kBoostDrain : 0.0f)) * State().stepTime);
}

void GPlayerShip::ApplyArenaMode3Step()
{
    PlayerShipSession* ships = Ships();
    if (ships == nullptr)
        return;
    const int32_t state = ships->GetTravelState();
    CarriedWorldState& carried = Carried();
    // State 3 speeds the ship up by the warp direction and counts steps. State 4 counts them back
    // down, and reaching zero ends the travel.
    if (state == 3) {
        SetVelocityVector(GetVelocity() + carried.warpDirection);
        ++carried.warpSteps;
    } else if (state == 4) {
        --carried.warpSteps;
        if (carried.warpSteps <= 0)
            ships->SetTravelState(0);
    }
    // The light falls as the count rises: 7 steps leave 0.8 and 28 leave 0.2. From 35 on the tiny
    // floor keeps it above zero.
    SetLightIntensity(std::max(0.00001f, 1.0f - static_cast<float>(carried.warpSteps) / kWarpSteps) * GetLightFactor(2));
}

void GPlayerShip::ChargeImpactEnergy()
{
    PlayerShipSession* ships = Ships();
    const float cost = kImpactCost * GetVelocity().Length();
    // Slow impacts are free: a speed of 100 costs 30, but at 60 the cost of 18 is under the limit
    // of 20.
    if (ships != nullptr && cost >= kLeastImpactCost)
        ships->SetEnergy(ships->GetEnergy() - cost);
}

void GPlayerShip::ToSurfaceOffset(float galaxyX, float galaxyY)
{
    const PlayerShipSession* ships = Ships();
    const Brisk::Vector2 system = ships ? ships->CurrentSystemGalaxyPosition() : Brisk::Vector2();
    // The warp direction points from the current system to the target at a fiftieth of the
    // distance, so a system 500 away adds 10 to the velocity per step.
    Carried().warpDirection = (Brisk::Vector2(galaxyX, galaxyY) - system) * kWarpDirectionScale;
    Carried().warpSteps = 0;
}

void GPlayerShip::Teleport(float x, float y)
{
    SetX(x);
    SetY(y);
    SetVelocityVector(Brisk::Vector2(0.0f, 0.0f));
    // Doubling the count makes the arrival last twice as long as the departure: after 20 steps
    // out, 40 are counted down, and the light stays at its floor until fewer than 35 remain.
    Carried().warpSteps *= 2;
}

float GPlayerShip::GetShakenX() const
{
    return IsShaking() ? GetX() + shakeOffsetX_ : GetX();
}

float GPlayerShip::GetShakenY() const
{
    return IsShaking() ? GetY() + shakeOffsetY_ : GetY();
}

bool GPlayerShip::CanEnterWarpTunnel(const GObj* object) const
{
    const ObjectSurroundings* session = Roles().surroundings;
    // Tunnels are open only while the session has no current planet.
    return Ships() != nullptr && session != nullptr && session->CurrentPlanet() == nullptr && object != nullptr && object->Is(ObjectKind::WarpTunnel);
}

void GPlayerShip::AddShake(float seconds)
{
    // Shakes add up but stop at the cap: 1.2 plus 0.5 gives 1.5.
    shakeTime_ = std::min(shakeTime_ + seconds, kMostShake);
}

void GPlayerShip::Tick(double seconds)
{
    GObj::Tick(seconds);
    if (IsFlashing())
        flashTime_ -= static_cast<float>(seconds);
}

void GPlayerShip::SetLightIntensity(float intensity)
{
    GShip::SetLightIntensity(intensity);
    Carried().playerLightIntensity = intensity;
}

void GPlayerShip::SetHeading(float heading, bool updateDirection)
{
    GShip::SetHeading(heading, updateDirection);
    // Stores the heading as the base class left it, not the argument, so the next ship resumes
    // with exactly this ship's value.
    Carried().playerHeading = State().heading;
}

float GPlayerShip::GetMaxSpeed() const
{
    const PlayerShipSession* ships = Ships();
    return ships ? ships->GetMaxSpeed() : kNoSessionMaxSpeed;
}

float GPlayerShip::GetAcceleration(int unused) const
{
    const PlayerShipSession* ships = Ships();
    return ships ? ships->GetThrustPower() : GShip::GetAcceleration(unused);
}

bool GPlayerShip::IsOwnedBy(int32_t id) const
{
    const PlayerStanding* standing = Brisk::ServiceSlot<PlayerStanding>::Get();
    // The id is a corporation's, and zero or below matches none.
    return id > 0 && standing != nullptr && standing->IsAlliedCorporation(id);
}

bool GPlayerShip::IsAlliedWith(const GObj* other) const
{
    if (other == nullptr || !other->Is(ObjectKind::OtherShip))
        return false;
    const auto& ids = static_cast<const GOtherShip*>(other)->GetCorporationIds();
    // One allied corporation among the other ship's ids is enough, and an empty list means not
    // allied.
    return std::any_of(ids.begin(), ids.end(), [this](int32_t id) { return IsOwnedBy(id); });
}

void GPlayerShip::Draw(const Brisk::Rect& clip)
{
    // Cleared before any early return, so that PostDraw and DrawToScreen draw nothing for a ship
    // that is flashing or replaced by its shadow.
    drawn_ = false;
    labelShown_ = false;
    if (IsFlashing())
        return;
    const PlayerShipSession* ships = Ships();
    const bool staff = ships != nullptr && ships->IsStaffAccount();
    if (shadow_ && State().session != nullptr && (PlayerIsObserving() || staff)) {
        // The shadow is placed where the camera shows it, by its offset from this ship.
        const float zoom = GetScale();
        // World distance becomes screen distance: a shadow 30 units to the right at zoom 0.5 is
        // drawn 15 pixels to the right. The equal width and height set next let the same offset
        // apply to the top-left corner.
        const Brisk::Vector2 offset = (shadow_->GetPosition() - GetPosition()) * zoom;
        shadow_->SetWidth(GetWidth());
        shadow_->SetHeight(GetHeight());
        shadow_->MoveTo(GetLeft() + static_cast<int32_t>(std::lround(offset.x)), GetTop() + static_cast<int32_t>(std::lround(offset.y)), false);
        shadow_->Draw(clip);
        shadow_->PostDraw();
        // A staff account sees both ships, while an ordinary observer sees the shadow alone.
        if (!staff)
            return;
    }
    drawn_ = true;
    labelShown_ = IsAutoFlagSet();
    GShip::Draw(clip);
}

bool GPlayerShip::AddDrawnKey(Brisk::PictureKey& key) const
{
    // The exact type is required because a derived class may draw differently, which this key
    // would not show. The conditions here must stay in step with those in Draw.
    if (typeid(*this) != typeid(GPlayerShip) || IsFlashing())
        return false;
    const PlayerShipSession* ships = Ships();
    const bool staff = ships != nullptr && ships->IsStaffAccount();
    if (shadow_ && State().session != nullptr && (PlayerIsObserving() || staff))
        return false;
    // The own name label never shows; the shield text does with the auto flag.
    const bool labelShown = IsAutoFlagSet();
    key.Add(labelShown);
    // The label goes into the key too, so a new shield text counts as a changed picture.
    if (labelShown && GetShieldLabel() != nullptr)
        AddLabelKey(*GetShieldLabel(), key);
    return AddPlainDrawnKey(key);
}

bool GPlayerShip::AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool /*ahead*/) const
{
    if (typeid(*this) != typeid(GPlayerShip))
        return false;
    // True with no areas added means that nothing is drawn, whereas false means that the areas
    // cannot be given.
    if (IsFlashing())
        return true;
    const PlayerShipSession* ships = Ships();
    const bool staff = ships != nullptr && ships->IsStaffAccount();
    if (shadow_ && State().session != nullptr && (PlayerIsObserving() || staff))
        return false;
    AddPlainDrawnAreas(areas);
    if (IsAutoFlagSet())
        AddShipLabelArea(GetScale(), areas);
    return true;
}

void GPlayerShip::DrawToScreen()
{
    // Sets the two flags tested below, so it has to come first.
    Draw(GetClipRect());
    if (!drawn_)
        return;
    // The player's own name label is never drawn under the ship.
    DrawWithoutLabel();
    if (labelShown_)
        DrawShipLabel(GetScale(), GetClipRect());
}

void GPlayerShip::PostDraw()
{
    if (!drawn_)
        return;
    GShip::PostDraw();
    if (labelShown_)
        DrawShipLabel(GetScale(), GetClipRect());
}

void GPlayerShip::ApplySpecialEquipment(int index, int32_t value)
{
    // Guards the array, as the index comes from the caller.
    if (index < 0 || index >= kSpecialItems)
        return;
    if (value == kSpecialFitted)
        specialEquipment_[index] = true;
    else if (value < 1)
        specialEquipment_[index] = false;
}

bool GPlayerShip::HasSpecialEquipment(int32_t itemCode) const
{
    // Item 154 gives index 1. Codes below 153 turn negative and fail the range test before the
    // array is read.
    const int32_t index = itemCode - kFirstSpecialItem;
    return index >= 0 && index < kSpecialItems && specialEquipment_[index];
}
