// The player's energy and shields, damage to the player's ship with its spoken
// warnings, blast damage near the ship, and the duel with its own shield pool.
#include "space/session/PlayerCondition.h"

#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionAdapter.h"
#include "space/session/PlayerFlight.h"
#include "space/SessionTimers.h"
#include "space/PlayerShipRecord.h"
#include "space/world/SpaceWorld.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "game/CharacterDisplays.h"
#include "game/PlayerStanding.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/WeaponTuning.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/RequestClient.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/RelationRules.h"
#include "space/ships/GPlayerShip.h"
#include "space/ArenaHud.h"
#include "space/DockedScreenHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The shield value the server sends for "unchanged"; values within 2 of it count.
constexpr int32_t kShieldsUnchanged = -4237;
// In seconds, and it must be exceeded: a second warning is spoken after 31 whole seconds at the
// earliest.
constexpr int64_t kWarningSoundGap = 30;
constexpr int32_t kUnprotectedSourceBit = 0x20000000;
constexpr int32_t kQueuedDamageKind = 13;
constexpr float kBlastRadius = 180.0f;
// The hull that turns cargo into shields, and how long after a cargo action a rise in
// shields counts as its yield.
constexpr int32_t kShieldFurnaceHull = 6;
constexpr int64_t kShieldFurnaceNoteSeconds = 3;
// The fight music every eighth heavy hit asks for.
constexpr int kHeavyHitTrack = 9;
constexpr int kHeavyHitOtherTrack = 10;
// The side bars of a duel: the name and experience bars closed, the other four open,
// the hardware bar folded away; at its end every side bar closes and every hardware
// item shows.
constexpr ArenaHud::BarRecord kDuelBars = {1, 0, 1, 0, 0, 0, 0};
constexpr ArenaHud::BarRecord kEndDuelBars = {1, 1, 1, 1, 1, 1, 1};

// Without an observer service this answers false, so the player is treated as an ordinary one.
bool ShowsSpectatorView()
{
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    return observer != nullptr && observer->ShowsSpectatorView();
}

bool IsObserver()
{
    const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
    return rules != nullptr && rules->IsObserver();
}

}  // namespace

PlayerCondition::PlayerCondition(ArenaView& view, SpaceWorld& world, SoundManager* sound, SessionTimers& timers)
    : view_(view)
    , world_(world)
    , sound_(sound)
    , timers_(timers)
{
    SetEnergy(kStartEnergy);
    SetShields(0.0f, false);
}

// Answers null when no HUD is registered and notes the named call with the view. Callers must
// check the result; the rest of their work goes on without the bars.
ArenaHud* PlayerCondition::Hud(const char* call) const
{
    ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get();
    if (hud == nullptr)
        view_.NoteNotHandled(call);
    return hud;
}

// Without a ship record this and the getters below answer 0, so a missing record means no
// regeneration, no thrust and no shield maximum rather than a failure.
float PlayerCondition::GetEnergyRegen() const
{
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    return record != nullptr ? record->GetEnergyRegen() : 0.0f;
}

int32_t PlayerCondition::GetMaxShields() const
{
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    return record != nullptr ? record->GetMaxShields() : 0;
}

float PlayerCondition::GetMaxSpeed() const
{
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    return record != nullptr ? record->GetMaxSpeed() : 0.0f;
}

float PlayerCondition::GetThrustPower(bool costFlag) const
{
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    return record != nullptr ? record->GetThrustPower(costFlag) : 0.0f;
}

float PlayerCondition::GetReversePower() const
{
    return GetThrustPower(false) * 0.75f;
}

float PlayerCondition::GetTurnSpeed() const
{
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    return record != nullptr ? record->GetTurnSpeed() : 0.0f;
}

void PlayerCondition::RegenerateEnergy(double dt)
{
    // The regeneration is a rate per second; SetEnergy caps the sum at the maximum and updates the
    // bar.
    SetEnergy(GetEnergy() + GetEnergyRegen() * float(dt));
}

void PlayerCondition::StepDamageReports(double dt)
{
    // Damage is gathered for an interval and sent in one go, so that rapid hits do not each cost a
    // request.
    damageFlushTimer_ += dt;
    if (damageFlushTimer_ > kDamageFlushInterval) {
        damageFlushTimer_ = 0.0;
        FlushDamage();
    }
}

