// The session as the ships see it (PlayerShipSession and RemoteShipSession): the clock and the server's lag, the
// player's ship as the session keeps it, the session's objects, and the sounds (the
// effects and the weapons' answers are ArenaViewEffects.cpp and ArenaViewFire.cpp).
// The frame rate, the staff account and the request timer are the client's, the warp
// fuel the character's, the fuel a jump takes the ship record's, the own shields' text
// the options', the shield reader the ship record's Tactical Scanner, and a random
// system the galaxy's.
#include "space/arena/ArenaView.h"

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
#include "space/bodies/GWarpTunnel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLeastBodyReach = 32.0f;
constexpr float kNearLookAhead = 0.1f;
constexpr float kFarLookAhead = 0.36f;
constexpr int32_t kEnterModeHoldMs = 2000;
// What the ship record itself answers before it knows its hull.
constexpr float kJumpFuelWithoutShip = 10.0f;
// The frame rate smoothing counts on while no client answers.
constexpr float kAssumedFrameRate = 60.0f;

}  // namespace

uint32_t ArenaView::NowMs() const
{
    return uint32_t(Brisk::GetTickMs());
}

float ArenaView::ServerTimeLag(uint32_t stamp) const
{
    return ServerTime::Lag(stamp);
}

float ArenaView::AveragedFrameRate() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr ? client->AveragedFrameRate() : kAssumedFrameRate;
}

bool ArenaView::IsFrameRateHigh() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr && client->IsFrameRateHigh();
}

bool ArenaView::IsStaffAccount() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr && client->IsStaffAccount();
}

bool ArenaView::AlwaysShowsOwnShields() const
{
    const ClientOptions* options = collaborators_.options;
    return options != nullptr && options->alwaysShowShieldsText;
}

bool ArenaView::PlayerReadsShields() const
{
    // Without the ship record no scanner is known to be installed.
    const ClientShip* record = ShipRecord();
    return record != nullptr && record->HasScanner(ItemToScannerIndex(ItemCode::TacticalScanner));
}

float ArenaView::GetWarpFuel() const
{
    // Without the character's record the tank counts as empty: no jump is promised.
    const ClientCharacter* character = World::PlayerCharacter();
    return character != nullptr ? character->GetWarpFuel() : 0.0f;
}

float ArenaView::WarpFuelNeeded() const
{
    // Without the ship's record its figure is the highest a ship can need.
    const ClientShip* record = ShipRecord();
    return record != nullptr ? record->GetWarpFuelEfficiency() : kJumpFuelWithoutShip;
}

float ArenaView::GetShieldFraction() const
{
    const int32_t maximum = GetMaxShields();
    return maximum > 0 ? shields_ / float(maximum) : 0.0f;
}

float ArenaView::GetThrustPower() const
{
    return GetThrustPower(false);
}

bool ArenaView::IsThrustHeld() const
{
    return (controls_.flags & ShipControls::kThrust) != 0;
}

bool ArenaView::IsConnectionLive() const
{
    if (!gameConnected_)
        return false;
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr)
        return true;
    const int64_t game = client->MsSinceGameMessage();
    return game < kLiveLinkMs && (game < kFreshLinkMs || client->MsSinceDatagram() < kFreshLinkMs);
}

void ArenaView::ShowStatus(const std::string& text, float seconds)
{
    ShowRefusal(text, seconds);
}

std::vector<GObj*> ArenaView::Objects() const
{
    std::vector<GObj*> objects;
    for (Brisk::DrawListElement* element : world_.ObjectList()->Elements())
        if (auto* object = dynamic_cast<GObj*>(element))
            objects.push_back(object);
    return objects;
}

std::vector<GObj*> ArenaView::FixedBodies() const
{
    return std::vector<GObj*>(world_.Registry().FixedBodies().begin(), world_.Registry().FixedBodies().end());
}

int32_t ArenaView::EffectCount() const
{
    return world_.Effects().GetUsedEffectCount();
}

