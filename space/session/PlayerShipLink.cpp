// The session as the ships see it (PlayerShipSession and RemoteShipSession): the clock and the server's lag, the
// player's ship as the session keeps it, the session's objects, the sounds, and the
// weapons' answers when the player's ship touches a shot or a mine.
// The frame rate, the staff account and the request timer are the client's, the warp
// fuel the character's, the fuel a jump takes the ship record's, the own shields' text
// the options', the shield reader the ship record's Tactical Scanner, and a random
// system the galaxy's.
#include "space/session/PlayerShipLink.h"
#include "space/weapons/WeaponFire.h"
#include "space/effects/EffectSpawner.h"

#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/ships/AutopilotCourses.h"
#include "space/world/SpaceWorld.h"

#include "client/settings/ClientOptions.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "game/WorldClient.h"
#include "protocol/messages/ServerTime.h"
#include "engine/core/ServiceSlot.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/PlayerShipRecord.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/weapons/GBullet.h"
#include "space/weapons/GMine.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor for a body's radius in IsApproachingOwnObject: a body of radius 10 counts as 32, one of
// radius 100 keeps its 100.
constexpr float kLeastBodyReach = 32.0f;
// Factors on the ship's velocity for the look-ahead: at a speed of 100 the ship is tested where it
// is, 10 units on and 36 units on.
constexpr float kNearLookAhead = 0.1f;
constexpr float kFarLookAhead = 0.36f;
constexpr int32_t kEnterModeHoldMs = 2000;
// What the ship record itself answers before it knows its hull.
constexpr float kJumpFuelWithoutShip = 10.0f;
// The frame rate smoothing counts on while no client answers.
constexpr float kAssumedFrameRate = 60.0f;

}  // namespace

// The four references and the options pointer are kept, not owned, so their objects must outlive
// the link. Only the options may be null.
PlayerShipLink::PlayerShipLink(ArenaView& view, SpaceWorld& world, PlayerFlight& flight, PlayerCondition& condition,
                               const ClientOptions* options)
    : view_(view)
    , world_(world)
    , flight_(flight)
    , condition_(condition)
    , options_(options)
{
}

bool PlayerShipLink::IsDockedScreenUp() const
{
    return view_.Place().IsDockedScreenUp();
}

const GPlanetSurface* PlayerShipLink::PlanetSurface() const
{
    return view_.Place().ShownSurface();
}

void PlayerShipLink::SpawnSmokePuffs(const GObj& ship, float size)
{
    view_.Effects().SpawnSmokePuffs(ship, size);
}

void PlayerShipLink::SpawnExhaust(const ShipExhaust& exhaust)
{
    view_.Effects().SpawnExhaust(exhaust);
}

float PlayerShipLink::GetEnergy() const
{
    return condition_.GetEnergy();
}

void PlayerShipLink::SetEnergy(float energy)
{
    condition_.SetEnergy(energy);
}

float PlayerShipLink::GetMaxSpeed() const
{
    return condition_.GetMaxSpeed();
}

bool PlayerShipLink::IsDueling() const
{
    return condition_.IsDueling();
}

int32_t PlayerShipLink::GetTravelState() const
{
    return view_.Step().GetTravelState();
}

void PlayerShipLink::SetTravelState(int32_t state)
{
    view_.Step().SetTravelState(state);
}

bool PlayerShipLink::IsEnterModeOn() const
{
    return flight_.IsEnterModeOn();
}

bool PlayerShipLink::IsEnterBlocked() const
{
    return flight_.IsEnterBlocked();
}

uint32_t PlayerShipLink::NowMs() const
{
    // The tick count is cut to 32 bits and wraps after about 49.7 days, so stamps must be compared
    // by unsigned difference, not by size.
    return uint32_t(Brisk::GetTickMs());
}

float PlayerShipLink::ServerTimeLag(uint32_t stamp) const
{
    return ServerTime::Lag(stamp);
}

float PlayerShipLink::AveragedFrameRate() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr ? client->AveragedFrameRate() : kAssumedFrameRate;
}

bool PlayerShipLink::IsFrameRateHigh() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    // Without a client the rate counts as not high, even though AveragedFrameRate then answers 60.
    return client != nullptr && client->IsFrameRateHigh();
}

bool PlayerShipLink::IsStaffAccount() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr && client->IsStaffAccount();
}

bool PlayerShipLink::AlwaysShowsOwnShields() const
{
    // Read through the pointer at each call, so a changed option takes effect at the next
    // question.
    const ClientOptions* options = options_;
    return options != nullptr && options->alwaysShowShieldsText;
}

