// The server's combat messages as the session takes them: the mounted-weapon and
// weapon-fire messages turned into the view's fire events (each checked first: a
// mount past 5 or a place that is no number is dropped), the player ship's status,
// the weapon hits shown, the duel notice and the escape pod, mines, pickups, the
// radar's portrait and the domes' fire.
#include "space/session/SessionAdapter.h"
#include "space/session/SessionModes.h"
#include "space/weapons/WeaponFire.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"

#include "space/world/SpaceWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/settings/GalaxySettings.h"
#include "protocol/messages/ServerTime.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GMine.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr int kColonyLevelSetting = 54;
// Beyond any lag the connection has: an older shot is not made up.
constexpr float kLongestCatchUp = 5.0f;

}  // namespace

void SessionAdapter::FireMountedWeapon(const MountedFire& fire)
{
    if (fire.selector > 5) {
        Brisk::DebugLine("SessionAdapter: mounted-weapon fire on mount %u dropped", fire.selector);
        return;
    }
    view_.Fire().FireMountedWeapon(static_cast<int32_t>(fire.shipId), static_cast<int32_t>(fire.selector), fire.stamp, true, fire.value);
}

void SessionAdapter::FireWeapon(const WeaponEvent& shot)
{
    if (shot.sequence > 5) {
        Brisk::DebugLine("SessionAdapter: weapon fire on mount %u dropped", shot.sequence);
        return;
    }
    // The message's fields, as the weapon-fire message lays them out: the item and
    // its level, the shooter and its team, where and how the shot goes (the fifth
    // value is the facing as a float), the mount and the age with the lag.
    const float heading = std::bit_cast<float>(shot.w4);
    for (const float value : shot.w) {
        if (!std::isfinite(value)) {
            Brisk::DebugLine("SessionAdapter: weapon fire at no place dropped");
            return;
        }
    }
    // An age that is no number, or beyond any lag the connection has, is not made up.
    const float age = std::isfinite(shot.time) ? std::clamp(shot.time, 0.0f, kLongestCatchUp) : 0.0f;
    view_.Fire().OnWeaponFired(WeaponFire::FireEvent{.itemCode = static_cast<int32_t>(shot.shooterId),
                                             .level = shot.weapon,
                                             .shooterId = static_cast<int32_t>(shot.targetId),
                                             .team = static_cast<int32_t>(shot.value),
                                             .position = Brisk::Vector2(shot.w[0], shot.w[1]),
                                             .velocity = Brisk::Vector2(shot.w[2], shot.w[3]),
                                             // A facing has 128 steps: the server's is brought into them.
                                             .heading = Brisk::WrapIntoRange(0.0f, 128.0f, heading, 16),
                                             .fromServer = true,
                                             .catchUpTime = age,
                                             .mount = static_cast<int32_t>(shot.sequence),
                                             .value = shot.code,
                                             .stamp = shot.stamp});
}

void SessionAdapter::SetShipStatus(const ShipStatus& status)
{
    view_.Flight().SetEngineStopTime(status.engineStopTimer);
    view_.Flight().SetForcedTurnTime(status.forcedTurnTimer);
    view_.Condition().SetEnergy(status.energy + status.lag * view_.Condition().GetEnergyRegen());
    view_.Condition().SetShields(static_cast<float>(status.shields), false);
}

void SessionAdapter::ShowWeaponHit(const WeaponEvent& hit)
{
    // A hit without a value is a fire event, as the message's other variants are.
    if (hit.code == 0) {
        WeaponEvent shot = hit;
        shot.time += ServerTime::Lag(hit.stamp);
        FireWeapon(shot);
        return;
    }
    ShowHitEffect(WeaponHitDisplay(hit));
}

void SessionAdapter::ShowDuelNotice(const DuelNotice& notice)
{
    HandleDuelMessage(notice);
}

void SessionAdapter::OnEscapePod()
{
    EscapePodNotice();
}

void SessionAdapter::UpdateMine(uint32_t id, uint32_t value)
{
    GObj* object = world_.FindObjectById(int32_t(id), false, false);
    auto* mine = object != nullptr ? dynamic_cast<GMine*>(object) : nullptr;
    if (mine == nullptr)
        return;
    // A mine past its protection, or one without levels, goes off at the server's word.
    if (mine->GetMineLevel() <= 0 || int64_t(mine->GetProtectionStamp()) < int64_t(value))
        mine->Detonate();
}

void SessionAdapter::TurnIntoPickup(uint32_t id)
{
    GObj* object = world_.FindObjectById(int32_t(id), false, false);
    auto* alien = object != nullptr && object->Traits().alien ? dynamic_cast<GAlien*>(object) : nullptr;
    if (alien != nullptr)
        alien->TurnIntoPickup(true);
}

void SessionAdapter::ShowRadarPortrait(uint32_t portrait, uint32_t layers, uint32_t extra)
{
    view_.Modes().UpdateRadarCounts(portrait, layers, extra, Brisk::GetTickMs());
}

void SessionAdapter::DomeFire(const DomeShot& shot)
{
    GObj* object = world_.FindObjectById(int32_t(shot.domeId), false, false);
    auto* dome = object != nullptr && object->Is(ObjectKind::Biodome) ? dynamic_cast<GBiodome*>(object) : nullptr;
    if (dome == nullptr)
        return;
    const Brisk::Vector2 velocity(shot.x, shot.y);
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(shot.lag))
        return;
    dome->MutableState().auxValue = shot.value;
    const float lag = shot.lag;
    SpawnShotToward(*dome, velocity, &lag, shot.strength, std::min<int>(shot.flag, GBiodome::kMaxCannons), shot.extra);
}

int SessionAdapter::CurrentColonyLevel() const
{
    const ClientPlanet* planet = view_.Place().GetCurrentPlanet();
    if (planet == nullptr || planet->GetColony() == nullptr)
        return 0;
    // A colony's level is the galaxy's colony setting plus one; 1 without settings.
    const GalaxySettings* settings = Brisk::ServiceSlot<GalaxySettings>::Get();
    return settings != nullptr ? settings->GetIntValue(kColonyLevelSetting) + 1 : 1;
}