void PlayerCondition::FlushDamage()
{
    if (damageQueue_.empty())
        return;
    // TakeDamage has already summed the hits by source, so each source costs one request. The
    // queue must be emptied afterwards, or the same damage would be reported again at the next
    // flush.
    for (const auto& [sourceId, amount] : damageQueue_)
        SessionRequests::SendViewRequest(amount, uint32_t(sourceId), 0, 13);
    damageQueue_.clear();
}

void PlayerCondition::StepDuel(double dt)
{
    // The first check keeps a finished duel from being ended again at each step; the second one,
    // after the countdown, ends it in the very step that runs it out.
    if (!IsDueling())
        return;
    UpdateDuelClock();
    duelClock_ -= dt;
    if (!IsDueling())
        EndDuel();
}

void PlayerCondition::SetEnergy(float value)
{
    // A figure that is no number tells nothing: the energy stays as it was.
    energy_ = Brisk::ClampFinite(value, 0.0f, maxEnergy_, energy_);
    // A spectator's energy is pinned to the maximum, whatever value was passed in.
    if (ShowsSpectatorView())
        energy_ = maxEnergy_;
    // The half rounds to the nearest whole number, so 41.6 shows as 42.
    energyBar_.value = Brisk::SaturatingInt(energy_ + 0.5f);
    energyBar_.maximum = Brisk::SaturatingInt(maxEnergy_);
}

void PlayerCondition::OnShipRecordChanged()
{
    if (auto* ship = dynamic_cast<GPlayerShip*>(world_.PlayerShip()))
        ship->RefreshShadow();
    // A new hull or new modules may hold more or fewer shields: the bar measures the
    // shields against the new maximum.
    SetShields(shields_, false);
    // SetShields writes the bar only for a changed value, and here often just the maximum changed,
    // so the bar is set directly. During a duel it is left alone.
    if (!IsDueling())
        shieldBar_ = BarValue{shownShields_, GetMaxShields()};
}

float PlayerCondition::GetShields(bool asFraction) const
{
    if (!asFraction)
        return shields_;
    // A missing record or a ship without shields has a maximum of 0; the fraction is then 0
    // instead of a division by zero.
    const int32_t maximum = GetMaxShields();
    return maximum > 0 ? shields_ / float(maximum) : 0.0f;
}

// Ignores the call for noUpdate, for a value that is not a number and for -4239 to -4235, the
// "unchanged" marker. The value is widened to 64 bits first, since a saturated INT32_MAX plus 4237
// would overflow 32 bits.
void PlayerCondition::SetShields(float value, bool noUpdate)
{
    // A figure that is no number tells nothing, as "unchanged" does.
    if (noUpdate || std::isnan(value) || std::abs(int64_t{Brisk::SaturatingInt(value)} - kShieldsUnchanged) <= 2)
        return;
    // An equal value still rewrites the bar now and then, when the low byte of a random number is
    // 1, so a bar that fell out of step recovers.
    const bool changed = std::abs(shields_ - value) > 0.0001f || (Brisk::RandomNumber() & 0xFF) == 1;
    if (value <= 0.000001f)
        value = 0.0f;
    value = std::min(value, ClientShip::kMostShieldPoints);
    const int32_t shown = Brisk::SaturatingInt(value);
    if (changed && !IsDueling())
        shieldBar_ = BarValue{shown, GetMaxShields()};
    // The shield furnace turns cargo into shields: a rise just after a cargo action is
    // its yield.
    if (shown > shownShields_) {
        // Compared with the number shown before, so shownShields_ may be updated only after this
        // block. A rise from 1200 to 1350 reports 150.
        const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
        const RequestClient* requests = Brisk::ServiceSlot<RequestClient>::Get();
        if (record != nullptr && record->GetModel() == kShieldFurnaceHull && requests != nullptr &&
            Brisk::GetUnixTime() - requests->LastCargoActionTime() < kShieldFurnaceNoteSeconds) {
            char line[96];
            std::snprintf(line, sizeof line, "Shield furnace yields %d shields from cargo resources.", shown - shownShields_);
            view_.Flight().ShowNotice(line, 4.0f);
        }
    }
    shownShields_ = shown;
    shields_ = value;
    // The ship object keeps its own health figure, which has to follow the shields.
    if (world_.PlayerShip() != nullptr)
        world_.PlayerShip()->SetHealth(value);
}