bool PlayerShipLink::PlayerReadsShields() const
{
    // Without the ship record no scanner is known to be installed.
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    return record != nullptr && record->HasScanner(ItemToScannerIndex(ItemCode::TacticalScanner));
}

float PlayerShipLink::GetWarpFuel() const
{
    // Without the character's record the tank counts as empty: no jump is promised.
    const ClientCharacter* character = World::PlayerCharacter();
    return character != nullptr ? character->GetWarpFuel() : 0.0f;
}

float PlayerShipLink::WarpFuelNeeded() const
{
    // Without the ship's record its figure is the highest a ship can need.
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    return record != nullptr ? record->GetWarpFuelEfficiency() : kJumpFuelWithoutShip;
}

float PlayerShipLink::GetShieldFraction() const
{
    return condition_.GetShields(true);
}

float PlayerShipLink::GetThrustPower() const
{
    return condition_.GetThrustPower(false);
}

bool PlayerShipLink::IsThrustHeld() const
{
    return flight_.IsThrustHeld();
}

bool PlayerShipLink::IsConnectionLive() const
{
    if (!view_.Step().IsGameConnected())
        return false;
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    // With no client there are no message times to judge by, so the connected state alone decides.
    if (client == nullptr)
        return true;
    const int64_t game = client->MsSinceGameMessage();
    // Example: a game message 500 ms ago is enough by itself. At 2000 ms the link is live only if
    // a datagram came under 800 ms ago. From 3000 ms on it is dead, however fresh the datagrams
    // are.
    return game < kLiveLinkMs && (game < kFreshLinkMs || client->MsSinceDatagram() < kFreshLinkMs);
}

void PlayerShipLink::ShowStatus(const std::string& text, float seconds)
{
    // Goes out as a refusal, so text sent by the ships flashes.
    flight_.ShowRefusal(text, seconds);
}

std::vector<GObj*> PlayerShipLink::Objects() const
{
    std::vector<GObj*> objects;
    // The list also holds elements that are not GObj; the cast drops them. The result is a copy of
    // the pointers, so the list may change while the caller walks it, but the objects still belong
    // to the world and a removed one must not be used.
    for (Brisk::DrawListElement* element : world_.ObjectList()->Elements())
        if (auto* object = dynamic_cast<GObj*>(element))
            objects.push_back(object);
    return objects;
}

std::vector<GObj*> PlayerShipLink::FixedBodies() const
{
    return std::vector<GObj*>(world_.Registry().FixedBodies().begin(), world_.Registry().FixedBodies().end());
}

int32_t PlayerShipLink::EffectCount() const
{
    return world_.Effects().GetUsedEffectCount();
}

Brisk::Vector2 PlayerShipLink::CurrentSystemGalaxyPosition() const
{
    const ClientStarSystem* system = view_.Place().ShownStarSystem();
    // With no system shown the answer is the origin, which a caller cannot tell from a system that
    // lies there.
    return system != nullptr ? Brisk::Vector2(system->GetX(), system->GetY()) : Brisk::Vector2(0.0f, 0.0f);
}

bool PlayerShipLink::PickRandomSystem(Brisk::Vector2& galaxyPosition)
{
    // A removed system keeps its empty entry, so the draw may land on none: the caller
    // then keeps its own position.
    const ClientStarSystem* shown = view_.Place().ShownStarSystem();
    // The galaxy is reached through the shown system, so with none shown there is no draw.
    // galaxyPosition is written only on success.
    const ClientGalaxy* galaxy = shown != nullptr ? shown->GetGalaxy() : nullptr;
    const ClientStarSystem* system = galaxy != nullptr ? galaxy->GetStarSystem(galaxy->GetRandomStarSystemId()) : nullptr;
    if (system == nullptr)
        return false;
    galaxyPosition = Brisk::Vector2(system->GetX(), system->GetY());
    return true;
}

bool PlayerShipLink::FindTunnelDestination(const GObj& tunnel, int32_t& systemId) const
{
    const ClientStarSystem* shown = view_.Place().ShownStarSystem();
    // The kind test must come before the static_cast below, which does no check of its own.
    if (!tunnel.Is(ObjectKind::WarpTunnel) || shown == nullptr || shown->GetGalaxy() == nullptr)
        return false;
    const int32_t destination = static_cast<const GWarpTunnel&>(tunnel).GetDestinationId();
    // A tunnel may name a system the galaxy does not hold; that counts as no destination, and
    // systemId keeps the caller's value.
    if (shown->GetGalaxy()->GetStarSystem(destination) == nullptr)
        return false;
    systemId = destination;
    return true;
}