Brisk::Vector2 ArenaView::CurrentSystemGalaxyPosition() const
{
    return place_.ShownStarSystem() != nullptr ? Brisk::Vector2(place_.ShownStarSystem()->GetX(), place_.ShownStarSystem()->GetY()) : Brisk::Vector2(0.0f, 0.0f);
}

bool ArenaView::PickRandomSystem(Brisk::Vector2& galaxyPosition)
{
    // A removed system keeps its empty entry, so the draw may land on none: the caller
    // then keeps its own position.
    const ClientGalaxy* galaxy = place_.ShownStarSystem() != nullptr ? place_.ShownStarSystem()->GetGalaxy() : nullptr;
    const ClientStarSystem* system = galaxy != nullptr ? galaxy->GetStarSystem(galaxy->GetRandomStarSystemId()) : nullptr;
    if (system == nullptr)
        return false;
    galaxyPosition = Brisk::Vector2(system->GetX(), system->GetY());
    return true;
}

bool ArenaView::FindTunnelDestination(const GObj& tunnel, int32_t& systemId) const
{
    if (!tunnel.IsWarpTunnel() || place_.ShownStarSystem() == nullptr || place_.ShownStarSystem()->GetGalaxy() == nullptr)
        return false;
    const int32_t destination = static_cast<const GWarpTunnel&>(tunnel).GetDestinationId();
    if (place_.ShownStarSystem()->GetGalaxy()->GetStarSystem(destination) == nullptr)
        return false;
    systemId = destination;
    return true;
}

bool ArenaView::IsApproachingOwnObject(const GObj&) const
{
    if (world_.PlayerShip() == nullptr)
        return false;
    const Brisk::Vector2 ship = world_.PlayerShip()->GetPosition();
    float distance = 0.0f;
    const GObj* body = FindNearestBody(ship.x, ship.y, distance, false, false);
    if (body == nullptr)
        return true;
    // A ship about to touch a body it may enter holds back for the first two seconds
    // of Enter Mode, so switching it on beside a planet does not land at once.
    const float reach = 1.25f * world_.PlayerShip()->GetRadius() + std::max(kLeastBodyReach, body->GetRadius());
    const Brisk::Vector2 velocity = world_.PlayerShip()->GetVelocity();
    for (const float ahead : {0.0f, kNearLookAhead, kFarLookAhead}) {
        if ((ship + velocity * ahead).DistanceTo(body->GetPosition()) < reach) {
            const uint32_t now = uint32_t(Brisk::GetTickMs());
            const int32_t sinceSwitch = int32_t(now - uint32_t(controls_.enterModeStamp));
            return sinceSwitch >= kEnterModeHoldMs;
        }
    }
    return true;
}

void ArenaView::PlaySound(int32_t soundId, int32_t volume)
{
    if (collaborators_.sound != nullptr)
        collaborators_.sound->PlaySound(soundId, volume, false, false);
}

bool ArenaView::IsStateTimerActive() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr && client->IsStateTimerActive();
}

void ArenaView::SetStateTimer(int32_t value)
{
    if (ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get())
        client->SetStateTimer(value);
    else
        NoteNotHandled("SetStateTimer");
}

void ArenaView::AddCorrectionSample(float sample)
{
    // A sample the arithmetic cannot use would poison the whole ring's mean.
    if (!std::isfinite(sample) || std::fabs(sample) > kLargestCorrectionSample)
        return;
    correctionSamples_[correctionIndex_] = sample;
    if (++correctionIndex_ < correctionSamples_.size())
        return;
    correctionIndex_ = 0;
    ApplyClockCorrection();
}

void ArenaView::ApplyClockCorrection()
{
    ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr) {
        NoteNotHandled("ApplyClockCorrection");
        return;
    }
    double sum = 0.0;
    for (float sample : correctionSamples_)
        sum += sample;
    const int64_t step = std::llround(2.0 * sum / double(correctionSamples_.size()));
    const int64_t offset = client->ServerClockOffset();
    if (step != 0)
        client->SetServerClockOffset(offset + step);
    else if (offset > 0)
        client->SetServerClockOffset(offset - 1);
    else if (offset < 0)
        client->SetServerClockOffset(offset + 1);
}