float PlayerCondition::GetDamageFactor() const
{
    const ClientCharacter* character = World::PlayerCharacter();
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    const float emanator = character != nullptr ? character->ShieldEmanatorFactor() : 1.0f;
    const float ship = record != nullptr ? record->DamageFactor() : 1.0f;
    // Both factors multiply, so 0.5 and 0.8 let 40 percent of the damage through. The floor keeps
    // at least 1 percent, however strong the protection.
    return std::max(0.01f, emanator * ship);
}

// Picks at most one warning, testing the most urgent first. s is the shield value before the hit.
// On false the text, sound and volume are left as they were.
bool PlayerCondition::ChooseShieldWarning(float s, float amount, std::string& text, int32_t& sound, int32_t& volume) const
{
    char line[128];
    // Below 300 shields about one hit in four warns, and hits of 1.5 or less do so only below 20
    // shields, so steady light fire does not flood the player with notices.
    if (s < 300.0f && (std::rand() & 3) == 1 && (amount > 1.5f || s < 20.0f)) {
        if (int32_t(s) == 0)
            text = "SHIELDS AT ZERO!! ONE MORE HIT AND WE'RE TOAST!";
        else {
            std::snprintf(line, sizeof line, "CAPTAIN, WE NEED MORE SHIELDS!! We only have %d remaining!", int(s));
            text = line;
        }
        sound = 88;
        volume = 225;
        return true;
    }
    // This and the next two tests look for the hit that crosses a threshold, so they do not repeat
    // on later hits below it. With 460 shields a hit of 20 passes 450 and warns.
    if (s > 450.0f && s - amount < 450.0f) {
        text = "SHIELDS ARE DANGEROUSLY LOW! Let's get out of here!";
        sound = 88;
        volume = 220;
        return true;
    }
    if (s > 3000.0f && s - amount < 3000.0f) {
        text = "Captain, we really don't have enough shields for combat!";
        sound = 88;
        volume = 215;
        return true;
    }
    const int32_t maximum = GetMaxShields();
    // The test sits at 37.5 percent, a little under the 40 the text names. With a maximum of 16000
    // the mark is 6000: a hit of 200 at 6100 goes from 0.381 to 0.369 and warns.
    if (maximum > 0 && s / float(maximum) > 0.375f && (s - amount) / float(maximum) < 0.375f) {
        text = "Captain, shields are less than 40%!";
        sound = 88;
        volume = 215;
        return true;
    }
    return false;
}

