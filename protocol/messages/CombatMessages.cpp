/*
 * Decodes the messages of space fights and passes them to the installed SpaceCombat. Each handler
 * with a body reads it into a local record, gives up if a required field is missing, and only then
 * looks up its receiver, so nothing is kept here between messages. Most server time stamps are
 * turned into a lag by ServerTime::Lag, which corrects timers and shot times for the delay. The
 * ship status is the one message that can also go to the SpaceClient, when there is no SpaceCombat
 * yet.
 */
#include "protocol/messages/CombatMessages.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/CountFits.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "net/RequestCoding.h"
#include "protocol/Reach.h"
#include "protocol/messages/ServerTime.h"
#include "protocol/roles/SpaceClient.h"
#include "protocol/roles/SpaceCombat.h"

#include <vector>

namespace {

constexpr uint32_t kHitMode = 1;
constexpr uint32_t kShotWithEffectMode = 2;
constexpr int kLeastDomeStrength = 200;
// Bytes of one projectile of a batch: four floats, two u32 and the kind.
constexpr size_t kBulletBytes = 25;

// Gives null when no SpaceCombat is installed, so each caller has to test the result; `call` names
// the handler for the log.
SpaceCombat* Combat(const char* call)
{
    return Reach<SpaceCombat>("SpaceCombat", call);
}

}  // namespace