// The answer rests on the body nearest the player's ship, not on the object passed in. No ship
// gives false, no body gives true, and so does a body out of reach; within reach it is true only
// once Enter Mode has been on long enough.
bool PlayerShipLink::IsApproachingOwnObject(const GObj&) const
{
    if (world_.PlayerShip() == nullptr)
        return false;
    const Brisk::Vector2 ship = world_.PlayerShip()->GetPosition();
    float distance = 0.0f;
    const GObj* body = view_.Courses().FindNearestBody(ship.x, ship.y, distance, false, false);
    if (body == nullptr)
        return true;
    // A ship about to touch a body it may enter holds back for the first two seconds
    // of Enter Mode, so switching it on beside a planet does not land at once.
    const float reach = 1.25f * world_.PlayerShip()->GetRadius() + std::max(kLeastBodyReach, body->GetRadius());
    const Brisk::Vector2 velocity = world_.PlayerShip()->GetVelocity();
    // Example: a ship of radius 20 and a body of radius 100 give a reach of 25 + 100 = 125. From
    // 150 away, closing at 100, the distances are 150, 140 and 114, so the last look-ahead counts
    // as touching. Testing the present place alone would notice this ship too late.
    for (const float ahead : {0.0f, kNearLookAhead, kFarLookAhead}) {
        if ((ship + velocity * ahead).DistanceTo(body->GetPosition()) < reach) {
            const uint32_t now = uint32_t(Brisk::GetTickMs());
            // Both values are cut to 32 bits before the subtraction, so the difference stays right
            // when the tick count wraps: now 5 and a stamp of 0xFFFFFFFB give 10 ms.
            const int32_t sinceSwitch = int32_t(now - uint32_t(flight_.GetControls().enterModeStamp));
            // The first point within reach settles the answer; the later ones would give the same,
            // since the stamp does not depend on them.
            return sinceSwitch >= kEnterModeHoldMs;
        }
    }
    return true;
}

void PlayerShipLink::PlaySound(int32_t soundId, int32_t volume)
{
    view_.Effects().PlaySound(soundId, volume);
}

bool PlayerShipLink::IsStateTimerActive() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr && client->IsStateTimerActive();
}

void PlayerShipLink::SetStateTimer(int32_t value)
{
    view_.SetStateTimer(value);
}

void PlayerShipLink::AddCorrectionSample(float sample)
{
    // A sample the arithmetic cannot use would poison the whole ring's mean.
    if (!std::isfinite(sample) || std::fabs(sample) > kLargestCorrectionSample)
        return;
    // The index stays below the array size between calls, because the wrap below happens in the
    // same call that fills the last place.
    correctionSamples_[correctionIndex_] = sample;
    if (++correctionIndex_ < correctionSamples_.size())
        return;
    // Set back before the correction, so a new batch starts even when no client is there to take
    // this one. The old samples stay but are overwritten before the next mean is taken, so each
    // counts once.
    correctionIndex_ = 0;
    ApplyClockCorrection();
}

void PlayerShipLink::ApplyClockCorrection()
{
    ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr) {
        // The finished batch is lost here, not kept for a client that appears later.
        view_.NoteNotHandled("ApplyClockCorrection");
        return;
    }
    double sum = 0.0;
    for (float sample : correctionSamples_)
        sum += sample;
    // Example: a mean of 3.2 gives 6.4 and a step of 6; a mean of 0.2 gives 0.4 and a step of 0.
    // llround rounds halves away from zero, so a mean of 0.25 already moves the offset by 1. The
    // limit on samples keeps the step within 2000 either way.
    const int64_t step = std::llround(2.0 * sum / double(correctionSamples_.size()));
    const int64_t offset = client->ServerClockOffset();
    // With a step of 0 the offset creeps back by one per batch: 5 becomes 4, -5 becomes -4, and 0
    // is left unwritten.
    if (step != 0)
        client->SetServerClockOffset(offset + step);
    else if (offset > 0)
        client->SetServerClockOffset(offset - 1);
    else if (offset < 0)
        client->SetServerClockOffset(offset + 1);
}