// Runs in a fixed order: refuse hits that do not count, scale the amount, queue it for the server,
// charge the duel pool or check for destruction and warnings, then apply the side effects. Outside
// a duel shields_ itself is not lowered here; it changes through SetShields.
void PlayerCondition::TakeDamage(float amount, int32_t sourceId, int32_t kind)
{
    const int64_t now = Brisk::GetUnixTime();
    // Weak hits mark the ship only by chance: 0.5 does so about half the time, anything above 1
    // always. This runs before the refusals below, so a refused hit can mark it too.
    if (world_.PlayerShip() != nullptr && amount > float(Brisk::RandomNumber() & 0xFF) / 255.0f)
        world_.PlayerShip()->MutableState().lastHitTime = uint32_t(Brisk::GetTickMs());

    // A source with this bit hurts the player only under UN protection as reported by the rules,
    // as the current duel opponent, or on a surface whose planet has its flag set.
    if ((sourceId & kUnprotectedSourceBit) != 0) {
        const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
        const bool unProtection = rules != nullptr && rules->HasUNProtection();
        const bool duelOpponent = IsDueling() && sourceId == duelOpponentId_;
        const bool hostileSurface = view_.IsOnSurface() && view_.Place().CurrentPlanet() != nullptr && view_.Place().CurrentPlanet()->GetSurfaceFlag() != 0;
        if (!unProtection && !duelOpponent && !hostileSurface)
            return;
    }
    // The player's own weapons do no harm to their ship in UN space.
    if (view_.PlaceSession().IsInUNSpace() && sourceId == world_.PlayerShipId())
        return;
    if (view_.Step().GetTravelState() != 0)
        return;
    if (IsObserver()) {
        const PlayerStanding* standing = Brisk::ServiceSlot<PlayerStanding>::Get();
        if (standing != nullptr && standing->IsBlitzkriegGalaxy())
            return;
    }

    // Scaled only after the refusals; the queue, the duel pool, the warnings, the energy loss and
    // the shake all work with the reduced amount.
    amount *= GetDamageFactor();
    if (kind == kQueuedDamageKind && amount > 0.0f)
        damageQueue_[sourceId] += amount;

    // In a duel only hits from the opponent or the player's own ship come off the duel pool. A hit
    // from a third party takes the other branch and can still destroy the ship.
    if (IsDueling() && (sourceId == duelOpponentId_ || sourceId == world_.PlayerShipId())) {
        if (!(duelShields_ < 0.0001f && Brisk::SaturatingInt(amount) > 0))
            duelShields_ = std::max(0.0f, duelShields_ - amount);
        energyBar_ = BarValue{Brisk::SaturatingInt(duelShields_), int32_t(kDuelShields)};
    } else {
        const float s = shields_;
        // The ship is lost only when a hit of at least 1 arrives with the shields already at zero;
        // the hit that empties them does not destroy it. The return skips the energy loss and
        // shake, which no longer matter.
        if (s < 0.0001f && Brisk::SaturatingInt(amount) > 0) {
            view_.Messages().OnPlayerShipDestroyed(sourceId, kind);
            return;
        }
        const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
        // This holds back only the sound. The notice further down appears for each chosen warning,
        // and the waiting time restarts only when one was allowed to speak.
        const bool speak = now - lastWarningTime_ > kWarningSoundGap && !IsObserver() &&
                           !(client != nullptr && client->IsEditorOrObserver());
        std::string text;
        int32_t sound = 0, volume = 0;
        if (ChooseShieldWarning(s, amount, text, sound, volume)) {
            if (speak) {
                if (sound_ != nullptr)
                    sound_->PlaySound(sound, volume, false, false);
                lastWarningTime_ = now;
            }
            view_.Flight().ShowNotice(text, 3.0f);
        }
    }

    // Damage from the player's own ship must not count as an engagement with an enemy, and a
    // source that is no longer in the world is passed over.
    if (sourceId != world_.PlayerShipId()) {
        if (GObj* source = world_.FindObjectById(sourceId, false, false); source != nullptr && source != world_.PlayerShip())
            SetEngagementTimer(*source, 60.0f);
    }
    // A fifth of the damage also drains energy: a hit of 50 costs 10.
    SetEnergy(energy_ - amount * 0.2f);

    if (amount > 25.0f) {
        // The shake needs more than 500 damage, where the product passes 0.1, and reaches its full
        // strength of 1 at 5000.
        if (auto* ship = dynamic_cast<GPlayerShip*>(world_.PlayerShip()); ship != nullptr && amount * 0.0002f > 0.1f)
            ship->AddShake(std::min(1.0f, amount * 0.0002f));
        // The harder the hit, the smaller the random number it needs: 100 damage needs one above
        // 0.6, 200 one above 0.2.
        if (amount + Brisk::RandomFloat(false) * 250.0f > 250.0f) {
            const uint32_t counter = timers_.musicCueCounter++;
            // The counter's old value is tested, so values 1, 9, 17 and so on ask for music. The
            // gap is dropped to zero only if the sound manager took the track.
            if (counter % 8 == 1 && sound_ != nullptr &&
                sound_->PromoteMusicTrack(Brisk::RandomCoinFlip() ? kHeavyHitTrack : kHeavyHitOtherTrack))
                sound_->SetMusicGap(0.0f);
        }
    }
}