namespace CombatMessages {

void HandleMountedWeaponFire(PacketReader& message)
{
    MountedFire fire;
    message.ReadU32(fire.shipId);
    message.ReadU32(fire.selector);
    message.ReadU32(fire.value);
    // The stamp is passed on as received; unlike the weapon, dome and bullet handlers, this one
    // computes no lag.
    message.ReadU32(fire.stamp);
    if (message.Failed())
        return;
    if (SpaceCombat* combat = Combat("HandleMountedWeaponFire"))
        combat->FireMountedWeapon(fire);
}

void HandleShipEquipment(PacketReader& message)
{
    uint32_t stamp = 0, shields = 0, ignored = 0;
    bool ignoredFlag = false;
    float engineStop = 0.0f, forcedTurn = 0.0f;
    ShipStatus status;
    message.ReadU32(stamp);
    message.ReadU32(shields);
    message.ReadFloat(status.energy);
    // This field and the next are not used, but they must be read to bring the reader to the flag
    // and the two timers behind them.
    message.ReadU32(ignored);
    message.ReadBool(ignoredFlag);
    message.ReadBool(status.flag);
    message.ReadFloat(engineStop);
    message.ReadFloat(forcedTurn);
    if (message.Failed())
        return;
    status.shields = static_cast<int32_t>(shields);
    status.lag = ServerTime::Lag(stamp);
    // The timers were true at the server's stamp, so the time already gone is taken off: an engine
    // stop of 3.0 with a lag of 0.25 leaves 2.75. Nothing clamps the result, so a lag longer than
    // the timer makes it negative.
    status.engineStopTimer = engineStop - status.lag;
    status.forcedTurnTimer = forcedTurn - status.lag;
    // The status the server sends right after log-in comes before the session: the
    // client keeps it for the session it makes, else the ship starts without shields
    // and energy until the next status.
    SpaceCombat* combat = Brisk::ServiceSlot<SpaceCombat>::Get();
    SpaceClient* client = Reach<SpaceClient>("SpaceClient", "HandleShipEquipment");
    // The status goes to one receiver only, the running combat before the client.
    if (combat)
        combat->SetShipStatus(status);
    else if (client)
        client->KeepShipStatus(status);
    // The client is told of every status, even one that the combat took, and only after it has
    // been delivered.
    if (client)
        client->NoteShipStatus();
}

void HandleDuelNotice(PacketReader& message)
{
    DuelNotice notice;
    message.ReadU32(notice.kind);
    message.ReadFloat(notice.value);
    message.ReadU32(notice.otherId);
    message.ReadU32(notice.x);
    if (message.Failed())
        return;
    if (SpaceCombat* combat = Combat("HandleDuelNotice"))
        combat->ShowDuelNotice(notice);
}

// Hits and shots share one layout; the mode decides at the end which of the two SpaceCombat calls
// gets the event.
void HandleWeaponFire(PacketReader& message)
{
    WeaponEvent event;
    uint8_t fillerCode = 0;
    uint32_t mode = 0;
    message.ReadU32(event.stamp);
    message.ReadU8(fillerCode);
    // The filler varies in length, so its code must be turned into a byte count and skipped, or
    // every later field would be read from the wrong place.
    message.Skip(static_cast<size_t>(RequestCoding::FillerCount(fillerCode)));
    message.ReadU32(event.shooterId);
    message.ReadU8(event.weapon);
    message.ReadU32(mode);
    message.ReadU32(event.targetId);
    message.ReadU32(event.value);
    for (float& w : event.w)
        message.ReadFloat(w);
    message.ReadU32(event.w4);
    message.ReadU32(event.sequence);
    message.ReadFloat(event.time);
    if (message.Failed())
        return;
    SpaceCombat* combat = Combat("HandleWeaponFire");
    if (!combat)
        return;
    // The low byte is the kind and the upper 24 bits are a code: a mode of 0x0502 gives kind 2 and
    // code 5.
    const uint32_t modeKind = mode & 0xFF;
    event.code = mode >> 8;
    // A hit leaves before the lag is added, so its time stays as received.
    if (modeKind == kHitMode) {
        combat->ShowWeaponHit(event);
        return;
    }
    // Moves the shot on by the delay: a time of 0.5 with a lag of 0.25 becomes 0.75.
    event.time += ServerTime::Lag(event.stamp);
    // Only kind 2 copies the code here: 0x0502 gives 5, while 0x0500 gives 0 although its code is
    // also 5.
    event.extra = modeKind == kShotWithEffectMode ? event.code : 0;
    combat->FireWeapon(event);
}

void HandleEscapePod(PacketReader&)
{
    if (SpaceCombat* combat = Combat("HandleEscapePod"))
        combat->OnEscapePod();
}

void HandleMineState(PacketReader& message)
{
    uint32_t id = 0;
    message.ReadU32(id);
    if (message.Failed())
        return;
    // Older servers end the message before the level.
    uint32_t v = 0;
    // Read after the failure test and not tested itself, so a message that ends at the id still
    // updates the mine, with 0.
    message.ReadU32(v);
    if (SpaceCombat* combat = Combat("HandleMineState"))
        combat->UpdateMine(id, v);
}

void HandlePickups(PacketReader& message)
{
    uint32_t id = 0;
    if (!message.ReadU32(id))
        return;
    if (SpaceCombat* combat = Combat("HandlePickups"))
        combat->TurnIntoPickup(id);
}

void HandleRadarPortrait(PacketReader& message)
{
    uint32_t portrait = 0, layers = 0, extra = 0;
    message.ReadU32(portrait);
    message.ReadU32(layers);
    message.ReadU32(extra);
    if (message.Failed())
        return;
    if (SpaceCombat* combat = Combat("HandleRadarPortrait"))
        combat->ShowRadarPortrait(portrait, layers, extra);
}

// Strengths of 200 and more pass unchanged. Below that the level decides: strength 0 gives 200 at
// level 1, 204 at level 2 and 205 at level 3.
int DomeShotStrength(int strength, int colonyLevel)
{
    if (strength >= kLeastDomeStrength)
        return strength;
    return colonyLevel >= 2 ? kLeastDomeStrength + 2 + colonyLevel : kLeastDomeStrength;
}

void HandleDomeShot(PacketReader& message)
{
    DomeShot shot;
    uint32_t stamp = 0;
    message.ReadU32(shot.domeId);
    message.ReadU32(shot.value);
    message.ReadFloat(shot.x);
    message.ReadFloat(shot.y);
    message.ReadU32(stamp);
    // Has to stay between the required and the optional fields; placed after the three bytes, it
    // would reject the shorter messages.
    if (message.Failed())
        return;
    // Older servers end the message before any of the three bytes.
    uint8_t strength = 0;
    message.ReadU8(shot.flag);
    message.ReadU8(strength);
    message.ReadU8(shot.extra);
    SpaceCombat* combat = Combat("HandleDomeShot");
    if (!combat)
        return;
    shot.lag = ServerTime::Lag(stamp);
    // The colony level comes from the combat, so the strength can be settled only after the
    // look-up. A missing strength byte counts as 0 and is raised like any other low value.
    shot.strength = DomeShotStrength(strength, combat->CurrentColonyLevel());
    combat->DomeFire(shot);
}

void HandleBulkBullets(PacketReader& message)
{
    uint32_t stamp = 0, count = 0;
    message.ReadU32(stamp);
    message.ReadU32(count);
    // The count must be checked against the bytes left before it sizes the vector: 40 bullets need
    // 1000 bytes.
    if (message.Failed() || !CountFits(message, count, kBulletBytes))
        return;
    // One stamp covers the batch, so every bullet gets the same lag.
    const float lag = ServerTime::Lag(stamp);
    std::vector<BulletRecord> bullets(count);
    // The records have a fixed size that the count was already measured against, so no failure
    // test follows the loop.
    for (BulletRecord& bullet : bullets) {
        message.ReadFloat(bullet.x);
        message.ReadFloat(bullet.y);
        message.ReadFloat(bullet.vx);
        message.ReadFloat(bullet.vy);
        message.ReadU32(bullet.shooterId);
        message.ReadU32(bullet.value);
        message.ReadU8(bullet.kind);
        bullet.lag = lag;
    }
    SpaceCombat* combat = Combat("HandleBulkBullets");
    if (!combat)
        return;
    for (const BulletRecord& bullet : bullets)
        combat->SpawnBullet(bullet);
}

// A new handler needs its line here as well as its declaration, or the dispatcher will not call
// it.
void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::MountedWeaponFire, HandleMountedWeaponFire);
    dispatcher.Attach(GameMessage::ShipEquipment, HandleShipEquipment);
    dispatcher.Attach(GameMessage::DuelNotice, HandleDuelNotice);
    dispatcher.Attach(GameMessage::WeaponFire, HandleWeaponFire);
    dispatcher.Attach(GameMessage::EscapePod, HandleEscapePod);
    dispatcher.Attach(GameMessage::MineState, HandleMineState);
    dispatcher.Attach(GameMessage::Pickups, HandlePickups);
    dispatcher.Attach(GameMessage::RadarPortrait, HandleRadarPortrait);
    dispatcher.Attach(GameMessage::DomeShot, HandleDomeShot);
    dispatcher.Attach(GameMessage::BulkBullets, HandleBulkBullets);
}

}  // namespace CombatMessages
