/*
 * Looks up the player's ship record afresh on each call, and answers null, or no afterburners,
 * when the session, the client or the record is absent.
 */
#include "space/PlayerShipRecord.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "protocol/roles/ShipClient.h"
#include "space/ObjectRoles.h"

namespace {

constexpr int32_t kAfterburnersItem = 80;

}  // namespace

namespace PlayerShipRecord {

ClientShip* GetPlayerShipRecord()
{
    // Even a client that holds a record is not asked while no roles are installed.
    if (Brisk::ServiceSlot<const ObjectRoles>::Get() == nullptr)
        return nullptr;
    ShipClient* client = Brisk::ServiceSlot<ShipClient>::Get();
    return client ? client->PlayerShip() : nullptr;
}

bool HasAfterburners(const GObj*)
{
    const ClientShip* record = GetPlayerShipRecord();
    return record != nullptr && record->HasEquipment(kAfterburnersItem);
}

}  // namespace PlayerShipRecord
