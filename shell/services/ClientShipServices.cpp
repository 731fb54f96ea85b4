/*
 * Applies a ship appearance either to the player's record and ship object or to another ship in
 * view, chosen by object id. The player's path writes the record first, then, with a session, the
 * duel state, special items, paint and shadow ship. Other ships have no record here, so their
 * object takes the values directly. RefreshShipView is the separate step that carries a changed
 * record to the session, screens and HUD; ApplyShipAppearance does not call it.
 */
#include "shell/services/ClientShipServices.h"

#include "engine/core/Log.h"
#include "hud/GameHud.h"
#include "screens/player/ShipStatusWnd.h"
#include "shell/kvclient/KVClient.h"
#include "space/GObj.h"
#include "space/ShipEquipment.h"
#include "space/arena/ArenaView.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"

#include <cmath>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace {

// The server's shields value for "unchanged" and how near a float may come to it.
constexpr float kUnchangedHealth = -4255.0f;
constexpr float kUnchangedSlack = 3.0f;

// The module pairs as the record keeps them.
std::vector<ClientShip::Equipment> RecordModules(const ShipAppearance& appearance)
{
    std::vector<ClientShip::Equipment> modules;
    modules.reserve(appearance.modules.size());
    for (const auto& [code, level] : appearance.modules)
        modules.push_back({static_cast<int32_t>(code), level});
    return modules;
}

// A ship's equipment for the weapon handlers: the module pairs with their grades,
// then every listed item code that is not among them, at grade 0.
std::vector<ShipEquipment::Entry> EquipmentEntries(const ShipAppearance& appearance)
{
    std::vector<ShipEquipment::Entry> entries;
    for (const auto& [code, level] : appearance.modules)
        entries.push_back({static_cast<int32_t>(code), level});
    // With modules (7, 2) and equipment codes 7 and 9 the result is (7, 2), (9, 0), so a module's
    // grade wins over the plain listing. The search covers what has been added so far, so a code
    // listed twice goes in once.
    for (uint32_t code : appearance.equipment) {
        bool listed = false;
        for (const ShipEquipment::Entry& entry : entries)
            listed = listed || entry.code == static_cast<int32_t>(code);
        if (!listed)
            entries.push_back({static_cast<int32_t>(code), 0});
    }
    return entries;
}

}  // namespace

ClientShipServices::ClientShipServices(KVClient& client) : client_(client)
{
    Brisk::ServiceSlot<ShipClient>::Install(this);
}

ClientShipServices::~ClientShipServices()
{
    Brisk::ServiceSlot<ShipClient>::Remove(this);
}

void ClientShipServices::RefreshShipView()
{
    if (const ClientShip* record = PlayerShip())
        client_.NoteShipRecord(record->GetModel());
    if (ArenaView* session = client_.World().Arena())
        session->Condition().OnShipRecordChanged();
    // What the open screens show of the ship: Earth's colonist pick-up, the jettison
    // list, the port information and the shipyard's lists.
    client_.RefreshScreensOfShip();
    if (GameHud* hud = client_.Hud())
        hud->RedrawHud();
}

void ClientShipServices::ApplyShipAppearance(const ShipAppearance& appearance)
{
    ArenaView* session = client_.World().Arena();
    const int32_t id = static_cast<int32_t>(appearance.objectId);
    // Without a session there is no world to name the player's ship, so the log-in's player id is
    // used and an early appearance still reaches the record.
    const int32_t playerShipId = session ? session->World().PlayerShipId() : int32_t(client_.Login().PlayerId());
    // Id 0 never counts as the player's ship, even while the player's own id is still 0.
    if (id != 0 && id == playerShipId)
        ApplyToPlayerShip(appearance, session);
    else if (session)
        ApplyToOtherShip(appearance, *session);
    // This runs whichever path was taken, even when the session did not know the ship. Ruling out
    // id 0 keeps a window whose shown id is 0 from matching.
    ShipStatusWnd* status = client_.GetShipStatus();
    if (status && appearance.objectId != 0 && status->GetShownObjectId() == appearance.objectId)
        status->ShowPaintJob(appearance.paint);
}