void PlayerCondition::ApplyBlastDamage(int32_t weaponKind, int32_t sourceId, float x, float y, const BlastFlags& flags)
{
    if (world_.PlayerShip() == nullptr)
        return;
    const float dx = world_.PlayerShip()->GetX() - x;
    const float dy = world_.PlayerShip()->GetY() - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Falls evenly from 1 at the centre to 0 at 180 units, beyond which there is no damage.
    // Squaring it then weakens the outer part: at a distance of 90 f is 0.5 and the weight 0.25,
    // so a medium blast does 92 of its 368.
    const float f = 1.0f - std::max(0.00001f, d) / kBlastRadius;
    if (f <= 0.0f)
        return;
    const float w = f * f;
    float base = 0.0f;
    int32_t kind = 255;
    float weight = w;
    // The first flag set in this order wins, so a blast carrying several is treated as the
    // earliest one.
    if (flags.small) {
        base = view_.IsOnSurface() ? 125.0f : 62.5f;
        kind = 11;
    } else if (flags.medium) {
        base = 368.0f;
        kind = 12;
    } else if (flags.heavy) {
        base = 1500.0f;
        kind = 6;
        // A heavy blast keeps at least 35 percent up to its edge: 150 units away the squared
        // weight is about 0.03, yet it still does 525.
        weight = std::max(0.35f, w);
    } else if (flags.huge) {
        base = 2000.0f;
        kind = 9;
    } else if (flags.light) {
        base = 200.0f;
        kind = 10;
    } else if (flags.large) {
        base = 900.0f;
        kind = 8;
    } else {
        // The table is built once, at the first blast without a flag, and kept for later ones. The
        // kind stays 255 for these.
        static const WeaponTuningTable tuning;
        base = tuning.SpecialDamage(weaponKind);
    }
    TakeDamage(std::min(base, base * weight), sourceId, kind);
}

void PlayerCondition::StartDuel(int32_t opponentId)
{
    // The fight takes the whole view: a trade in progress ends, and no screen counts
    // as open any more, so the duel's bars are not set aside and put back by it.
    if (DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get())
        host->CloseTradeScreen();
    ArenaHud* hud = Hud("StartDuel bars");
    if (hud != nullptr)
        hud->SetScreenOpen(0);
    duelClock_ = kDuelSeconds;
    duelOpponentId_ = opponentId;
    duelShields_ = kDuelShields;
    // The energy bar shows the duel pool from here on, full at the start.
    energyBar_ = BarValue{int32_t(kDuelShields), int32_t(kDuelShields)};
    view_.Flight().ShowNotice("Fight!", 3.0f);
    if (hud != nullptr)
        hud->SetHudBarsOpen(kDuelBars);
    // Clearing the remembered text makes the next call write the clock even if the last duel left
    // the same text there.
    duelClockText_.clear();
    UpdateDuelClock();
    const GObj* opponent = world_.FindObjectById(opponentId, false, false);
    if (hud != nullptr && opponent != nullptr && !opponent->GetTypeName().empty())
        hud->ShowNameText("Dueling: " + opponent->GetTypeName());
}

std::string PlayerCondition::DuelClockText(double seconds)
{
    // Cuts off fractions and stops at zero, so 125.9 reads 2:05 and an overrun clock 0:00.
    const int32_t whole = std::max(0, int32_t(seconds));
    char text[48];
    std::snprintf(text, sizeof text, "Duel Clock %d:%.2d", whole / 60, whole % 60);
    return text;
}

void PlayerCondition::UpdateDuelClock()
{
    // The bar is written only when the shown second changes, not every step.
    std::string text = DuelClockText(duelClock_);
    if (text == duelClockText_)
        return;
    duelClockText_ = std::move(text);
    if (ArenaHud* hud = Hud("UpdateDuelClock"))
        hud->ShowExpRepText(duelClockText_);
}

void PlayerCondition::EndDuel()
{
    if (ArenaHud* hud = Hud("EndDuel bars"))
        hud->RestoreHudBars(kEndDuelBars);
    duelClockText_.clear();
    if (CharacterDisplays* displays = Brisk::ServiceSlot<CharacterDisplays>::Get()) {
        displays->UpdateExpRepDisplay();
        displays->UpdateNameDisplay();
    }
    // The duel state is reset before the setters below run, because SetShields leaves the shield
    // bar alone while a duel is on.
    duelClock_ = -10.0;
    duelOpponentId_ = 0;
    duelShields_ = 0.0f;
    // Setting the energy to its own value looks idle, but it rewrites the energy bar, which the
    // duel had taken over for its pool.
    SetEnergy(energy_);
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    // Written directly, since the SetShields call that follows may find the value unchanged and
    // skip the bar. It then takes over the record's shields, if there is a record.
    shieldBar_ = BarValue{Brisk::SaturatingInt(shields_), GetMaxShields()};
    if (record != nullptr)
        SetShields(record->GetShields(), false);
}