void PlayerShipLink::OnWeaponFired(const ShipWeaponFire& fire)
{
    // Two fields change their name on the way: the lag becomes the catch-up time and the mode
    // becomes the mount. Designated initializers must keep the order in which FireEvent declares
    // its members.
    view_.Fire().OnWeaponFired(WeaponFire::FireEvent{.itemCode = fire.itemCode,
                            .level = fire.level,
                            .shooterId = fire.shipId,
                            .team = fire.team,
                            .position = fire.position,
                            .velocity = fire.velocity,
                            .heading = fire.heading,
                            .fromServer = true,
                            .catchUpTime = fire.lag,
                            .mount = fire.mode,
                            .value = 0,
                            .stamp = fire.stamp});
}

ShotContactResult PlayerShipLink::OnShotContact(GObj& ship, GObj& shot, float, float dt)
{
    // Returned unchanged unless the shot pushes, so the caller can test it after each contact.
    ShotContactResult result;
    // The trait is tested first, so the cast runs only for objects that call themselves bullets;
    // anything else leaves without effect.
    auto* bullet = shot.Traits().bullet ? dynamic_cast<GBullet*>(&shot) : nullptr;
    if (bullet == nullptr)
        return result;
    // Beams must be handled before the checks below: they skip the lifetime and hostility tests
    // and the special effects, and the contact does not end them.
    if (bullet->Traits().beam || bullet->Is(ObjectKind::PlasmaBeam)) {
        // A beam only damages, and never the ship that fires it.
        if (&ship == world_.PlayerShip() && bullet->State().ownerId != ship.GetId() && bullet->IsActive())
            view_.Fire().OnPlayerShotHit(bullet->GetShotKind(), bullet->State().ownerId, dt, bullet->GetSpecialKind() >= 0,
                            bullet->GetSpecialKind(), 5);
        return result;
    }
    // This also stops double hits: a shot whose lifetime an earlier contact set to 0 fails here if
    // it is met again before it is removed.
    if (!bullet->IsActive() || bullet->GetLifetime() <= 0.00001f || !bullet->IsHostileTo(&ship))
        return result;
    // The special effects act on the player's own condition and flight, whatever ship was passed,
    // and come before the hit is reported. Apart from kind 13, they add to the normal hit.
    switch (bullet->GetSpecialKind()) {
    case 9:
        // The drain stops at empty: 500 becomes 300, while 150 becomes 0.
        condition_.SetEnergy(std::max(0.0f, condition_.GetEnergy() - 200.0f));
        break;
    case 13:
        result.push = true;
        // Points from the shot to the ship, so the push leads away from the shot. It is not
        // normalized, and nothing here moves the ship: the caller applies the result.
        result.pushDirection = ship.GetPosition() - bullet->GetPosition();
        result.shotVelocity = bullet->GetVelocity();
        result.weaponHit = true;
        bullet->EndLifetime();
        // Leaves before the hit report and the sparks, so this shot only pushes.
        return result;
    case 14:
        flight_.SetEngineStopTime(3.0f);
        break;
    case 1:
        flight_.SetForcedTurnTime(3.0f);
        break;
    default:
        break;
    }
    // A missile skips the hit report below and goes straight to its end and the sparks.
    bool explodes = bullet->Is(ObjectKind::Missile);
    if (!explodes) {
        view_.Fire().OnPlayerShotHit(bullet->GetShotKind(), bullet->State().ownerId, dt, bullet->GetSpecialKind() >= 0,
                        bullet->GetSpecialKind(), bullet->GetHitClass());
        // Any other shot decides for itself; one that does not expire on a hit flies on and shows
        // no sparks.
        explodes = bullet->ExpiresOnHit();
    }
    if (explodes) {
        // A sustained shot gives sparks but keeps its lifetime, so it can touch again in a later
        // step.
        if (!bullet->IsSustained())
            bullet->SetLifetime(0.0f);
        // The sparks drift on with a fifth of the shot's velocity: 500 becomes 100.
        view_.Effects().SpawnEffect(bullet->GetPosition(), bullet->GetVelocity() * 0.2f, "Sparks", 0.0f, 0.013f, 0.025f, 1);
    }
    return result;
}

void PlayerShipLink::TriggerMine(GObj& mine)
{
    // Both the kind and the class must fit; any other object is left untouched.
    auto* charge = mine.Is(ObjectKind::Mine) ? dynamic_cast<GMine*>(&mine) : nullptr;
    if (charge == nullptr)
        return;
    // Marked first, so Detonate runs on a mine that already counts as triggered.
    charge->SetTriggered(true);
    charge->Detonate();
}