void ClientShipServices::ApplyToPlayerShip(const ShipAppearance& appearance, ArenaView* session)
{
    ship_.SetModel(appearance.hullType);
    ship_.SetShields(appearance.shields);
    ship_.SetModules(RecordModules(appearance));
    // Slots are assigned once the new model and modules are both in the record.
    ship_.AssignWeaponSlots();
    if (session) {
        const int32_t duel = static_cast<int32_t>(appearance.b);
        const int32_t previous = session->Condition().GetDuelOpponent();
        // A change of opponent from 12 to 15, or from 12 to 0, ends the old duel; 12 to 12 leaves
        // it running and 0 to 12 only stores the new one. Ending comes before storing, so the new
        // value is the one that stays.
        if (previous != 0 && previous != duel)
            session->Condition().EndDuel();
        session->Condition().SetDuelOpponent(duel);
        GObj* object = session->World().PlayerShip();
        // If the object is missing or of another kind, the record and the duel state have still
        // been updated and only the object's part is skipped.
        if (auto* ship = object && object->Is(ObjectKind::PlayerShip) ? dynamic_cast<GPlayerShip*>(object) : nullptr) {
            for (int i = 0; i < GPlayerShip::kSpecialItems; ++i)
                ship->ApplySpecialEquipment(i, static_cast<int32_t>(appearance.special[static_cast<size_t>(i)]));
            // While the status screen's paint picker is open the ship shows the
            // player's trial paint, which the server's old one must not undo.
            const ShipStatusWnd* status = client_.GetShipStatus();
            if (!status || !status->IsOwnShip() || !status->IsPainting())
                ship->SetPaintJob(appearance.paint);
            // The shadow is a separate ship object, so it needs its own skill and equipment; it is
            // refreshed after both are set.
            if (GOtherShip* shadow = ship->GetShadowShip()) {
                shadow->SetCaptainSkill(static_cast<int32_t>(appearance.a));
                shadow->SetEquipment(EquipmentEntries(appearance));
                ship->RefreshShadow();
            }
        }
    } else {
        // With no ship object to paint, the colours are written into the record through the
        // reference GetPaintJob answers.
        ship_.GetPaintJob() = appearance.paint;
    }
    ship_.RefreshUseWindow();
}

void ClientShipServices::ApplyToOtherShip(const ShipAppearance& appearance, ArenaView& session)
{
    GObj* object = session.World().FindObjectById(static_cast<int32_t>(appearance.objectId), true, false);
    auto* ship = object && object->Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(object) : nullptr;
    // An object of another kind is dropped just like an unknown id, so only a GOtherShip is
    // changed here.
    if (!ship) {
        Brisk::DebugLine("ClientShipServices: appearance for unknown ship %u dropped\n", appearance.objectId);
        return;
    }
    ship->SetHullType(appearance.hullType);
    // Values from -4258 to -4252 count as "unchanged" and leave the health alone, as do NaN and
    // infinity; -4251 or 80 would be applied.
    if (std::isfinite(appearance.shields) && std::fabs(appearance.shields - kUnchangedHealth) > kUnchangedSlack)
        ship->SetHealth(appearance.shields);
    ship->SetCaptainSkill(static_cast<int32_t>(appearance.a));
    ship->SetDuelValue(static_cast<int32_t>(appearance.b));
    ship->SetEquipment(EquipmentEntries(appearance));
    ship->SetPaintJob(appearance.paint);
}

int32_t ClientShipServices::ShipStatusShownId() const
{
    const ShipStatusWnd* status = client_.GetShipStatus();
    // -1 stands for no open status window.
    return status ? status->GetShownId() : -1;
}

void ClientShipServices::OpenShipStatus(int32_t characterId)
{
    if (!client_.OpenShipStatus(characterId))
        Brisk::DebugLine("ClientShipServices: the ship status screen of %d did not open\n", characterId);
}

void ClientShipServices::ShowShipInfo(int32_t characterId, const ShipStatusInfo& info, bool open)
{
    // Without an open window the figures are dropped whatever `open` says; this method does not
    // create one.
    if (ShipStatusWnd* status = client_.GetShipStatus())
        status->ReadShipInfo(characterId, info, open);
}
