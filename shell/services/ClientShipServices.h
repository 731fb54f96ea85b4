#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "protocol/roles/ShipClient.h"

#include <cstdint>

class ArenaView;
class KVClient;

// The player's ship record and what the ship messages change beyond it, for the ship
// handlers: the record itself (kept for the whole run and cleared by the per-galaxy
// reset), an appearance applied to the player's ship (record, session and ship
// object) or to another ship in view, and the ship's view shown again after the
// record changed. The client owns it; it installs itself as `ShipClient` for its life
// and on going removes only itself, so a client made before the old one went keeps
// the slot. An appearance for an id that is neither the player's ship nor another
// ship the session knows changes nothing; without a session only the record changes.
// The ship status screen is the client's open one: the server's figures go to it, an
// open flag for a ship it does not show opens one through the window commands, and
// an appearance of the ship it shows repaints its preview (never while its paint
// picker is open, whose trial paint the player's ship keeps too).
class ClientShipServices final : public ShipClient {
public:
    explicit ClientShipServices(KVClient& client);
    ~ClientShipServices();
    ClientShipServices(const ClientShipServices&) = delete;
    ClientShipServices& operator=(const ClientShipServices&) = delete;

    // --- ShipClient
    ClientShip* PlayerShip() override { return &ship_; }
    void RefreshShipView() override;
    void ApplyShipAppearance(const ShipAppearance& appearance) override;
    int32_t ShipStatusShownId() const override;
    void OpenShipStatus(int32_t characterId) override;
    void ShowShipInfo(int32_t characterId, const ShipStatusInfo& info, bool open) override;

private:
    void ApplyToPlayerShip(const ShipAppearance& appearance, ArenaView* session);
    void ApplyToOtherShip(const ShipAppearance& appearance, ArenaView& session);

    KVClient& client_;
    ClientShip ship_;
};
